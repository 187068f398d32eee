// Arbitrary texts of up to 20 x 80 characters: every compilation ends, with
// success or a message, and keeps inside main RAM and the tables.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "compiler/hints.h"
#include "compiler/keywords.h"
#include "compiler/source_text.h"
#include "compiler_fixture.h"

namespace pascal {
namespace {

using RobustnessTest = CompilerTest;

// Random programs made of the language's own pieces, so that the parsers get
// far into the text before they stop: declarations, a main part of random
// symbols, and a few characters changed anywhere.
std::vector<std::string> RandomProgram(std::mt19937& random) {
    // The pieces are built once, on the first call, and shared by the later rounds. Entry 0 of
    // Keywords is left out, and each stored text loses its last character; the line builder below
    // puts a blank after each piece instead.
    static const std::vector<std::string> pieces = [] {
        std::vector<std::string> p;
        for (int k = 1; k <= KeywordCount; ++k) {
            const std::string_view text = Keywords[k].text;
            p.emplace_back(text.substr(0, text.size() - 1));
        }
        // Besides plain symbols these hold awkward input: a number one above the largest signed
        // 64-bit value, a tab, and a two-byte UTF-8 letter outside ASCII.
        for (const char* s : {"A",
                              "B",
                              "X",
                              "Z",
                              "1",
                              "99999",
                              "-",
                              "'a'",
                              "1.5",
                              "E",
                              "[",
                              "]",
                              "..",
                              ",",
                              ":",
                              ";",
                              ".",
                              "(",
                              ")",
                              " ",
                              "7E-3",
                              "MY PROC",
                              "9223372036854775808",
                              "\t",
                              "\xC3\xA9"})
            p.push_back(s);
        return p;
    }();
    // Each entry opens its own CONST or VAR part, so two draws can put the parts in any order or
    // declare a name twice, as when the first entry comes up two times.
    static const std::vector<std::string> declarations = {
        "VAR A,B:INTEGER;",
        "VAR X:ARRAY[1..10] OF DOUBLE; C:CHAR;",
        "CONST N=10; R:REAL=2.5; L:INT64=-7;",
        "CONST T:BOOLEAN=TRUE; Q='q';",
        "VAR Y:ARRAY[CHAR] OF BOOLEAN; I:INT64;",
        "CONST M=3; VAR Z:ARRAY[M..20] OF INTEGER;",
        "VAR D:ARRAY[-5..5] OF INT64; E,F,G:DOUBLE;",
    };
    // The apostrophe and the braces matter most here: one such change can open a text or a
    // comment, or leave one unclosed.
    const std::string characters = "AZ09 ;:,.'{}[]()=-+*/<>E";
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::vector<std::string> lines = {"PROGRAM P;"};
    for (int n = static_cast<int>(random() % 4); n > 0; --n)
        lines.push_back(declarations[random() % declarations.size()]);
    lines.push_back("BEGIN");
    for (int n = static_cast<int>(random() % 10); n > 0; --n) {
        std::string line;
        for (int k = length(random); k > 0; --k) line += pieces[piece(random)] + " ";
        // The cut at 80 can split a piece or drop the last ones, and a length of 0 gives an empty
        // line.
        lines.push_back(line.substr(0, 80));
    }
    lines.push_back(random() % 2 ? "MY PROC END." : "END.");
    for (int n = static_cast<int>(random() % 3); n > 0; --n) {
        std::string& line = lines[random() % lines.size()];
        // The test for an empty line also prevents a remainder by zero. A character is replaced,
        // not inserted, so no line grows past 80.
        if (!line.empty()) line[random() % line.size()] = characters[random() % characters.size()];
    }
    // At most 1 + 3 + 1 + 9 + 1 = 15 lines come out of the ranges above; the cut holds the limit
    // of 20 if they are raised.
    if (lines.size() > 20) lines.resize(20);
    return lines;
}

TEST_F(RobustnessTest, EveryTextEndsInAResult) {
    // The fixed seed makes a failure repeatable with the same standard library. The results of
    // uniform_int_distribution may differ between libraries, so the totals at the end are loose
    // lower bounds, not exact counts.
    std::mt19937 random(20261222);
    std::map<std::string, int> messages;
    int hinted = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto lines = RandomProgram(random);
        // The two options change at different rates, so all four combinations occur; both are on
        // in rounds 0, 15, 30 and so on, 200 of the 3000.
        setup.Options.varInReg = round % 3 == 0;
        setup.Options.CB4 = round % 5 == 0;
        const bool ok = Compile(lines);
        EXPECT_EQ(ok, result.Success);
        EXPECT_FALSE(result.Message.empty());
        EXPECT_LE(result.Message.size(), 30u);
        // The position must lie inside the 20 x 80 text after a success too, because these checks
        // do not depend on ok.
        EXPECT_GE(result.Line, 1);
        EXPECT_LE(result.Line, 20);
        EXPECT_GE(result.Column, 1);
        EXPECT_LE(result.Column, 80);
        // Equality is allowed: the code address may reach FreeTop but not pass it.
        EXPECT_LE(compiler.CodeAddress, compiler.FreeTop);
        EXPECT_LE(static_cast<int>(result.Operators.Entries.size()), OperatorList::MaxEntries);
        EXPECT_TRUE(memory.MemoryMessage.empty()) << memory.MemoryMessage;
        messages[result.Message]++;
        // A hint is one line of a terminal, its places filled in.
        std::vector<std::u32string> text;
        for (const std::string& line : lines) text.push_back(FromMachineText(line));
        const std::string hint = CompileHint(text, result.Message, result.Line, result.Column);
        EXPECT_LE(std::string(HintLabel).size() + hint.size(), 80u) << hint;
        // A name in small letters still standing in braces is a place that was not filled in.
        EXPECT_FALSE(std::regex_search(hint, std::regex("\\{[a-z_]+\\}"))) << hint;
        hinted += !hint.empty();
    }
    // The texts reach far into the compiler: many different verdicts.
    EXPECT_GT(messages["SUCCESSFUL COMPILATION"], 0);
    EXPECT_GT(messages.size(), 15u);
    EXPECT_GT(hinted, 0);
}

TEST_F(RobustnessTest, FullTextsOfOneCharacter) {
    for (const char c : {' ', 'A', '1', ';', '\'', '}', '-', '.'}) {
        const std::vector<std::string> lines(20, std::string(80, c));
        EXPECT_FALSE(Compile(lines)) << c;
        EXPECT_FALSE(result.Message.empty());
    }
    // A header that fills the whole text.
    std::vector<std::string> lines(20, std::string(80, 'P'));
    // "PROGRAM " takes 8 columns and the 72 letters fill the line to column 80. The lines below
    // hold only letters as well, so no semicolon is ever found.
    lines[0] = "PROGRAM " + std::string(72, 'P');
    EXPECT_FALSE(Compile(lines));
    EXPECT_EQ(result.Message, "; expected");
}

}  // namespace
}  // namespace pascal
