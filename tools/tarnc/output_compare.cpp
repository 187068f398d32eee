/*
 * Finds the first line in which a run's output parts from the expected one. Both texts are cut
 * into views of their lines, trimmed unless the comparison is exact, and then walked side by side.
 * The views point into the caller's texts, and only the differing lines are copied into the
 * result.
 */
#include "tools/tarnc/output_compare.h"

#include <algorithm>
#include <vector>

namespace tarnc {

namespace {

// The lines of a text split after each LF, which the line keeps; a LF at
// the very end starts no line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without a LF, find gives npos and the minimum picks the last character, so the rest
        // becomes the line. "a\nb" gives "a\n" with end 2, then "b" with end 1. The loop condition
        // keeps size() - 1 from wrapping on an empty text.
        const size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// LF counts as blank because Lines leaves it on the line; trimming removes it together with a CR
// before it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string_view> LinesToCompare(std::string_view text, Comparison comparison) {
    std::vector<std::string_view> lines = Lines(text);
    // The lines still have their line ends here, so "a" and "a\n" differ in an exact comparison.
    if (comparison == Comparison::Exact) return lines;
    for (std::string_view& line : lines)
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

std::optional<OutputDifference> CompareOutput(std::string_view expected, std::string_view actual,
                                              Comparison comparison) {
    const auto want = LinesToCompare(expected, comparison);
    const auto got = LinesToCompare(actual, comparison);
    // Runs to the end of the longer text, so a line that only one side has is reported as a
    // difference, with the other side left empty.
    for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const bool haveWant = i < want.size();
        const bool haveGot = i < got.size();
        if (haveWant && haveGot && want[i] == got[i]) continue;
        OutputDifference difference;
        difference.line = static_cast<int>(i) + 1;
        if (haveWant) difference.expected = std::string(want[i]);
        if (haveGot) difference.actual = std::string(got[i]);
        return difference;
    }
    return std::nullopt;
}

}  // namespace tarnc
