/*
 * Keeps two lists of breakpoints, one by place in the source text and one by row of the code
 * table, and turns both into machine addresses. The toggles edit the lists, MoveLines follows
 * edits of the text, and Compiled fits both lists to a new compilation. A statement mark is either
 * waiting, with just a place, or settled at the start of a statement; Addresses skips the waiting
 * ones.
 */
#include "workbench/debugger/breakpoints.h"

#include <algorithm>

namespace tarn {

void Breakpoints::ToggleStatement(pascal::SourcePosition place,
                                  const ProgramStatements* statements) {
    if (!statements) {
        // Without statements there is nothing to settle on, so the whole line is toggled: its
        // marks go, or one waiting mark is added.
        if (!RemoveLine(place.Line)) statements_.push_back({place, true});
        return;
    }
    const int item = statements->StatementAtPlace(place);
    if (item == NoOperator) return;
    // The mark is stored at the statement's beginning, not at the place asked for, so two clicks
    // in different parts of one statement set and then clear the same mark.
    const pascal::SourcePosition from = statements->Text(item)->From;
    const auto mark = std::find_if(statements_.begin(), statements_.end(),
                                   [from](const StatementMark& m) { return m.place == from; });
    if (mark != statements_.end())
        statements_.erase(mark);
    else
        statements_.push_back({from, false});
}

void Breakpoints::ToggleLine(int line, const ProgramStatements* statements) {
    if (!RemoveLine(line)) ToggleStatement({line, 1}, statements);
}

void Breakpoints::ToggleRow(int row, const pascal::CodeTable& code, const CodeRows& rows) {
    const auto mark =
        std::find_if(rows_.begin(), rows_.end(), [row](const RowMark& m) { return m.row == row; });
    if (mark != rows_.end()) {
        rows_.erase(mark);
        return;
    }
    // The test for an existing mark comes first, so a mark can be removed whatever the row now
    // holds. The cell texts are kept so that Compiled can tell whether the row still has the same
    // instruction.
    if (rows.AddressOf(row) < 0 || row >= code.RowCount()) return;
    const pascal::ListingRow& cells = code.Rows[static_cast<size_t>(row)];
    rows_.push_back({row, cells.CodeText, cells.AsmText});
}

bool Breakpoints::RemoveLine(int line) {
    return std::erase_if(statements_,
                         [line](const StatementMark& m) { return m.place.Line == line; }) > 0;
}

void Breakpoints::MoveLines(int from, int delta) {
    for (StatementMark& mark : statements_) {
        if (mark.place.Line <= from) continue;
        if (delta < 0 && mark.place.Line <= from - delta) {
            mark.place.Line = from;  // its line was joined to this one
            mark.waiting = true;
        } else {
            mark.place.Line += delta;
        }
    }
}

void Breakpoints::Compiled(const ProgramStatements& statements, const pascal::CodeTable& code) {
    std::vector<StatementMark> kept;
    for (const StatementMark& mark : statements_) {
        int item = NoOperator;
        if (mark.waiting) {
            item = statements.StatementAtPlace(mark.place);
        } else {
            item = statements.StatementBeginningAt(mark.place);
            // A settled mark whose exact place no longer begins a statement falls back to the
            // first statement on its line, and is dropped if there is none.
            if (item == NoOperator) item = statements.FirstStatementOnLine(mark.place.Line);
        }
        if (item == NoOperator) continue;
        const pascal::SourcePosition from = statements.Text(item)->From;
        // Several marks can end at one statement, for instance after lines were joined; only the
        // first is kept, or a later toggle would remove just one of them.
        if (std::none_of(kept.begin(), kept.end(),
                         [from](const StatementMark& m) { return m.place == from; }))
            kept.push_back({from, false});
    }
    statements_ = std::move(kept);
    std::erase_if(rows_, [&code](const RowMark& mark) {
        if (mark.row >= code.RowCount()) return true;
        const pascal::ListingRow& cells = code.Rows[static_cast<size_t>(mark.row)];
        return cells.CodeText != mark.code || cells.AsmText != mark.assembler;
    });
}

std::vector<int> Breakpoints::Lines() const {
    std::vector<int> lines;
    for (const StatementMark& mark : statements_) lines.push_back(mark.place.Line);
    std::sort(lines.begin(), lines.end());
    // Two statements on one line give that line twice, but the margin needs it once. Rows needs no
    // such step, since ToggleRow keeps one mark per row.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<int> Breakpoints::Rows() const {
    std::vector<int> rows;
    for (const RowMark& mark : rows_) rows.push_back(mark.row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int64_t> Breakpoints::Addresses(const ProgramStatements& statements,
                                            const CodeRows& rows) const {
    std::vector<int64_t> addresses;
    for (const StatementMark& mark : statements_) {
        if (mark.waiting) continue;
        const int item = statements.StatementBeginningAt(mark.place);
        if (item != NoOperator) addresses.push_back(statements.Span(item).StartAddress);
    }
    for (const RowMark& mark : rows_)
        if (const int64_t address = rows.AddressOf(mark.row); address >= 0)
            addresses.push_back(address);
    // The addresses are unsorted and may repeat, when a row mark sits on a statement's first
    // instruction.
    return addresses;
}

}  // namespace tarn
