// The compiler on any text: the first byte chooses the compiler options, the
// rest is the program file. A program that compiles is run from address 0
// for a bounded number of steps with scripted input; for one that does not,
// the marked line and the hint are made as tarnc shows them.

#include "compiler/compile.h"
#include "compiler/hints.h"
#include "compiler/source_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr uint64_t MaxSteps = 20000;

pascal::CompilerOptions OptionsFrom(uint8_t bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

// What every compilation leaves, whatever the text.
void CheckResult(const pascal::CompileResult& r, bool compiled, const mmix::MachineMemory& memory) {
    if (compiled != r.Success) fuzz::Abandon("the result and the success flag disagree");
    if (r.Message.empty() || r.Message.size() > 30) fuzz::Abandon("a message's length");
    if (r.Line < 1 || r.Line > pascal::SourceLines || r.Column < 1 ||
        r.Column > pascal::SourceColumns)
        fuzz::Abandon("a position outside the text");
    if (r.Operators.Entries.size() > pascal::OperatorList::MaxEntries)
        fuzz::Abandon("too many operators");
    if (compiled) {
        for (const pascal::DeclaredVariable& v : r.Symbols.Variables)
            if (!v.TypedConstant && v.Address >= 0 && v.Address < r.CodeAddress)
                fuzz::Abandon("code over the variables");
    }
    if (!memory.MemoryMessage.empty()) fuzz::Abandon(memory.MemoryMessage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mmix::Machine started = fuzz::StartedMachine();
    if (size == 0) return 0;
    mmix::Machine machine = started;
    pascal::CompileSetup setup;
    setup.Options = OptionsFrom(data[0]);
    setup.LibraryFile = fuzz::DataFolder() / "lib.cod";
    const pascal::DecodedText source = pascal::DecodeText(fuzz::AsText(data + 1, size - 1));
    pascal::CompileResult result;
    const bool compiled = pascal::Compile(source.text, setup, machine.Memory, result);
    CheckResult(result, compiled, machine.Memory);
    if (!compiled) {
        pascal::MarkedLine(source.text, result.Line, result.Column);
        pascal::CompileHint(source.text, result);
        return 0;
    }
    machine.State.PC = 0;
    fuzz::RunScripted(machine, MaxSteps);
    return 0;
}
