#pragma once
// The disassembler: four instruction bytes and their address as one line of
// assembler text, with the mnemonics and operand forms of an instruction
// table. The monitor reads its table from "commands.txt"; a program without
// that file builds the same table from the opcode table.

#include <array>
#include <cstdint>
#include <string>

namespace mmix {

struct InstructionEntry {
    std::string Mnemonic;  // up to 9 characters; empty when the table gives none
    char FormatCode = 0;   // '0'..'4'; anything else writes no operands
};

using InstructionTable = std::array<InstructionEntry, 256>;

// Mnemonics are cut to this many characters.
inline constexpr std::size_t MaxMnemonicLength = 9;

// The table that "commands.txt" holds, made from the opcode table itself.
InstructionTable OpcodeInstructionTable();

// Operation codes that the disassembler follows to their targets.
inline bool IsBranch(uint8_t op) {
    return op >= 0x40 && op <= 0x5F;
}
inline bool IsJump(uint8_t op) {
    return op == 0xF0 || op == 0xF1;
}

// Where a branch or jump at address goes when it is taken: odd (backward)
// codes count their offset down from 0 as the machine does.
int64_t BranchTarget(uint8_t op, uint8_t x, uint8_t y, uint8_t z, int64_t address);

// The assembler text of the instruction OP X Y Z at address.
std::string Disassemble(const InstructionTable& table, uint8_t op, uint8_t x, uint8_t y, uint8_t z,
                        int64_t address);

}  // namespace mmix
