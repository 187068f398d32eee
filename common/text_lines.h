#pragma once
// A text cut into its lines, as the programs read their text files.

#include <string_view>
#include <vector>

namespace common {

namespace text_lines {

template <typename Char>
std::vector<std::basic_string_view<Char>> Split(std::basic_string_view<Char> text,
                                                size_t maxLines) {
    std::vector<std::basic_string_view<Char>> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        size_t end = text.find(Char('\n'), start);
        if (end == std::basic_string_view<Char>::npos) end = text.size();
        std::basic_string_view<Char> line = text.substr(start, end - start);
        if (!line.empty() && line.back() == Char('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace text_lines

// The lines of the text, split at LF with a CR before it dropped, so LF and
// CRLF ends both work. A line end at the very end starts no further line,
// and an empty text has no lines. At most maxLines lines are given; they
// point into the text.
inline std::vector<std::string_view> SplitLines(std::string_view text,
                                                size_t maxLines = std::string_view::npos) {
    return text_lines::Split(text, maxLines);
}
inline std::vector<std::u32string_view> SplitLines(std::u32string_view text,
                                                   size_t maxLines = std::u32string_view::npos) {
    return text_lines::Split(text, maxLines);
}

}  // namespace common
