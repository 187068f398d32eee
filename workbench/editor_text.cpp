#include "workbench/editor_text.h"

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

void Erase(std::string& text, std::string_view word) {
    const size_t at = text.find(word);
    if (at != std::string::npos) text.erase(at, word.size());
}

}  // namespace

std::string OperatorSourceText(const pascal::TextBuffer& scan, const pascal::OperatorList& list,
                               int item) {
    const std::optional<pascal::OperatorSource> walked =
        pascal::WalkOperatorSource(scan, list, item);
    if (!walked) return {};
    std::string text = pascal::CollapsedText(walked->characters);
    Erase(text, "BEGIN");
    Erase(text, "END");
    Erase(text, "UNTIL");
    return text;
}

namespace {

bool Before(const pascal::SourcePosition& a, const pascal::SourcePosition& b) {
    return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column);
}

char At(const pascal::TextBuffer& scan, pascal::SourcePosition p) {
    if (p.Line < 1 || p.Line > pascal::SourceLines || p.Column < 1 ||
        p.Column > pascal::SourceColumns)
        return ' ';
    return scan[static_cast<size_t>(p.Line)][static_cast<size_t>(p.Column)];
}

// The position one character before `p`.
pascal::SourcePosition Back(pascal::SourcePosition p) {
    if (--p.Column < 1) {
        p.Column = pascal::SourceColumns;
        --p.Line;
    }
    return p;
}

// Takes the word off the span's end, and the blanks before it, when the span
// ends in it and a blank or the line's start stands before it.
bool TrimWord(const pascal::TextBuffer& scan, pascal::SourceSpan& span, std::string_view word) {
    pascal::SourcePosition p = span.To;
    for (size_t k = word.size(); k-- > 0;) {
        if (!Before(span.From, p)) return false;
        p = Back(p);
        if (At(scan, p) != word[k]) return false;
    }
    if (p.Column > 1 && At(scan, Back(p)) != ' ') return false;
    while (Before(span.From, p) && At(scan, Back(p)) == ' ') p = Back(p);
    span.To = p;
    return true;
}

}  // namespace

std::optional<pascal::SourceSpan> StatementSourceSpan(const pascal::TextBuffer& scan,
                                                      const pascal::OperatorList& list, int item) {
    std::optional<pascal::SourceSpan> span = pascal::OperatorSourceSpan(scan, list, item);
    if (!span) return span;
    while (TrimWord(scan, *span, "BEGIN") || TrimWord(scan, *span, "ELSE")) {
    }
    if (!Before(span->From, span->To)) return std::nullopt;
    return span;
}

int OperatorAtSource(const pascal::OperatorList& list, pascal::SourcePosition caret) {
    int onLine = 0;  // the last operator on the caret's line that starts at or before it
    int firstOnLine = 0;
    int above = 0;  // the last operator that starts on a line above
    for (int item = 1; item < static_cast<int>(list.Entries.size()); ++item) {
        const pascal::SourcePosition start = list.Span(item).SourceBegin;
        if (start.Column == 0) continue;  // an operator inside another
        if (start.Line < caret.Line) above = item;
        if (start.Line != caret.Line) continue;
        if (!firstOnLine) firstOnLine = item;
        if (start.Column <= caret.Column) onLine = item;
    }
    if (onLine) return onLine;
    if (firstOnLine) return firstOnLine;
    return above;
}

}  // namespace tarn
