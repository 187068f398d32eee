/*
 * Records for each register and each byte of main RAM the step that first wrote it. NoteStep works
 * out from the executed instruction what was written, and the queries compare the recorded step
 * with the one asked about, so the same marks answer for the present pause and an earlier one.
 * Steps must be noted in rising order, and ForgetAfter has to follow a step back before new steps
 * are noted.
 */
#include "workbench/debugger/write_marks.h"

#include <algorithm>

#include "compiler/conventions.h"
#include "machine/execution.h"
#include "machine/opcodes.h"
#include "machine/trap_services.h"

namespace tarn {

namespace {

using namespace mmix::execution;

bool IsStore(uint8_t op) {
    return op >= STB && op <= STOUI;
}
bool IsBranch(uint8_t op) {
    return op >= BN && op <= PBEVB;
}
bool IsJump(uint8_t op) {
    return op == JMP || op == JMPB;
}

// The console services that leave a key (or a key test) in $Z.
bool SetsRegisterZ(const mmix::Instruction& i) {
    constexpr uint8_t ConsoleServices = 5;
    return i.X == ConsoleServices &&
           (i.Y == mmix::ReadKeyWithEcho || i.Y == mmix::DirectConsole || i.Y == mmix::KeyCheck);
}

// Steps count from 1; 0 marks what no step has written.
constexpr uint64_t Never = 0;

// Later writes leave the mark alone; otherwise a value rewritten since the previous pause would
// seem not to have been set there.
void Mark(uint64_t& first, uint64_t step) {
    if (first == Never) first = step;
}

}  // namespace

WriteMarks::WriteMarks() : bytes_(pascal::MainRamSize) {}

// Needed before another run is noted, since Mark never replaces a step left from the run before.
void WriteMarks::Clear() {
    registers_.fill(Never);
    std::fill(bytes_.begin(), bytes_.end(), Never);
}

void WriteMarks::NoteStep(const mmix::MachineState& after, uint64_t step) {
    const mmix::Instruction& i = after.Instruction;
    if (!mmix::Realized(i.OP) || IsBranch(i.OP) || IsJump(i.OP)) return;
    if (i.OP == TRAP) {
        if (SetsRegisterZ(i)) Mark(registers_[i.Z], step);
        return;
    }
    if (!IsStore(i.OP)) {
        Mark(registers_[i.X], step);
        return;
    }
    // A store changes no register, so its address is still at hand.
    const uint64_t z = (i.OP & 1) ? i.Z : after.Registers[i.Z];
    const uint64_t address = after.Registers[i.Y] + z;
    // Bits 2 and 3 of the opcode hold the power of two of the store's size: 0 for STB gives 1
    // byte, 3 for STO gives 8.
    const unsigned size = 1u << ((i.OP >> 2) & 3);
    for (unsigned b = 0; b < size; ++b)
        if (address + b < bytes_.size()) Mark(bytes_[address + b], step);
}

// Keeping the first write is enough here: a byte written at steps 5 and 9 keeps its mark on going
// back to 7 and loses it on going back to 4.
void WriteMarks::ForgetAfter(uint64_t step) {
    auto forget = [step](uint64_t& first) {
        if (first > step) first = Never;
    };
    std::for_each(registers_.begin(), registers_.end(), forget);
    std::for_each(bytes_.begin(), bytes_.end(), forget);
}

bool WriteMarks::RegisterSet(int r, uint64_t step) const {
    const uint64_t first = registers_.at(static_cast<size_t>(r));
    return first != Never && first <= step;
}

// A single unwritten byte makes the whole value count as not set, and so does a byte outside main
// RAM.
bool WriteMarks::BytesSet(int64_t address, int size, uint64_t step) const {
    for (int64_t a = address; a < address + size; ++a) {
        if (a < 0 || a >= static_cast<int64_t>(bytes_.size())) return false;
        const uint64_t first = bytes_[static_cast<size_t>(a)];
        if (first == Never || first > step) return false;
    }
    return true;
}

}  // namespace tarn
