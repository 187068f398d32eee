#pragma once
// The steps a machine has taken while the history was its recorder, as far
// back as the history's bound reaches, and taking them back one by one. A
// step taken back leaves the machine, its memory and its console exactly as
// they were before the step; executing forward again is just executing: the
// input the step read has been given back, so the step reads it again.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "machine/bounded_ring.h"
#include "machine/step_changes.h"

namespace mmix {

class Machine;

class StepHistory : public StepRecorder {
  public:
    // The default bound: about a million steps, and two million bytes
    // stored by them (a store takes 8 at most, a line read up to 255). Full,
    // the history takes about 44 MB; the oldest steps go first.
    static constexpr size_t DefaultStepCapacity = size_t{1} << 20;
    static constexpr size_t DefaultByteCapacity = size_t{1} << 21;

    explicit StepHistory(size_t stepCapacity = DefaultStepCapacity,
                         size_t byteCapacity = DefaultByteCapacity);

    void Recorded(const StepChanges& changes) override;

    // How many steps can be taken back.
    size_t Steps() const { return entries_.Size(); }
    bool Empty() const { return entries_.Empty(); }
    void Clear();

    // Takes the last step back: registers, PC, Instruction, the bytes it
    // stored and the texts as they were before it; the console loses what
    // the step wrote and gets back what it read. `undone`, when given,
    // receives the step's record. False when no step is left to take back.
    bool StepBack(Machine& machine, StepChanges* undone = nullptr);

  private:
    enum EntryFlag : uint8_t {
        RegisterChanged = 1,  // Register held OldRegister before the step
        HasRareChanges = 2,   // the step's RareChanges are the newest of rare_
        ConsoleUsed = 4,      // a TRAP, which may have used the console
    };

    // One step; the bytes it stored are the newest ByteCount of bytes_.
    struct Entry {
        int64_t OldPC;
        uint64_t OldRegister;
        Instruction OldInstruction;
        uint16_t ByteCount;
        uint8_t Register;
        uint8_t Flags;
    };
    static_assert(sizeof(Entry) == 24, "a step entry stays small");

    struct __attribute__((packed)) OldByte {
        int64_t Address;
        uint8_t Old;
    };

    // What few steps change: texts, the console, more than one register.
    // The new values are the machine's own until the step is taken back.
    struct RareChanges {
        std::vector<RegisterChange> Registers;
        bool TextsChanged = false;
        MachineTexts OldTexts;
        uint64_t OutputBefore = 0;  // with ConsoleUsed
        TakenInput Input;
    };

    static bool IsRare(const StepChanges& changes);
    void DropOldest();
    void Describe(const Entry& entry, Machine& machine, StepChanges& record) const;

    BoundedRing<Entry> entries_;
    BoundedRing<OldByte> bytes_;
    std::deque<RareChanges> rare_;  // of the entries with HasRareChanges, oldest first
};

}  // namespace mmix
