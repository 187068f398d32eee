/*
 * Turns a compiled program's operator list into lookup tables, so that a machine address, an
 * operator index or a place in the text leads to a statement. The constructor fills the tables in
 * one go and the queries only read them. Addresses go through a table with one entry per byte of
 * main RAM, while places in the text are found by walking the statements in list order. An index
 * or address that leads nowhere mostly yields NoOperator or an empty optional, so lookups can be
 * chained.
 */
#include "workbench/debugger/program_statements.h"

#include <algorithm>
#include <string_view>

#include "compiler/conventions.h"

namespace tarn {

namespace {

// The operators that end a loop have no text of their own; they step and
// test what the loop's head names, so the editor shows the head meanwhile.
struct LoopEnd {
    std::string_view end;   // the end's operator name
    std::string_view head;  // how the head's operator name begins
};
constexpr LoopEnd LoopEnds[] = {
    {"the end of FOR construction", "FOR "},
    {"end of WHILE construction", "WHILE "},
};

bool Before(const pascal::SourcePosition& a, const pascal::SourcePosition& b) {
    return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column);
}

}  // namespace

ProgramStatements::ProgramStatements(const pascal::CompileResult& program)
    : operatorAt_(pascal::MainRamSize, NoOperator) {
    const pascal::OperatorList& list = program.Operators;
    const int count = static_cast<int>(list.Entries.size());
    for (int k = 0; k < count; ++k) {
        spans_.push_back(list.Span(k));
        texts_.push_back(StatementSourceSpan(program.ScanText, list, k));
        const pascal::OperatorSpan& span = spans_.back();
        // A span may reach outside main RAM, so both ends are clamped before they index the table.
        // The end is exclusive: a span from 8 to 16 fills entries 8 to 15. Where spans overlap,
        // the later operator wins.
        const int from = std::max(span.StartAddress, 0);
        const int to = std::min(span.EndAddress, pascal::MainRamSize);
        for (int a = from; a < to; ++a)
            operatorAt_[static_cast<size_t>(a)] = static_cast<int16_t>(k);
        // Since k only rises, statements_ stays sorted, which the binary search in IsStatement
        // depends on. An operator with text but an empty address range is left out, as the program
        // could never pause in it.
        if (texts_.back() && span.StartAddress < span.EndAddress) statements_.push_back(k);
    }
    int last = NoOperator;  // the last statement so far
    for (int k = 0; k < count; ++k) {
        // An operator that is no statement inherits the last one before it: if only operator 1 of
        // 0, 1 and 2 is a statement, they show NoOperator, 1 and 1.
        int shown = last;
        if (IsStatement(k)) shown = last = k;
        for (const LoopEnd& end : LoopEnds) {
            if (spans_[static_cast<size_t>(k)].Name != end.end) continue;
            for (int head = k - 1; head >= 0; --head)
                if (IsStatement(head) &&
                    spans_[static_cast<size_t>(head)].Name.starts_with(end.head)) {
                    shown = head;
                    break;
                }
        }
        shown_.push_back(shown);
    }
}

// NoOperator is never found, because the list holds only indexes from 0 up; StatementAt can
// therefore pass on what OperatorAt returns without a test.
bool ProgramStatements::IsStatement(int item) const {
    return std::binary_search(statements_.begin(), statements_.end(), item);
}

// Unlike Text and ShownFor, this throws std::out_of_range for NoOperator or an index past the end,
// so check the index first.
const pascal::OperatorSpan& ProgramStatements::Span(int item) const {
    return spans_.at(static_cast<size_t>(item));
}

std::optional<pascal::SourceSpan> ProgramStatements::Text(int item) const {
    if (item < 0 || item >= static_cast<int>(texts_.size())) return std::nullopt;
    return texts_[static_cast<size_t>(item)];
}

int ProgramStatements::OperatorAt(int64_t address) const {
    if (address < 0 || address >= static_cast<int64_t>(operatorAt_.size())) return NoOperator;
    return operatorAt_[static_cast<size_t>(address)];
}

int ProgramStatements::StatementAt(int64_t address) const {
    const int item = OperatorAt(address);
    return IsStatement(item) ? item : NoOperator;
}

int ProgramStatements::ShownFor(int item) const {
    if (item < 0 || item >= static_cast<int>(shown_.size())) return NoOperator;
    return shown_[static_cast<size_t>(item)];
}

// The walk stops at the first statement on a later line, so it counts on the list following the
// order of the text. With statements at columns 3 and 12 of the line, column 8 gives the first and
// column 12 the second; column 1 lies before both and falls back to firstOnLine.
int ProgramStatements::StatementAtPlace(pascal::SourcePosition place) const {
    int onLine = NoOperator;
    int firstOnLine = NoOperator;
    int after = NoOperator;
    for (int k : statements_) {
        const pascal::SourcePosition from = texts_[static_cast<size_t>(k)]->From;
        if (from.Line > place.Line) {
            after = k;
            break;
        }
        if (from.Line < place.Line) continue;
        if (firstOnLine == NoOperator) firstOnLine = k;
        if (!Before(place, from)) onLine = k;
    }
    if (onLine != NoOperator) return onLine;
    return firstOnLine != NoOperator ? firstOnLine : after;
}

int ProgramStatements::StatementBeginningAt(pascal::SourcePosition place) const {
    for (int k : statements_)
        if (texts_[static_cast<size_t>(k)]->From == place) return k;
    return NoOperator;
}

int ProgramStatements::FirstStatementOnLine(int line) const {
    for (int k : statements_)
        if (texts_[static_cast<size_t>(k)]->From.Line == line) return k;
    return NoOperator;
}

}  // namespace tarn
