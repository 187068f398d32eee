// The statement each operator stands for, and the statement a halted run
// stopped in.

#include <gtest/gtest.h>

#include "compiler/conventions.h"
#include "compiler/operator_text.h"
#include "tests/support/compiled_program.h"

namespace pascal {
namespace {

class OperatorTextTest : public ::testing::Test {
  protected:
    OperatorTextTest() : program(DATA_FOLDER) {
        EXPECT_TRUE(program.Compile({
            "PROGRAM C;",
            "VAR I,S:INTEGER;",
            "begin",
            "  S:=0;   i := 0;  { comment }",
            "  IF S=0 THEN BEGIN S:=1; I:=2 END ELSE S:=3;",
            "  WHILE I<5 DO BEGIN",
            "    I:=I+1;",
            "    S:=S+I",
            "  END;",
            "  REPEAT",
            "    I:=I-1",
            "  UNTIL I=0;",
            "  FOR I:=1 TO 3 DO WRITE('a;b.c')",
            "END.",
        })) << program.compiled.Message;
        statements = OperatorStatements(program.compiled);
    }

    int Find(const std::string& line) const {
        for (size_t k = 0; k < statements.size(); ++k)
            if (StatementLine(statements[k], program.compiled.Operators.Entries[k]) == line)
                return static_cast<int>(k);
        ADD_FAILURE() << "no statement " << line;
        return -1;
    }

    mmix::test::CompiledProgram program;
    std::vector<OperatorStatement> statements;
};

// The compiled text from each operator's start to the next one's, or to a
// ";" or "." outside a text: upper case, no comment, blanks made one, no END
// at its end. An operator without a text of its own inside the main program
// takes the line where the text before it ended; the code around the main
// program has no line.
TEST_F(OperatorTextTest, EachOperatorsLineAndText) {
    std::vector<std::string> lines;
    for (size_t k = 0; k < statements.size(); ++k)
        lines.push_back(StatementLine(statements[k], program.compiled.Operators.Entries[k]));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "{Initialization}",
                         "{RTL with jump over it}",
                         "{BEGIN}",
                         "4: S:=0",
                         "4: I := 0",
                         "5: IF S=0 THEN BEGIN",
                         "5: S:=1",
                         "5: I:=2 END ELSE",
                         "5: S:=3",
                         "6: WHILE I<5 DO BEGIN",
                         "7: I:=I+1",
                         "8: S:=S+I",
                         "9: {end of WHILE construction}",
                         "10: REPEAT",
                         "11: I:=I-1 UNTIL I=0",
                         "12: {UNTIL ...}",
                         "13: FOR I:=1 TO 3 DO",
                         "13: WRITE('a;b.c')",
                         "14: {the end of FOR construction}",
                         "14: {END.}",
                         "{FREE MEMORY}",
                         "{variables}",
                     }));
}

TEST_F(OperatorTextTest, WhereTheTextStands) {
    const OperatorStatement& s = statements[static_cast<size_t>(Find("4: I := 0"))];
    EXPECT_EQ(s.From, (SourcePosition{4, 11}));
    EXPECT_EQ(s.To, (SourcePosition{4, 17}));
    const OperatorStatement& body = statements[static_cast<size_t>(Find("8: S:=S+I"))];
    EXPECT_EQ(body.To, (SourcePosition{8, 11})) << "the END on the next line is not part of it";
}

TEST_F(OperatorTextTest, HaltedStatementByAddressOrLastOperator) {
    const CompileResult& result = program.compiled;
    const OperatorList& list = result.Operators;
    const int assignment = Find("7: I:=I+1");
    const OperatorSpan span = list.Span(assignment);
    const int write = Find("13: WRITE('a;b.c')");
    const int64_t writeStart = list.Span(write).StartAddress;
    const int64_t freeMemory = list.Span(Find("{FREE MEMORY}")).StartAddress;
    struct Case {
        int64_t pc, last;
        int expected;
    } cases[] = {
        {span.StartAddress, -1, assignment},
        {span.EndAddress - 4, writeStart, assignment},  // the statement at PC wins
        {LibraryAddress + 8, writeStart, write},        // in the library: the last one entered
        {mmix::MachineMemory::RomStart + 0x10, writeStart, write},
        {freeMemory, writeStart, write},  // outside every statement
        {LibraryAddress, -1, -1},
        {0, -1, -1},  // the initialization is no statement
    };
    for (const Case& c : cases)
        EXPECT_EQ(HaltedStatement(result, statements, c.pc, c.last), c.expected)
            << "pc " << c.pc << ", last " << c.last;
}

// A failed step has moved PC past its instruction, a failed fetch has not,
// and the step limit leaves PC at the next instruction to run.
TEST(HaltedInstruction, ThePlaceTheRunStoppedAt) {
    mmix::test::CompiledProgram program(DATA_FOLDER);
    ASSERT_TRUE(program.Compile({"PROGRAM D;", "VAR X,Y:INTEGER;", "BEGIN", "  X:=0; Y:=5;",
                                 "  Y:=Y DIV X;", "  WRITELN(Y)", "END."}));
    mmix::Machine& machine = program.machine;
    program.Run(100000);
    ASSERT_EQ(machine.State.HaltMessage, "Divizion by 0");
    const int64_t divide = machine.State.PC - 4;
    EXPECT_EQ(machine.Memory.MemoryReadByte(divide), 0x1C) << "DIV";
    EXPECT_EQ(HaltedInstructionAddress(machine.State, machine.Memory), divide);

    // The step limit after the first instruction: SETL ran, the GO is next.
    program.Run(1);
    ASSERT_EQ(machine.State.HaltMessage, mmix::StepLimitReached);
    EXPECT_EQ(HaltedInstructionAddress(machine.State, machine.Memory), 0);

    // A fetch that fails leaves PC at the instruction.
    machine.State.PC = 0x10000;
    machine.State.Instruction = {};
    EXPECT_EQ(HaltedInstructionAddress(machine.State, machine.Memory), 0x10000);
    machine.State.PC = mmix::MachineMemory::RomStart + 0x40;
    EXPECT_EQ(HaltedInstructionAddress(machine.State, machine.Memory),
              mmix::MachineMemory::RomStart + 0x40);
}

}  // namespace
}  // namespace pascal
