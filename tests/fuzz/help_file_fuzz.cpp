// The help file reader on any text: a text is either refused with its error
// or gives topics whose links all split and lead to a topic of the file.

#include "tests/fuzz/fuzz_support.h"
#include "workbench/help/help_file.h"
#include "workbench/help/help_links.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const help::HelpResult result = help::ParseHelpText(fuzz::AsText(data, size));
    if (!result.error.empty()) {
        if (!result.file.topics.empty()) fuzz::Abandon("topics beside an error");
        return 0;
    }
    for (const help::HelpTopic& topic : result.file.topics) {
        for (const std::string& line : topic.lines) {
            const help::SplitResult split = help::SplitLinks(line);
            if (!split.error.empty()) fuzz::Abandon("a line accepted with unsound markup");
            for (const help::HelpPiece& piece : split.pieces) {
                if (piece.link >= 0 && result.file.Find(piece.link) == nullptr)
                    fuzz::Abandon("a link to no topic");
            }
            help::PlainLine(line);
        }
    }
    return 0;
}
