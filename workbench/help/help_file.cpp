/*
 * Turns the help text into topics and checks it on the way. LoadHelpFile reads the file and hands
 * its content to ParseHelpText, which goes line by line: a topic line opens a topic, and the text
 * lines after it join the topic opened last. Link targets are checked once the whole text is read,
 * because a link may lead to a later topic. The first error ends the work, and the result then
 * holds its message and no topics.
 */
#include "workbench/help/help_file.h"

#include <optional>
#include <set>
#include <system_error>

#include "common/file_text.h"
#include "common/text_lines.h"
#include "workbench/help/help_links.h"

namespace help {

namespace {

constexpr std::string_view kTopic = "@topic";

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

bool IsBlank(const std::string& line) {
    // Only spaces count as blank here, so a line with a tab is text; an empty line is blank.
    return line.find_first_not_of(' ') == std::string::npos;
}

// "@topic N Title": a context number of 1 to 5 digits, one or more blanks, a title.
bool ReadTopicLine(std::string_view line, int& context, std::string& title) {
    // A longer word such as "@topics" passes this test and fails the next one, which wants a space
    // right after the directive.
    if (line.substr(0, kTopic.size()) != kTopic) return false;
    std::string_view rest = line.substr(kTopic.size());
    if (rest.empty() || rest[0] != ' ') return false;
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return false;
    size_t end = start;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
    // The limit of 5 digits also keeps std::stoi below within the range of int. The number must be
    // followed by a space, so "@topic 12" without a title is refused.
    if (end == start || end - start > 5 || end >= rest.size() || rest[end] != ' ') return false;
    context = std::stoi(std::string(rest.substr(start, end - start)));
    size_t titleStart = rest.find_first_not_of(' ', end);
    if (titleStart == std::string_view::npos) return false;
    size_t titleEnd = rest.find_last_not_of(' ');
    // Spaces around the title are dropped: "@topic 12  Two words " gives context 12 and "Two
    // words".
    title = std::string(rest.substr(titleStart, titleEnd - titleStart + 1));
    return true;
}

// Blank lines inside the text stay. The end is trimmed first, so a topic of blank lines alone is
// already empty when the front is looked at.
void TrimBlankEdges(std::vector<std::string>& lines) {
    while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
    size_t first = 0;
    while (first < lines.size() && IsBlank(lines[first])) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
}

// Every link must lead to a topic of the file.
std::string CheckLinkTargets(const HelpFile& file,
                             const std::vector<std::vector<int>>& lineNumbers) {
    // lineNumbers runs parallel to the topics and their lines, so index t, i must mean the same
    // line in both; this holds only until blank edges are trimmed.
    for (size_t t = 0; t < file.topics.size(); ++t) {
        const HelpTopic& topic = file.topics[t];
        for (size_t i = 0; i < topic.lines.size(); ++i) {
            for (const HelpPiece& piece : SplitLinks(topic.lines[i]).pieces) {
                if (piece.link >= 0 && file.Find(piece.link) == nullptr) {
                    return LineError(lineNumbers[t][i], "link to help context " +
                                                            std::to_string(piece.link) +
                                                            ", which has no topic");
                }
            }
        }
    }
    return "";
}

}  // namespace

// The pointer leads into `topics` and lasts only as long as that vector is left unchanged.
const HelpTopic* HelpFile::Find(int context) const {
    for (const HelpTopic& topic : topics) {
        if (topic.context == context) return &topic;
    }
    return nullptr;
}

const HelpTopic* HelpFile::Contents() const {
    return topics.empty() ? nullptr : &topics.front();
}

HelpResult ParseHelpText(std::string_view text) {
    HelpResult result;
    HelpFile file;
    std::set<int> contexts;
    std::vector<std::vector<int>> lineNumbers;  // file line of each kept text line
    const std::vector<std::string_view> lines = common::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line(lines[i]);
        int number = static_cast<int>(i) + 1;
        // This test comes before the header is skipped, so a line starting with "@" must be a
        // topic line in the header too.
        if (!line.empty() && line[0] == '@') {
            int context = 0;
            std::string title;
            if (!ReadTopicLine(line, context, title)) {
                result.error = LineError(number, line.substr(0, kTopic.size()) == kTopic
                                                     ? "topic line must read \"@topic N Title\""
                                                     : "unknown directive \"" + line + "\"");
                return result;
            }
            if (!contexts.insert(context).second) {
                result.error =
                    LineError(number, "help context " + std::to_string(context) + " appears twice");
                return result;
            }
            file.topics.push_back({context, title, {}, number});
            lineNumbers.emplace_back();
            continue;
        }
        if (file.topics.empty()) continue;  // the header before the first topic
        // The split serves only to check the markup; the line is stored as written, and viewers
        // split it again.
        SplitResult split = SplitLinks(line);
        if (!split.error.empty()) {
            result.error = LineError(number, split.error);
            return result;
        }
        file.topics.back().lines.push_back(line);
        lineNumbers.back().push_back(number);
    }
    if (file.topics.empty()) {
        result.error = "the help text has no topic (\"@topic N Title\")";
        return result;
    }
    result.error = CheckLinkTargets(file, lineNumbers);
    if (!result.error.empty()) return result;
    // Trimming waits until the links are checked, since it would shift the lines against
    // lineNumbers.
    for (HelpTopic& topic : file.topics) TrimBlankEdges(topic.lines);
    result.file = std::move(file);
    return result;
}

HelpResult LoadHelpFile(const std::string& path) {
    std::error_code error;
    const std::optional<std::string> content = common::ReadWholeFile(path, error);
    if (!content)
        return {{},
                (error == std::errc::io_error ? "cannot read the help file "
                                              : "cannot open the help file ") +
                    path};
    return ParseHelpText(*content);
}

}  // namespace help
