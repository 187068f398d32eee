#pragma once
// The machine as a debug session saw it at one pause: the windows compare
// the present with the pause before it to mark what the last step (or run)
// changed.

#include <array>
#include <cstdint>
#include <vector>

#include "machine/machine.h"

namespace tarn {

struct MachineMoment {
    uint64_t Steps = 0;  // taken since the session began
    int64_t PC = 0;
    std::array<uint64_t, 256> Registers{};
    std::vector<uint8_t> MainRam;

    static MachineMoment Of(const mmix::Machine& machine, uint64_t steps) {
        return {steps, machine.State.PC, machine.State.Registers, machine.Memory.Blocks[0].Storage};
    }
};

}  // namespace tarn
