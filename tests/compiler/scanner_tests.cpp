// The scanner: source preparation, position moves, keyword matching, symbol
// classification and the check of the symbol after an operand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "compiler_fixture.h"

namespace pascal {
namespace {

// Runs single scanner steps on a short prepared text and reads the outcome from the compiler's own
// fields: the error flag, the message and the scan position. Lines and columns count from 1, in a
// text of 20 lines by 80 columns. A test that needs another starting point moves the scan position
// after Prepare.
class ScannerTest : public CompilerTest {
  protected:
    std::string ScanLine(int line) const {
        // Element 0 of a buffer line is not part of the text: column n stands at index n. Without
        // the + 1 the comparisons below would be shifted by one.
        return std::string(compiler.ScanBuffer[line].begin() + 1, compiler.ScanBuffer[line].end());
    }
};

TEST_F(ScannerTest, PrepareSourceUpperCasesOutsideQuotesAndBlanksComments) {
    // Blanking keeps the columns: the 6 characters of {note} become 6 blanks, which with the blank
    // on either side make the 8 before X.
    Prepare({"program p; {note} x:='abc'", "{ it's } abc"});
    EXPECT_EQ(ScanLine(1).substr(0, 26), "PROGRAM P;        X:='abc'");
    // The apostrophe inside the comment opens a quote: the letters stay as typed.
    EXPECT_EQ(ScanLine(2).substr(0, 12), "         abc");
}

struct PrepareError {
    std::vector<std::string> lines;
    const char* message;
    int line, column;
};

TEST_F(ScannerTest, PrepareSourceErrors) {
    std::vector<std::string> twentyLines(19, "");
    twentyLines.push_back("{ open");
    const PrepareError cases[] = {
        {{"BEGIN", "  { a { b }"}, "} expected", 2, 7},
        {twentyLines, "symbol } not found", 20, 80},
        {{"'{'"}, "symbol } not found", 20, 80},  // a brace in quotes opens a comment
    };
    for (const auto& c : cases) {
        compiler.SetSource(c.lines);
        compiler.PrepareSource();
        EXPECT_TRUE(compiler.ErrorFlag);
        EXPECT_EQ(compiler.ErrorMessage, c.message);
        EXPECT_EQ(compiler.ScanLine, c.line);
        EXPECT_EQ(compiler.ScanColumn, c.column);
    }
}

TEST_F(ScannerTest, AdvanceWrapsLinesAndStopsAtTheEnd) {
    Prepare({});
    Position p{3, 80};
    EXPECT_FALSE(compiler.Advance(p));
    EXPECT_EQ(p.Line, 4);
    EXPECT_EQ(p.Column, 1);
    p = {20, 80};
    // True means that there was no next position: the place stays as it was and the error is set.
    // False means that the move was made.
    EXPECT_TRUE(compiler.Advance(p));
    EXPECT_EQ(p.Column, 80);
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "symbol not found");
}

// The search for a symbol runs to the end of the text and fails, yet the position stays at column
// 2, where the search began, and not at 20, 80.
TEST_F(ScannerTest, SkipBlanksOverAnEmptyRestKeepsThePosition) {
    Prepare({"X"});
    compiler.SetScanPosition({1, 2});
    compiler.SkipBlanks();
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "symbol not found");
    EXPECT_EQ(compiler.ScanLine, 1);
    EXPECT_EQ(compiler.ScanColumn, 2);
}

struct LookupCase {
    std::vector<std::string> lines;
    // The lookup tries the keywords from lo to hi, so the same text can give another result with
    // another range.
    Keyword lo, hi;
    Keyword expected;
    Position after;  // scan position after a match
};

