// The assembler on any source text: every error names its line, and a source
// that assembles gives its code file and listing.

#include "tests/fuzz/fuzz_support.h"
#include "tools/asm/assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const mmixasm::Assembly assembly = mmixasm::Assemble(fuzz::AsText(data, size));
    for (const mmixasm::AsmError& error : assembly.errors) {
        if (error.line < 1) fuzz::Abandon("an error without its line");
        mmixasm::ErrorText(error);
    }
    if (!assembly.ok()) return 0;
    if (assembly.bytes.size() % 4 != 0) fuzz::Abandon("code not in whole units");
    mmixasm::CodeFileText(assembly);
    mmixasm::ListingText(assembly);
    return 0;
}
