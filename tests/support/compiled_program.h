#pragma once
// Code run on the machine as the programs run it, and whole programs
// compiled with a delivered library and run with a delivered ROM under a
// scripted console. A test program that includes this links the compiler.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/compile.h"
#include "machine/machine.h"
#include "tests/support/program_text.h"
#include "tests/support/scripted_console.h"

namespace mmix::test {

// Runs from pc until the exit service, a halt message or stepLimit steps,
// which halt the run with "step limit reached".
inline void RunFrom(Machine& machine, int64_t pc, uint64_t stepLimit) {
    machine.StartRun(pc, ClearedTexts::MemoryMessage, stepLimit);
    while (!machine.RunEnded()) machine.RunSlice(NoStepLimit);
}

struct RunOutcome {
    std::string output;  // the console's transcript
    std::string halt;
    bool normalEnd = false;
};

// A machine after start-up with the ROM of a data folder, a compiler that
// links that folder's lib.cod, and a console whose script the test fills.
class CompiledProgram {
  public:
    explicit CompiledProgram(const std::filesystem::path& dataFolder) {
        EXPECT_EQ(machine.Memory.InitMachineMemory(dataFolder).message, "");
        setup.LibraryFile = dataFolder / "lib.cod";
        machine.SetConsole(&console);
    }

    // Compiles the lines into main RAM as the Compile command does; false,
    // with the message in `compiled`, when they do not compile.
    bool Compile(const std::vector<std::string>& source,
                 const pascal::CompilerOptions& options = {}) {
        setup.Options = options;
        return pascal::Compile(pascal::test::ProgramText(source), setup, machine.Memory, compiled);
    }

    // Runs the compiled program from address 0.
    RunOutcome Run(uint64_t stepLimit) {
        RunFrom(machine, 0, stepLimit);
        return {console.Output(), machine.State.HaltMessage, machine.State.NormalEnd};
    }

    Machine machine;
    ScriptedConsole console;
    pascal::CompileSetup setup;
    pascal::CompileResult compiled;
};

}  // namespace mmix::test