TEST_F(ScannerTest, LookupKeywordMatchesStoredTexts) {
    // 77 blanks and BEG fill the line exactly to column 80, so that IN at the start of the next
    // line completes the word; DO below ends in column 80 in the same way.
    const std::string split = std::string(77, ' ') + "BEG";
    const std::string doEnd = std::string(78, ' ') + "DO";
    const LookupCase cases[] = {
        {{"program P;"}, KwProgram, KwProgram, KwProgram, {1, 9}},
        // the blank is part of the symbol
        {{"PROGRAM;"}, KwProgram, KwProgram, KwNone, {1, 1}},
        // a line's trailing blank counts
        {{"PROGRAM", "P;"}, KwProgram, KwProgram, KwProgram, {2, 1}},
        {{"ENDX"}, KwEnd, KwEnd, KwEnd, {1, 4}},
        {{"WRITELN(X)"}, KwWrite, KwMyProc, KwWrite, {1, 6}},
        {{"<= 3"}, KwEqual, KwGreater, KwLessEqual, {1, 4}},
        // matched across the line end
        {{split, "IN X"}, KwBeginStatement, KwBeginStatement, KwBeginStatement, {2, 4}},
        {{doEnd, " X"}, KwDownto, KwDo, KwDo, {2, 2}},
    };
    for (const auto& c : cases) {
        Prepare(c.lines);
        // The two long cases start with blanks, and the lookup matches at the scan position
        // itself. The index found counts from 0, hence the + 1: BEG at index 77 starts in column
        // 78.
        if (c.lines[0].size() > 70)
            compiler.SetScanPosition({1, static_cast<int>(c.lines[0].find_first_not_of(" ")) + 1});
        const Keyword k = compiler.LookupKeyword(c.lo, c.hi);
        EXPECT_EQ(k, c.expected) << c.lines[0];
        // After a failed lookup the position is not compared, so the place given with KwNone has
        // no effect.
        if (k != KwNone) {
            EXPECT_EQ(compiler.ScanLine, c.after.Line) << c.lines[0];
            EXPECT_EQ(compiler.ScanColumn, c.after.Column) << c.lines[0];
        }
    }
}

TEST_F(ScannerTest, LookupKeywordAtTheVeryEnd) {
    std::vector<std::string> lines(19, "");
    // END takes columns 76 to 78 and the point column 80, so there is still a place to stop at
    // after the symbol.
    lines.push_back(std::string(75, ' ') + "END .");
    Prepare(lines);
    compiler.SetScanPosition({20, 76});
    EXPECT_EQ(compiler.LookupKeyword(KwEnd, KwEnd), KwEnd);
    EXPECT_EQ(compiler.ScanColumn, 80);
    // A symbol that reaches column 80 of line 20 cannot be passed: not found.
    lines.back() = std::string(77, ' ') + "END";
    Prepare(lines);
    compiler.SetScanPosition({20, 78});
    EXPECT_EQ(compiler.LookupKeyword(KwEnd, KwEnd), KwNone);
    EXPECT_TRUE(compiler.ErrorFlag);
}

TEST_F(ScannerTest, IsIdentifierNeedsASingleLetter) {
    // A letter directly after the first one makes it a word, not an identifier, while a digit, a
    // blank or a colon may follow. The check only looks: the scan column stays at 1.
    const std::pair<const char*, bool> cases[] = {
        {"AB", false}, {"A1", true}, {"A ", true}, {"1", false}, {"a:", true}};
    for (const auto& [text, expected] : cases) {
        Prepare({text});
        EXPECT_EQ(compiler.IsIdentifier(), expected) << text;
        EXPECT_EQ(compiler.ScanColumn, 1);
    }
}

TEST_F(ScannerTest, ClassifySymbolCodes) {
    // Code 0 means no known symbol. DIVX gets it because the word operator needs its blank,
    // whereas END ends its line, where blanks follow anyway.
    const std::pair<const char*, int> cases[] = {
        {"+", 1},      {"-", 2},      {"*", 3},        {"DIV X", 4}, {":=", 5},     {"END", 6},
        {"THEN X", 7}, {"ELSE X", 8}, {"DOWNTO X", 9}, {"TO X", 10}, {"DO X", 11},  {"UNTIL X", 12},
        {";", 13},     {"=", 14},     {"<>", 15},      {">=", 16},   {"<=", 17},    {"<", 18},
        {">", 19},     {"MOD X", 20}, {"AND X", 21},   {"OR X", 22}, {"XOR X", 23}, {")", 24},
        {"/", 25},     {"X", 0},      {"5", 0},        {"DIVX", 0},
    };
    for (const auto& [text, code] : cases) {
        Prepare({text});
        EXPECT_EQ(compiler.ClassifySymbol(), code) << text;
    }
    Prepare({")"});
    compiler.ClassifySymbol();
    EXPECT_EQ(compiler.ScanColumn, 1);  // ")" is not passed
}

