// The record of a step: what the machine notes before and after it.

#include "machine/step_changes.h"

#include <algorithm>

#include "machine/machine.h"

namespace mmix {

namespace {

// Whether no text is set; then a step that leaves none set changed none.
bool TextsQuiet(const Machine& machine) {
    const MachineState& s = machine.State;
    const MachineMemory& memory = machine.Memory;
    if (!s.HaltMessage.empty() || s.NormalEnd || !memory.MemoryMessage.empty()) return false;
    return std::all_of(memory.Blocks.begin(), memory.Blocks.end(),
                       [](const MemoryBlock& block) { return block.Message.empty(); });
}

}  // namespace

MachineTexts TextsOf(const Machine& machine) {
    MachineTexts texts;
    texts.HaltMessage = machine.State.HaltMessage;
    texts.NormalEnd = machine.State.NormalEnd;
    texts.MemoryMessage = machine.Memory.MemoryMessage;
    for (size_t k = 0; k < texts.BlockMessages.size(); ++k)
        texts.BlockMessages[k] = machine.Memory.Blocks[k].Message;
    return texts;
}

void RestoreTexts(Machine& machine, const MachineTexts& texts) {
    machine.State.HaltMessage = texts.HaltMessage;
    machine.State.NormalEnd = texts.NormalEnd;
    machine.Memory.MemoryMessage = texts.MemoryMessage;
    for (size_t k = 0; k < texts.BlockMessages.size(); ++k)
        machine.Memory.Blocks[k].Message = texts.BlockMessages[k];
}

// Most steps set no text and use no console, so the record keeps its texts
// and input empty and only clears its lists, which keep their room.
void StepRecording::Open(const Machine& machine) {
    StepChanges& c = changes_;
    c.OldPC = machine.State.PC;
    c.OldInstruction = machine.State.Instruction;
    c.Registers.clear();
    c.Bytes.clear();
    quietBefore_ = TextsQuiet(machine);
    if (!quietBefore_) c.OldTexts = TextsOf(machine);
    c.ConsoleUsed = false;
    if (!c.Input.Empty()) c.Input = {};
}

void StepRecording::Close(const Machine& machine) {
    StepChanges& c = changes_;
    c.NewPC = machine.State.PC;
    c.NewInstruction = machine.State.Instruction;
    for (RegisterChange& r : c.Registers) r.New = machine.State.Registers[r.Number];
    std::erase_if(c.Registers, [](const RegisterChange& r) { return r.New == r.Old; });
    const bool quietAfter = TextsQuiet(machine);
    if (quietBefore_ && quietAfter) {
        c.TextsChanged = false;
        return;
    }
    if (quietBefore_) c.OldTexts = MachineTexts{};
    c.NewTexts = TextsOf(machine);
    c.TextsChanged = c.OldTexts != c.NewTexts;
}

}  // namespace mmix
