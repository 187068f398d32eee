/*
 * Builds two lookup arrays from the code table's text cells, one from address to row and one from
 * row to address. The constructor reads the table once; afterwards RowAt and AddressOf only index
 * the arrays, and answer 0 or -1 for arguments outside them.
 */
#include "workbench/debugger/code_rows.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/hex_digit.h"
#include "compiler/conventions.h"
#include "workbench/debugger/hex_number.h"

namespace tarn {

namespace {

// Bytes of a row's code: its digit pairs, blanks aside.
int CodeBytes(const std::string& code) {
    return static_cast<int>(
               std::count_if(code.begin(), code.end(),
                             [](char c) { return common::HexDigitValue(c).has_value(); })) /
           2;
}

}  // namespace

// One entry more than `lastRow` lets row numbers from 1 serve as indexes; a negative `lastRow`
// counts as 0.
CodeRows::CodeRows(const pascal::CodeTable& code, int lastRow)
    : rowAt_(pascal::MainRamSize, 0),
      addressOf_(static_cast<size_t>(std::max(lastRow, 0)) + 1, -1) {
    for (int row = 1; row <= lastRow && row < code.RowCount(); ++row) {
        const pascal::ListingRow& cells = code.Rows[static_cast<size_t>(row)];
        const std::optional<int64_t> address = HexNumber(cells.AddressText);
        const int bytes = CodeBytes(cells.CodeText);
        if (!address || bytes == 0) continue;
        addressOf_[static_cast<size_t>(row)] = *address;
        // Each byte of the instruction gets the row, so an address in its middle finds it too:
        // eight hex digits at address 256 fill 256 to 259.
        for (int64_t a = *address; a < *address + bytes && a < pascal::MainRamSize; ++a)
            rowAt_[static_cast<size_t>(a)] = row;
    }
}

int CodeRows::RowAt(int64_t address) const {
    if (address < 0 || address >= static_cast<int64_t>(rowAt_.size())) return 0;
    return rowAt_[static_cast<size_t>(address)];
}

int64_t CodeRows::AddressOf(int row) const {
    if (row < 0 || row >= static_cast<int>(addressOf_.size())) return -1;
    return addressOf_[static_cast<size_t>(row)];
}

}  // namespace tarn
