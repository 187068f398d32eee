// The workbench's reader of the example collection on any file: the first
// examples, the last of the 53 titles and the one after it, as clicks on
// their titles read them.

#include "tests/fuzz/fuzz_support.h"
#include "workbench/text_files.h"

namespace {

constexpr int ExamplesRead[] = {0, 1, 2, 52, 53};
constexpr size_t MaxLine = 255;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::InputFile file;
    const std::filesystem::path name = file.Hold(fuzz::AsText(data, size));
    for (int number : ExamplesRead) {
        const tarn::Example example = tarn::ReadExample(name, number);
        if (!example.error.empty()) fuzz::Abandon(example.error);
        if (!example.lines) break;
        for (const std::string& line : *example.lines) {
            if (line.size() > MaxLine) fuzz::Abandon("a line longer than the reader keeps");
        }
    }
    return 0;
}
