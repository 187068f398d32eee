// The code file loader on any file, loaded as the monitor's R does (code
// units into main RAM), as a data file of 8-byte units into system RAM, and
// into the read-only ROM.

#include "machine/code_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mmix::Machine started = fuzz::StartedMachine();
    static fuzz::InputFile file;
    const std::filesystem::path name = file.Hold(fuzz::AsText(data, size));
    mmix::Machine machine = started;
    mmix::MachineMemory& memory = machine.Memory;

    int64_t address = 0;
    memory.MemoryLoadCodeFile(name, address, false);
    if (memory.MemoryMessage.empty() && address % 4 != 0) fuzz::Abandon("a unit stored in part");
    address = mmix::MachineMemory::SystemRamStart;
    memory.MemoryLoadCodeFile(name, address, true);
    address = mmix::MachineMemory::RomStart;
    memory.MemoryLoadCodeFile(name, address, false);
    return 0;
}
