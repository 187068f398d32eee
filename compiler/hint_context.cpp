#include "compiler/hint_context.h"

#include <algorithm>
#include <optional>

#include "compiler/keywords.h"
#include "compiler/source_text.h"
#include "compiler/types.h"

namespace pascal::hints {

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
char32_t Capital(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The comment and text state of the scan, as the compiler prepares its text:
// an apostrophe opens or closes a text even inside a comment, and a { opens a
// comment even inside a text.
struct ScanState {
    bool inQuote = false;
    bool inComment = false;
    TextPlace quoteToggle;  // the last apostrophe
    bool quoteInComment = false;
    TextPlace commentStart;  // the { of the comment last opened
    bool commentInText = false;
};

// The lines as the compiler scans them: comments blanked, small letters
// outside texts in capitals. Also gives the scan state at the error position
// (or at the end, for a position after the text).
struct PreparedText {
    std::vector<std::u32string> lines;
    ScanState atError;
};

PreparedText Prepare(const std::vector<std::u32string>& lines, int errorLine, int errorColumn) {
    PreparedText prepared;
    ScanState state;
    std::optional<ScanState> atError;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int line = static_cast<int>(k) + 1;
        std::u32string scanned = lines[k];
        const int lastColumn =
            std::max(static_cast<int>(scanned.size()), line == errorLine ? errorColumn : 0);
        for (int column = 1; column <= lastColumn; ++column) {
            if (line == errorLine && column == errorColumn) atError = state;
            if (column > static_cast<int>(scanned.size())) continue;
            char32_t& c = scanned[column - 1];
            if (c == U'\'') {
                state.inQuote = !state.inQuote;
                state.quoteToggle = {line, column};
                state.quoteInComment = state.inComment;
            }
            if (state.inComment) {
                if (c == U'}') state.inComment = false;
                c = U' ';
            } else if (c == U'{') {
                state.inComment = true;
                state.commentStart = {line, column};
                state.commentInText = state.inQuote;
                c = U' ';
            } else if (!state.inQuote) {
                c = Capital(c);
            }
        }
        prepared.lines.push_back(std::move(scanned));
    }
    prepared.atError = atError.value_or(state);
    return prepared;
}

constexpr std::string_view TwoCharacterSymbols[] = {":=", "<=", ">=", "<>", ".."};

// A number as the compiler reads one: digits, a point with digits, an E with
// an optional minus and digits. The E of a following word (END, ELSE) is not
// taken.
size_t NumberLength(std::u32string_view rest) {
    size_t n = 0;
    auto digits = [&] {
        while (n < rest.size() && IsDigit(rest[n])) ++n;
    };
    auto at = [&](size_t k) { return k < rest.size() ? rest[k] : U' '; };
    digits();
    if (at(n) == U'.' && at(n + 1) != U'.') {
        ++n;
        digits();
    }
    if (Capital(at(n)) == U'E' && !IsAsciiLetter(at(n + 1))) {
        ++n;
        if (at(n) == U'-') ++n;
        digits();
    }
    return n;
}

Token ReadToken(std::u32string_view line, size_t start, int lineNumber) {
    const std::u32string_view rest = line.substr(start);
    Token token;
    token.line = lineNumber;
    token.column = static_cast<int>(start) + 1;
    size_t length = 1;
    const char32_t c = rest[0];
    if (c == U'\'') {
        token.kind = TokenKind::Text;
        const size_t close = rest.find(U'\'', 1);
        token.closed = close != std::u32string_view::npos;
        length = token.closed ? close + 1 : rest.size();
    } else if (IsAsciiLetter(c)) {
        token.kind = TokenKind::Word;
        while (length < rest.size() && IsAsciiLetter(rest[length])) ++length;
        // A digit after a letter is no part of a name, but INT64 is one word.
        if (rest.substr(0, length + 2) == U"INT64") length += 2;
    } else if (IsDigit(c)) {
        token.kind = TokenKind::Number;
        length = NumberLength(rest);
    } else {
        for (std::string_view symbol : TwoCharacterSymbols) {
            if (rest.size() >= 2 && rest[0] == static_cast<char32_t>(symbol[0]) &&
                rest[1] == static_cast<char32_t>(symbol[1]))
                length = 2;
        }
    }
    std::u32string text(rest.substr(0, length));
    if (token.kind == TokenKind::Word)
        std::transform(text.begin(), text.end(), text.begin(), Capital);
    token.text = EncodeText(text, TextEncoding::Latin1);
    token.length = static_cast<int>(length);
    return token;
}

// A tab is no blank for the compiler, but the hints see through it: the
// character at the error tells of it.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

std::vector<Token> Tokens(const std::vector<std::u32string>& lines) {
    std::vector<Token> tokens;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::u32string_view line = lines[k];
        size_t start = 0;
        while (start < line.size()) {
            if (IsSpace(line[start])) {
                ++start;
                continue;
            }
            tokens.push_back(ReadToken(line, start, static_cast<int>(k) + 1));
            start += static_cast<size_t>(tokens.back().length);
        }
    }
    return tokens;
}

// The first token that ends after the position.
int TokenAt(const std::vector<Token>& tokens, int line, int column) {
    auto after = std::find_if(tokens.begin(), tokens.end(), [&](const Token& t) {
        return t.line > line || (t.line == line && t.EndColumn() > column);
    });
    return static_cast<int>(after - tokens.begin());
}

