// The code table, the operator list and the two tables of the compilation
// data window as plain data.

#include "compiler/compile_result.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pascal {

// Keeps the plain tables a compilation fills: code rows, operators and the variable and constant
// cells. Row 0 of the code table and of each cell table holds titles, so clearing and sorting
// start at row 1. An operator stores only its start, and its end is read from the entry after it.
CodeTable::CodeTable() {
    Rows.resize(InitialRowCount);
    Rows[0] = {Titles[0], Titles[1], Titles[2], Titles[3]};
}

void CodeTable::SetRowCount(int count) {
    Rows.resize(static_cast<size_t>(std::max(count, 1)));
}

void CodeTable::Reset() {
    for (size_t i = 1; i < Rows.size(); ++i) {
        Rows[i].CodeText.clear();
        Rows[i].AsmText.clear();
        Rows[i].CommentText.clear();
    }
    // Shrinking drops row 12 and up with their addresses; only the rows before it keep theirs.
    SetRowCount(InitialRowCount);
}

// A negative k also gives End. The reference may point into Entries, so it must not be held while
// the list grows.
const OperatorEntry& OperatorList::EntryOrEnd(int k) const {
    if (k >= 0 && k < static_cast<int>(Entries.size())) return Entries[static_cast<size_t>(k)];
    return End;
}

OperatorSpan OperatorList::Span(int k) const {
    const OperatorEntry& entry = EntryOrEnd(k);
    const OperatorEntry& next = EntryOrEnd(k + 1);
    OperatorSpan span;
    span.Name = entry.Name;
    span.FirstRow = entry.FirstRow;
    span.EndRow = next.FirstRow;
    span.StartAddress = entry.StartAddress;
    span.EndAddress = next.StartAddress;
    if (k > 0 && k <= static_cast<int>(Entries.size()))
        span.SourceBegin = {Entries[static_cast<size_t>(k) - 1].SourceLine,
                            Entries[static_cast<size_t>(k) - 1].SourceColumn};
    span.SourceEnd = {entry.SourceLine, entry.SourceColumn};
    return span;
}

CompilationTable::CompilationTable(std::vector<std::string> titles) {
    const size_t columns = titles.size();
    Cells.assign(EntryRows + 1, std::vector<std::string>(columns));
    Cells[0] = std::move(titles);
}

void CompilationTable::ClearEntries() {
    for (size_t row = 1; row < Cells.size(); ++row)
        for (auto& cell : Cells[row]) cell.clear();
}

// Equal cells keep their order, since only a strictly greater text is swapped. An empty cell above
// a filled one stays there, so entries must fill the rows from 1 without gaps. Numbers compare as
// text: "10" sorts before "9".
void CompilationTable::SortByColumn(int column) {
    const int rows = RowCount();
    const auto c = static_cast<size_t>(column);
    for (int pass = 0; pass < rows - 1; ++pass)
        for (int j = 1; j <= rows - 2; ++j) {
            auto& a = Cells[static_cast<size_t>(j)];
            auto& b = Cells[static_cast<size_t>(j) + 1];
            // Texts compare by character codes; an empty cell never moves up.
            if (!b[c].empty() && a[c] > b[c]) std::swap(a, b);
        }
}

CompilationTable MakeVariablesTable() {
    return CompilationTable(
        {"name", "         type", "address", "index type", "min", "max", "num.", "beg.value"});
}

CompilationTable MakeConstantsTable() {
    return CompilationTable({"name", "          type", "          value"});
}

}  // namespace pascal
