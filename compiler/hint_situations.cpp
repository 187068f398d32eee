/*
 * Classifies single tokens by their text and, built on that, tests what stands around one error
 * position in a token list. The later functions take c.at as the index of the error and
 * c.statement as that of its statement's first token, and walk the tokens from there. They keep no
 * state, so their order of calls is free. A failed search gives a negative index, and several
 * functions pass such an index, or one past the last token, straight on to Tok and depend on its
 * answer.
 */
#include "compiler/hint_situations.h"

#include <algorithm>

#include "compiler/keywords.h"
#include "compiler/types.h"

namespace pascal::hints {

namespace {

// The built-in functions with an argument in parentheses.
bool IsFunctionEntry(const KeywordEntry& entry) {
    // NOT has a builtin value too, so it is taken out by name; the word test and the printed list
    // both follow this one check.
    return entry.builtin != Builtin::None && entry.builtin != Builtin::Not;
}

// The words of the entries that `pick` chooses, in table order: "A, B and C".
template <typename Pick>
std::string KeywordWords(Pick pick) {
    std::vector<std::string_view> words;
    for (const KeywordEntry& entry : Keywords) {
        if (pick(entry)) words.push_back(KeywordWord(entry.text));
    }
    std::string list;
    // The separator depends on the total, so the words are collected first. With three words, k =
    // 1 adds ", " and k = 2, the last, adds " and "; one word gets no separator and none gives an
    // empty string.
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) list += k + 1 == words.size() ? " and " : ", ";
        list += words[k];
    }
    return list;
}

}  // namespace

// ---- Kinds of symbols ------------------------------------------------------

bool IsOneOf(const Token& t, std::initializer_list<std::string_view> texts) {
    return std::find(texts.begin(), texts.end(), t.text) != texts.end();
}

bool IsReservedWord(const Token& t) {
    if (t.Is("WRITELN") || t.Is("READLN")) return true;
    // The search skips the first table entry, so a match with that entry alone does not count; the
    // table must not be empty.
    return std::any_of(Keywords.begin() + 1, Keywords.end(),
                       [&](const KeywordEntry& e) { return t.Is(KeywordWord(e.text)); });
}

bool IsFunctionWord(const Token& t) {
    return std::any_of(Keywords.begin(), Keywords.end(), [&](const KeywordEntry& e) {
        return IsFunctionEntry(e) && t.Is(KeywordWord(e.text));
    });
}

std::string FunctionNames() {
    return KeywordWords(IsFunctionEntry);
}

std::string TypeNames() {
    return KeywordWords([](const KeywordEntry& entry) { return entry.type != TypeNone; });
}

bool IsStructuredWord(const Token& t) {
    return IsOneOf(t, {"IF", "WHILE", "REPEAT", "FOR"});
}
bool IsWriteWord(const Token& t) {
    return IsOneOf(t, {"WRITE", "WRITELN"});
}
bool IsReadWord(const Token& t) {
    return IsOneOf(t, {"READ", "READLN"});
}
bool IsComparison(const Token& t) {
    return IsOneOf(t, {"=", "<>", "<", ">", "<=", ">="});
}
bool IsArithmetic(const Token& t) {
    return IsOneOf(t, {"+", "-", "*", "/", "DIV", "MOD"});
}
bool IsOperator(const Token& t) {
    return IsArithmetic(t) || IsOneOf(t, {"AND", "OR", "XOR"});
}
bool IsTypeWord(const Token& t) {
    return WordType(t) != TypeNone;
}
bool IsWholeNumber(const Token& t) {
    // "12" is whole, while "1.5" and "1E5" are not; only a capital E is looked for.
    return t.kind == TokenKind::Number && t.text.find_first_of(".E") == std::string::npos;
}
bool IsRealNumber(const Token& t) {
    return t.kind == TokenKind::Number && !IsWholeNumber(t);
}
bool Adjacent(const Token& first, const Token& second) {
    // EndColumn counts as the column just past the symbol: one in columns 4 and 5 is adjacent to
    // one that starts in column 6.
    return first.line == second.line && first.EndColumn() == second.column;
}

bool EndsOperand(const Token& t) {
    // Type words belong here because a declaration such as A: INTEGER ends with one, and END
    // because it closes a block.
    return t.kind == TokenKind::Number || t.kind == TokenKind::Text || t.IsLetter() ||
           IsOneOf(t, {")", "]", "TRUE", "FALSE", "END"}) || IsTypeWord(t);
}

bool StartsStatement(const ErrorContext& c, int k) {
    const Token& t = c.Tok(k);
    // A letter alone is not enough, since it may also be an operand: only X := or X[ begins a
    // statement.
    if (t.IsLetter()) return IsOneOf(c.Tok(k + 1), {":=", "["});
    return IsStructuredWord(t) || IsWriteWord(t) || IsReadWord(t);
}

