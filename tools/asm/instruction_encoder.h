#pragma once
// Encodes one instruction line into its four bytes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/asm/operands.h"

namespace mmixasm {

struct Encoding {
    std::array<uint8_t, 4> bytes{};
    std::string error;
    bool ok() const { return error.empty(); }
};

// opcode: the opcode of the mnemonic as written; address: where the
// instruction lies (branch and jump targets are relative to it).
Encoding EncodeInstruction(int opcode, const std::vector<std::string>& operands, int64_t address,
                           const SymbolLookup& lookup);

}  // namespace mmixasm
