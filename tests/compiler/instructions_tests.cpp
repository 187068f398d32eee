// The rows of single instructions: opcode and operand fields, the name and the
// operands of the assembler text, both built from one Instruction.

#include <gtest/gtest.h>

#include <string>

#include "compiler/instructions.h"

namespace pascal {
namespace {

struct RowCase {
    Instruction instruction;
    const char* code;
    const char* assembler;
};

TEST(Instructions, RowsOfEachOperandForm) {
    const RowCase cases[] = {
        {Operation(Op::ADD, 1, 1, 2), "20 01 01 02", "ADD $01, $01, $02"},
        {Operation(Op::ADDI, 0x1E, 0, 0), "21 1E 00 00", "ADD $1E, $00, 00"},
        {Operation(Op::LDWI, 0x71, 1, 0), "85 71 01 00", "LDW $71, $01, 00"},
        {Operation(Op::LDO, 2, 2, 3), "8C 02 02 03", "LDO $02, $02, $03"},
        {Operation(Op::STBI, 1, 0, 0), "A1 01 00 00", "STB $01, $00, 00"},
        {Operation(Op::OR, 1, 1, 0x6D), "C0 01 01 6D", "OR $01, $01, $6D"},
        {Operation(Op::SLI, 3, 3, 3), "39 03 03 03", "SL $03, $03, 03"},
        {Operation(Op::FCMP, 1, 1, 2), "01 01 01 02", "FCMP $01, $01, $02"},
        {Conversion(Op::FLOT, 2, RoundTowardZero, 2), "08 02 00 02", "FLOT $02, 00, $02"},
        {Conversion(Op::FINT, 1, RoundToNearest, 1), "17 01 04 01", "FINT $01, 04, $01"},
        {WydeOperation(Op::SETL, 0x6E, 0x0C), "E3 6E 000C", "SETL $6E, 000C"},
        {WydeOperation(Op::INCMH, 0x71, 0xFFFF), "E5 71 FFFF", "INCMH $71, FFFF"},
        {WydeOperation(Op::SETL, 0, -22), "E3 00 FFEA", "SETL $00, FFEA"},
        {BranchTo(Op::BZ, 1, 0x40, 0x50), "42 01 0004", "BZ $01, ==> 0050"},
        {PendingBranch(Op::BP, 2), "44 02 0000", "BP $02, ==> "},
        {PendingBranch(Op::BNZB, 1), "4B 01 0000", "BNZ $01, ==> "},
        {JumpTo(Op::JMP, 8, 0x34), "F0 00000B", "JMP ==> 0034"},
        {JumpTo(Op::JMPB, 0x50, 0x34), "F1 FFFFF9", "JMP ==> 0034"},
        {Call(0x70, 0x30), "9F 6F 70 30", "GO $6F, $70, 30"},
        {ExitToSystem(), "00 00 00 00", "TRAP 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.instruction.CodeText(), c.code) << c.assembler;
        EXPECT_EQ(c.instruction.AsmText(), c.assembler) << c.code;
    }
}

// An operation's next opcode is its immediate form, which takes the value in
// place of the register $02 and keeps the name and the row's blanks.
TEST(Instructions, ImmediateFormsTakeTheNextOpcodeAndTheValue) {
    struct Case {
        Op op;
        bool wideCode;
        int value;
        const char *code, *assembler;
        const char *immediateCode, *immediateAssembler;
    };
    const Case cases[] = {
        {Op::ADD, false, 5, "20 01 01 02", "ADD $01, $01, $02", "21 01 01 05", "ADD $01, $01, 05"},
        {Op::CMP, false, 10, "30 01 01 02", "CMP $01, $01, $02", "31 01 01 0A", "CMP $01, $01, 0A"},
        {Op::DIV, true, 255, "1C  01 01 02", "DIV $01, $01, $02", "1D  01 01 FF",
         "DIV $01, $01, FF"},
        {Op::AND, false, 1, "C8 01 01 02", "AND $01, $01, $02", "C9 01 01 01", "AND $01, $01, 01"},
    };
    for (const auto& c : cases) {
        Instruction registers = Operation(c.op, 1, 1, 2);
        Instruction immediate = Operation(NextForm(c.op), 1, 1, c.value);
        registers.wideCode = immediate.wideCode = c.wideCode;
        EXPECT_EQ(registers.CodeText(), c.code);
        EXPECT_EQ(registers.AsmText(), c.assembler);
        EXPECT_EQ(immediate.CodeText(), c.immediateCode);
        EXPECT_EQ(immediate.AsmText(), c.immediateAssembler);
    }
}

// The names come from the machine's opcode table; a form of an operation is
// written by the operation's name, other odd opcodes by their own.
TEST(Instructions, ListingNames) {
    const std::pair<Op, const char*> cases[] = {
        {Op::ADDI, "ADD"},  {Op::NORI, "NOR"},  {Op::GOI, "GO"},      {Op::LDOI, "LDO"},
        {Op::BNZB, "BNZ"},  {Op::JMPB, "JMP"},  {Op::SETMH, "SETMH"}, {Op::INCL, "INCL"},
        {Op::FCMP, "FCMP"}, {Op::FINT, "FINT"}, {Op::TRAP, "TRAP"},   {Op::ANDNH, "ANDNH"},
    };
    for (const auto& [op, name] : cases) EXPECT_EQ(ListingName(op), name) << int{op};
}

}  // namespace
}  // namespace pascal
