// The scanner works on the text in place: every parsing step looks at the
// scan position, matches a reserved symbol, a letter, a number or a single
// character there, and moves on. Errors travel only through ErrorFlag.

#include <initializer_list>
#include <string>
#include <utility>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
}  // namespace

void Compiler::SetMessage(std::string_view text) {
    ErrorMessage = std::string(text.substr(0, 30));
}

void Compiler::SetScanPosition(const Position& pos) {
    ScanLine = pos.Line;
    ScanColumn = pos.Column;
}

// Upper-cases the letters outside quotes and blanks out { comments }. An
// apostrophe toggles the quote state even inside a comment, and a "{" inside
// a quoted text opens a comment: the text is read as one stream.
void Compiler::PrepareSource() {
    bool inQuote = false;
    bool inComment = false;
    for (int line = 1; line <= SourceLines; ++line)
        for (int column = 1; column <= SourceColumns; ++column) {
            const char c = SourceBuffer[line][column];
            CurChar = c;
            if (c == '\'') inQuote = !inQuote;
            ErrorFlag = false;
            if (inComment) {
                CurChar = ' ';
                SetMessage(msg::BraceExpected);
                if (c == '}') inComment = false;
                if (c == '{') ErrorFlag = true;
            } else if (c == '{') {
                CurChar = ' ';
                inComment = true;
            }
            if (line == SourceLines && column == SourceColumns && inComment) {
                ErrorFlag = true;
                SetMessage(msg::BraceNotFound);
            }
            if (ErrorFlag) {
                SetScanPosition({line, column});
                return;
            }
            if (CurChar >= 'a' && CurChar <= 'z' && !inQuote) CurChar = CurChar - 'a' + 'A';
            ScanBuffer[line][column] = CurChar;
        }
}

// Moves the pair one position on; past line 20, column 80 it stays there and
// raises "symbol not found". Returns true when it hit the end of the text.
bool Compiler::Advance(Position& pos) {
    ++pos.Column;
    if (pos.Column <= SourceColumns) return false;
    if (pos.Line >= SourceLines) {
        ErrorFlag = true;
        SetMessage(msg::SymbolNotFound);
        pos.Column = SourceColumns;
        return true;
    }
    ErrorFlag = false;
    ++pos.Line;
    pos.Column = 1;
    return false;
}

void Compiler::AdvanceScan() {
    Position pos = ScanPosition();
    Advance(pos);
    SetScanPosition(pos);
}

void Compiler::SkipBlanks() {
    SavePosition();
    ErrorFlag = false;
    Position trial = ScanPosition();
    while (CharAt(trial) == ' ' && !ErrorFlag) Advance(trial);
    if (!ErrorFlag) SetScanPosition(trial);
}

void Compiler::NextSymbol() {
    AdvanceScan();
    if (!ErrorFlag) SkipBlanks();
}

void Compiler::ExpectChar(char c) {
    ErrorFlag = CurrentChar() != c;
    if (ErrorFlag) SetMessage(std::string(msg::ExpectedPrefix) + c);
}

void Compiler::NextAndExpect(char c) {
    NextSymbol();
    if (!ErrorFlag) ExpectChar(c);
}

void Compiler::SavePosition() {
    BackPosition = ScanPosition();
}

void Compiler::RestorePosition() {
    SetScanPosition(BackPosition);
}

void Compiler::ErrorAtMark() {
    SetScanPosition(MarkPosition);
    BackPosition = MarkPosition;
    ErrorFlag = true;
}

// The first entry lo..hi whose text stands at the scan position, or 0. Entries
// are tried in number order, so an entry that is a prefix of a later one wins.
Keyword Compiler::LookupKeyword(Keyword lo, Keyword hi) {
    const Position start = ScanPosition();
    Keyword result = KwNone;
    for (int k = lo; k <= hi && result == KwNone; ++k) {
        const std::string_view entry = Keywords[static_cast<size_t>(k)].text;
        Position trial = start;
        size_t j = 0;
        bool found = false;
        while (j < entry.size() && CharAt(trial) == entry[j]) {
            ++j;
            found = j < entry.size() && entry[j] == '#';
            if (Advance(trial)) return KwNone;  // the text ended inside the symbol
            if (found) break;
        }
        if (!found) continue;
        result = static_cast<Keyword>(k);
        for (size_t i = 0; i < j; ++i) AdvanceScan();
        SkipBlanks();
    }
    BackPosition = start;
    return result;
}

bool Compiler::IsIdentifier() {
    CurChar = CurrentChar();
    SavePosition();
    AdvanceScan();
    const char next = CurrentChar();
    RestorePosition();
    return IsLetter(CurChar) && !IsLetter(next);
}

bool Compiler::IsDigit() {
    CurChar = CurrentChar();
    return CurChar >= '0' && CurChar <= '9';
}

// The symbols are looked for in this order, range by range.
SymbolCode Compiler::ClassifySymbol() {
    static constexpr std::pair<Keyword, Keyword> ranges[] = {
        {KwPlus, KwDiv},       // + - * DIV
        {KwAssign, KwAssign},  // :=
        {KwEnd, KwSemicolon},  // END THEN ELSE DOWNTO TO DO UNTIL ;
        {KwEqual, KwGreater},  // = <> >= <= < >
        {KwMod, KwSlash},      // MOD AND OR XOR /
    };
    for (const auto& [lo, hi] : ranges) {
        const Keyword k = LookupKeyword(lo, hi);
        if (k != KwNone) return Keywords[k].symbol;
    }
    if (CurrentChar() == ')') return SymRightParen;
    return SymNone;
}

namespace {
bool OneOf(SymbolCode code, std::initializer_list<SymbolCode> codes) {
    for (SymbolCode c : codes)
        if (c == code) return true;
    return false;
}
}  // namespace

// Classifies the symbol after an operand and checks that the context allows
// it. The symbols that end an expression depend on the statement.
SymbolCode Compiler::CheckFollow(FollowContext context) {
    const SymbolCode code = ClassifySymbol();
    ErrorFlag = code == SymNone;
    if (ErrorFlag) return code;
    switch (context) {
        case FollowContext::Target:
            ErrorFlag = code != SymAssign;
            if (!ErrorFlag) SavePosition();
            break;
        case FollowContext::Expression: {
            bool accepted = OneOf(code, {SymPlus, SymMinus, SymTimes, SymDiv, SymMod, SymAnd, SymOr,
                                         SymXor, SymSlash});
            switch (StatementKind) {
                case StatementKind::Assignment:
                    accepted = accepted || OneOf(code, {SymEnd, SymSemicolon});
                    break;
                case StatementKind::If:
                    accepted = accepted || OneOf(code, {SymEnd, SymSemicolon, SymElse});
                    break;
                case StatementKind::While:
                    accepted = accepted || OneOf(code, {SymEnd, SymSemicolon, SymDo});
                    break;
                case StatementKind::Repeat:
                    accepted = accepted || OneOf(code, {SymSemicolon, SymUntil});
                    break;
                case StatementKind::For:
                    accepted = accepted || (ForInitial ? OneOf(code, {SymDownto, SymTo})
                                                       : OneOf(code, {SymEnd, SymSemicolon}));
                    break;
                default: break;
            }
            ErrorFlag = !accepted;
            break;
        }
        case FollowContext::ForEnd: ErrorFlag = code != SymDo; break;
        case FollowContext::Argument: ErrorFlag = code != SymRightParen; break;
    }
    SetMessage(msg::SyntaxError);
    return code;
}

}  // namespace pascal
