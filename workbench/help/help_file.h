#pragma once

// The workbench's help file: plain text, one topic per help context.
//
//   Lines before the first topic line are a free header (format notes).
//   "@topic N Title" starts the topic of help context N (a decimal number).
//   Every following line up to the next topic line is text of that topic.
//   A link to another topic is written [[N|shown text]] inside a text line.
//   Any other line that starts with "@" is an error, so typos are caught.
//
// The first topic of the file is the contents page. Blank lines at the start
// and the end of a topic are dropped; all other lines are kept as written.

#include <string>
#include <string_view>
#include <vector>

namespace help {

struct HelpTopic {
    int context = 0;
    std::string title;
    std::vector<std::string> lines;  // text lines, link markup included
    int firstLine = 0;               // line number of the "@topic" line in the file
};

struct HelpFile {
    std::vector<HelpTopic> topics;  // in file order; topics[0] is the contents page

    const HelpTopic* Find(int context) const;
    const HelpTopic* Contents() const;
};

// The outcome of reading a help text: the topics, or the first error found as
// "line N: what is wrong" (then `file` holds nothing).
struct HelpResult {
    HelpFile file;
    std::string error;
};

// Reads a whole help text; LF and CRLF line ends are both accepted. Checks the
// topic lines, the link markup, unique contexts and that every link leads to
// a topic of the file.
HelpResult ParseHelpText(std::string_view text);

// Reads the help file at `path` (error "cannot open ..." when it cannot be read).
HelpResult LoadHelpFile(const std::string& path);

}  // namespace help
