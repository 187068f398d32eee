// The step history: every step taken back restores the whole machine and its
// console byte for byte, and the steps taken forward again reach the same
// states, on random programs full of failures and console services, through
// single steps and through Run.

#include "machine/step_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/trap_services.h"
#include "tests/machine/machine_fixture.h"
#include "tests/machine/random_program.h"
#include "tests/machine/whole_state.h"
#include "tests/support/scripted_console.h"

namespace mmix::test {
namespace {

// Keeps a copy of every record on its way to the history.
class RecordKeeper : public StepRecorder {
  public:
    explicit RecordKeeper(StepRecorder& next) : next_(next) {}
    void Recorded(const StepChanges& changes) override {
        kept.push_back(changes);
        next_.Recorded(changes);
    }
    std::vector<StepChanges> kept;

  private:
    StepRecorder& next_;
};

// What a record says, the parts that are not meant to hold anything left out.
void ExpectSameRecord(const StepChanges& a, const StepChanges& b) {
    EXPECT_EQ(a.OldPC, b.OldPC);
    EXPECT_EQ(a.NewPC, b.NewPC);
    EXPECT_EQ(a.OldInstruction, b.OldInstruction);
    EXPECT_EQ(a.NewInstruction, b.NewInstruction);
    EXPECT_EQ(a.Registers, b.Registers);
    EXPECT_EQ(a.Bytes, b.Bytes);
    ASSERT_EQ(a.TextsChanged, b.TextsChanged);
    if (a.TextsChanged) {
        EXPECT_EQ(a.OldTexts, b.OldTexts);
        EXPECT_EQ(a.NewTexts, b.NewTexts);
    }
    ASSERT_EQ(a.ConsoleUsed, b.ConsoleUsed);
    if (a.ConsoleUsed) {
        EXPECT_EQ(a.OutputBefore, b.OutputBefore);
        EXPECT_EQ(a.OutputAfter, b.OutputAfter);
    }
    EXPECT_EQ(a.Input, b.Input);
}

class StepHistoryTest : public MachineTest {
  protected:
    StepHistoryTest() { machine.SetConsole(&console); }

    WholeState Now() const { return WholeStateOf(machine, console); }

    ScriptedConsole console;
};

// Reads of keys and lines in a few more places than a random program has
// them, their buffers wherever the registers point.
void AddConsoleReads(std::mt19937_64& random, RandomProgram& p) {
    static const uint8_t Reads[] = {ReadKeyWithEcho, DirectConsole, ReadLineIntoBuffer};
    for (int i = 0; i < 24; ++i) {
        const uint8_t service = Reads[random() % std::size(Reads)];
        p.words[random() % p.words.size()] =
            Encode(0x00, 5, service, static_cast<uint8_t>(random() % 16));
    }
    for (int r = 0; r < 16; r += 3) p.registers[r] = random() % 2 ? 0xFF : 0x100 + random() % 0x300;
}

class StepHistoryOnRandomPrograms : public StepHistoryTest {
  protected:
    StepHistoryOnRandomPrograms() {
        folder.Write("ROM.cod", "E3010005\r\nF0000000\r\n12345678\r\n");
        machine.Memory.InitMachineMemory(folder.Path());
    }

    // A random program with its console script, a few more console reads in it.
    void Load(std::mt19937_64& random) {
        RandomProgram p = MakeRandomProgram(random);
        AddConsoleReads(random, p);
        p.LoadInto(machine);
        console = p.Console();
    }

