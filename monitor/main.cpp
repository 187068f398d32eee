// quern: the console monitor of the educational MMIX computer model.

#include <cstdlib>

#include "monitor/data_files.h"
#include "monitor/monitor.h"
#include "monitor/terminal.h"

int main(int, char** argv) {
    const char* noColour = std::getenv("NO_COLOR");
    int status;
    {
        quern::Terminal screen(0, 1, noColour != nullptr && *noColour != '\0');
        quern::Monitor monitor(screen, quern::ProgramFolder(argv[0]));
        status = monitor.Run();
    }
    return status;
}
