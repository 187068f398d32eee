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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mmix::Machine started = fuzz::StartedMachine();
    if (size == 0) return 0;
    mmix::Machine machine = started;
    pascal::Compiler compiler(machine.Memory);
    compiler.LibraryFile = fuzz::DataFolder() / "lib.cod";
    compiler.Options = OptionsFrom(data[0]);
    const pascal::DecodedText source = pascal::DecodeText(fuzz::AsText(data + 1, size - 1));
    if (!pascal::CompileSourceText(source.text, compiler)) {
        pascal::MarkedLine(source.text, compiler);
        return 0;
    }
    machine.State.PC = 0;
    fuzz::RunScripted(machine, MaxSteps);
    return 0;
}
