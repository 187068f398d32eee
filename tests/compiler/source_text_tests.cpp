#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "compiler/source_text.h"
#include "machine/memory.h"

namespace pascal {
namespace {

TEST(SourceText, SplitsAtLfAndCrlfWithoutATrailingEmptyLine) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitSourceLines(""), Lines{});
    EXPECT_EQ(SplitSourceLines("A"), Lines{"A"});
    EXPECT_EQ(SplitSourceLines("A\r\nB\n"), (Lines{"A", "B"}));
    EXPECT_EQ(SplitSourceLines("A\n\n"), (Lines{"A", ""}));
    EXPECT_EQ(SplitSourceLines("\r\n"), Lines{""});
    // Past the 21st line nothing is kept: the text is too long either way.
    EXPECT_EQ(SplitSourceLines(std::string(100000, '\n')).size(), 21u);
}

TEST(SourceText, LimitsOfTwentyLinesAndEightyColumns) {
    mmix::MachineMemory memory;
    Compiler compiler(memory);
    std::vector<std::string> lines(20, std::string(80, 'x'));
    EXPECT_TRUE(CheckSourceLines(lines, compiler));
    EXPECT_FALSE(compiler.ErrorFlag);

    lines[2] += 'y';
    EXPECT_FALSE(CheckSourceLines(lines, compiler));
    EXPECT_EQ(compiler.ErrorMessage, "too long string");
    EXPECT_EQ(compiler.ScanLine, 3);
    EXPECT_EQ(compiler.ScanColumn, 1);

    lines.push_back("");
    EXPECT_FALSE(CheckSourceLines(lines, compiler));
    EXPECT_EQ(compiler.ErrorMessage, "decrease number of lines");
    EXPECT_EQ(compiler.ScanLine, 20);
}

TEST(SourceText, MarkedLineShowsTheTextBeforeTheErrorAndItsCharacter) {
    mmix::MachineMemory memory;
    Compiler compiler(memory);
    std::string wide = "A" + std::string(78, '.') + "Z";
    compiler.SetSource({"BEGIN X", wide});
    struct Case {
        int line, column;
        std::string expected;
    } cases[] = {
        {1, 1, "?B"},
        {1, 7, "BEGIN ?X"},
        {1, 9, "BEGIN X ? "},
        {2, 80, "A" + std::string(78, '.') + "?"},
    };
    for (const Case& c : cases) {
        compiler.ScanLine = c.line;
        compiler.ScanColumn = c.column;
        EXPECT_EQ(MarkedLine(compiler), c.expected) << c.line << ":" << c.column;
    }
}

}  // namespace
}  // namespace pascal
