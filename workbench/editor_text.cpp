#include "workbench/editor_text.h"

#include <cctype>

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

}  // namespace

std::string OperatorSourceText(const pascal::TextBuffer& scan, const pascal::OperatorList& list,
                               int item) {
    if (item <= 0 || item > static_cast<int>(list.Entries.size())) return {};
    const pascal::OperatorEntry& from = list.EntryOrEnd(item - 1);
    const pascal::OperatorEntry& to = list.EntryOrEnd(item);
    if (from.SourceColumn == 0) return {};
    int line = from.SourceLine;
    int column = from.SourceColumn;
    auto at = [&scan](int l, int c) -> char {
        if (l < 1 || l > pascal::SourceLines || c < 1 || c > pascal::SourceColumns) return ' ';
        return scan[static_cast<size_t>(l)][static_cast<size_t>(c)];
    };

    std::string text;
    bool inQuote = false;
    while (line >= 1 && line <= pascal::SourceLines) {
        const char c = at(line, column);
        if (!(c == ' ' && !text.empty() && text.back() == ' ')) text += c;
        if (c == '\'') inQuote = !inQuote;
        if (++column > pascal::SourceColumns) {
            column = 1;
            ++line;
        }
        if (line == to.SourceLine && column == to.SourceColumn) break;
        const char next = at(line, column);
        if (inQuote) continue;
        if (next == ';') break;
        if (next == '.') {
            // A decimal point between digits belongs to a number.
            const char after =
                column < pascal::SourceColumns ? at(line, column + 1) : at(line + 1, 1);
            if (!(IsDigit(c) && IsDigit(after))) break;
        }
    }
    Erase(text, "BEGIN");
    Erase(text, "END");
    Erase(text, "UNTIL");
    return text;
}

}  // namespace tarn
