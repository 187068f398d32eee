/*
 * Builds table rows as two parallel strings, the hexadecimal operand fields and the assembler
 * operands, from the same arguments. The factory functions leave the opcode as a number; CodeText
 * and AsmText put it in front only when a row is written. Branches and jumps get their field from
 * WordOffset, while their operands show the absolute target.
 */
#include "compiler/instructions.h"

#include <string>

#include "compiler/conventions.h"
#include "compiler/hex.h"
#include "machine/opcodes.h"

namespace pascal {

namespace {

std::string Register(int r) {
    return "$" + Hex2(r);
}

}  // namespace

std::string_view ListingName(Op op) {
    const uint8_t code = op;
    const std::string_view name = mmix::Opcodes[code].mnemonic;
    if (code % 2 == 0) return name;
    const std::string_view base = mmix::Opcodes[code - 1].mnemonic;
    const bool form = name.size() == base.size() + 1 && name.starts_with(base) &&
                      (name.back() == 'I' || name.back() == 'B');
    return form ? base : name;
}

std::string Instruction::CodeText() const {
    return Hex2(op) + (wideCode ? "  " : " ") + fields;
}

std::string Instruction::AsmText() const {
    return std::string(ListingName(op)) + (wideName ? "  " : " ") + operands;
}

Instruction Operation(Op op, int x, int y, int z) {
    const bool immediate = mmix::Opcodes[op].immediateZ;
    return {op, Hex2(x) + " " + Hex2(y) + " " + Hex2(z),
            Register(x) + ", " + Register(y) + ", " + (immediate ? Hex2(z) : Register(z))};
}

Instruction Conversion(Op op, int x, int mode, int z) {
    return {op, Hex2(x) + " " + Hex2(mode) + " " + Hex2(z),
            Register(x) + ", " + Hex2(mode) + ", " + Register(z)};
}

Instruction WydeOperation(Op op, int x, int wyde) {
    return {op, Hex2(x) + " " + Hex4(wyde), Register(x) + ", " + Hex4(wyde)};
}

Instruction BranchTo(Op op, int x, int address, int target) {
    return {op, Hex2(x) + " " + WordOffset(address, target), Register(x) + ", ==> " + Hex4(target)};
}

Instruction PendingBranch(Op op, int x) {
    return {op, Hex2(x) + " 0000", Register(x) + ", ==> "};
}

Instruction JumpTo(Op op, int address, int target) {
    // The 24-bit offset of a backward jump is negative.
    const char* high = op == Op::JMPB ? "FF" : "00";
    // The top byte is only the sign, so the distance must fit in the four digits of WordOffset.
    return {op, high + WordOffset(address, target), "==> " + Hex4(target)};
}

Instruction Call(int base, int entry) {
    return Operation(Op::GOI, reg::ReturnAddress, base, entry);
}

Instruction ExitToSystem() {
    return {Op::TRAP, "00 00 00", "0"};
}

std::string WordOffset(int address, int target) {
    // Instructions are four bytes long: from hex 0020 to 0034 is 20 bytes, giving 0005.
    return Hex4((target - address) / 4);
}

}  // namespace pascal
