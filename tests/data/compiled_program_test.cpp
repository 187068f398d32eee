// Whole programs: compiled with the delivered library, run on the machine
// with the delivered ROM, every input and output statement and every check
// going through the routines.

#include "tests/support/compiled_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace data_test {
namespace {

using Outcome = mmix::test::RunOutcome;

// All input is queued before the run starts: the lines answer READLN, the keys answer READ of a
// character. EXPECT_TRUE does not leave the function, so the run follows even when the compilation
// was refused.
Outcome CompileAndRun(const std::vector<std::string>& source, const std::vector<std::string>& lines,
                      pascal::CompilerOptions options = {}, std::string_view keys = {}) {
    mmix::test::CompiledProgram program(DATA_FOLDER);
    EXPECT_TRUE(program.Compile(source, options)) << program.compiled.Message;
    for (const std::string& line : lines) program.console.AddLine(line);
    program.console.AddKeys(keys);
    return program.Run(100000);
}

TEST(CompiledProgramTest, WritelnOfATextEndsItsLine) {
    Outcome o = CompileAndRun({"PROGRAM P;", "BEGIN", "WRITELN('Hi')", "END."}, {});
    EXPECT_TRUE(o.normalEnd) << o.halt;
    EXPECT_EQ(o.output, "Hi\r\n");
}

// The one READLN(I) uses up two typed lines, since "abc" is refused and asked for again.
TEST(CompiledProgramTest, ValuesOfEveryTypeAreWrittenAndRead) {
    Outcome o = CompileAndRun({"PROGRAM P;", "VAR I: INTEGER; X: DOUBLE; C: CHAR; B: BOOLEAN;",
                               "BEGIN", "READLN(I);", "WRITELN(I);", "READLN(X);", "WRITELN(X);",
                               "READ(C);", "WRITELN(C);", "B := I > 0;", "WRITELN(B)", "END."},
                              {"abc", "-42", "2.5E-3"}, {}, "z");
    EXPECT_TRUE(o.normalEnd) << o.halt;
    // Typed lines are echoed with \n alone, while WRITELN ends with \r\n. The first z is the echo
    // of the key and the second the value written; -42 > 0 gives FALSE.
    EXPECT_EQ(o.output,
              "abc\ninvalid number, again: -42\n-42\r\n"
              "2.5E-3\n 2.50000000000000E-0003\r\n"
              "zz\r\nFALSE\r\n");
}

TEST(CompiledProgramTest, IndexCheckPassesInsideAndStopsOutsideTheBounds) {
    pascal::CompilerOptions check;
    // CB3 switches on the index check, CB2 in the next test the two-byte check.
    check.CB3 = true;
    const std::vector<std::string> program = {
        "PROGRAM P;", "VAR A: ARRAY[-2..3] OF INTEGER; I: INTEGER;",
        "BEGIN",      "READLN(I);",
        "A[I] := 7;", "WRITELN(A[I])",
        "END."};
    for (const char* inside : {"-2", "0", "3"}) {
        Outcome o = CompileAndRun(program, {inside}, check);
        EXPECT_TRUE(o.normalEnd) << o.halt;
        EXPECT_EQ(o.output, std::string(inside) + "\n7\r\n");
    }
    // One step beyond each bound of -2..3.
    for (const char* outside : {"-3", "4"}) {
        Outcome o = CompileAndRun(program, {outside}, check);
        // A failed check also ends the run normally, after its report, so only the output tells it
        // from a pass. The address in the report depends on the generated code and is not
        // compared.
        EXPECT_TRUE(o.normalEnd) << o.halt;
        EXPECT_NE(o.output.find("\r\nindex out of range at "), std::string::npos) << o.output;
    }
}

TEST(CompiledProgramTest, TwoByteCheckStopsAnIntegerOverflow) {
    pascal::CompilerOptions check;
    check.CB2 = true;
    // 32767 is the largest two-byte value and passes the first assignment; the sum 32768 is what
    // the check stops.
    Outcome o = CompileAndRun({"PROGRAM P;", "VAR I: INTEGER;", "BEGIN", "I := 32767;",
                               "I := I + 1;", "WRITELN(I)", "END."},
                              {}, check);
    EXPECT_TRUE(o.normalEnd) << o.halt;
    EXPECT_NE(o.output.find("\r\nINTEGER overflow at "), std::string::npos) << o.output;
}

}  // namespace
}  // namespace data_test
