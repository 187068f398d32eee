#pragma once
// The code table's rows by address: which row holds the byte at an address,
// and where a row's code begins.

#include <cstdint>
#include <vector>

#include "compiler/compile_result.h"

namespace tarn {

class CodeRows {
  public:
    CodeRows() = default;
    // Rows 1 .. lastRow of the table.
    CodeRows(const pascal::CodeTable& code, int lastRow);

    // The row (from 1) whose code holds the byte at `address`; 0 for none.
    int RowAt(int64_t address) const;
    // The address of row `row`'s first byte; -1 for a row without code.
    int64_t AddressOf(int row) const;

  private:
    std::vector<int> rowAt_;          // by main RAM address
    std::vector<int64_t> addressOf_;  // by row
};

}  // namespace tarn
