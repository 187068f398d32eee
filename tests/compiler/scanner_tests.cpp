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

class ScannerTest : public CompilerTest {
  protected:
    std::string ScanLine(int line) const {
        return std::string(compiler.ScanBuffer[line].begin() + 1, compiler.ScanBuffer[line].end());
    }
};

TEST_F(ScannerTest, PrepareSourceUpperCasesOutsideQuotesAndBlanksComments) {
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
    EXPECT_TRUE(compiler.Advance(p));
    EXPECT_EQ(p.Column, 80);
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "symbol not found");
}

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
    int lo, hi;
    int expected;
    Position after;  // scan position after a match
};

TEST_F(ScannerTest, LookupKeywordMatchesStoredTexts) {
    const std::string split = std::string(77, ' ') + "BEG";
    const std::string doEnd = std::string(78, ' ') + "DO";
    const LookupCase cases[] = {
        {{"program P;"}, 1, 1, 1, {1, 9}},
        {{"PROGRAM;"}, 1, 1, 0, {1, 1}},       // the blank is part of the symbol
        {{"PROGRAM", "P;"}, 1, 1, 1, {2, 1}},  // a line's trailing blank counts
        {{"ENDX"}, 14, 14, 14, {1, 4}},
        {{"WRITELN(X)"}, 9, 11, 9, {1, 6}},
        {{"<= 3"}, 32, 37, 35, {1, 4}},
        {{split, "IN X"}, 3, 3, 3, {2, 4}},  // matched across the line end
        {{doEnd, " X"}, 17, 19, 19, {2, 2}},
    };
    for (const auto& c : cases) {
        Prepare(c.lines);
        if (c.lines[0].size() > 70)
            compiler.SetScanPosition({1, static_cast<int>(c.lines[0].find_first_not_of(" ")) + 1});
        const int k = compiler.LookupKeyword(c.lo, c.hi);
        EXPECT_EQ(k, c.expected) << c.lines[0];
        if (k != 0) {
            EXPECT_EQ(compiler.ScanLine, c.after.Line) << c.lines[0];
            EXPECT_EQ(compiler.ScanColumn, c.after.Column) << c.lines[0];
        }
    }
}

TEST_F(ScannerTest, LookupKeywordAtTheVeryEnd) {
    std::vector<std::string> lines(19, "");
    lines.push_back(std::string(75, ' ') + "END .");
    Prepare(lines);
    compiler.SetScanPosition({20, 76});
    EXPECT_EQ(compiler.LookupKeyword(14, 14), 14);
    EXPECT_EQ(compiler.ScanColumn, 80);
    // A symbol that reaches column 80 of line 20 cannot be passed: not found.
    lines.back() = std::string(77, ' ') + "END";
    Prepare(lines);
    compiler.SetScanPosition({20, 78});
    EXPECT_EQ(compiler.LookupKeyword(14, 14), 0);
    EXPECT_TRUE(compiler.ErrorFlag);
}

TEST_F(ScannerTest, IsIdentifierNeedsASingleLetter) {
    const std::pair<const char*, bool> cases[] = {
        {"AB", false}, {"A1", true}, {"A ", true}, {"1", false}, {"a:", true}};
    for (const auto& [text, expected] : cases) {
        Prepare({text});
        EXPECT_EQ(compiler.IsIdentifier(), expected) << text;
        EXPECT_EQ(compiler.ScanColumn, 1);
    }
}

TEST_F(ScannerTest, ClassifySymbolCodes) {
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
    EXPECT_EQ(compiler.ErrorMessage, "expected ;");
}

struct FollowCase {
    const char* text;
    int context;
    int kind;
    bool forInitial;
    bool error;
};

TEST_F(ScannerTest, CheckFollowByContextAndStatement) {
    const FollowCase cases[] = {
        {":= 1", 1, 1, false, false},  {"= 1", 1, 1, false, true},
        {"+ 1", 2, 6, false, false},   {"; X", 2, 1, false, false},
        {"ELSE X", 2, 1, false, true}, {"ELSE X", 2, 2, false, false},
        {"DO X", 2, 3, false, false},  {"UNTIL X", 2, 4, false, false},
        {"END", 2, 4, false, true},    {"TO X", 2, 5, true, false},
        {"TO X", 2, 5, false, true},   {"; X", 2, 6, false, true},
        {"DO X", 5, 5, false, false},  {"TO X", 5, 5, false, true},
        {")", 6, 6, false, false},     {";", 6, 6, false, true},
        {";", 9, 1, false, false},
    };
    for (const auto& c : cases) {
        Prepare({c.text});
        compiler.StatementKind = c.kind;
        compiler.ForInitial = c.forInitial;
        compiler.BuiltinCall = false;
        compiler.CheckFollow(c.context);
        EXPECT_EQ(compiler.ErrorFlag, c.error) << c.text << " context " << c.context;
        EXPECT_EQ(compiler.ErrorMessage, "syntax  error") << c.text;
    }
}

TEST_F(ScannerTest, CheckFollowInTheUnusedContextsShowsTheInternalError) {
    Prepare({"; X"});
    compiler.SetMessage("kept");
    EXPECT_EQ(compiler.CheckFollow(3), SymSemicolon);
    EXPECT_FALSE(compiler.ErrorFlag);
    EXPECT_EQ(events.boxes, std::vector<std::string>{"internal error"});
}

TEST_F(ScannerTest, CheckFollowKeepsTheCallersMessageOnAnUnknownSymbol) {
    Prepare({", Y"});
    compiler.SetMessage("invalid construction");
    EXPECT_EQ(compiler.CheckFollow(2), 0);
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "invalid construction");
}

TEST_F(ScannerTest, CheckFollowAfterABuiltinNeedsTheParenthesis) {
    Prepare({") ;"});
    compiler.StatementKind = 1;
    compiler.BuiltinCall = true;
    compiler.BuiltinIndex = 0;
    EXPECT_EQ(compiler.CheckFollow(2), SymSemicolon);
    EXPECT_FALSE(compiler.ErrorFlag);
    Prepare({"; X"});
    compiler.CheckFollow(2);
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "expected )");
}

}  // namespace
}  // namespace pascal
