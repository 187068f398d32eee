/*
 * Copies a machine's registers, memory and texts and its console's output and waiting input into
 * one value, then compares two such values. WholeStateOf fills the value with its own register and
 * memory bytes, so the machine can run on before a second one is taken. Difference stops at the
 * first mismatch, so the order of its checks decides which of several differences is named.
 */
#pragma once
// The whole state of a machine and its scripted console, byte for byte:
// what a step taken back must restore.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/step_changes.h"
#include "tests/support/scripted_console.h"

namespace mmix::test {

struct WholeState {
    std::array<uint64_t, 256> registers{};
    int64_t pc = 0;
    Instruction instruction;
    MachineTexts texts;  // HaltMessage, NormalEnd, MemoryMessage, block messages
    std::array<std::vector<uint8_t>, 3> storage;
    std::string output;
    std::deque<std::string> pendingLines;
    std::string pendingKeys;
};

inline WholeState WholeStateOf(const Machine& m, const ScriptedConsole& console) {
    WholeState w;
    w.registers = m.State.Registers;
    w.pc = m.State.PC;
    w.instruction = m.State.Instruction;
    w.texts = TextsOf(m);
    // The bound comes from the snapshot's array, so the machine must have at least three memory
    // blocks.
    for (size_t k = 0; k < w.storage.size(); ++k) w.storage[k] = m.Memory.Blocks[k].Storage;
    w.output = console.Output();
    w.pendingLines = console.PendingLines();
    w.pendingKeys = console.PendingKeys();
    return w;
}

// The first part in which the two differ, or empty when they are the same.
inline std::string Difference(const WholeState& a, const WholeState& b) {
    for (size_t r = 0; r < a.registers.size(); ++r) {
        if (a.registers[r] != b.registers[r]) return "register $" + std::to_string(r);
    }
    if (a.pc != b.pc) return "PC " + std::to_string(a.pc) + " against " + std::to_string(b.pc);
    if (a.instruction != b.instruction) return "Instruction";
    // Compared apart from the other texts so that both messages can be quoted.
    if (a.texts.HaltMessage != b.texts.HaltMessage)
        return "HaltMessage \"" + a.texts.HaltMessage + "\" against \"" + b.texts.HaltMessage +
               "\"";
    // HaltMessage is known to be equal here, so the mismatch lies in another of the texts.
    if (a.texts != b.texts) return "NormalEnd or a memory text";
    for (size_t k = 0; k < a.storage.size(); ++k) {
        for (size_t i = 0; i < a.storage[k].size(); ++i) {
            // Blocks are counted from 1 and bytes from 0: storage[0][5] is reported as "block 1
            // byte 5".
            if (a.storage[k][i] != b.storage[k][i])
                return "block " + std::to_string(k + 1) + " byte " + std::to_string(i);
        }
    }
    if (a.output != b.output)
        return "console output \"" + a.output + "\" against \"" + b.output + "\"";
    if (a.pendingLines != b.pendingLines) return "pending lines";
    if (a.pendingKeys != b.pendingKeys)
        return "pending keys \"" + a.pendingKeys + "\" against \"" + b.pendingKeys + "\"";
    return {};
}

}  // namespace mmix::test
