#pragma once
// A program text compiled as tarnc compiles it, on a machine of its own that
// then holds the program in main RAM, ready to run.

#include <string>
#include <string_view>

#include "compiler/compile_result.h"
#include "compiler/source_text.h"
#include "machine/machine.h"

namespace tarnc {

// Message boxes of the compiler become lines on standard error.
class StderrCompilerEvents : public pascal::CompilerEvents {
  public:
    void ShowMessage(pascal::BoxKind kind, const std::string& text) override;
};

struct CompiledProgram {
    // Memory set up with the ROM, as `started` has it.
    explicit CompiledProgram(const mmix::Machine& started) : machine(started) {}

    pascal::DecodedText source;
    mmix::Machine machine;
    pascal::CompileResult result;
};

// Decodes the bytes of a program file and compiles them into
// program.machine, whose memory must be set up with the ROM.
void CompileProgramText(std::string_view bytes, const pascal::CompileSetup& setup,
                        CompiledProgram& program);

// The last line of a halted run: the statement it stopped in, "LINE: TEXT",
// in the encoding of the program; empty when it stopped outside every
// statement. `haltedAt` and `lastOperator` as pascal::HaltedStatement takes
// them.
std::string HaltedStatementText(const CompiledProgram& program, int64_t haltedAt,
                                int64_t lastOperator);

}  // namespace tarnc
