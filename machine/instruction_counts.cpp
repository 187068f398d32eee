#include "machine/instruction_counts.h"

namespace mmix {

InstructionCounts::InstructionCounts() : mainRam_(MachineMemory::BlockSize, 0) {}

void InstructionCounts::Count(int64_t pc) {
    ++total_;
    const uint64_t fromRom =
        static_cast<uint64_t>(pc) - static_cast<uint64_t>(MachineMemory::RomStart);
    if (fromRom < MachineMemory::BlockSize) {
        if (romEntry_ < 0) romEntry_ = static_cast<int64_t>(fromRom);
        ++romByEntry_[romEntry_];
        return;
    }
    romEntry_ = -1;
    if (static_cast<uint64_t>(pc) < MachineMemory::BlockSize)
        ++mainRam_[static_cast<size_t>(pc)];
    else
        ++elsewhere_;
}

uint64_t InstructionCounts::AtMainRam(int64_t address) const {
    if (address < 0 || address >= MachineMemory::BlockSize) return 0;
    return mainRam_[static_cast<size_t>(address)];
}

uint64_t InstructionCounts::Rom() const {
    uint64_t sum = 0;
    for (const auto& [entry, count] : romByEntry_) sum += count;
    return sum;
}

uint64_t CountedRunSlice(Machine& machine, uint64_t maxSteps, RunWatch* watch,
                         InstructionCounts& counts) {
    uint64_t steps = 0;
    while (steps < maxSteps && !machine.RunEnded()) {
        const int64_t pc = machine.State.PC;
        if (machine.RunSlice(1, watch) == 0) break;
        counts.Count(pc);
        ++steps;
    }
    return steps;
}

}  // namespace mmix
