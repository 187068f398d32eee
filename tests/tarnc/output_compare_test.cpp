#include "tools/tarnc/output_compare.h"

#include <gtest/gtest.h>

namespace tarnc {
namespace {

struct Case {
    const char* expected;
    const char* actual;
    Comparison comparison;
    int line;  // of the first difference, 0 for equal
    std::optional<std::string> want, got;
};

TEST(OutputCompare, FirstDifferingLineUnderEachComparison) {
    const auto Lenient = Comparison::IgnoringLineEnds;
    const auto Exact = Comparison::Exact;
    const Case cases[] = {
        {"6\n166\n", "6\n166\n", Lenient, 0, {}, {}},
        // A CR, blanks at line ends, a missing last line end and empty lines
        // at the end do not count...
        {"30  \r\n33\r\n\r\n", "30\n33", Lenient, 0, {}, {}},
        // ... but blanks inside a line and empty lines before the end do.
        {"a b\n", "a  b\n", Lenient, 1, "a b", "a  b"},
        {"1\n\n2\n", "1\n2\n", Lenient, 2, "", "2"},
        {"1\n2\n", "1\n3\n4\n", Lenient, 2, "2", "3"},
        {"1\n2\n", "1\n", Lenient, 2, "2", std::nullopt},
        {"1\n", "1\n2\n", Lenient, 2, std::nullopt, "2"},
        {"", "", Lenient, 0, {}, {}},
        {"", "\n\n", Lenient, 0, {}, {}},
        // Exact: a line keeps its line end, so every byte counts.
        {"30\n", "30\n", Exact, 0, {}, {}},
        {"30\r\n", "30\n", Exact, 1, "30\r\n", "30\n"},
        {"30\n", "30", Exact, 1, "30\n", "30"},
        {"1\n", "1\n\n", Exact, 2, std::nullopt, "\n"},
    };
    for (const Case& c : cases) {
        const auto difference = CompareOutput(c.expected, c.actual, c.comparison);
        SCOPED_TRACE(testing::Message() << '"' << c.expected << "\" against \"" << c.actual << '"');
        if (c.line == 0) {
            EXPECT_FALSE(difference) << "line " << difference->line;
            continue;
        }
        ASSERT_TRUE(difference);
        EXPECT_EQ(difference->line, c.line);
        EXPECT_EQ(difference->expected, c.want);
        EXPECT_EQ(difference->actual, c.got);
    }
}

}  // namespace
}  // namespace tarnc