// The main program's statements are separated by ";" outside BEGIN ... END
// and REPEAT ... UNTIL, so the statement that holds token `at` begins after
// the last such ";" before it.
int StatementStart(const std::vector<Token>& tokens, int mainBegin, int at) {
    int start = mainBegin + 1;
    int depth = 0;
    for (int k = mainBegin + 1; k < at; ++k) {
        const Token& t = tokens[static_cast<size_t>(k)];
        if (t.Is("BEGIN") || t.Is("REPEAT")) ++depth;
        if ((t.Is("END") || t.Is("UNTIL")) && depth > 0) --depth;
        if (t.Is(";") && depth == 0) start = k + 1;
    }
    return start;
}

// VAR: letters, ":", a type or ARRAY [...] OF a type. CONST: a letter, then
// "=" and a literal, or ":", a type, "=" and a literal.
void ReadDeclarations(ErrorContext& context) {
    const int end =
        context.mainBegin >= 0 ? context.mainBegin : static_cast<int>(context.tokens.size());
    enum class Section { None, Constants, Variables } section = Section::None;
    std::vector<int> names;
    for (int k = 0; k < end; ++k) {
        const Token& t = context.Tok(k);
        if (t.Is("CONST") || t.Is("VAR")) {
            section = t.Is("VAR") ? Section::Variables : Section::Constants;
            names.clear();
        } else if (section == Section::Variables) {
            if (t.IsLetter()) names.push_back(t.text[0] - 'A');
            if (t.Is(";")) names.clear();
            if (!t.Is(":")) continue;
            int type = WordType(context.Tok(k + 1));
            if (type == TypeArray) {
                const int of = context.Find("OF", k + 1, end - 1);
                const int element = of < 0 ? TypeNone : WordType(context.Tok(of + 1));
                type = element == TypeNone || element == TypeArray ? TypeNone : element + TypeArray;
            }
            for (int name : names) context.declared[static_cast<size_t>(name)] = type;
            names.clear();
        } else if (section == Section::Constants && t.IsLetter()) {
            const Token& next = context.Tok(k + 1);
            const int type = next.Is("=")   ? context.LiteralType(k + 2)
                             : next.Is(":") ? WordType(context.Tok(k + 2))
                                            : TypeNone;
            if (type != 0) context.declared[static_cast<size_t>(t.text[0] - 'A')] = type;
        }
    }
}

}  // namespace

const Token& ErrorContext::Tok(int k) const {
    static const Token None;
    return k >= 0 && k < static_cast<int>(tokens.size()) ? tokens[static_cast<size_t>(k)] : None;
}

int ErrorContext::Find(std::string_view text, int first, int last) const {
    for (int k = std::max(first, 0); k <= last && k < static_cast<int>(tokens.size()); ++k) {
        if (Tok(k).Is(text)) return k;
    }
    return -1;
}

int ErrorContext::DeclaredType(const Token& token) const {
    return token.IsLetter() ? declared[static_cast<size_t>(token.text[0] - 'A')] : 0;
}

int ErrorContext::LiteralType(int k) const {
    const Token& t = Tok(k);
    if (t.Is("-")) return LiteralType(k + 1);
    if (t.kind == TokenKind::Text) return TypeChar;
    if (t.Is("TRUE") || t.Is("FALSE")) return TypeBoolean;
    if (t.kind != TokenKind::Number) return 0;
    if (t.text.find_first_of(".E") != std::string::npos) return TypeDouble;
    // A whole number of magnitude 32768 or more is an INT64 literal.
    const size_t first = t.text.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "0" : t.text.substr(first);
    const bool large = digits.size() > 5 || (digits.size() == 5 && digits >= "32768");
    return large ? TypeInt64 : TypeInteger;
}

std::string_view KeywordWord(std::string_view stored) {
    return stored.substr(0, stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
}

int WordType(const Token& word) {
    const auto entry = std::find_if(Keywords.begin(), Keywords.end(), [&](const KeywordEntry& e) {
        return e.type != TypeNone && word.Is(KeywordWord(e.text));
    });
    return entry == Keywords.end() ? TypeNone : entry->type;
}

ErrorContext ReadErrorContext(const std::vector<std::u32string>& lines, int line, int column) {
    ErrorContext context;
    context.line = line;
    context.column = column;
    if (line >= 1 && line <= static_cast<int>(lines.size()) && column >= 1 &&
        column <= static_cast<int>(lines[static_cast<size_t>(line) - 1].size()))
        context.character = lines[static_cast<size_t>(line) - 1][static_cast<size_t>(column) - 1];

    const PreparedText prepared = Prepare(lines, line, column);
    const ScanState& state = prepared.atError;
    if (state.inQuote && state.quoteInComment) context.quoteFromComment = state.quoteToggle;
    if (state.inComment) {
        context.openComment = state.commentStart;
        context.commentFromText = state.commentInText;
    }

    context.tokens = Tokens(prepared.lines);
    context.at = TokenAt(context.tokens, line, column);
    const Token& at = context.At();
    context.onToken = at.line == line && at.column <= column;
    auto begin = std::find_if(context.tokens.begin(), context.tokens.end(),
                              [](const Token& t) { return t.Is("BEGIN"); });
    if (begin != context.tokens.end())
        context.mainBegin = static_cast<int>(begin - context.tokens.begin());
    if (context.mainBegin >= 0 && context.at > context.mainBegin)
        context.statement = StatementStart(context.tokens, context.mainBegin, context.at);
    ReadDeclarations(context);
    return context;
}

}  // namespace pascal::hints
