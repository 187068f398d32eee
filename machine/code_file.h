#pragma once
// Code files: text lines of hexadecimal digits, one memory unit per line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "machine/memory.h"

namespace mmix {

// A line is read up to this many characters; the rest of a longer one is
// skipped unread by the loader, so a line of any length costs no memory.
inline constexpr size_t CodeFileLineLimit = 255;

// Loads the file unit by unit into the block from address on; address ends
// after the last unit stored and block.Message tells the first error.
void LoadCodeFile(const std::filesystem::path& fileName, int64_t& address, bool dataMode,
                  MemoryBlock& block);

// The workbench's "Save MMIX code...": main RAM from 0 to end (a multiple of
// 4), four bytes a line. Returns false when the file could not be written;
// a file of that name is then as it was (both writers save through a
// FileReplacement).
bool WriteCodeFile(const std::filesystem::path& fileName, MachineMemory& memory, int64_t end);

// The monitor's write directive: units of unitBytes from 0 while below count,
// each read with MemoryRead. A unit that cannot be read ends the file before
// it (nothing is made up for it): stoppedAt is its address, with the text in
// MemoryMessage, or count when every unit was written. Returns false when the
// file could not be written.
bool WriteUnitFile(const std::filesystem::path& fileName, MachineMemory& memory, int64_t count,
                   int unitBytes, int64_t& stoppedAt);

}  // namespace mmix
