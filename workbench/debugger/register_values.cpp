/*
 * Formats registers for display and parses the register names a student types. RegisterRows reads
 * the same register from two moments, so one pass yields both the texts and the change mark.
 */
#include "workbench/debugger/register_values.h"

#include "compiler/conventions.h"
#include "compiler/hex.h"
#include "machine/hex_text.h"
#include "workbench/debugger/hex_number.h"

namespace tarn {

namespace {

// The registers of the generated code: expressions, indexes and the FOR
// loop's from $0 to $1F, the library's and the input and output routines'
// from $6D to $73.
constexpr int CodeRegisters = 0x20;
constexpr int LibraryRegisters[] = {
    pascal::reg::SignExtension, pascal::reg::LibraryBase, pascal::reg::ReturnAddress,
    pascal::reg::InOutBase,     pascal::reg::InOutValue,  pascal::reg::IndexMin,
    pascal::reg::IndexMax,
};

std::string Hex(uint64_t value) {
    return mmix::HexText(value, 8, mmix::KeepZeros);
}

}  // namespace

std::vector<int> StandardRegisters() {
    std::vector<int> registers;
    for (int r = 0; r < CodeRegisters; ++r) registers.push_back(r);
    for (int r : LibraryRegisters) registers.push_back(r);
    return registers;
}

// Two digits at most keep the result within 0 to 255, the range of the register array. "$6d" gives
// 109; "$" alone leaves an empty text, which HexNumber turns down.
std::optional<int> RegisterNumber(std::string_view text) {
    if (text.starts_with('$')) text.remove_prefix(1);
    if (text.size() > 2) return std::nullopt;
    const std::optional<int64_t> number = HexNumber(text);
    if (!number) return std::nullopt;
    return static_cast<int>(*number);
}

// The numbers index the arrays unchecked, so each must lie within 0 to 255, as those from
// RegisterNumber do.
std::vector<RegisterRow> RegisterRows(const std::vector<int>& registers, const MachineMoment& now,
                                      const MachineMoment& before, RomValueText& text) {
    std::vector<RegisterRow> rows;
    for (int r : registers) {
        const uint64_t value = now.Registers[static_cast<size_t>(r)];
        // All three texts come from the same 64 bits: with every bit set the signed column shows
        // -1. Changed compares the bits too, not the texts.
        rows.push_back({"$" + pascal::Hex2(r), Hex(value),
                        std::to_string(static_cast<int64_t>(value)),
                        text.Write(pascal::InOutEntry::WriteDouble, value),
                        value != before.Registers[static_cast<size_t>(r)]});
    }
    const auto pc = static_cast<uint64_t>(now.PC);
    rows.push_back({"PC", Hex(pc), std::to_string(now.PC), {}, now.PC != before.PC});
    return rows;
}

}  // namespace tarn
