// Machine::Run against the same number of single steps: random programs in
// main RAM, full of overflows, misaligned and out-of-block transfers, stores
// to the ROM, console services and opcodes that are not realized, must
// leave both machines in exactly the same state after every call.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "tests/machine/machine_fixture.h"
#include "tests/machine/random_program.h"
#include "tests/support/scripted_console.h"
#include "tests/support/temp_folder.h"

namespace mmix::test {
namespace {

// Two machines with the same memory, registers and console script.
class RunAgreesWithSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("ROM.cod", "E3010005\r\nF0000000\r\n12345678\r\n");
        for (Machine* m : {&batched, &stepped}) {
            ASSERT_EQ(m->Memory.InitMachineMemory(folder.Path()).message, "");
            m->Memory.ClearMessages();
        }
        batched.SetConsole(&batchedConsole);
        stepped.SetConsole(&steppedConsole);
    }

    // marksSize: how many addresses the watch covers, from 0.
    void Prepare(std::mt19937_64& random, size_t marksSize) {
        const RandomProgram program = MakeRandomProgram(random);
        for (Machine* m : {&batched, &stepped}) program.LoadInto(*m);
        for (ScriptedConsole* console : {&batchedConsole, &steppedConsole}) {
            *console = program.Console();
        }
        marks.assign(marksSize, 0);
        for (int i = 0; i < 40; ++i) marks[random() % marksSize & ~size_t{3}] = 1;
    }

    // What Run promises, one ExecuteInstruction at a time.
    uint64_t StepLikeRun(uint64_t maxSteps, RunWatch& watch) {
        uint64_t steps = 0;
        while (steps < maxSteps) {
            uint64_t pc = static_cast<uint64_t>(stepped.State.PC);
            if (pc < watch.Marks.size() && watch.Marks[pc]) watch.Last = stepped.State.PC;
            stepped.ExecuteInstruction();
            ++steps;
            const MachineState& s = stepped.State;
            if (!s.HaltMessage.empty() || s.NormalEnd || s.Instruction.OP == 0x00) break;
        }
        return steps;
    }

    void ExpectSameMachines(const std::string& where) {
        SCOPED_TRACE(where);
        const MachineState &a = batched.State, &b = stepped.State;
        ASSERT_EQ(a.PC, b.PC);
        ASSERT_EQ(a.Registers, b.Registers);
        ASSERT_EQ(a.HaltMessage, b.HaltMessage);
        ASSERT_EQ(a.NormalEnd, b.NormalEnd);
        ASSERT_EQ(a.Instruction.OP, b.Instruction.OP);
        ASSERT_EQ(a.Instruction.X, b.Instruction.X);
        ASSERT_EQ(a.Instruction.Y, b.Instruction.Y);
        ASSERT_EQ(a.Instruction.Z, b.Instruction.Z);
        ASSERT_EQ(batched.Memory.MemoryMessage, stepped.Memory.MemoryMessage);
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(batched.Memory.Blocks[k].Storage, stepped.Memory.Blocks[k].Storage);
            ASSERT_EQ(batched.Memory.Blocks[k].Message, stepped.Memory.Blocks[k].Message);
        }
        ASSERT_EQ(batchedConsole.Output(), steppedConsole.Output());
    }

    struct Totals {
        uint64_t stepsTaken = 0;
        uint64_t runsEndedByAMessage = 0;
    };

    // Random programs run in calls of random lengths on both machines, every
    // other one watched with marks of marksSize addresses.
    Totals CompareOnRandomPrograms(uint64_t seed, int programs, size_t marksSize) {
        std::mt19937_64 random(seed);
        Totals totals;
        for (int program = 0; program < programs; ++program) {
            Prepare(random, marksSize);
            bool watched = program % 2 == 0;
            RunWatch batchedWatch{marks}, steppedWatch{marks};
            // Now and then a message left by an earlier operation is pending:
            // the next transfer on its block fails, or empties it.
            if (program % 7 == 0) {
                batched.Memory.MemoryMessage = stepped.Memory.MemoryMessage = "left over";
            }
            for (int call = 0; call < 40 && stepped.State.HaltMessage.empty(); ++call) {
                uint64_t maxSteps = random() % 3 == 0 ? random() % 4 : random() % 60;
                uint64_t ran = batched.Run(maxSteps, watched ? &batchedWatch : nullptr);
                RunWatch unwatched;
                uint64_t expected = StepLikeRun(maxSteps, watched ? steppedWatch : unwatched);
                std::string where = "marks " + std::to_string(marksSize) + ", program " +
                                    std::to_string(program) + ", call " + std::to_string(call);
                EXPECT_EQ(ran, expected) << where;
                EXPECT_EQ(batchedWatch.Last, steppedWatch.Last) << where;
                ExpectSameMachines(where);
                if (::testing::Test::HasFailure()) return totals;
                totals.stepsTaken += ran;
                // A run that stopped normally goes on from where it is.
                batched.State.NormalEnd = stepped.State.NormalEnd = false;
            }
            if (!stepped.State.HaltMessage.empty()) ++totals.runsEndedByAMessage;
        }
        return totals;
    }

    TempFolder folder;
    Machine batched, stepped;
    ScriptedConsole batchedConsole, steppedConsole;
    std::vector<uint8_t> marks;
};

TEST_F(RunAgreesWithSteps, OnRandomPrograms) {
    const Totals totals = CompareOnRandomPrograms(20261222, 600, MainRamSize);
    // The programs must exercise both long direct stretches and the ends.
    EXPECT_GT(totals.stepsTaken, 20000u);
    EXPECT_GT(totals.runsEndedByAMessage, 300u);
}

// Marks that end inside main RAM leave the addresses beyond them unwatched;
// marks beyond main RAM change nothing.
TEST_F(RunAgreesWithSteps, OnRandomProgramsWithMarksOfOtherLengths) {
    for (size_t marksSize : {size_t{1}, size_t{0x101}, size_t{0x3FE}, size_t{0x800}}) {
        CompareOnRandomPrograms(marksSize, 150, marksSize);
        if (HasFailure()) return;
    }
}

TEST_F(RunAgreesWithSteps, ARunEndsAfterEveryTrapAndAtItsLimit) {
    Machine& m = batched;
    const uint32_t program[] = {
        Encode(0xE3, 1, 0, 41),  // SETL $1,41
        Encode(0xE7, 1, 0, 1),   // INCL $1,1
        Encode(0x00, 5, 2, 1),   // TRAP 5,2,1: write the character in $1
        Encode(0xE7, 1, 0, 1),   // INCL $1,1
        Encode(0x00, 0, 0, 0),   // TRAP 0
    };
    for (int i = 0; i < 5; ++i) {
        for (int b = 0; b < 4; ++b)
            m.Memory.MemoryWriteByte(4 * i + b, static_cast<uint8_t>(program[i] >> (24 - 8 * b)));
    }
    EXPECT_EQ(m.Run(0), 0u);
    EXPECT_EQ(m.State.PC, 0);
    EXPECT_EQ(m.Run(1), 1u);
    EXPECT_EQ(m.State.Registers[1], 41u);
    EXPECT_EQ(m.Run(100), 2u);  // INCL, then the TRAP ends the call
    EXPECT_EQ(batchedConsole.Output(), "*");
    EXPECT_EQ(m.State.PC, 12);
    EXPECT_EQ(m.Run(100), 2u);  // INCL, TRAP 0
    EXPECT_TRUE(m.State.NormalEnd);
    EXPECT_EQ(m.State.Registers[1], 43u);
    EXPECT_EQ(m.State.Instruction.OP, 0x00);
}

}  // namespace
}  // namespace mmix::test
