// The disassembler and the instruction table of the opcode table.

#include "machine/disassembler.h"

#include "common/joined_text.h"
#include "machine/hex_text.h"
#include "machine/opcodes.h"

namespace mmix {

namespace {

using common::Join;

std::string Hex2(uint8_t byte) {
    return HexText(byte, 1, KeepZeros);
}

constexpr std::size_t MnemonicColumn = 8;  // operands start here after a short mnemonic

// Operands of the TRAP instruction: the exit and the console services.
std::string TrapOperands(uint8_t x, uint8_t y, uint8_t z) {
    // The exit form depends on X alone; Y and Z are not shown.
    if (x == 0) return "0 (exit to system)";
    if (x == 5) return Join({"5/", Hex2(y), ", $", Hex2(z), " (I/O)"});
    return Join({Hex2(x), " (not supported)"});
}

std::string Operands(OperandForm form, uint8_t x, uint8_t y, uint8_t z) {
    switch (form) {
        case OperandForm::RegRegReg: return Join({"$", Hex2(x), ",  $", Hex2(y), ", $", Hex2(z)});
        case OperandForm::RegRegImm: return Join({"$", Hex2(x), ",  $", Hex2(y), ", ", Hex2(z)});
        case OperandForm::RegWyde: return Join({"$", Hex2(x), ",  ", Hex2(y), Hex2(z)});
        case OperandForm::Tribyte: return Join({Hex2(x), Hex2(y), Hex2(z)});
        default: return {};
    }
}

}  // namespace

InstructionTable OpcodeInstructionTable() {
    InstructionTable table;
    for (std::size_t op = 0; op < table.size(); ++op) {
        // A longer mnemonic is cut to MaxMnemonicLength characters.
        table[op].Mnemonic = Opcodes[op].mnemonic.substr(0, MaxMnemonicLength);
        table[op].FormatCode = static_cast<char>(Opcodes[op].form);
    }
    return table;
}

// The offset counts four-byte instructions from the branch's own address. An odd opcode means
// backward: Y and Z both 0xFF give 65535 - 65536 = -1, so the target is address - 4. Jumps do the
// same with 24 bits.
int64_t BranchTarget(uint8_t op, uint8_t x, uint8_t y, uint8_t z, int64_t address) {
    bool backward = (op & 1) != 0;
    int64_t offset;
    if (IsJump(op)) {
        offset = (int64_t{x} << 16) | (int64_t{y} << 8) | z;
        if (backward) offset -= int64_t{1} << 24;
    } else {
        offset = (int64_t{y} << 8) | z;
        if (backward) offset -= int64_t{1} << 16;
    }
    // Unsigned arithmetic lets a target beyond either end of the address range wrap, where signed
    // overflow would be undefined.
    return static_cast<int64_t>(static_cast<uint64_t>(address) + 4 * static_cast<uint64_t>(offset));
}

std::string Disassemble(const InstructionTable& table, uint8_t op, uint8_t x, uint8_t y, uint8_t z,
                        int64_t address) {
    const InstructionEntry& entry = table[op];
    std::string text = entry.Mnemonic;
    // Only short mnemonics are padded; one of eight or more characters is followed directly by its
    // operands.
    if (text.size() < MnemonicColumn) text.resize(MnemonicColumn, ' ');
    const auto form = static_cast<OperandForm>(entry.FormatCode);
    if (form == OperandForm::None) {
        // TRAP is recognised by the mnemonic in the given table, not by its opcode. Other
        // instructions of this form show no operands.
        if (text.starts_with("TRAP")) text += TrapOperands(x, y, z);
    } else {
        text += Operands(form, x, y, z);
    }
    // The target depends on the opcode, whatever form the table gives, and follows the raw operand
    // digits.
    if (IsBranch(op) || IsJump(op)) {
        auto to = static_cast<uint64_t>(BranchTarget(op, x, y, z, address));
        text += " ==> ";
        text += HexText(to, 8, DropZeros);
    }
    return text;
}

}  // namespace mmix
