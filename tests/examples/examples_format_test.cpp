/*
 * Checks the text of the example collection without compiling or running it. The tests share one
 * collection, read on first use, and pair example n with title n. The first test checks that the
 * counts agree, the next two check the size, characters and layout of single examples, and the
 * last searches the joined programs for language features. CodeOutsideComments serves the last
 * two, so that words in an explanation do not count as program text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "example_file.h"

namespace {

using examples::ExampleCollection;
using examples::kExampleTitles;

const ExampleCollection& Collection() {
    static const ExampleCollection collection =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    return collection;
}

std::string Name(size_t n) {
    // The bounds-checked at() throws for an index past the titles, which is why the loops below
    // stop at the shorter of the two lists.
    return kExampleTitles.at(n);
}

// The program text with comments blanked and quoted texts kept, as the
// compiler's scanner sees it; faults that would upset the scanner (an
// apostrophe or a brace inside a comment, a brace inside a text, an open
// comment or text at the end of a line) are collected in `faults`.
std::string CodeOutsideComments(const std::vector<std::string>& lines,
                                std::vector<std::string>& faults) {
    std::string code;
    // This flag lives across lines, so a comment may span several of them, while inQuote starts
    // afresh on each line because a text must close on the line where it opens.
    bool inComment = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        bool inQuote = false;
        std::string text;
        for (char c : lines[i]) {
            if (inComment) {
                if (c == '}') inComment = false;
                if (c == '\'' || c == '{')
                    faults.push_back("line " + std::to_string(i + 1) + ": " + c + " in a comment");
                // A blank stands in for each comment character, including the braces, so the code
                // after a comment keeps its column.
                code += ' ';
                continue;
            }
            if (inQuote) {
                if (c == '\'') {
                    inQuote = false;
                    // The count leaves out the apostrophes: a text of 39 characters passes and one
                    // of 40 is a fault.
                    if (text.size() > 39)
                        faults.push_back("line " + std::to_string(i + 1) + ": text of " +
                                         std::to_string(text.size()) + " characters");
                } else {
                    if (c == '{')
                        faults.push_back("line " + std::to_string(i + 1) + ": { in a text");
                    text += c;
                }
                // Quoted characters stay in the result, because some feature patterns look for
                // them, such as the one for WRITE of a text.
                code += c;
                continue;
            }
            if (c == '{') {
                inComment = true;
                code += ' ';
                continue;
            }
            if (c == '\'') {
                inQuote = true;
                text.clear();
            }
            code += c;
        }
        if (inQuote) faults.push_back("line " + std::to_string(i + 1) + ": text not closed");
        // The line breaks are kept, since a dot in the feature patterns does not match one: IF,
        // THEN and ELSE must share a line to count.
        code += '\n';
    }
    if (inComment) faults.push_back("comment not closed");
    return code;
}

TEST(ExampleFile, HoldsOneExamplePerTitleAndNothingAfterTheLast) {
    const ExampleCollection& c = Collection();
    ASSERT_EQ(c.error, "");
    // The numbers run from 1 to 52 and 15 is split into 15a and 15b, which makes 53 titles.
    EXPECT_EQ(kExampleTitles.size(), 53u);
    EXPECT_EQ(c.examples.size(), kExampleTitles.size());
    // Blank lines may follow the last separator, but a line with anything in it fails.
    for (const std::string& line : c.trailing) EXPECT_EQ(line, "") << "text after the last example";
}

TEST(ExampleFile, EachExampleFitsTheEditorLimits) {
    const ExampleCollection& c = Collection();
    for (size_t n = 0; n < c.examples.size() && n < kExampleTitles.size(); ++n) {
        const auto& lines = c.examples[n];
        EXPECT_GE(lines.size(), 3u) << Name(n);
        EXPECT_LE(lines.size(), 20u) << Name(n);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 80u) << Name(n) << ", line " << i + 1;
            EXPECT_FALSE(lines[i].empty()) << Name(n) << ", line " << i + 1 << " is empty";
            for (char ch : lines[i]) {
                // Printable ASCII, 32 to 126, so tabs fail too. A byte above 127 fails whether
                // char is signed (it is negative) or unsigned (it is too large).
                EXPECT_TRUE(ch >= 32 && ch < 127)
                    << Name(n) << ", line " << i + 1 << " holds character code "
                    << static_cast<int>(static_cast<unsigned char>(ch));
            }
        }
    }
}

TEST(ExampleFile, EachExampleOpensWithItsTitleAndACommentThenTheProgram) {
    const ExampleCollection& c = Collection();
    const std::regex programLine("^PROGRAM [A-Za-z0-9]+;$");
    for (size_t n = 0; n < c.examples.size() && n < kExampleTitles.size(); ++n) {
        const auto& lines = c.examples[n];
        // Must come before lines[0] and lines.back(), which are undefined on an empty example. As
        // an ASSERT it ends the whole test, so later examples go unchecked.
        ASSERT_FALSE(lines.empty()) << Name(n);
        EXPECT_EQ(lines[0], "{ " + kExampleTitles[n] + " }");
        std::vector<std::string> faults;
        std::string code = CodeOutsideComments(lines, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << Name(n) << ": " << fault;
        // The explanation comment follows the title; the program starts after it.
        size_t programAt = 0;
        while (programAt < lines.size() && !std::regex_match(lines[programAt], programLine))
            ++programAt;
        EXPECT_GE(programAt, 2u) << Name(n) << ": no explanation comment before PROGRAM";
        ASSERT_LT(programAt, lines.size()) << Name(n) << ": no PROGRAM line";
        EXPECT_EQ(lines.back(), "END.") << Name(n);
        // Comments are blanks by now, so the first other character must be the P of PROGRAM; any
        // code before it makes the two positions differ.
        EXPECT_EQ(code.find_first_not_of(" \n"), code.find("PROGRAM ")) << Name(n);
    }
}

// Together the examples must show the whole language.
TEST(ExampleFile, TogetherTheExamplesShowEveryStatementTypeAndFunction) {
    const ExampleCollection& c = Collection();
    std::string all;
    for (const auto& lines : c.examples) {
        // The faults are dropped here because the test above already reports them.
        std::vector<std::string> faults;
        all += CodeOutsideComments(lines, faults);
    }
    struct Feature {
        const char* what;
        const char* pattern;
    };
    // The patterns rely on the style of the examples: capital keywords, one-letter names in many
    // places and blanks around operators. The blanks keep look-alikes apart: "A <= B" does not
    // count as "<", ":= -5" does not count as subtraction, and DOWNTO does not count as TO. REPEAT
    // uses [^]*? because its UNTIL may stand lines below, and [^] matches line breaks too.
    const Feature features[] = {
        {"IF ... THEN ... ELSE", R"(\bIF .* THEN .* ELSE )"},
        {"IF with a compound statement", R"(\bTHEN BEGIN\b|\bTHEN\s*\n\s*BEGIN\b)"},
        {"WHILE ... DO", R"(\bWHILE .* DO\b)"},
        {"REPEAT ... UNTIL", R"(\bREPEAT\b[^]*?\bUNTIL )"},
        {"FOR ... TO", R"(\bFOR \w := .* TO .* DO\b)"},
        {"FOR ... DOWNTO", R"(\bFOR \w := .* DOWNTO .* DO\b)"},
        {"compound statement in a cycle", R"(\bDO\s*\n?\s*BEGIN\b)"},
        {"WRITE of a text", R"(\bWRITE\(')"},
        {"WRITE of a value", R"(\bWRITE\(\w)"},
        {"WRITELN", R"(\bWRITELN\()"},
        {"READ", R"(\bREAD\(\w\))"},
        {"READLN", R"(\bREADLN\(\w\))"},
        {"untyped constant", R"(\bCONST\s+\w\s*=)"},
        {"typed constant", R"(\bCONST\s+\w:\w+=)"},
        {"INTEGER", R"(:INTEGER;)"},
        {"CHAR", R"(:CHAR;)"},
        {"BOOLEAN", R"(:BOOLEAN;)"},
        {"INT64", R"(:INT64;)"},
        {"DOUBLE", R"(:DOUBLE;)"},
        {"REAL", R"(:REAL;)"},
        {"ARRAY with an INTEGER index", R"(ARRAY\[-?\d+\.\.)"},
        {"ARRAY with a CHAR index", R"(ARRAY\['.'\.\.)"},
        {"ARRAY with a BOOLEAN index", R"(ARRAY\[BOOLEAN\])"},
        {"ARRAY OF INTEGER", R"(\] OF INTEGER;)"},
        {"ARRAY OF CHAR", R"(\] OF CHAR;)"},
        {"ARRAY OF BOOLEAN", R"(\] OF BOOLEAN;)"},
        {"ARRAY OF INT64", R"(\] OF INT64;)"},
        {"ARRAY OF DOUBLE", R"(\] OF DOUBLE;)"},
        {"ABS", R"(:= ABS\()"},
        {"SQR", R"(:= SQR\()"},
        {"ORD", R"(:= ORD\()"},
        {"CHR", R"(:= CHR\()"},
        {"SUCC", R"(:= SUCC\()"},
        {"PRED", R"(:= PRED\()"},
        {"NOT", R"(:= NOT )"},
        {"TRUNC", R"(:= TRUNC\()"},
        {"ROUND", R"(:= ROUND\()"},
        {"+", R"(\w \+ \w)"},
        {"-", R"(\w - \w)"},
        {"*", R"(\w \* \w)"},
        {"/", R"(\w / \w)"},
        {"DIV", R"(\w DIV \w)"},
        {"MOD", R"(\w MOD \w)"},
        {"AND", R"(\w AND \w)"},
        {"OR", R"(\w OR \w)"},
        {"XOR", R"(\w XOR \w)"},
        {"every comparison", R"(\w = \w)"},
        {"<>", R"(\w <> \w)"},
        {"<", R"(\w < \w)"},
        {">", R"(\w > \w)"},
        {"<=", R"(\w <= \w)"},
        {">=", R"(\w >= \w)"},
        {"lone BOOLEAN condition", R"(\bIF \w THEN\b)"},
        {"negative constant", R"(:= -\d)"},
        {"real constant with exponent", R"(\d\.\d+E-?\d)"},
    };
    for (const Feature& f : features) {
        // A match anywhere in the joined text is enough, and EXPECT lets one run list all the
        // missing features.
        EXPECT_TRUE(std::regex_search(all, std::regex(f.pattern))) << "no example shows " << f.what;
    }
}

}  // namespace
