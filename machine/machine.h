#pragma once
// The processor: 256 general registers, the program counter and one step of
// execution over the machine memory.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/console.h"
#include "machine/machine_messages.h"
#include "machine/memory.h"

namespace mmix {

struct Instruction {
    uint8_t OP = 0, X = 0, Y = 0, Z = 0;
};

struct MachineState {
    std::array<uint64_t, 256> Registers{};
    int64_t PC = 0;
    mmix::Instruction Instruction;
    std::string HaltMessage;  // up to 79 characters; a non-empty text ends a run
    bool NormalEnd = false;
};

// Text of the console service 12.
extern const char* const SignatureLine;

class Machine {
  public:
    MachineMemory Memory;
    MachineState State;

    // The console of the TRAP services; may be null when no program talks.
    void SetConsole(Console* console) { console_ = console; }
    Console* GetConsole() const { return console_; }

    // Sets HaltMessage, cut to 79 characters.
    void Halt(std::string_view message);

    // One complete instruction; the outcome is read from HaltMessage,
    // NormalEnd and the state.
    void ExecuteInstruction();

  private:
    Console* console_ = nullptr;
};

}  // namespace mmix
