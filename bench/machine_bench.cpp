// Runs a loop of mixed integer, memory and branch instructions on the
// machine model and reports how many instructions it executes per second: a
// free run, and a run that keeps the step history as a debugging run does.
// The last two lines of the output are "instructions/s with history: N" and
// "instructions/s: N".

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "machine/machine.h"
#include "machine/step_history.h"

namespace {

constexpr uint32_t Encode(uint8_t op, uint8_t x, uint8_t y, uint8_t z) {
    return uint32_t{op} << 24 | uint32_t{x} << 16 | uint32_t{y} << 8 | z;
}

constexpr uint32_t Iterations = 2'000'000;
constexpr uint64_t SliceSteps = 1 << 16;
constexpr int LoopStart = 6;  // instruction number of the loop's first instruction

// $1 counts up to $2; each pass runs ten instructions.
constexpr uint32_t Program[] = {
    Encode(0xE3, 2, (Iterations >> 8) & 0xFF, Iterations & 0xFF),  // SETL  $2,low wyde
    Encode(0xE6, 2, 0, (Iterations >> 16) & 0xFF),                 // INCML $2,high wyde
    Encode(0xE3, 4, 0, 1),                                         // SETL  $4,1
    Encode(0xE3, 7, 0, 3),                                         // SETL  $7,3
    Encode(0xE3, 10, 2, 0),                                        // SETL  $10,#200
    Encode(0xE3, 1, 0, 0),                                         // SETL  $1,0
    // loop:
    Encode(0x20, 3, 3, 4),         // ADD  $3,$3,$4
    Encode(0x24, 5, 3, 4),         // SUB  $5,$3,$4
    Encode(0x18, 6, 4, 7),         // MUL  $6,$4,$7
    Encode(0x1C, 8, 6, 7),         // DIV  $8,$6,$7
    Encode(0xAC, 3, 10, 0),        // STO  $3,$10,$0
    Encode(0x8C, 11, 10, 0),       // LDO  $11,$10,$0
    Encode(0xE7, 1, 0, 1),         // INCL $1,1
    Encode(0x30, 12, 1, 2),        // CMP  $12,$1,$2
    Encode(0x30, 13, 11, 5),       // CMP  $13,$11,$5
    Encode(0x41, 12, 0xFF, 0xF7),  // BNB $12,loop (back nine instructions)
    Encode(0x00, 0, 0, 0),         // TRAP 0,0,0
};

static_assert(sizeof(Program) / 4 - 2 - LoopStart == 9, "the branch goes back nine");

// Loads the program at address 0 and runs it to its TRAP 0; the seconds
// taken, or a negative number when the run went wrong.
double TimedRun(mmix::Machine& machine, uint64_t& executed) {
    mmix::MachineState& state = machine.State;
    state = mmix::MachineState{};
    int64_t address = 0;
    for (uint32_t word : Program) {
        for (int i = 0; i < 4; ++i) {
            machine.Memory.MemoryWriteByte(address++, static_cast<uint8_t>(word >> (24 - 8 * i)));
        }
    }
    executed = 0;
    auto start = std::chrono::steady_clock::now();
    // In slices, as the programs run it between their looks at the clock
    // or the keyboard.
    while (state.HaltMessage.empty() && !state.NormalEnd) executed += machine.Run(SliceSteps);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!state.HaltMessage.empty()) {
        std::printf("stopped early at %llX: %s\n", static_cast<unsigned long long>(state.PC),
                    state.HaltMessage.c_str());
        return -1;
    }
    if (state.Registers[3] != Iterations || state.Registers[11] != Iterations) {
        std::printf("wrong result: $3 = %llu\n",
                    static_cast<unsigned long long>(state.Registers[3]));
        return -1;
    }
    return seconds;
}

// The best rate of several runs: other work on the computer only ever slows
// a run down. Zero when a run went wrong.
double BestRate(mmix::Machine& machine, const char* kind) {
    constexpr int Runs = 7;
    double best = 0;
    uint64_t executed = 0;
    for (int run = 1; run <= Runs; ++run) {
        double seconds = TimedRun(machine, executed);
        if (seconds < 0) return 0;
        double rate = static_cast<double>(executed) / seconds;
        std::printf("%s run %d: %llu instructions in %.3f s, %.0f instructions/s\n", kind, run,
                    static_cast<unsigned long long>(executed), seconds, rate);
        if (rate > best) best = rate;
    }
    return best;
}

}  // namespace

int main(int, char** argv) {
    mmix::Machine machine;
    machine.Memory.InitMachineMemory(std::filesystem::path(argv[0]).parent_path());
    machine.Memory.ClearMessages();

    const double free = BestRate(machine, "free");
    if (free == 0) return 1;
    // The history's bound is reached after a million steps, so most of the
    // run also drops its oldest steps as a long debugging run does.
    mmix::StepHistory history;
    machine.SetRecorder(&history);
    const double recorded = BestRate(machine, "history");
    machine.SetRecorder(nullptr);
    if (recorded == 0) return 1;
    std::printf("instructions/s with history: %.0f\n", recorded);
    std::printf("instructions/s: %.0f\n", free);
    return 0;
}
