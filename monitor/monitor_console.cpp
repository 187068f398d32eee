// The running program's console on the monitor's screen.

#include "monitor/monitor_console.h"

#include "machine/machine_messages.h"

namespace quern {

namespace {

constexpr std::size_t MaxProgramLine = 255;

}  // namespace

// When the input ends, the program cannot get what it waits for: the run
// stops as if the user had terminated it, and the monitor then ends.
std::string MonitorConsole::ReadLine() {
    std::optional<std::string> line = screen_.ReadLine(MaxProgramLine);
    if (line) return *line;
    machine_.Halt(mmix::ProgramTerminated);
    return {};
}

uint8_t MonitorConsole::ReadKey() {
    int key = screen_.ReadKey();
    if (key != EndOfInput) return static_cast<uint8_t>(key);
    machine_.Halt(mmix::ProgramTerminated);
    return 0;
}

void MonitorConsole::ProgramExit() {
    screen_.EndLine();
    screen_.EndLine();
    screen_.WriteLine("Normal ending");
}

}  // namespace quern