// ---- The situation around the error ----------------------------------------

const Token& StatementWord(const ErrorContext& c) {
    return c.Tok(c.statement);
}

bool InStatementBefore(const ErrorContext& c, std::string_view text) {
    return c.statement >= 0 && c.Find(text, c.statement + 1, c.at) >= 0;
}

int IoCall(const ErrorContext& c) {
    for (int k = c.at - 1; k >= 0; --k) {
        const Token& t = c.Tok(k);
        if (IsWriteWord(t) || IsReadWord(t)) return k;
        // These symbols bound a statement, so a call in an earlier one is not found. In WRITE(A);
        // B := 3 with the error at 3, the walk meets := first and gives -1. A ")" does not stop
        // it, so an error just after the call still belongs to it.
        if (IsOneOf(t, {";", ":=", "THEN", "DO", "ELSE", "BEGIN", "REPEAT"})) return -1;
    }
    return -1;
}
bool InWrite(const ErrorContext& c) {
    return IsWriteWord(c.Tok(IoCall(c)));
}
bool InRead(const ErrorContext& c) {
    return IsReadWord(c.Tok(IoCall(c)));
}

Range Condition(const ErrorContext& c) {
    const Token& word = StatementWord(c);
    int first = c.statement + 1;
    if (word.Is("REPEAT")) {
        // The condition of a REPEAT stands at its end, so the first UNTIL after the statement's
        // start is taken, even when it comes after the error.
        const int until = c.Find("UNTIL", c.statement, static_cast<int>(c.tokens.size()));
        if (until < 0) return {};
        first = until + 1;
    } else if (!word.Is("IF") && !word.Is("WHILE")) {
        return {};
    }
    // With IF at token 10 and THEN at 14, first is 11 and last stops at 14, which gives 11..13. If
    // THEN follows IF directly, the result is 11..10, which holds no token.
    int last = first;
    while (last < static_cast<int>(c.tokens.size()) &&
           !IsOneOf(c.Tok(last), {"THEN", "DO", ";", "END"}))
        ++last;
    return {first, last - 1};
}
bool InCondition(const ErrorContext& c) {
    return Condition(c).Holds(c.at);
}

bool ConditionCalculates(const ErrorContext& c) {
    const Range condition = Condition(c);
    // The bounds leave a token on either side of the operator. The test of the token before tells
    // subtraction from a sign: A - 5 = B calculates, A = -5 does not.
    for (int k = condition.first + 1; k < condition.last; ++k) {
        if (IsArithmetic(c.Tok(k)) && EndsOperand(c.Tok(k - 1))) return true;
    }
    return false;
}

int PartnerType(const ErrorContext& c) {
    const Token& before = c.Before();
    if (!before.Is(":=") && !IsComparison(before)) return 0;
    int k = c.at - 2;
    // For an array element the type comes from the name before the brackets: in A[3] := the walk
    // goes from "]" back to "[" and then one step on to A.
    if (c.Tok(k).Is("]")) {
        while (k >= 0 && !c.Tok(k).Is("[")) --k;
        --k;
    }
    const Token& partner = c.Tok(k);
    return ScalarType(partner.IsLetter() ? c.DeclaredType(partner) : c.LiteralType(k));
}

std::string NumberAt(const ErrorContext& c) {
    // The token after the minus is joined on unchecked, so the rules that print {number} first
    // test NumberTypeAt.
    return c.At().Is("-") ? "-" + c.After().text : c.At().text;
}
int NumberTypeAt(const ErrorContext& c) {
    const bool number =
        c.At().kind == TokenKind::Number || (c.At().Is("-") && c.After().kind == TokenKind::Number);
    return number ? c.LiteralType(c.at) : 0;
}

bool RightAfterEqualSign(const ErrorContext& c, std::string_view symbol) {
    return InCondition(c) && c.At().Is(symbol) && c.Before().Is("=") &&
           Adjacent(c.Before(), c.At());
}

bool HeadingTakesInDeclarations(const ErrorContext& c) {
    if (!c.Tok(0).Is("PROGRAM")) return false;
    // The heading looks for the character, so a ";" inside a text ends it too.
    const auto holdsSemicolon = [](const Token& t) {
        return t.Is(";") || (t.kind == TokenKind::Text && t.text.find(';') != std::string::npos);
    };
    const int size = static_cast<int>(c.tokens.size());
    int end = 1;
    while (end < size && !holdsSemicolon(c.Tok(end))) ++end;
    return c.Find("VAR", 1, end) >= 0 || c.Find("CONST", 1, end) >= 0 ||
           c.Find("BEGIN", 1, end) >= 0;
}

bool NumberWithExponentBefore(const ErrorContext& c) {
    for (int k = c.at - 1; k >= 0 && c.Tok(k).line == c.line; --k) {
        const Token& t = c.Tok(k);
        if (t.kind == TokenKind::Number && t.text.find('E') != std::string::npos) return true;
        if (t.kind != TokenKind::Number && !IsOneOf(t, {"-", "+"})) return false;
    }
    return false;
}

