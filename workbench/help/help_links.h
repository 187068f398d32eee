#pragma once

// Link markup inside a help text line: [[N|shown text]] leads to the topic of
// help context N. A line is split into pieces so that a viewer can show plain
// text and links differently.

#include <string>
#include <string_view>
#include <vector>

namespace help {

struct HelpPiece {
    std::string text;
    int link = -1;  // help context of a link piece; -1 for plain text
};

struct SplitResult {
    std::vector<HelpPiece> pieces;
    std::string error;  // empty when the markup is sound
};

// Splits one text line into plain and link pieces. Adjacent plain text stays
// one piece; an empty line gives no pieces.
SplitResult SplitLinks(std::string_view line);

// The line as a reader sees it: link markup replaced by the shown text.
std::string PlainLine(std::string_view line);

}  // namespace help
