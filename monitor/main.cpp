// quern: the console monitor of the educational MMIX computer model.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/data_folders.h"
#include "common/version.h"
#include "monitor/monitor.h"
#include "monitor/program_options.h"
#include "monitor/terminal.h"

namespace {

constexpr int UsageError = 2;  // the monitor's own statuses are 0 and 1

}  // namespace

int main(int argc, char** argv) {
    // Asked before the options are parsed, because ParseProgramOptions knows no --version and
    // would report it as an unknown option.
    if (common::VersionAsked(argc, argv)) return common::PrintVersion("quern");
    std::string error;
    std::optional<quern::ProgramOptions> options =
        quern::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "quern: " << error << '\n';
        return UsageError;
    }
    if (options->help) {
        std::cout << quern::Usage;
        return EXIT_SUCCESS;
    }
    const char* noColour = std::getenv("NO_COLOR");
    int status;
    {
        // An empty NO_COLOR counts as not set. The monitor keeps a reference to the screen, so the
        // screen is declared first and destroyed last, and both are gone before main returns the
        // status.
        quern::Terminal screen(0, 1, noColour != nullptr && *noColour != '\0');
        quern::Monitor monitor(screen, common::ProgramFolder(argv[0]), options->stepLimit);
        status = monitor.Run();
    }
    return status;
}
