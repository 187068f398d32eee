#pragma once
// The rows of the variables window: every variable and typed constant of
// the program in letter order, an array followed by its elements under
// their Pascal indexes, each value read from main RAM or from its register
// and written as WRITE would write it.

#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "workbench/debugger/machine_moment.h"
#include "workbench/debugger/rom_value_text.h"
#include "workbench/debugger/write_marks.h"

namespace tarn {

// What a value the program has not written yet shows.
inline constexpr const char* NotSetText = "not set";

struct VariableRow {
    std::string Name;   // "A", or an element "A[3]", "C['x']", "B[TRUE]"
    std::string Type;   // "INTEGER", "ARRAY of CHAR", ...
    std::string Value;  // empty on an array's own row
    bool Set = true;
    bool Changed = false;  // since `before`
    bool Element = false;  // a row under its array's
    bool operator==(const VariableRow&) const = default;
};

std::vector<VariableRow> VariableRows(const pascal::SymbolTable& symbols, const MachineMoment& now,
                                      const MachineMoment& before, const WriteMarks& writes,
                                      RomValueText& text);

// An array index as Pascal writes it: 3, 'x' (#10 for a character that
// shows no glyph), TRUE.
std::string IndexText(int indexType, int index);

}  // namespace tarn
