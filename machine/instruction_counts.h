#pragma once
// Instructions a run executed, by where they were fetched: main RAM by
// address, the ROM by the entry through which the run came into it (its
// routines share inner routines, so an address alone would not tell whose
// work an instruction was). Only a run that asks for counts pays for them:
// it takes its steps one by one.

#include <cstdint>
#include <map>
#include <vector>

#include "machine/machine.h"

namespace mmix {

class InstructionCounts {
  public:
    InstructionCounts();

    // One instruction fetched at pc.
    void Count(int64_t pc);

    // Instructions fetched at a main RAM address; 0 outside main RAM.
    uint64_t AtMainRam(int64_t address) const;
    // ROM instructions by the offset of the ROM entry the run came in at.
    const std::map<int64_t, uint64_t>& RomByEntry() const { return romByEntry_; }
    uint64_t Rom() const;
    // Instructions fetched anywhere else (system RAM).
    uint64_t Elsewhere() const { return elsewhere_; }
    uint64_t Total() const { return total_; }

  private:
    std::vector<uint64_t> mainRam_;
    std::map<int64_t, uint64_t> romByEntry_;
    int64_t romEntry_ = -1;  // the entry of the ROM visit in progress, -1 outside the ROM
    uint64_t elsewhere_ = 0;
    uint64_t total_ = 0;
};

// Up to maxSteps more instructions of the run started with Machine::StartRun,
// as RunSlice would take them, each counted at the address it was fetched
// from. Gives the number of steps taken.
uint64_t CountedRunSlice(Machine& machine, uint64_t maxSteps, RunWatch* watch,
                         InstructionCounts& counts);

}  // namespace mmix
