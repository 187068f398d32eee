#include "workbench/editor_text.h"

#include <cctype>
#include <optional>

namespace tarn {

int CaretBackCount(std::string_view text) {
    const int length = static_cast<int>(text.size());
    // Position from 1 of the first occurrence, 0 when absent.
    auto pos = [text](std::string_view word) {
        const size_t at = text.find(word);
        return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    };
    int back = 0;
    for (std::string_view opening : {"(", "["})
        if (int p = pos(opening)) back = length - p;  // just after the bracket
    for (std::string_view word : {"END", "THEN", "DO ", "UNTIL", "TO", "DOWNTO"})
        if (int p = pos(word)) back = length - p + 1;  // just before the word
    return back;
}

std::string KeywordText(std::string_view item) {
    std::string text(item);
    const size_t at = text.find("REAL");
    if (at != std::string::npos) text.replace(at, 4, "DOUBLE");
    return text;
}

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void Erase(std::string& text, std::string_view word) {
    const size_t at = text.find(word);
    if (at != std::string::npos) text.erase(at, word.size());
}

char At(const pascal::TextBuffer& scan, int line, int column) {
    if (line < 1 || line > pascal::SourceLines || column < 1 || column > pascal::SourceColumns)
        return ' ';
    return scan[static_cast<size_t>(line)][static_cast<size_t>(column)];
}

bool Before(const pascal::SourcePosition& a, const pascal::SourcePosition& b) {
    return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column);
}

// Where the source text of operator `item` begins: the position of entry
// item - 1; none for the initialization and for operators inside another.
std::optional<pascal::SourcePosition> SourceStart(const pascal::OperatorList& list, int item) {
    if (item <= 0 || item > static_cast<int>(list.Entries.size())) return std::nullopt;
    const pascal::OperatorEntry& from = list.EntryOrEnd(item - 1);
    if (from.SourceColumn == 0) return std::nullopt;
    return pascal::SourcePosition{from.SourceLine, from.SourceColumn};
}

// Walks the source text of operator `item` from its start, handing each
// character to `take`, up to the next operator's start or a ";" or "." that
// is not inside a number or a quoted text; returns where it stopped.
template <typename Take>
pascal::SourcePosition WalkOperatorSource(const pascal::TextBuffer& scan,
                                          const pascal::OperatorList& list, int item,
                                          pascal::SourcePosition start, Take take) {
    const pascal::OperatorEntry& to = list.EntryOrEnd(item);
    int line = start.Line;
    int column = start.Column;
    bool inQuote = false;
    while (line >= 1 && line <= pascal::SourceLines) {
        const char c = At(scan, line, column);
        take(c);
        if (c == '\'') inQuote = !inQuote;
        if (++column > pascal::SourceColumns) {
            column = 1;
            ++line;
        }
        if (line == to.SourceLine && column == to.SourceColumn) break;
        const char next = At(scan, line, column);
        if (inQuote) continue;
        if (next == ';') break;
        if (next == '.') {
            // A decimal point between digits belongs to a number.
            const char after =
                column < pascal::SourceColumns ? At(scan, line, column + 1) : At(scan, line + 1, 1);
            if (!(IsDigit(c) && IsDigit(after))) break;
        }
    }
    return {line, column};
}

// The position one character before `p`.
pascal::SourcePosition Back(pascal::SourcePosition p) {
    if (--p.Column < 1) {
        p.Column = pascal::SourceColumns;
        --p.Line;
    }
    return p;
}

}  // namespace

std::string OperatorSourceText(const pascal::TextBuffer& scan, const pascal::OperatorList& list,
                               int item) {
    const std::optional<pascal::SourcePosition> start = SourceStart(list, item);
    if (!start) return {};
    std::string text;
    WalkOperatorSource(scan, list, item, *start, [&text](char c) {
        if (!(c == ' ' && !text.empty() && text.back() == ' ')) text += c;
    });
    Erase(text, "BEGIN");
    Erase(text, "END");
    Erase(text, "UNTIL");
    return text;
}

std::optional<SourceSpan> OperatorSourceSpan(const pascal::TextBuffer& scan,
                                             const pascal::OperatorList& list, int item) {
    const std::optional<pascal::SourcePosition> start = SourceStart(list, item);
    if (!start) return std::nullopt;
    SourceSpan span{*start, WalkOperatorSource(scan, list, item, *start, [](char) {})};
    // Without the blanks at its end, and without the END of the program.
    auto trimBlanks = [&] {
        while (Before(span.from, span.to) &&
               At(scan, Back(span.to).Line, Back(span.to).Column) == ' ')
            span.to = Back(span.to);
    };
    trimBlanks();
    const pascal::SourcePosition end = span.to;
    if (At(scan, end.Line, end.Column) == '.') {
        std::string last;
        pascal::SourcePosition p = end;
        for (int k = 0; k < 3 && Before(span.from, p); ++k) {
            p = Back(p);
            last.insert(last.begin(), At(scan, p.Line, p.Column));
        }
        if (last == "END") {
            span.to = p;
            trimBlanks();
        }
    }
    if (!Before(span.from, span.to)) return std::nullopt;
    return span;
}

int OperatorAtSource(const pascal::OperatorList& list, pascal::SourcePosition caret) {
    int onLine = 0;  // the last operator on the caret's line that starts at or before it
    int firstOnLine = 0;
    int above = 0;  // the last operator that starts on a line above
    for (int item = 1; item < static_cast<int>(list.Entries.size()); ++item) {
        const std::optional<pascal::SourcePosition> start = SourceStart(list, item);
        if (!start) continue;
        if (start->Line < caret.Line) above = item;
        if (start->Line != caret.Line) continue;
        if (!firstOnLine) firstOnLine = item;
        if (start->Column <= caret.Column) onLine = item;
    }
    if (onLine) return onLine;
    if (firstOnLine) return firstOnLine;
    return above;
}

}  // namespace tarn
