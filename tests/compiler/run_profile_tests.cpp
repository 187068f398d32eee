// Where a run spends its instructions: per operator, in the library and in
// the ROM routines, counted on the delivered library and ROM.

#include <gtest/gtest.h>

#include "compiler/run_profile.h"
#include "tests/support/compiled_program.h"

namespace pascal {
namespace {

// Compiles a program, runs it with counted instructions and turns the counts into a profile.
// Profile comes first in a test, since it fills the program, counts and steps that CodeRows and
// the checks read afterwards. gtest builds a new fixture object for each test, so the counts of
// one test do not reach the next.
class RunProfileTest : public ::testing::Test {
  protected:
    RunProfileTest() : program(DATA_FOLDER) {}

    // Compiles and runs the lines with counts; the run's steps in `steps`.
    RunProfile Profile(const std::vector<std::string>& lines, uint64_t stepLimit = 1000000) {
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(program.Compile(lines)) << program.compiled.Message;
        mmix::Machine& machine = program.machine;
        machine.StartRun(0, mmix::ClearedTexts::MemoryMessage, stepLimit);
        while (!machine.RunEnded()) mmix::CountedRunSlice(machine, 1000, nullptr, counts);
        // The machine's own step number is a second source, against which the profile's total is
        // checked.
        steps = machine.RunSteps();
        return MakeRunProfile(program.compiled, counts);
    }

    // The first row with this text wins, so a test should use statements whose texts differ. The
    // reference points into the profile and is valid only while that lives; a missing row throws,
    // which gtest reports as a failure.
    static const ProfileRow& Row(const RunProfile& profile, const std::string& statement) {
        for (const ProfileRow& row : profile.Rows)
            if (row.Statement == statement) return row;
        throw std::runtime_error("no row " + statement);
    }

    // The rows of an operator that hold an instruction.
    uint64_t CodeRows(const ProfileRow& row) const {
        // The rows run from FirstRow up to but not including EndRow; those with an empty CodeText
        // add nothing.
        const OperatorSpan span = program.compiled.Operators.Span(row.Operator);
        uint64_t n = 0;
        for (int r = span.FirstRow; r < span.EndRow; ++r)
            n += !program.compiled.Code.Rows[static_cast<size_t>(r)].CodeText.empty();
        return n;
    }

    static uint64_t Sum(const RunProfile& profile) {
        // RomRoutines is left out because it divides the Rom count further; adding it would count
        // those instructions twice.
        uint64_t sum = profile.Library + profile.Rom + profile.Elsewhere;
        for (const ProfileRow& row : profile.Rows) sum += row.Instructions;
        return sum;
    }

    mmix::test::CompiledProgram program;
    mmix::InstructionCounts counts;
    uint64_t steps = 0;
};

TEST_F(RunProfileTest, ForLoopBodyRunsOncePerIterationAndTheTotalsAddUp) {
    const RunProfile profile = Profile({
        "PROGRAM F;",
        "VAR I,S:INTEGER;",
        "BEGIN",
        "  S:=0;",
        "  FOR I:=1 TO 7 DO S:=S+I;",
        "  WRITELN(S)",
        "END.",
    });
    // 1 + 2 + ... + 7 = 28.
    EXPECT_EQ(program.console.Output(), "28\r\n");
    const ProfileRow& header = Row(profile, "FOR I:=1 TO 7 DO");
    const ProfileRow& body = Row(profile, "S:=S+I");
    EXPECT_EQ(header.Entered, 1u);
    EXPECT_EQ(header.Line, 5);
    EXPECT_EQ(body.Entered, 7u);
    // With no branch in the body, each of its instruction rows runs once per pass, which gives
    // seven times the number of rows.
    EXPECT_EQ(body.Instructions, 7 * CodeRows(body)) << "a body without branches";
    EXPECT_EQ(Row(profile, "{the end of FOR construction}").Entered, 7u);
    EXPECT_EQ(Row(profile, "{END.}").Instructions, 1u);

    EXPECT_EQ(profile.Total, steps);
    EXPECT_EQ(Sum(profile), steps);
    EXPECT_GT(profile.Library, 0u) << "the initialization";
    EXPECT_EQ(profile.Elsewhere, 0u);
    // WRITELN(S) needs two routines, one for the number and one for the line end, and together
    // they account for all ROM instructions.
    ASSERT_EQ(profile.RomRoutines.size(), 2u);
    EXPECT_EQ(profile.RomRoutines[0].Name, "integer output");
    EXPECT_EQ(profile.RomRoutines[1].Name, "end of line");
    EXPECT_EQ(profile.RomRoutines[0].Instructions + profile.RomRoutines[1].Instructions,
              profile.Rom);
}

// A run that halts is counted up to the halt, the halting step among them.
TEST_F(RunProfileTest, HaltedRunIsCountedUpToTheHalt) {
    const RunProfile profile = Profile(
        {
            "PROGRAM W;",
            "VAR I:INTEGER;",
            "BEGIN",
            "  I:=0;",
            "  WHILE I=0 DO I:=0",
            "END.",
        },
        500);
    EXPECT_EQ(program.machine.State.HaltMessage, "step limit reached");
    EXPECT_EQ(steps, 500u);
    EXPECT_EQ(profile.Total, 500u);
    EXPECT_EQ(Sum(profile), 500u);
    // The loop is never left, so the final operator keeps its row with a count of 0.
    EXPECT_EQ(Row(profile, "{END.}").Instructions, 0u);
    EXPECT_EQ(profile.Rom, 0u);
    EXPECT_TRUE(profile.RomRoutines.empty());
}

TEST(RomRoutineNames, EveryEntryOfTheInOutRoutinesHasAName) {
    EXPECT_EQ(RomRoutineName(0x20), "double input");
    EXPECT_EQ(RomRoutineName(0x30), "text output");
    EXPECT_EQ(RomRoutineName(0x44), "failed check report");
    // An address without a name still gets a text, with the address as four hexadecimal digits.
    EXPECT_EQ(RomRoutineName(0x1C), "ROM code at #001C") << "not called by compiled code";
}

}  // namespace
}  // namespace pascal
