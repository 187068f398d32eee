// quern: the console monitor of the educational MMIX computer model.

#include <cstdlib>

#include "common/data_folders.h"
#include "common/version.h"
#include "monitor/monitor.h"
#include "monitor/terminal.h"

int main(int argc, char** argv) {
    if (common::VersionAsked(argc, argv)) return common::PrintVersion("quern");
    const char* noColour = std::getenv("NO_COLOR");
    int status;
    {
        quern::Terminal screen(0, 1, noColour != nullptr && *noColour != '\0');
        quern::Monitor monitor(screen, common::ProgramFolder(argv[0]));
        status = monitor.Run();
    }
    return status;
}
