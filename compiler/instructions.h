#pragma once
// The instructions of the generated code as rows of the code table. A row's
// code is the opcode in two digits, a blank and the operand fields; its
// assembler text is the instruction's name and its operands. Both come from
// one Instruction, and the name and the opcode from the machine's opcode
// table, so the two texts of a row cannot disagree.

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/execution.h"

namespace pascal {

// The operations by their names in the machine's opcode table.
using Op = mmix::execution::Op;

// The rounding modes of FINT as the machine takes them.
inline constexpr int RoundTowardZero = 0;
inline constexpr int RoundToNearest = 4;

// MMIX pairs an operation with the next opcode: its immediate form (ADD,
// ADDI) or, for a branch or a jump, its backward form (BNZ, BNZB).
inline Op NextForm(Op op) {
    return static_cast<Op>(op + 1);
}

// The name in the listing. The listing writes an instruction as the
// assembler reads it, by the name of the operation it is a form of: ADD for
// ADDI, BNZ for BNZB, JMP for JMPB (the operands tell the forms apart).
std::string_view ListingName(Op op);

struct Instruction {
    Op op;
    std::string fields;    // "01 01 02", "6E 000C", "000008"
    std::string operands;  // "$01, $01, $02", "$6E, 000C", "==> 0034"
    // The division rows have always had a second blank after the opcode in
    // the code, and "/" after its name too; the listing keeps them.
    bool wideCode = false;
    bool wideName = false;

    std::string CodeText() const;
    std::string AsmText() const;
};

// $X, $Y, $Z; Z is written as a number when the opcode takes an immediate Z.
Instruction Operation(Op op, int x, int y, int z);
// $X, Y, $Z with Y a number: the rounding mode of FLOT and FINT.
Instruction Conversion(Op op, int x, int mode, int z);
// $X, YZ: the SET, INC and ANDN operations on one wyde.
Instruction WydeOperation(Op op, int x, int wyde);
// $X, ==> target, for a branch at `address`.
Instruction BranchTo(Op op, int x, int address, int target);
// $X, ==> with offset 0000: the target is filled in later (PatchJump).
Instruction PendingBranch(Op op, int x);
// ==> target, for a jump at `address`: JMP forward, JMPB backward.
Instruction JumpTo(Op op, int address, int target);
// GO $6F, $base, entry: a call of the library or of an input/output routine.
Instruction Call(int base, int entry);
// TRAP 0, the end of the program.
Instruction ExitToSystem();

// The word offset from `address` to `target`, as 4 hexadecimal digits.
std::string WordOffset(int address, int target);

}  // namespace pascal
