/*
 * Compiles a program on a machine of its own and runs it there, gathering the screen lines, step
 * count and halt message. Run borrows the machine: it saves low memory, installs a console that
 * writes to a string, and puts both back before returning. Compile comes first, as Run starts
 * whatever the machine holds.
 */
#include "program_bench.h"

#include <array>
#include <sstream>
#include <string_view>

#include "common/text_lines.h"
#include "tools/tarnc/stream_console.h"

namespace examples {

namespace {

constexpr int64_t MainRamSize = 1024;

}  // namespace

ProgramBench::ProgramBench(const std::filesystem::path& dataFolder,
                           const pascal::CompilerOptions& options)
    : program_(dataFolder), options_(options) {}

std::string ProgramBench::Compile(const std::vector<std::string>& lines) {
    if (program_.Compile(lines, options_)) return "";
    return std::to_string(Result().Line) + ":" + std::to_string(Result().Column) + ": " +
           Result().Message;
}

RunOutcome ProgramBench::Run(uint64_t maxSteps) {
    mmix::Machine& machine = program_.machine;
    std::array<uint8_t, MainRamSize> saved{};
    // Saved before the run starts, so that a second Run begins with the same RAM as the first.
    for (int64_t a = 0; a < MainRamSize; ++a) saved[a] = machine.Memory.MemoryReadByte(a);

    std::ostringstream screen;
    tarnc::StreamConsole console(machine, tarnc::StreamConsole::NoInput, screen, false);
    machine.SetConsole(&console);
    machine.StartRun(0, mmix::ClearedTexts::AllMemoryTexts, maxSteps);
    // The run stops at its step limit without the halt that the next slice
    // would give, so that the screen shows only what the program wrote.
    while (!machine.RunEnded() && machine.RunSteps() < maxSteps)
        machine.RunSlice(mmix::NoStepLimit);
    RunOutcome outcome;
    outcome.steps = machine.RunSteps();
    outcome.ended = machine.RunEnded();
    // The local console and its stream die when this method returns, so the machine must not keep
    // pointing at them.
    machine.SetConsole(&program_.console);

    const std::string written = screen.str();
    for (std::string_view line : common::SplitLines(written)) outcome.screen.emplace_back(line);
    outcome.haltMessage = machine.State.HaltMessage;
    // The halt message becomes the last screen line, after the program's own output; a normal end
    // adds none.
    if (!outcome.haltMessage.empty()) outcome.screen.push_back(outcome.haltMessage);
    for (int64_t a = 0; a < MainRamSize; ++a) machine.Memory.MemoryWriteByte(a, saved[a]);
    return outcome;
}

}  // namespace examples