    // A random program taken forward in single steps or in Run calls; the
    // state at the start and after every call, and the steps of each call.
    void Forward(std::mt19937_64& random, bool byRun, std::vector<WholeState>& states,
                 std::vector<uint64_t>& steps) {
        const int calls = 1 + static_cast<int>(random() % 60);
        for (int call = 0; call < calls; ++call) {
            uint64_t taken = 1;
            if (byRun) {
                taken = machine.Run(random() % 12);
                machine.State.NormalEnd = false;  // as a driver goes on after an exit
            } else {
                machine.ExecuteInstruction();  // also past a halt or an exit
            }
            steps.push_back(taken);
            states.push_back(Now());
        }
    }
};

TEST_F(StepHistoryOnRandomPrograms, EveryStepBackRestoresTheStateBeforeIt) {
    std::mt19937_64 random(20250114);
    uint64_t stepsTakenBack = 0, haltsTakenBack = 0, inputGivenBack = 0;
    for (int program = 0; program < 400; ++program) {
        Load(random);
        StepHistory history;
        RecordKeeper keeper(history);
        machine.SetRecorder(&keeper);
        const bool byRun = program % 2 == 1;
        std::vector<WholeState> states{Now()};
        std::vector<uint64_t> steps;
        Forward(random, byRun, states, steps);
        ASSERT_EQ(history.Steps(), keeper.kept.size());

        // Back to every earlier state, the record of each step as it was made.
        for (size_t call = steps.size(); call-- > 0;) {
            for (uint64_t s = 0; s < steps[call]; ++s) {
                StepChanges undone;
                ASSERT_TRUE(history.StepBack(machine, &undone));
                const StepChanges& made = keeper.kept.back();
                ExpectSameRecord(undone, made);
                if (undone.TextsChanged && !undone.NewTexts.HaltMessage.empty()) ++haltsTakenBack;
                if (!undone.Input.Empty()) ++inputGivenBack;
                keeper.kept.pop_back();
                ++stepsTakenBack;
            }
            const std::string difference = Difference(Now(), states[call]);
            ASSERT_EQ(difference, "") << "program " << program << ", back to call " << call;
        }
        EXPECT_FALSE(history.StepBack(machine));

        // Forward again: the input given back is read again.
        for (size_t call = 0; call < steps.size(); ++call) {
            for (uint64_t s = 0; s < steps[call]; ++s) machine.ExecuteInstruction();
            if (byRun) machine.State.NormalEnd = false;
            const std::string difference = Difference(Now(), states[call + 1]);
            ASSERT_EQ(difference, "") << "program " << program << ", forward to call " << call;
        }
        machine.SetRecorder(nullptr);
    }
    // The programs must take back many halts and console reads.
    EXPECT_GT(stepsTakenBack, 10000u);
    EXPECT_GT(haltsTakenBack, 300u);
    EXPECT_GT(inputGivenBack, 100u);
}

// Back part of the way and forward again reaches the state before going
// back, also when the steps taken back read and wrote.
TEST_F(StepHistoryOnRandomPrograms, BackThenForwardAgainReachesTheSameState) {
    std::mt19937_64 random(7);
    for (int program = 0; program < 300; ++program) {
        Load(random);
        StepHistory history;
        machine.SetRecorder(&history);
        const uint64_t n = 1 + random() % 200;
        for (uint64_t s = 0; s < n; ++s) machine.ExecuteInstruction();
        const WholeState before = Now();
        const uint64_t back = 1 + random() % n;
        for (uint64_t s = 0; s < back; ++s) ASSERT_TRUE(history.StepBack(machine));
        for (uint64_t s = 0; s < back; ++s) machine.ExecuteInstruction();
        ASSERT_EQ(Difference(Now(), before), "") << "program " << program << ", back " << back;
        EXPECT_EQ(history.Steps(), n);
        machine.SetRecorder(nullptr);
    }
}

TEST_F(StepHistoryTest, StepBackOverReadAndWriteRestoresInputAndOutput) {
    Place(0, {
                 Encode(0xE3, 1, 0x01, 0x00),  // SETL $1,#100
                 Encode(0x00, 5, 10, 1),       // TRAP 5,10,$1: read a line to #100
                 Encode(0x00, 5, 1, 2),        // TRAP 5,1,$2: a key, echoed
                 Encode(0x00, 5, 1, 3),        // TRAP 5,1,$3: Ctrl-C, then the answer
                 Encode(0x00, 5, 2, 2),        // TRAP 5,2,$2: write it
             });
    machine.Memory.MemoryWriteByte(0x100, 5);  // room for five characters
    console = ScriptedConsole({"abcdefg", "next"}, "x\x03nz");
    StepHistory history;
    machine.SetRecorder(&history);
    std::vector<WholeState> states{Now()};
    for (int i = 0; i < 5; ++i) {
        machine.ExecuteInstruction();
        states.push_back(Now());
    }
    ASSERT_EQ(console.Output(), "abcdefg\nx\nTerminate program (y/n)? x");
    EXPECT_EQ(console.PendingKeys(), "z");
    EXPECT_EQ(Byte(0x102), 'a');

    StepChanges undone;
    ASSERT_TRUE(history.StepBack(machine, &undone));  // the write
    EXPECT_EQ(console.Output(), "abcdefg\nx\nTerminate program (y/n)? ");
    EXPECT_TRUE(undone.Input.Empty());
    ASSERT_TRUE(history.StepBack(machine, &undone));  // Ctrl-C and its answer
    EXPECT_EQ(undone.Input.Keys, "\x03n");
    EXPECT_EQ(console.PendingKeys(), "\x03nz");
    EXPECT_EQ(console.Output(), "abcdefg\nx");
    ASSERT_TRUE(history.StepBack(machine, &undone));  // the key
    EXPECT_EQ(undone.Input.Keys, "x");
    EXPECT_EQ(undone.Registers, (std::vector<RegisterChange>{{2, 0, 'x'}}));
    ASSERT_TRUE(history.StepBack(machine, &undone));  // the line
    EXPECT_EQ(undone.Input.Line, "abcdefg");
    EXPECT_EQ(undone.Bytes.size(), 8u);  // m, n, five characters, CR
    EXPECT_EQ(console.Output(), "");
    EXPECT_EQ(console.PendingLines().front(), "abcdefg");
    EXPECT_EQ(Byte(0x102), 1);  // main RAM's pattern again
    EXPECT_EQ(Difference(Now(), states[1]), "");

    for (int i = 2; i <= 5; ++i) {
        machine.ExecuteInstruction();
        EXPECT_EQ(Difference(Now(), states[i]), "") << "step " << i;
    }
}

// A read that finds the script used up took nothing: there is nothing to
// give back, and the step read again finds nothing again.
TEST_F(StepHistoryTest, AReadThatTookNothingGivesNothingBack) {
    Place(0, {Encode(0x00, 5, 1, 2), Encode(0x00, 5, 10, 1)});
    R(1) = 0x100;
    StepHistory history;
    machine.SetRecorder(&history);
    machine.ExecuteInstruction();
    machine.ExecuteInstruction();
    StepChanges undone;
    ASSERT_TRUE(history.StepBack(machine, &undone));
    EXPECT_TRUE(undone.Input.Empty());
    ASSERT_TRUE(history.StepBack(machine, &undone));
    EXPECT_TRUE(undone.Input.Empty());
    EXPECT_EQ(console.PendingKeys(), "");
    EXPECT_TRUE(console.PendingLines().empty());
}

TEST_F(StepHistoryTest, TheRecordTellsWhatTheStepChanged) {
    Place(0, {
                 Encode(0xE3, 1, 0x12, 0x34),  // SETL $1,#1234
                 Encode(0xA5, 1, 2, 0xFE),     // STWI $1,$2,#FE: #1234 to #FE..#FF
                 Encode(0xF0, 0, 0, 3),        // JMP to #14
             });
    StepHistory history;
    machine.SetRecorder(&history);
    for (int i = 0; i < 3; ++i) machine.ExecuteInstruction();
    StepChanges undone;
    ASSERT_TRUE(history.StepBack(machine, &undone));
    EXPECT_EQ(undone.OldPC, 8);
    EXPECT_EQ(undone.NewPC, 0x14);
    EXPECT_TRUE(undone.Jumped());
    EXPECT_TRUE(undone.Registers.empty());
    ASSERT_TRUE(history.StepBack(machine, &undone));
    EXPECT_FALSE(undone.Jumped());
    EXPECT_EQ(undone.Bytes, (StoreLog{{0xFE, 0xFE, 0x12}, {0xFF, 0xFF, 0x34}}));
    EXPECT_EQ(Byte(0xFE), 0xFE);
    ASSERT_TRUE(history.StepBack(machine, &undone));
    EXPECT_EQ(undone.Registers, (std::vector<RegisterChange>{{1, 0, 0x1234}}));
    EXPECT_EQ(undone.NewInstruction, (Instruction{0xE3, 1, 0x12, 0x34}));
    EXPECT_EQ(R(1), 0u);
    EXPECT_FALSE(history.StepBack(machine, &undone));
}

// A store that fails part-way keeps the bytes stored before the failing
// one, and so does the record; the texts it left go back too.
TEST_F(StepHistoryTest, AFailedStoreGoesBackWithItsTexts) {
    Place(0, {Encode(0xAD, 1, 2, 0)});  // STOI $1,$2,0 into the ROM
    R(1) = 0x1122334455667788;
    R(2) = static_cast<uint64_t>(RomAddress);
    StepHistory history;
    machine.SetRecorder(&history);
    const WholeState before = Now();
    machine.ExecuteInstruction();
    EXPECT_NE(Halt(), "");
    StepChanges undone;
    ASSERT_TRUE(history.StepBack(machine, &undone));
    EXPECT_TRUE(undone.Bytes.empty());
    const char* readOnly = "writing to memory: memory is READ ONLY (EE00 0000 0000 0007)";
    EXPECT_TRUE(undone.TextsChanged);
    EXPECT_EQ(undone.NewTexts.BlockMessages[2], readOnly);
    EXPECT_EQ(undone.NewTexts.HaltMessage, readOnly);
    EXPECT_EQ(undone.OldTexts, MachineTexts{});
    EXPECT_EQ(Difference(Now(), before), "");
}

TEST_F(StepHistoryTest, TheBoundDropsTheOldestSteps) {
    // Eight steps at most; each STO stores eight bytes, and 32 bytes at most.
    Place(0, {Encode(0xE7, 1, 0, 1), Encode(0xAD, 1, 2, 0), Encode(0xF1, 0xFF, 0xFF, 0xFE)});
    R(2) = 0x200;
    StepHistory history(8, 32);
    machine.SetRecorder(&history);
    std::vector<WholeState> states{Now()};
    for (int i = 0; i < 30; ++i) {
        machine.ExecuteInstruction();
        states.push_back(Now());
    }
    // INCL, STO, JMPB round and round: eight steps hold three stores at most
    // when they end with a store, else the bytes limit them to fewer steps.
    EXPECT_LE(history.Steps(), 8u);
    EXPECT_GE(history.Steps(), 6u);
    const size_t kept = history.Steps();
    for (size_t i = 0; i < kept; ++i) ASSERT_TRUE(history.StepBack(machine));
    EXPECT_FALSE(history.StepBack(machine));
    EXPECT_EQ(Difference(Now(), states[30 - kept]), "");
}

// Far back: 200,000 steps of a loop that stores every third step.
TEST_F(StepHistoryTest, GoesBackTwoHundredThousandSteps) {
    Place(0, {Encode(0xE7, 1, 0, 1), Encode(0xAD, 1, 2, 0), Encode(0xF1, 0xFF, 0xFF, 0xFE)});
    R(2) = 0x200;
    StepHistory history;
    machine.SetRecorder(&history);
    constexpr int Far = 200'000;
    for (int i = 0; i < Far; ++i) machine.ExecuteInstruction();
    const WholeState before = Now();
    EXPECT_EQ(machine.Run(Far), uint64_t{Far});
    EXPECT_EQ(history.Steps(), 2u * Far);
    for (int i = 0; i < Far; ++i) ASSERT_TRUE(history.StepBack(machine));
    EXPECT_EQ(Difference(Now(), before), "");
}

TEST_F(StepHistoryTest, NoRecorderNoRecord) {
    EXPECT_EQ(machine.StepBeingRecorded(), nullptr);
    StepHistory history;
    machine.SetRecorder(&history);
    EXPECT_NE(machine.StepBeingRecorded(), nullptr);
    machine.SetRecorder(nullptr);
    Run(Encode(0xE3, 1, 0, 5));
    EXPECT_TRUE(history.Empty());
}

}  // namespace
}  // namespace mmix::test
