// Whole programs compiled with the delivered library and run on the machine
// model with the delivered ROM: output of every type, line and key input,
// loops, and the run-time checks of the options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/compiled_program.h"

namespace pascal {
namespace {

using RunResult = mmix::test::RunOutcome;

// Lines typed are not echoed, and a read past the script halts the run with
// "end of input".
class RunTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so machine and console state is shared only
    // by the runs inside one test.
    mmix::test::CompiledProgram program{DATA_FOLDER};
    // Run passes these to the compiler at each call, so a test has to set them before it calls Run
    // or Output. They stay set for its later runs.
    CompilerOptions options;

    // The handler captures this, which holds because the console is a member of the same fixture.
    // Its text comes back as the halt reason, and LineAndKeyInput compares it word for word.
    RunTest() {
        program.console.SetEchoLines(false);
        program.console.OnInputExhausted([this] { program.machine.Halt("end of input"); });
    }

    // Compiles the lines and runs the program from address 0 with the given
    // input lines and keys.
    RunResult Run(const std::vector<std::string>& source, std::vector<std::string> lines = {},
                  const std::string& keys = "") {
        // A failed compilation is recorded without ending the test, and the caller gets a default
        // result, so its own checks may add further failures.
        if (!program.Compile(source, options)) {
            ADD_FAILURE() << source[0] << ": " << program.compiled.Message << " at "
                          << program.compiled.Line << ":" << program.compiled.Column;
            return {};
        }
        // Several tests run more than once on the same console, so the output of an earlier run
        // has to go first. Lines and keys are queued before the start because nothing feeds the
        // console while the program runs.
        program.console.ClearOutput();
        for (auto& line : lines) program.console.AddLine(line);
        program.console.AddKeys(keys);
        RunResult result = program.Run(2000000);
        // The routines end a line with CR LF.
        std::erase(result.output, '\r');
        return result;
    }

