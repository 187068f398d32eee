// A run as the programs drive it: what StartRun resets, and the step limit
// that RunSlice keeps over the whole run.

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "machine/machine_messages.h"
#include "tests/machine/machine_fixture.h"

namespace mmix::test {
namespace {

class RunSessionTest : public MachineTest {
  protected:
    // The state a finished run leaves, with texts in every memory place.
    void LeaveAFinishedRun() {
        machine.State.PC = 0x40;
        machine.State.NormalEnd = true;
        machine.State.HaltMessage = "left over";
        machine.Memory.MemoryMessage = "memory text";
        for (MemoryBlock& block : machine.Memory.Blocks) block.Message = "block text";
        R(1) = 7;
    }
};

TEST_F(RunSessionTest, StartRunEmptiesTheTextsItIsAskedTo) {
    struct Case {
        ClearedTexts cleared;
        const char* blockTextAfter;
    };
    for (const Case c : {Case{ClearedTexts::MemoryMessage, "block text"},
                         Case{ClearedTexts::AllMemoryTexts, ""}}) {
        SCOPED_TRACE(c.blockTextAfter);
        LeaveAFinishedRun();
        machine.StartRun(8, c.cleared);
        EXPECT_EQ(PC(), 8);
        EXPECT_FALSE(machine.State.NormalEnd);
        EXPECT_EQ(Halt(), "");
        EXPECT_EQ(machine.Memory.MemoryMessage, "");
        for (const MemoryBlock& block : machine.Memory.Blocks)
            EXPECT_EQ(block.Message, c.blockTextAfter);
        EXPECT_EQ(R(1), 7u);  // registers keep their values
        EXPECT_EQ(machine.RunSteps(), 0u);
        EXPECT_FALSE(machine.RunEnded());
    }
}

TEST_F(RunSessionTest, SlicesTakeTheStepLimitAndThenHalt) {
    Place(0, {Encode(0xF0, 0, 0, 0)});  // JMP to itself
    machine.StartRun(0, ClearedTexts::AllMemoryTexts, 10);
    EXPECT_EQ(machine.RunSlice(4), 4u);
    EXPECT_EQ(machine.RunSlice(100), 6u);  // the rest of the limit
    EXPECT_FALSE(machine.RunEnded());
    EXPECT_EQ(machine.RunSlice(100), 0u);
    EXPECT_EQ(Halt(), StepLimitReached);
    EXPECT_TRUE(machine.RunEnded());
    EXPECT_EQ(machine.RunSteps(), 10u);

    // A new run counts from nothing again.
    machine.StartRun(0, ClearedTexts::AllMemoryTexts, 3);
    EXPECT_FALSE(machine.HaltAtStepLimit());
    EXPECT_EQ(machine.RunSlice(100), 3u);
    EXPECT_TRUE(machine.HaltAtStepLimit());
    EXPECT_EQ(Halt(), StepLimitReached);
}

TEST_F(RunSessionTest, ASliceEndsWithTheProgram) {
    Place(0, {Encode(0xE3, 1, 0, 5), Encode(0x00, 0, 0, 0)});  // SETL $1,5; TRAP 0
    machine.StartRun(0, ClearedTexts::AllMemoryTexts);
    EXPECT_EQ(machine.RunSlice(100), 2u);
    EXPECT_TRUE(machine.State.NormalEnd);
    EXPECT_TRUE(machine.RunEnded());
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(R(1), 5u);
}

}  // namespace
}  // namespace mmix::test
