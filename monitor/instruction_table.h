#pragma once
// The monitor's instruction table, read from "commands.txt"; the machine's
// disassembler turns four instruction bytes into assembler text with it.

#include <filesystem>
#include <optional>

#include "machine/disassembler.h"

namespace quern {

using mmix::Disassemble;
using mmix::InstructionEntry;
using mmix::InstructionTable;
using mmix::IsBranch;
using mmix::IsJump;

inline constexpr const char* InstructionFileName = "commands.txt";

// One non-empty line per operation code, in order; lines after the 256th are
// ignored. Nothing when the file cannot be opened.
std::optional<InstructionTable> LoadInstructionTable(const std::filesystem::path& file);

}  // namespace quern
