#include "program_bench.h"

#include <unistd.h>

#include <array>
#include <sstream>

#include "compiler/compile.h"
#include "tests/support/program_text.h"
#include "tools/tarnc/stream_console.h"

namespace examples {

namespace {

constexpr int64_t MainRamSize = 1024;

std::vector<std::string> SplitOutput(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The read end of a pipe whose write end is closed: a read finds no input.
class NoInput {
  public:
    NoInput() {
        if (pipe(fds_.data()) == 0) close(fds_[1]);
    }
    ~NoInput() { close(fds_[0]); }
    NoInput(const NoInput&) = delete;
    NoInput& operator=(const NoInput&) = delete;
    int Fd() const { return fds_[0]; }

  private:
    std::array<int, 2> fds_{-1, -1};
};

}  // namespace

ProgramBench::ProgramBench(const std::filesystem::path& dataFolder,
                           const pascal::CompilerOptions& options)
    : setup{options, dataFolder / "lib.cod"} {
    startup_ = machine.Memory.InitMachineMemory(dataFolder).message;
}

std::string ProgramBench::Compile(const std::vector<std::string>& lines) {
    if (!startup_.empty()) return "start-up: " + startup_;
    if (pascal::Compile(pascal::test::ProgramText(lines), setup, machine.Memory, result)) return "";
    return std::to_string(result.Line) + ":" + std::to_string(result.Column) + ": " +
           result.Message;
}

RunOutcome ProgramBench::Run(uint64_t maxSteps) {
    std::array<uint8_t, MainRamSize> saved{};
    for (int64_t a = 0; a < MainRamSize; ++a) saved[a] = machine.Memory.MemoryReadByte(a);

    NoInput input;
    std::ostringstream screen;
    tarnc::StreamConsole console(machine, input.Fd(), screen, false);
    machine.SetConsole(&console);
    mmix::MachineState& state = machine.State;
    state.PC = 0;
    state.HaltMessage.clear();
    state.NormalEnd = false;
    machine.Memory.ClearMessages();
    RunOutcome outcome;
    while (!state.NormalEnd && state.HaltMessage.empty() && outcome.steps < maxSteps)
        outcome.steps += machine.Run(maxSteps - outcome.steps);
    outcome.ended = state.NormalEnd || !state.HaltMessage.empty();
    machine.SetConsole(nullptr);

    outcome.screen = SplitOutput(screen.str());
    outcome.haltMessage = state.HaltMessage;
    if (!outcome.haltMessage.empty()) outcome.screen.push_back(outcome.haltMessage);
    for (int64_t a = 0; a < MainRamSize; ++a) machine.Memory.MemoryWriteByte(a, saved[a]);
    return outcome;
}

}  // namespace examples
