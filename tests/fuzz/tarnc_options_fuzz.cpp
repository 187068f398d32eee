// tarnc's command line on any arguments: the input is the arguments after the
// program name, each ended by a NUL byte (the last one by the input's end).

#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tools/tarnc/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    const std::string_view text = fuzz::AsText(data, size);
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\0', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    const std::optional<tarnc::Options> options = tarnc::ParseOptions(args, error);
    if (!options && error.empty()) fuzz::Abandon("a refused command line without its message");
    if (!options) return 0;
    // An empty name would only fail later, with a message that names nothing.
    if (!options->help && options->source.empty()) fuzz::Abandon("an empty FILE accepted");
    for (const auto& file : {options->asmFile, options->codFile, options->dataFolder}) {
        if (file && file->empty()) fuzz::Abandon("an empty file name accepted");
    }
    return 0;
}
