// The monitor on any keyboard stream, as a script piped into quern: start-up,
// directives, edits, runs and traces stopped after a bounded number of steps.
// It works in a folder of its own, emptied after every input, and a "/" of
// the input is typed as "_", so R and W reach no file outside that folder.

#include <fcntl.h>

#include <algorithm>
#include <string>

#include "monitor/monitor.h"
#include "monitor/terminal.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint64_t MaxSteps = 64;  // each traced step writes a dozen lines

// A folder of the monitor's own, made the current folder; the folder names
// given to the fuzzer must therefore be absolute.
struct WorkFolder {
    mmix::test::TempFolder folder;
    WorkFolder() { std::filesystem::current_path(folder.Path()); }
};

void EmptyFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const WorkFolder work;
    static const int screen = open("/dev/null", O_WRONLY);
    static fuzz::InputFile keys;
    if (screen < 0) fuzz::Abandon("no screen for the monitor");

    std::string typed(fuzz::AsText(data, size));
    std::replace(typed.begin(), typed.end(), '/', '_');
    keys.Hold(typed);
    {
        quern::Terminal terminal(keys.Rewound(), screen, true);
        quern::Monitor monitor(terminal, fuzz::DataFolder(), MaxSteps);
        monitor.Run();
    }
    EmptyFolder(work.folder.Path());
    return 0;
}
