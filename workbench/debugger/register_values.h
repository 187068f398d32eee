#pragma once
// The rows of the registers window: the registers the compiled code uses
// ($0 to $1F and $6D to $73) and any the student adds, then PC; each value
// as hexadecimal, as a signed integer and as a double.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/debugger/machine_moment.h"
#include "workbench/debugger/rom_value_text.h"

namespace tarn {

struct RegisterRow {
    std::string Name;  // "$1F", "PC"
    std::string Hex;   // four groups of four digits
    std::string Signed;
    std::string Double;  // as WRITE writes a DOUBLE; empty for PC
    bool Changed = false;
    bool operator==(const RegisterRow&) const = default;
};

// The registers the window shows before the student adds any.
std::vector<int> StandardRegisters();

// A register as the student names it: 1 or 2 hexadecimal digits, with or
// without the "$" in front ("1F", "$6d").
std::optional<int> RegisterNumber(std::string_view text);

// The rows of `registers` in their order, then PC; Changed where the value
// differs from `before`.
std::vector<RegisterRow> RegisterRows(const std::vector<int>& registers, const MachineMoment& now,
                                      const MachineMoment& before, RomValueText& text);

}  // namespace tarn
