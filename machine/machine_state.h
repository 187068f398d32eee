#pragma once
// The state of the processor: the general registers, the program counter,
// the instruction fetched last and the texts that end a run.

#include <array>
#include <cstdint>
#include <string>

namespace mmix {

struct Instruction {
    uint8_t OP = 0, X = 0, Y = 0, Z = 0;
    bool operator==(const Instruction&) const = default;
};

struct MachineState {
    std::array<uint64_t, 256> Registers{};
    int64_t PC = 0;
    mmix::Instruction Instruction;
    std::string HaltMessage;  // up to 79 characters; a non-empty text ends a run
    bool NormalEnd = false;
};

}  // namespace mmix
