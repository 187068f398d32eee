#pragma once
// A run's output against the output a case expects.

#include <optional>
#include <string>
#include <string_view>

namespace tarnc {

enum class Comparison {
    // A CR before a line end, blanks and tabs at the ends of lines and empty
    // lines at the end of the output do not count.
    IgnoringLineEnds,
    Exact,  // byte for byte: a line keeps its line end
};

// The first line where two outputs part. A line that one of them does not
// have is nothing.
struct OutputDifference {
    int line = 0;  // from 1
    std::optional<std::string> expected;
    std::optional<std::string> actual;
};

// Nothing when the outputs are equal under the comparison.
std::optional<OutputDifference> CompareOutput(std::string_view expected, std::string_view actual,
                                              Comparison comparison);

}  // namespace tarnc
