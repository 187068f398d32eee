// The step history: a bounded ring of compact step entries, the old bytes
// of their stores in a second ring, and the rare changes in a queue.

#include "machine/step_history.h"

#include "machine/machine.h"

namespace mmix {

// Keeps steps in three containers that must move together: the newest entry owns the newest
// ByteCount bytes of bytes_ and, when it has HasRareChanges, the newest element of rare_. Recorded
// appends at the back and drops whole steps at the front to make room, while StepBack undoes and
// removes from the back. Only old values are stored. New ones are read from the machine when a
// step is described, which is right only while the machine still stands just after the newest
// step.
StepHistory::StepHistory(size_t stepCapacity, size_t byteCapacity)
    : entries_(stepCapacity), bytes_(byteCapacity) {}

void StepHistory::Clear() {
    entries_.Clear();
    bytes_.Clear();
    rare_.clear();
}

bool StepHistory::IsRare(const StepChanges& c) {
    // A TRAP that wrote nothing and took no input needs no RareChanges; the ConsoleUsed flag in
    // its entry is enough.
    const bool consoleChanged =
        c.ConsoleUsed && (c.OutputAfter != c.OutputBefore || !c.Input.Empty());
    return c.TextsChanged || c.Registers.size() > 1 || consoleChanged;
}

void StepHistory::DropOldest() {
    // This refers to the slot in the ring, so the entry itself is popped last, after its count and
    // flags have been used.
    const Entry& oldest = entries_.Front();
    for (uint16_t i = 0; i < oldest.ByteCount; ++i) bytes_.PopFront();
    if (oldest.Flags & HasRareChanges) rare_.pop_front();
    entries_.PopFront();
}

void StepHistory::Recorded(const StepChanges& c) {
    const size_t stored = c.Bytes.size();
    // Tested before making room: for such a step the loop below could never succeed and would go
    // on dropping from an empty history.
    if (stored > bytes_.Capacity()) {
        // Too large to keep: no step before it can be taken back either.
        Clear();
        return;
    }
    while (entries_.Full() || bytes_.Size() + stored > bytes_.Capacity()) DropOldest();

    Entry& entry = entries_.PushBack();
    entry.OldPC = c.OldPC;
    entry.OldInstruction = c.OldInstruction;
    entry.ByteCount = static_cast<uint16_t>(stored);
    entry.Flags = c.ConsoleUsed ? ConsoleUsed : 0;
    // Register and OldRegister have a meaning only under RegisterChanged; otherwise they are left
    // unset here and must not be read.
    if (c.Registers.size() == 1) {
        entry.Register = c.Registers.front().Number;
        entry.OldRegister = c.Registers.front().Old;
        entry.Flags |= RegisterChanged;
    }
    if (IsRare(c)) {
        entry.Flags |= HasRareChanges;
        RareChanges& changes = rare_.emplace_back();
        if (c.Registers.size() > 1) {
            changes.Registers = c.Registers;
            entry.Flags &= static_cast<uint8_t>(~RegisterChanged);
        }
        changes.TextsChanged = c.TextsChanged;
        if (c.TextsChanged) changes.OldTexts = c.OldTexts;
        changes.OutputBefore = c.OutputBefore;
        changes.Input = c.Input;
    }
    for (const StoredByte& b : c.Bytes) {
        OldByte& kept = bytes_.PushBack();
        kept.Address = b.Address;
        kept.Old = b.Old;
    }
}

// The record of the newest step, its new values read from the machine.
void StepHistory::Describe(const Entry& entry, Machine& machine, StepChanges& record) const {
    const MachineState& s = machine.State;
    // Starts from an empty record, since the caller may pass one already used for another step.
    record = StepChanges{};
    record.OldPC = entry.OldPC;
    record.NewPC = s.PC;
    record.OldInstruction = entry.OldInstruction;
    record.NewInstruction = s.Instruction;
    if (entry.Flags & RegisterChanged)
        record.Registers.push_back(
            {entry.Register, entry.OldRegister, s.Registers[entry.Register]});
    // FromBack(0) is the newest byte, so a ByteCount of 3 visits k = 2, 1, 0 and lists the bytes
    // in the order stored; a count of 0 skips the loop.
    for (size_t k = entry.ByteCount; k-- > 0;) {
        const OldByte& b = bytes_.FromBack(k);
        const uint8_t* now = machine.Memory.ByteStorage(b.Address);
        record.Bytes.push_back({b.Address, b.Old, now ? *now : b.Old});
    }
    if (entry.Flags & ConsoleUsed) {
        const Console* console = machine.GetConsole();
        record.ConsoleUsed = true;
        // Equal lengths describe a TRAP without output; for a rare entry the true OutputBefore
        // replaces this one below.
        record.OutputBefore = record.OutputAfter = console ? console->OutputLength() : 0;
    }
    if (!(entry.Flags & HasRareChanges)) return;
    const RareChanges& rare = rare_.back();
    for (RegisterChange r : rare.Registers) {
        r.New = s.Registers[r.Number];
        record.Registers.push_back(r);
    }
    record.TextsChanged = rare.TextsChanged;
    if (rare.TextsChanged) {
        record.OldTexts = rare.OldTexts;
        record.NewTexts = TextsOf(machine);
    }
    if (entry.Flags & ConsoleUsed) record.OutputBefore = rare.OutputBefore;
    record.Input = rare.Input;
}

bool StepHistory::StepBack(Machine& machine, StepChanges* undone) {
    if (entries_.Empty()) return false;
    const Entry entry = entries_.FromBack(0);
    // Must come before anything is restored, because Describe takes the new values from the
    // machine.
    if (undone != nullptr) Describe(entry, machine, *undone);

    MachineState& s = machine.State;
    // The newest byte first, so that a byte stored twice gets its first value.
    for (uint16_t i = 0; i < entry.ByteCount; ++i) {
        const OldByte b = bytes_.FromBack(0);
        // An address without storage is skipped, but its byte is still popped, so that bytes_
        // stays in step with the entries.
        if (uint8_t* storage = machine.Memory.ByteStorage(b.Address)) *storage = b.Old;
        bytes_.PopBack();
    }
    if (entry.Flags & RegisterChanged) s.Registers[entry.Register] = entry.OldRegister;
    s.PC = entry.OldPC;
    s.Instruction = entry.OldInstruction;
    if (entry.Flags & HasRareChanges) {
        RareChanges& rare = rare_.back();
        for (const RegisterChange& r : rare.Registers) s.Registers[r.Number] = r.Old;
        if (rare.TextsChanged) RestoreTexts(machine, rare.OldTexts);
        if (Console* console = machine.GetConsole(); console && (entry.Flags & ConsoleUsed)) {
            console->TruncateOutput(rare.OutputBefore);
            // The line can be moved out because Describe has already run and this element is
            // popped below.
            if (rare.Input.Line) console->GiveBackLine(std::move(*rare.Input.Line));
            if (!rare.Input.Keys.empty()) console->GiveBackKeys(rare.Input.Keys);
        }
        // Popped even when there is no console, or the next rare entry would find the wrong
        // changes.
        rare_.pop_back();
    }
    entries_.PopBack();
    return true;
}

}  // namespace mmix
