#pragma once
// Random programs for the machine's tests: instructions and register values
// full of overflows, misaligned and out-of-block transfers, stores to the
// ROM, console services and opcodes that are not realized, with most control
// transfers kept inside main RAM.

#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/opcodes.h"
#include "tests/machine/machine_fixture.h"
#include "tests/support/scripted_console.h"

namespace mmix::test {

inline constexpr int64_t MainRamSize = 0x400;

// Register values that make interesting operands: small counts, addresses
// in and around main RAM, the system RAM and the ROM, and the extremes.
inline uint64_t InterestingValue(std::mt19937_64& random) {
    static const uint64_t Specials[] = {0,
                                        1,
                                        2,
                                        3,
                                        7,
                                        8,
                                        63,
                                        64,
                                        65,
                                        uint64_t(-1),
                                        uint64_t(-2),
                                        uint64_t(-8),
                                        0x7FFFFFFFFFFFFFFF,
                                        0x8000000000000000,
                                        0x8000000000000001,
                                        0x3FF0000000000000,
                                        0x7FEFFFFFFFFFFFFF,
                                        0x7FF8000000000000,
                                        0xFFF0000000000000,
                                        0x4000000000000000,
                                        0x3FF,
                                        0x3FC,
                                        0x3F8,
                                        0x400,
                                        0x401,
                                        static_cast<uint64_t>(SystemRamAddress),
                                        static_cast<uint64_t>(RomAddress),
                                        static_cast<uint64_t>(RomAddress) + 8,
                                        0x80,
                                        0x7F,
                                        0xFF,
                                        0x7FFF,
                                        0x8000,
                                        0xFFFF};
    switch (random() % 4) {
        case 0: return Specials[random() % std::size(Specials)];
        case 1: return random() % (MainRamSize + 16);
        case 2: return random() % 100;
        default: return random();
    }
}

// An instruction that keeps most control transfers inside main RAM.
inline uint32_t RandomInstruction(std::mt19937_64& random) {
    auto byte = [&](unsigned limit) { return static_cast<uint8_t>(random() % limit); };
    uint8_t op;
    do {
        op = byte(256);
    } while (!Realized(op) && random() % 8 != 0);    // a few unrealized opcodes
    if (op == 0x00 && random() % 4 != 0) op = 0x20;  // TRAP rarely
    uint8_t x = byte(16), y = byte(16), z = byte(16);
    if (op == 0x00) {
        static const uint8_t Services[] = {1, 2, 6, 9, 10, 11, 12};
        x = random() % 10 == 0 ? 0 : 5;
        y = Services[random() % std::size(Services)];
    }
    if (op == 0x17) y = byte(6);              // FINT's rounding mode
    if ((op & 0xE0) == 0x40 || op >= 0xF0) {  // branches and jumps go a little way
        y = (op & 1) ? 0xFF : 0;
        z = (op & 1) ? static_cast<uint8_t>(0xFF - byte(12)) : byte(12);
    }
    if (op == 0xF0 || op == 0xF1) x = (op & 1) ? 0xFF : 0;
    return Encode(op, x, y, z);
}

// A whole random program: main RAM full of random instructions, random
// registers, a start address and a console script of lines and of keys
// among which Ctrl-C comes up now and then.
struct RandomProgram {
    std::vector<uint32_t> words;
    std::array<uint64_t, 256> registers{};
    std::string keys;
    int64_t start = 0;

    // Main RAM, registers and PC; the rest of the state fresh, no text set.
    void LoadInto(Machine& m) const {
        for (size_t i = 0; i < words.size(); ++i) {
            for (int b = 0; b < 4; ++b) {
                m.Memory.MemoryWriteByte(static_cast<int64_t>(4 * i + b),
                                         static_cast<uint8_t>(words[i] >> (24 - 8 * b)));
            }
        }
        m.State = MachineState{};
        m.State.Registers = registers;
        m.State.PC = start;
        m.Memory.ClearMessages();
    }

    ScriptedConsole Console() const {
        return ScriptedConsole({"12", "a line", std::string(300, 'w'), ""}, keys);
    }
};

inline RandomProgram MakeRandomProgram(std::mt19937_64& random) {
    RandomProgram program;
    program.words.resize(MainRamSize / 4);
    for (uint32_t& word : program.words) word = RandomInstruction(random);
    for (uint64_t& value : program.registers) value = InterestingValue(random);
    for (int i = 0; i < 8; ++i) program.keys += static_cast<char>(random() % 2 ? 'a' + i : 3);
    program.start = static_cast<int64_t>(random() % 64) * 4;
    return program;
}

}  // namespace mmix::test