    std::string Output(const std::vector<std::string>& source, std::vector<std::string> lines = {},
                       const std::string& keys = "") {
        // The failure message reads source[1], so a source passed here needs at least two lines.
        // An abnormal end is reported, but the output is still returned for comparison.
        const RunResult r = Run(source, std::move(lines), keys);
        EXPECT_TRUE(r.normalEnd) << source[1] << " halted: " << r.halt;
        return r.output;
    }
};

// Integers are printed without padding, while a DOUBLE starts with a blank or a minus sign and has
// a four-digit exponent: 2.5 gives " 2.5...E+0000" and -0.0025 gives "-2.5...E-0003". WRITE('')
// adds nothing, so the last two texts join on one line.
TEST_F(RunTest, OutputOfEveryType) {
    EXPECT_EQ(Output({"PROGRAM P;", "VAR I:INTEGER; L:INT64; D:DOUBLE; C:CHAR; B:BOOLEAN;",
                      "CONST K=100000; N=-3; F=2.5; T=TRUE;", "BEGIN",
                      "  I := -32767; WRITELN(I); L := 9223372036854775807; WRITELN(L);",
                      "  WRITELN(K); WRITELN(N); WRITELN(F); WRITELN(T);",
                      "  D := -0.0025; WRITELN(D); C := 'z'; WRITELN(C); B := I < 0; WRITELN(B);",
                      "  WRITE('a text '); WRITE(''); WRITELN('ends here')", "END."}),
              "-32767\n9223372036854775807\n100000\n-3\n 2.50000000000000E+0000\nTRUE\n"
              "-2.50000000000000E-0003\nz\nTRUE\na text ends here\n");
}

// With I = -7 the first values are 7 and 49. I / 2 gives a real result even for integers, -3.5,
// and its square 12.25 prints as 1.225E+0001. CHR(66) is 'B', its predecessor is 'A', and ORD
// gives 65, which makes J >= 65 true and the XOR with TRUE false.
TEST_F(RunTest, ExpressionsAndBuiltins) {
    EXPECT_EQ(
        Output({"PROGRAM P; VAR I,J:INTEGER; L:INT64; D:DOUBLE; C:CHAR; B:BOOLEAN;", "BEGIN",
                " I := -7; J := ABS(I); WRITELN(J); J := SQR(I); WRITELN(J);",
                " J := 17 MOD 5; WRITELN(J); J := 17 DIV 5; WRITELN(J); J := I * 3; WRITELN(J);",
                " D := 2.7; L := ROUND(D); WRITELN(L); L := TRUNC(D); WRITELN(L);",
                " D := ABS(-1.5); WRITELN(D); D := I / 2; WRITELN(D); D := SQR(D); WRITELN(D);",
                " C := CHR(66); C := PRED(C); WRITELN(C); J := ORD(C); WRITELN(J);",
                " B := I < 0; B := NOT B; B := NOT B; WRITELN(B); B := B AND FALSE; WRITELN(B);",
                " B := J >= 65; WRITELN(B); B := B XOR TRUE; WRITELN(B)", "END."}),
        "7\n49\n2\n3\n-21\n3\n2\n 1.50000000000000E+0000\n-3.50000000000000E+0000\n"
        " 1.22500000000000E+0001\nA\n65\nTRUE\nFALSE\nTRUE\nFALSE\n");
}

TEST_F(RunTest, LoopsAndBranches) {
    EXPECT_EQ(
        Output({"PROGRAM P; VAR I,S:INTEGER; C:CHAR; A:ARRAY[1..5] OF INTEGER;", "BEGIN",
                " S := 0; FOR I := 1 TO 5 DO BEGIN A[I] := I * I; S := S + A[I] END;",
                " WRITELN(S); WRITELN(I);", " FOR I := 3 DOWNTO 1 DO WRITE(I); WRITELN('');",
                " FOR I := 5 TO 1 DO WRITE('never'); WRITELN(I);",
                " FOR C := 'a' TO 'e' DO WRITE(C); WRITELN('');",
                " I := 0; WHILE I < 3 DO I := I + 1; WRITELN(I);",
                " REPEAT I := I - 1; WRITE(I) UNTIL I = 0; WRITELN('');",
                " IF I = 0 THEN WRITELN('zero') ELSE WRITELN('other');",
                " IF I <> 0 THEN WRITELN('other') ELSE BEGIN WRITE('still '); WRITELN('zero') END",
                "END."}),
        "55\n5\n321\n1\nabcde\n3\n210\nzero\nstill zero\n");
}

// Register variables: the same program, the values kept in $20 upwards.
TEST_F(RunTest, RegisterVariablesRunAlike) {
    // The values are 1+2+3+4 = 10, then 10*4*3*2 = 240, which is converted on assignment to D, and
    // finally 41+1 = 42.
    options.varInReg = true;
    EXPECT_EQ(Output({"PROGRAM P; VAR I,S:INTEGER; D:DOUBLE;", "BEGIN",
                      " S := 0; FOR I := 1 TO 4 DO S := S + I; WRITELN(S);",
                      " FOR I := 4 DOWNTO 2 DO S := S * I; WRITELN(S); D := S; WRITELN(D);",
                      " READLN(I); S := I + 1; WRITELN(S)", "END."},
                     {"41"}),
              "10\n240\n 2.40000000000000E+0002\n42\n");
}

// The typed lines are absent from the output, but the key read by READ(C) is echoed with no line
// end, hence "q-12". Blanks around a number are accepted, and the INT64 value is the smallest one
// there is.
TEST_F(RunTest, LineAndKeyInput) {
    EXPECT_EQ(Output({"PROGRAM P; VAR I:INTEGER; L:INT64; D:DOUBLE; C:CHAR;", "BEGIN",
                      " READLN(I); READLN(L); READLN(D); READ(C);",
                      " WRITELN(I); WRITELN(L); WRITELN(D); WRITELN(C)", "END."},
                     {" -12 ", "-9223372036854775808", "1.5E3"}, "q"),
              "q-12\n-9223372036854775808\n 1.50000000000000E+0003\nq\n");
    // A line that is not a number is asked again.
    const RunResult retried =
        Run({"PROGRAM P; VAR I:INTEGER;", "BEGIN READLN(I); WRITELN(I) END."}, {"abc", "5"});
    EXPECT_TRUE(retried.normalEnd) << retried.halt;
    // Only the final number is searched for, so whatever is printed after the refused line does
    // not matter.
    EXPECT_NE(retried.output.find("5\n"), std::string::npos) << retried.output;
    const RunResult ended = Run({"PROGRAM P; VAR I:INTEGER;", "BEGIN READLN(I) END."});
    EXPECT_EQ(ended.halt, "end of input");
}

// Two arrays of different element sizes with the same index variable.
TEST_F(RunTest, IndexSharedByArraysOfDifferentSizes) {
    EXPECT_EQ(
        Output({"PROGRAM P; VAR I:INTEGER; A:ARRAY[1..3] OF INT64; E:ARRAY[1..3] OF INTEGER;",
                "BEGIN", " FOR I := 1 TO 3 DO E[I] := 10 * I;", " FOR I := 1 TO 3 DO A[I] := E[I];",
                " FOR I := 1 TO 3 DO WRITELN(A[I])", "END."}),
        "10\n20\n30\n");
}

// The first run uses the lower bound -2, which must pass, and the second uses 4, one above the
// upper bound.
TEST_F(RunTest, IndexCheck) {
    options.CB3 = true;
    const std::vector<std::string> source = {"PROGRAM P; VAR I:INTEGER; A:ARRAY[-2..3] OF INTEGER;",
                                             "BEGIN", " READLN(I); A[I] := 7; WRITELN(A[I])",
                                             "END."};
    EXPECT_EQ(Output(source, {"-2"}), "7\n");
    const RunResult outside = Run(source, {"4"});
    // A failed check prints its message and ends the program normally, not through a machine halt.
    // The missing 7 shows that WRITELN was not reached.
    EXPECT_TRUE(outside.normalEnd) << outside.halt;
    EXPECT_NE(outside.output.find("index out of range"), std::string::npos) << outside.output;
    EXPECT_EQ(outside.output.find("7"), std::string::npos) << outside.output;
}

// The limit 32767 itself is stored and printed, and only the sum 32768 stops the program. On
// input, -32768 is still accepted and 40000 is not.
TEST_F(RunTest, OverflowCheck) {
    options.CB2 = true;
    const RunResult sum = Run({"PROGRAM P; VAR I:INTEGER;", "BEGIN I := 32767; WRITELN(I);",
                               " I := I + 1; WRITELN('not here') END."});
    EXPECT_TRUE(sum.normalEnd) << sum.halt;
    EXPECT_NE(sum.output.find("32767\n"), std::string::npos);
    EXPECT_NE(sum.output.find("INTEGER overflow"), std::string::npos) << sum.output;
    EXPECT_EQ(sum.output.find("not here"), std::string::npos) << sum.output;

    // The value read is checked, not what $1 held before (here a small value).
    const std::vector<std::string> read = {"PROGRAM P; VAR I:INTEGER;",
                                           "BEGIN I := 1; READLN(I); WRITELN(I) END."};
    EXPECT_EQ(Output(read, {"-32768"}), "-32768\n");
    const RunResult big = Run(read, {"40000"});
    EXPECT_NE(big.output.find("INTEGER overflow"), std::string::npos) << big.output;
    // This search works only because typed lines are not echoed; otherwise the input itself would
    // put 40000 in the output.
    EXPECT_EQ(big.output.find("40000"), std::string::npos) << big.output;
}

// Only ordinary numbers are used here: -2.75 becomes 2.75 and rounds to 3 with the option on.
TEST_F(RunTest, NanCheckLetsNumbersPass) {
    options.CB1 = true;
    EXPECT_EQ(Output({"PROGRAM P; VAR D:DOUBLE; L:INT64;",
                      "BEGIN READLN(D); D := ABS(D); L := ROUND(D); WRITELN(L) END."},
                     {"-2.75"}),
              "3\n");
}

// WRITE of a constant inside a structured statement builds it in $71 whole.
TEST_F(RunTest, ConstantOutputInsideAStatement) {
    // Neither constant fits the 16 bits of a single SETL as a signed value. 100000 is 1*65536 +
    // 34464, so if only the low part were built, 34464 would be printed.
    EXPECT_EQ(Output({"PROGRAM P; CONST K=100000; M=-40000;",
                      "BEGIN IF TRUE THEN WRITELN(K); IF TRUE THEN WRITELN(M) END."}),
              "100000\n-40000\n");
}

}  // namespace
}  // namespace pascal