TEST_F(ScannerTest, ExpectCharNamesTheCharacter) {
    Prepare({","});
    compiler.ExpectChar(';');
    EXPECT_TRUE(compiler.ErrorFlag);
    // The message names the character that was asked for, not the comma that was found.
    EXPECT_EQ(compiler.ErrorMessage, "expected ;");
}

struct FollowCase {
    const char* text;
    FollowContext context;
    StatementKind kind;
    bool forInitial;
    bool error;
};

TEST_F(ScannerTest, CheckFollowByContextAndStatement) {
    using enum FollowContext;
    using enum StatementKind;
    // The same symbol is judged by where it stands: TO is accepted after the initial value of a
    // FOR but not after its end value, and a semicolon may close an assignment's expression but
    // not one inside WRITE.
    const FollowCase cases[] = {
        {":= 1", Target, Assignment, false, false},
        {"= 1", Target, Assignment, false, true},
        {"+ 1", Expression, Write, false, false},
        {"; X", Expression, Assignment, false, false},
        {"ELSE X", Expression, Assignment, false, true},
        {"ELSE X", Expression, If, false, false},
        {"DO X", Expression, While, false, false},
        {"UNTIL X", Expression, Repeat, false, false},
        {"END", Expression, Repeat, false, true},
        {"TO X", Expression, For, true, false},
        {"TO X", Expression, For, false, true},
        {"; X", Expression, Write, false, true},
        {"DO X", ForEnd, For, false, false},
        {"TO X", ForEnd, For, false, true},
        {")", Argument, Write, false, false},
        {";", Argument, Write, false, true},
    };
    for (const auto& c : cases) {
        Prepare({c.text});
        // CheckFollow takes the statement kind and the flags from the compiler's fields and not as
        // arguments, so they are set before the call.
        compiler.StatementKind = c.kind;
        compiler.ForInitial = c.forInitial;
        compiler.BuiltinCall = false;
        compiler.CheckFollow(c.context);
        EXPECT_EQ(compiler.ErrorFlag, c.error)
            << c.text << " context " << static_cast<int>(c.context);
        // The text is the same in the accepted cases, so ErrorFlag alone tells whether the check
        // failed.
        EXPECT_EQ(compiler.ErrorMessage, "syntax  error") << c.text;
    }
}

TEST_F(ScannerTest, CheckFollowKeepsTheCallersMessageOnAnUnknownSymbol) {
    Prepare({", Y"});
    compiler.SetMessage("invalid construction");
    // A comma is none of the classified symbols. SymNone comes back with the error set, and the
    // message set beforehand survives, so a caller can prepare a more exact one.
    EXPECT_EQ(compiler.CheckFollow(FollowContext::Expression), SymNone);
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "invalid construction");
}

TEST_F(ScannerTest, CheckOperandFollowAfterABuiltinNeedsTheParenthesis) {
    Prepare({") ;"});
    compiler.StatementKind = StatementKind::Assignment;
    compiler.BuiltinCall = true;
    compiler.BuiltinIndex = Builtin::Abs;
    // The closing parenthesis of the call is passed first; the result is the symbol after it, here
    // the semicolon.
    EXPECT_EQ(compiler.CheckOperandFollow(FollowContext::Expression), SymSemicolon);
    EXPECT_FALSE(compiler.ErrorFlag);
    // BuiltinCall is not set again: the check still asks for the parenthesis, and the semicolon in
    // its place is an error.
    Prepare({"; X"});
    compiler.CheckOperandFollow(FollowContext::Expression);
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "expected )");
}

}  // namespace
}  // namespace pascal
