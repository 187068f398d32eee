#pragma once

// A program compiled and run the way the workbench does it, on a machine of
// its own: the examples and the programs quoted in the help are checked with
// it. The console is tarnc's, so the output reads as the display screen shows
// it, and a read finds no input.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "tests/support/compiled_program.h"

namespace examples {

struct RunOutcome {
    std::vector<std::string> screen;  // the lines written, then the halt message if any
    std::string haltMessage;          // what stopped the run, empty after its normal end
    uint64_t steps = 0;               // instructions executed
    bool ended = false;               // false when the run reached its step limit
};

class ProgramBench {
  public:
    // A fresh machine with the ROM from `dataFolder`, a compiler with the
    // run-time library from there and the given options.
    ProgramBench(const std::filesystem::path& dataFolder, const pascal::CompilerOptions& options);

    // Empty when the program compiles, else "line:column: message". The
    // lines are taken as the editor holds them and compiled as the Compile
    // command does, their 20 x 80 limits checked first.
    std::string Compile(const std::vector<std::string>& lines);

    // Runs the compiled program from address 0 as Run does, for at most
    // `maxSteps` instructions: main RAM is put back afterwards, the
    // registers keep what the run left in them.
    RunOutcome Run(uint64_t maxSteps = 10000000);

    // The last compilation's result.
    const pascal::CompileResult& Result() const { return program_.compiled; }

  private:
    mmix::test::CompiledProgram program_;
    pascal::CompilerOptions options_;
};

}  // namespace examples
