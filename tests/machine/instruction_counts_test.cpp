#include "machine/instruction_counts.h"

#include <gtest/gtest.h>

namespace mmix {
namespace {

constexpr int64_t Rom = MachineMemory::RomStart;

// A ROM instruction counts for the entry the run came into the ROM at, so
// the inner routines a ROM routine calls are its own cost.
TEST(InstructionCounts, MainRamByAddressRomByEntry) {
    InstructionCounts counts;
    for (int64_t pc :
         {int64_t{0}, int64_t{4}, Rom + 0x10, Rom + 0x148, Rom + 0x14C, int64_t{8}, Rom + 0x34,
          Rom + 0x40, int64_t{0xC}, Rom + 0x10, MachineMemory::SystemRamStart, int64_t{4}})
        counts.Count(pc);
    EXPECT_EQ(counts.AtMainRam(0), 1u);
    EXPECT_EQ(counts.AtMainRam(4), 2u);
    EXPECT_EQ(counts.AtMainRam(8), 1u);
    EXPECT_EQ(counts.AtMainRam(0x148), 0u) << "a ROM offset is no main RAM address";
    EXPECT_EQ(counts.RomByEntry(), (std::map<int64_t, uint64_t>{{0x10, 4}, {0x34, 2}}));
    EXPECT_EQ(counts.Rom(), 6u);
    EXPECT_EQ(counts.Elsewhere(), 1u);
    EXPECT_EQ(counts.Total(), 12u);
}

}  // namespace
}  // namespace mmix
