// The machine on random instruction words and register contents. Each record
// of 13 bytes puts a word into main RAM (record k at address 4k), and a value
// into the register its fifth byte names. The program runs from address 0
// twice: by Run, with its direct loop and a watch on every eighth address,
// and by single ExecuteInstruction steps; both must end in the same state.

#include <array>
#include <cstring>

#include "tests/fuzz/fuzz_support.h"

namespace {

// Both runs stop at this same count, so a program that loops forever still ends and leaves two
// states to compare.
constexpr uint64_t MaxSteps = 5000;
// Four bytes of instruction word, one register number and eight bytes of register value: 4 + 1 + 8
// = 13.
constexpr size_t RecordBytes = 13;

// One run with its own machine and console. After Start the machine holds the console's address
// and the console's handler refers back to this object, so an Outcome must stay where it is and
// not be copied.
struct Outcome {
    mmix::Machine machine;
    mmix::test::ScriptedConsole console;
    int64_t lastWatched = -1;
};

// The machine and console are assigned first and linked afterwards, because the handler and the
// console pointer must belong to this run's own objects.
void Start(Outcome& run, const mmix::Machine& loaded) {
    run.machine = loaded;
    run.console = mmix::test::ScriptedConsole({"7", "line"}, "ab\x03y");
    run.console.OnInputExhausted([&run] { run.machine.Halt(mmix::ProgramTerminated); });
    run.machine.SetConsole(&run.console);
}

bool Ended(const mmix::MachineState& state) {
    return state.NormalEnd || !state.HaltMessage.empty();
}

void RunWhole(Outcome& run, std::span<const uint8_t> marks) {
    mmix::RunWatch watch{marks};
    // Run may return before its budget is used up, so it is called again with the steps that
    // remain until the program ends.
    for (uint64_t steps = 0; steps < MaxSteps && !Ended(run.machine.State);)
        steps += run.machine.Run(MaxSteps - steps, &watch);
    run.lastWatched = watch.Last;
}

void RunSteps(Outcome& run, std::span<const uint8_t> marks) {
    mmix::MachineState& state = run.machine.State;
    for (uint64_t steps = 0; steps < MaxSteps && !Ended(state); ++steps) {
        auto pc = static_cast<uint64_t>(state.PC);
        // The mark is looked up before the instruction executes, since executing it can change PC.
        // As an unsigned number a negative PC becomes huge and fails the bounds test.
        if (pc < marks.size() && marks[pc] != 0) run.lastWatched = state.PC;
        run.machine.ExecuteInstruction();
    }
}

void ExpectSame(const Outcome& a, const Outcome& b) {
    const mmix::MachineState& x = a.machine.State;
    const mmix::MachineState& y = b.machine.State;
    if (x.Registers != y.Registers) fuzz::Abandon("registers differ");
    if (x.PC != y.PC) fuzz::Abandon("PC differs");
    if (x.HaltMessage != y.HaltMessage) fuzz::Abandon("halt messages differ");
    if (x.NormalEnd != y.NormalEnd) fuzz::Abandon("NormalEnd differs");
    if (a.machine.Memory.MemoryMessage != b.machine.Memory.MemoryMessage)
        fuzz::Abandon("memory messages differ");
    for (size_t k = 0; k < a.machine.Memory.Blocks.size(); ++k) {
        const mmix::MemoryBlock& p = a.machine.Memory.Blocks[k];
        const mmix::MemoryBlock& q = b.machine.Memory.Blocks[k];
        if (p.Storage != q.Storage) fuzz::Abandon("memory differs");
        if (p.Message != q.Message) fuzz::Abandon("block messages differ");
    }
    if (a.console.Output() != b.console.Output()) fuzz::Abandon("console output differs");
    if (a.console.KeysRead() != b.console.KeysRead() ||
        a.console.LinesRead() != b.console.LinesRead())
        fuzz::Abandon("console input differs");
    if (a.lastWatched != b.lastWatched) fuzz::Abandon("watched addresses differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mmix::Machine started = fuzz::StartedMachine();
    static const std::array<uint8_t, mmix::MachineMemory::BlockSize> marks = [] {
        std::array<uint8_t, mmix::MachineMemory::BlockSize> m{};
        for (size_t a = 0; a < m.size(); a += 8) m[a] = 1;
        return m;
    }();
    mmix::Machine loaded = started;
    mmix::MachineState& state = loaded.State;
    std::vector<uint8_t>& ram = loaded.Memory.Blocks[0].Storage;
    // A record cut short at the end is ignored: 30 bytes give two records and leave 4 bytes
    // unused. Loading also stops when the first block is full.
    for (size_t k = 0; (k + 1) * RecordBytes <= size && 4 * k + 4 <= ram.size(); ++k) {
        const uint8_t* record = data + k * RecordBytes;
        std::memcpy(ram.data() + 4 * k, record, 4);
        uint64_t value = 0;
        // The first byte ends up highest: six zero bytes followed by 1 and 2 give 258. If several
        // records name one register, the last one wins.
        for (int i = 0; i < 8; ++i) value = value << 8 | record[5 + i];
        state.Registers[record[4]] = value;
    }
    state.PC = 0;

    Outcome whole, stepped;
    Start(whole, loaded);
    Start(stepped, loaded);
    RunWhole(whole, marks);
    RunSteps(stepped, marks);
    ExpectSame(whole, stepped);
    return 0;
}
