// The execution directives G and T, and the machine state they show after.

#include <array>

#include "machine/hex_text.h"
#include "machine/machine_messages.h"
#include "monitor/monitor.h"
#include "monitor/text.h"

namespace quern {

namespace {

constexpr std::array<int, 3> RegisterCellColumns{0, 26, 53};
constexpr int RegistersShownAfterRun = 9;
constexpr uint64_t FlushEverySteps = 1u << 16;

}  // namespace

uint64_t Monitor::StepLimit() const {
    return stepLimit_.value_or(mmix::NoStepLimit);
}

// After steps: a Ctrl-C that came on the terminal during them stops the run
// with its text; the result tells whether one came.
bool Monitor::StopOnInterrupt() {
    if (!screen_.TakeInterrupt()) return false;
    if (state_.HaltMessage.empty()) machine_.Halt(mmix::ProgramTerminated);
    return true;
}

// One step, then the Ctrl-C test.
bool Monitor::Step() {
    machine_.RunSlice(1);
    return StopOnInterrupt();
}

// G: from the address until the exit service or an error. The machine runs
// in stretches; every console service ends one, so a Ctrl-C typed into a
// read stops the run right after that step.
void Monitor::RunProgram() {
    int64_t address = AddressArgument;
    AlignDown(4, address);
    machine_.StartRun(address, mmix::ClearedTexts::MemoryMessage, StepLimit());
    screen_.SetColour(LightCyan);
    screen_.BeginRun();
    for (uint64_t sinceFlush = 0; !machine_.RunEnded();) {
        sinceFlush += machine_.RunSlice(FlushEverySteps - sinceFlush);
        if (StopOnInterrupt()) break;
        // Output of a program that never waits still reaches the screen soon.
        if (sinceFlush == FlushEverySteps) {
            screen_.Flush();
            sinceFlush = 0;
        }
    }
    screen_.EndRun();
    screen_.SetColour(LightGreen);
    ShowHaltMessage();
    ShowMachineState();
}

// T: exactly the given number of steps, each with a trace line before it and
// the machine state after it; neither the exit service nor an error stops it,
// only the step limit of the command line.
void Monitor::TraceProgram() {
    int steps = CountArgument;
    if (steps == 0) {
        DirectiveError();
        return;
    }
    machine_.StartRun(state_.PC, mmix::ClearedTexts::MemoryMessage, StepLimit());
    for (int step = 1; step <= steps; ++step) {
        if (machine_.HaltAtStepLimit()) {
            ShowHaltMessage();
            break;
        }
        screen_.Write(Join({"==== ", std::to_string(step), " step:  address ",
                            mmix::HexText(static_cast<uint64_t>(state_.PC), 8, mmix::DropZeros),
                            ", instruction "}));
        ShowInstruction(state_.PC);
        screen_.SetColour(LightCyan);
        screen_.BeginRun();
        bool interrupted = Step();
        screen_.EndRun();
        screen_.SetColour(LightGreen);
        ShowHaltMessage();
        ShowMachineState();
        // Only the user stops a trace early: with Ctrl-C, or by ending the input.
        if (interrupted || screen_.InputEnded()) break;
    }
}

void Monitor::ShowHaltMessage() {
    if (state_.HaltMessage.empty()) return;
    // A line of its own, also after output the program left unfinished.
    if (screen_.Column() != 0) screen_.EndLine();
    screen_.SetColour(LightRed);
    screen_.WriteLine(state_.HaltMessage);
    screen_.SetColour(LightGreen);
}

void Monitor::ShowMachineState() {
    screen_.EndLine();
    for (int row = 0; row < RegistersShownAfterRun / 3; ++row) {
        for (int cell = 0; cell < 3; ++cell) {
            int n = 3 * row + cell;
            screen_.MoveToColumn(RegisterCellColumns[cell]);
            screen_.Write(Join({"$", std::to_string(n), " = ",
                                mmix::HexText(state_.Registers[n], 8, mmix::KeepZeros)}));
        }
        screen_.EndLine();
    }
    screen_.SetColour(LightGrey);
    screen_.Write(
        Join({"PC = ", mmix::HexText(static_cast<uint64_t>(state_.PC), 8, mmix::KeepZeros),
              "  instruction: "}));
    ShowInstruction(state_.PC);
    screen_.EndLine();
}

}  // namespace quern
