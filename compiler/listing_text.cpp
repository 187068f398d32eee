/*
 * Lays out the listing in two passes over the rows. The first finds the widest cell of each
 * column, the second writes the title, then each statement with its rows in those widths. Row 0 is
 * read without a check, so the code table must hold at least its title.
 */
#include "compiler/listing_text.h"

#include <algorithm>
#include <array>

#include "compiler/operator_text.h"

namespace pascal {

namespace {

constexpr const char* RowIndent = "  ";
constexpr const char* ColumnGap = "  ";

using Widths = std::array<size_t, 4>;

std::array<const std::string*, 4> Cells(const ListingRow& row) {
    return {&row.AddressText, &row.CodeText, &row.AsmText, &row.CommentText};
}

std::string RowLine(const ListingRow& row, const Widths& widths) {
    std::string line = RowIndent;
    const auto cells = Cells(row);
    for (size_t c = 0; c < cells.size(); ++c) {
        std::string cell = *cells[c];
        // The last cell is not padded, and the loop after this one cuts trailing blanks, so rows
        // with empty last columns end at their last visible character.
        if (c + 1 < cells.size()) cell.resize(std::max(cell.size(), widths[c]), ' ');
        line += cell;
        if (c + 1 < cells.size()) line += ColumnGap;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + '\n';
}

}  // namespace

std::string ListingText(const CompileResult& result) {
    const auto& rows = result.Code.Rows;
    const int last = std::min(result.LastRow, result.Code.RowCount() - 1);
    Widths widths{};
    for (int r = 0; r <= last; ++r) {
        const auto cells = Cells(rows[static_cast<size_t>(r)]);
        for (size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], cells[c]->size());
    }

    std::string text = RowLine(rows[0], widths);
    const std::vector<OperatorStatement> statements = OperatorStatements(result);
    for (size_t k = 0; k < statements.size(); ++k) {
        // Statements and entries are matched by index, which works because OperatorStatements
        // returns one statement per entry.
        text += StatementLine(statements[k], result.Operators.Entries[k]) + '\n';
        const OperatorSpan span = result.Operators.Span(static_cast<int>(k));
        // Starting at row 1 or later keeps the title from being printed twice.
        for (int r = std::max(span.FirstRow, 1); r < span.EndRow && r <= last; ++r)
            text += RowLine(rows[static_cast<size_t>(r)], widths);
    }
    return text;
}

}  // namespace pascal
