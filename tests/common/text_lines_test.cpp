// Text files cut into lines, LF or CRLF.

#include "common/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

using Lines = std::vector<std::string_view>;

TEST(SplitLines, CutsAtLfAndCrLf) {
    struct Case {
        std::string_view text;
        Lines lines;
    };
    // A line end closes a line and opens no new one, so "one\n" is one line. A single CR goes with
    // the LF or the end of the text: "two cr\r\r\n" keeps its first CR.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\n\ntwo\r\n", {"one", "", "two"}},
        {"\n", {""}},
        {"cr\r", {"cr"}},
        {"two cr\r\r\n", {"two cr\r"}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(SplitLines, KeepsAtMostTheLinesAskedForInEitherWidth) {
    // The limit stops the cut after "b", and "c" is dropped, not joined to the last line.
    EXPECT_EQ(SplitLines("a\nb\nc\n", 2), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines(U"\u00E9\r\nz\u20AC"),
              (std::vector<std::u32string_view>{U"\u00E9", U"z\u20AC"}));
}

}  // namespace
}  // namespace common