bool HasProgramEnd(const ErrorContext& c) {
    for (int k = 0; k < static_cast<int>(c.tokens.size()); ++k) {
        if (c.Tok(k).Is("END") && c.Tok(k + 1).Is(".")) return true;
    }
    return false;
}

bool BodyWithout(const ErrorContext& c, std::string_view statement, std::string_view word) {
    // At least one token must stand between the statement word and the error. WHILE A < 5 A := 1
    // qualifies at the second A, which := marks as the start of a statement.
    return StatementWord(c).Is(statement) && c.at > c.statement + 1 &&
           !InStatementBefore(c, word) && StartsStatement(c, c.at);
}

bool ForWithoutDo(const ErrorContext& c) {
    return BodyWithout(c, "FOR", "DO") &&
           (InStatementBefore(c, "TO") || InStatementBefore(c, "DOWNTO"));
}

bool ForWithoutTo(const ErrorContext& c) {
    // With FOR at token 6, the variable is 7, := is 8 and the start value begins at 9, so the
    // error stands at 10 or later.
    return StatementWord(c).Is("FOR") && c.Tok(c.statement + 2).Is(":=") &&
           c.at > c.statement + 3 && !InStatementBefore(c, "TO") &&
           !InStatementBefore(c, "DOWNTO") && c.At().kind == TokenKind::Word &&
           EndsOperand(c.Before());
}

bool RepeatWithoutUntil(const ErrorContext& c) {
    return StatementWord(c).Is("REPEAT") && !InStatementBefore(c, "UNTIL") && c.At().Is("END");
}

bool SemicolonMissingAtLineEnd(const ErrorContext& c) {
    const bool next = StartsStatement(c, c.at) || IsOneOf(c.At(), {"VAR", "CONST", "BEGIN"});
    // A line of 0 or less is kept out, as it would otherwise pass for an earlier line.
    return c.onToken && c.Before().line > 0 && c.Before().line < c.At().line &&
           EndsOperand(c.Before()) && next;
}

bool SemicolonMissingInLine(const ErrorContext& c) {
    return c.onToken && c.Before().line == c.At().line && EndsOperand(c.Before()) &&
           StartsStatement(c, c.at);
}

bool NestedStatement(const ErrorContext& c) {
    return IsStructuredWord(c.At()) && c.at != c.statement && IsStructuredWord(StatementWord(c));
}

bool AssignmentCalculatesTwice(const ErrorContext& c) {
    int assign = c.at - 1;
    while (assign >= 0 && !IsOneOf(c.Tok(assign), {":=", ";"})) --assign;
    if (!c.Tok(assign).Is(":=")) return false;
    int operators = 0;
    // Counting starts at the second token of the value, so a leading sign is left out: A := -B + C
    // counts one operator, A := B + C * D two. It runs past the error to the end of the
    // assignment.
    for (int k = assign + 2; k < static_cast<int>(c.tokens.size()); ++k) {
        const Token& t = c.Tok(k);
        if (IsOneOf(t, {";", ":=", "END", "ELSE", "UNTIL"})) break;
        if (IsOperator(t) || IsComparison(t)) ++operators;
    }
    return operators >= 2;
}

bool ConditionJoinsComparisons(const ErrorContext& c) {
    const Range condition = Condition(c);
    if (!condition.Holds(c.at)) return false;
    bool compared = false;
    for (int k = condition.first; k < c.at; ++k) {
        compared = compared || IsComparison(c.Tok(k));
        if (compared && IsOneOf(c.Tok(k), {"AND", "OR", "XOR"})) return true;
    }
    return false;
}

bool ConditionIsNoBoolean(const ErrorContext& c) {
    const Range condition = Condition(c);
    const int type = c.DeclaredType(c.Tok(condition.first));
    // An empty Range is -1..-2, so its ends differ and the answer is false; type 0, an unknown
    // one, is no proof either.
    return condition.first == condition.last && type != 0 && type != TypeBoolean;
}

bool TextOpenBefore(const ErrorContext& c) {
    for (int k = 0; k < c.at; ++k) {
        if (c.Tok(k).kind == TokenKind::Text && !c.Tok(k).closed) return true;
    }
    return false;
}

bool TextWithoutOpeningApostrophe(const ErrorContext& c) {
    if (!InWrite(c)) return false;
    for (int k = c.at; c.Tok(k).line == c.line; ++k) {
        // The first text from the error on decides. In WRITE(HELLO') the only apostrophe opens a
        // text that holds the ")" and stays open, so the answer is true.
        if (c.Tok(k).kind == TokenKind::Text) return !c.Tok(k).closed;
    }
    return false;
}

}  // namespace pascal::hints
