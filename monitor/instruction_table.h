#pragma once
// The monitor's instruction table, read from "commands.txt", and the
// disassembler that turns four instruction bytes into assembler text.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quern {

struct InstructionEntry {
    std::string Mnemonic;  // up to 9 characters; empty when the file gives none
    char FormatCode = 0;   // '0'..'4'; anything else writes no operands
};

using InstructionTable = std::array<InstructionEntry, 256>;

inline constexpr const char* InstructionFileName = "commands.txt";

// One non-empty line per operation code, in order; lines after the 256th are
// ignored. Nothing when the file cannot be opened.
std::optional<InstructionTable> LoadInstructionTable(const std::filesystem::path& file);

// Operation codes that the J directive builds and the disassembler follows.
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

}  // namespace quern
