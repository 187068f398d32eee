#pragma once
// What one step of the machine changed. While a recorder is attached to the
// machine, every step fills one such record and hands it to the recorder:
// the step history keeps it to take the step back, the trace writes it as a
// line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_state.h"
#include "machine/memory.h"

namespace mmix {

class Machine;

struct RegisterChange {
    uint8_t Number = 0;
    uint64_t Old = 0;
    uint64_t New = 0;
    bool operator==(const RegisterChange&) const = default;
};

// The texts of the machine and its memory that a step may change.
struct MachineTexts {
    std::string HaltMessage;
    bool NormalEnd = false;
    std::string MemoryMessage;
    std::array<std::string, 3> BlockMessages;
    bool operator==(const MachineTexts&) const = default;
};

MachineTexts TextsOf(const Machine& machine);
void RestoreTexts(Machine& machine, const MachineTexts& texts);

// What a step's console services read: the keys in the order read (the
// Ctrl-C question reads a second one), or a line.
struct TakenInput {
    std::string Keys;
    std::optional<std::string> Line;
    bool Empty() const { return Keys.empty() && !Line; }
    bool operator==(const TakenInput&) const = default;
};

struct StepChanges {
    int64_t OldPC = 0;
    int64_t NewPC = 0;
    Instruction OldInstruction;
    Instruction NewInstruction;
    // The registers whose value the step changed: at most one, $X, or $Z
    // for TRAP.
    std::vector<RegisterChange> Registers;
    // The bytes the step stored, in the order stored (also those stored
    // with their old value again).
    StoreLog Bytes;
    bool TextsChanged = false;
    MachineTexts OldTexts;  // both only when TextsChanged
    MachineTexts NewTexts;
    // Set by TRAP, whose services may write to the console and read from it.
    bool ConsoleUsed = false;
    uint64_t OutputBefore = 0;  // the console's output length, when ConsoleUsed
    uint64_t OutputAfter = 0;
    TakenInput Input;

    // The address the step fetched its instruction from.
    int64_t StepAddress() const { return OldPC & ~int64_t{3}; }
    // Whether PC went elsewhere than to the next instruction.
    bool Jumped() const {
        return NewPC != static_cast<int64_t>(static_cast<uint64_t>(StepAddress()) + 4);
    }
};

// Takes the record of every step while attached to a machine.
class StepRecorder {
  public:
    virtual ~StepRecorder() = default;
    virtual void Recorded(const StepChanges& changes) = 0;
};

// The machine's side of a recorded step: Open before the step notes what
// the step may change, the step itself notes the register it may write and
// the bytes it stores, Close after it keeps what did change.
class StepRecording {
  public:
    void Open(const Machine& machine);
    void Close(const Machine& machine);

    StepChanges& Changes() { return changes_; }

  private:
    StepChanges changes_;
    bool quietBefore_ = true;  // no text was set before the step
};

}  // namespace mmix
