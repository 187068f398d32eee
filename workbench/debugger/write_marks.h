#pragma once
// Which registers and bytes of main RAM the program has written since its
// debug session began, and at which step each was first written, so that a
// step taken back can forget it again. The variables window shows a value
// nobody has written yet as not set.

#include <array>
#include <cstdint>
#include <vector>

#include "machine/machine.h"

namespace tarn {

class WriteMarks {
  public:
    WriteMarks();
    void Clear();
    // Notes what step number `step` (from 1) wrote, from the instruction it
    // executed and the registers after it: $X for every instruction but the
    // stores, branches, jumps and TRAP, $Z for the console services that
    // read a key or test for one, and the bytes a store wrote. (The line a
    // console service reads goes into the ROM's buffer in system RAM.)
    void NoteStep(const mmix::MachineState& after, uint64_t step);
    // The steps after `step` have been taken back.
    void ForgetAfter(uint64_t step);

    // Whether register `r`, or every byte of main RAM from `address` on for
    // `size` bytes, had been written when `step` steps had been taken.
    bool RegisterSet(int r, uint64_t step) const;
    bool BytesSet(int64_t address, int size, uint64_t step) const;

  private:
    // The step that first wrote each register and byte, 0 for none.
    std::array<uint64_t, 256> registers_{};
    std::vector<uint64_t> bytes_;  // by main RAM address
};

}  // namespace tarn
