// The compiler on any text: the first byte chooses the compiler options, the
// rest is the program file. A program that compiles is run from address 0
// for a bounded number of steps with scripted input.

#include "compiler/compiler.h"
#include "compiler/source_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr uint64_t MaxSteps = 20000;

pascal::CompilerOptions OptionsFrom(uint8_t bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

// What every compilation leaves, whatever the text.
void CheckResult(const pascal::Compiler& c, bool compiled, const mmix::MachineMemory& memory) {
    if (compiled == c.ErrorFlag) fuzz::Abandon("the result and the error flag disagree");
    if (c.ErrorMessage.empty() || c.ErrorMessage.size() > 30) fuzz::Abandon("a message's length");
    if (c.ScanLine < 1 || c.ScanLine > pascal::SourceLines || c.ScanColumn < 1 ||
        c.ScanColumn > pascal::SourceColumns)
        fuzz::Abandon("a position outside the text");
    if (c.CodeAddress > c.FreeTop) fuzz::Abandon("code over the variables");
    if (c.Operators.Entries.size() > pascal::OperatorList::MaxEntries)
        fuzz::Abandon("too many operators");
    if (!memory.MemoryMessage.empty()) fuzz::Abandon(memory.MemoryMessage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mmix::Machine started = fuzz::StartedMachine();
    if (size == 0) return 0;
    mmix::Machine machine = started;
    pascal::Compiler compiler(machine.Memory);
    compiler.LibraryFile = fuzz::DataFolder() / "lib.cod";
    compiler.Options = OptionsFrom(data[0]);
    const pascal::DecodedText source = pascal::DecodeText(fuzz::AsText(data + 1, size - 1));
    const bool compiled = pascal::CompileSourceText(source.text, compiler);
    CheckResult(compiler, compiled, machine.Memory);
    if (!compiled) {
        pascal::MarkedLine(source.text, compiler);
        return 0;
    }
    machine.State.PC = 0;
    fuzz::RunScripted(machine, MaxSteps);
    return 0;
}
