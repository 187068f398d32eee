#pragma once
// A value as a compiled program writes it: the ROM's own writing routine
// runs on a machine of its own (a copy of the ROM and the system RAM it
// builds its digits in) and what it writes is the text. So the debugger's
// windows show every INTEGER, INT64, CHAR, BOOLEAN and DOUBLE exactly as
// WRITE would put it on the display screen.

#include <cstdint>
#include <string>

#include "compiler/conventions.h"
#include "machine/machine.h"

namespace tarn {

class RomValueText {
  public:
    // The routines of the ROM that `memory` holds.
    explicit RomValueText(const mmix::MachineMemory& memory);
    // What the routine at `entry` writes for the value in $71.
    std::string Write(pascal::InOutEntry entry, uint64_t value);
    // The text of a value of a scalar type, as WRITE of a variable of that
    // type passes it to the ROM.
    std::string OfType(int type, uint64_t value);

  private:
    mmix::Machine machine_;
};

}  // namespace tarn
