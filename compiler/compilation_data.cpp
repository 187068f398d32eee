// The tables of the compilation data window, made from the declared names.

#include <string>

#include "compiler/compile_result.h"
#include "compiler/hex.h"

namespace pascal {

namespace {

// Turns the declared names into the text cells of the two tables, one row per name, and then sorts
// them. Filling ends in the sort, which can also be run alone on the tables as they stand.
std::string Name(char letter) {
    return std::string("  ") + letter;
}

}  // namespace

void FillCompilationData(const SymbolTable& symbols, CompilationData& data) {
    data.Variables.ClearEntries();
    size_t row = 1;
    for (const DeclaredVariable& v : symbols.Variables) {
        auto& cells = data.Variables.Cells[row++];
        cells[0] = Name(v.Letter);
        cells[1] = TypeName(v.Type);
        // Register -1 marks a variable in memory, so register 0 still counts as a register.
        cells[2] = v.Register >= 0 ? " $" + Hex2(v.Register) : " " + Hex4(v.Address);
        if (IsArrayType(v.Type)) {
            cells[3] = TypeName(v.IndexType);
            cells[4] = FormatValue(v.IndexMin, v.IndexType);
            cells[5] = FormatValue(v.IndexMax, v.IndexType);
            // Both bounds belong to the array: 3 to 7 gives 5 elements.
            cells[6] = std::to_string(v.IndexMax - v.IndexMin + 1);
        }
        if (v.TypedConstant) cells[7] = FormatValue(v.Initial, v.Type);
    }
    data.Constants.ClearEntries();
    row = 1;
    for (const DeclaredConstant& c : symbols.Constants) {
        auto& cells = data.Constants.Cells[row++];
        cells[0] = Name(c.Letter);
        cells[1] = TypeName(c.Type);
        cells[2] = FormatValue(c.Value, c.Type);
    }
    SortCompilationData(data);
}

void SortCompilationData(CompilationData& data) {
    const int column = static_cast<int>(data.SortChoice);
    data.Variables.SortByColumn(column);
    // The sort choice doubles as a column number, and column 2 of the constants holds values, not
    // addresses.
    if (data.SortChoice != SortChoice::ByAddress) data.Constants.SortByColumn(column);
}

}  // namespace pascal
