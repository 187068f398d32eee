#pragma once
// A fresh machine after start-up (empty ROM, no messages pending) with small
// helpers to place instructions and run single steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "machine/machine.h"
#include "tests/support/temp_folder.h"

namespace mmix::test {

constexpr uint32_t Encode(uint8_t op, uint8_t x, uint8_t y, uint8_t z) {
    return uint32_t{op} << 24 | uint32_t{x} << 16 | uint32_t{y} << 8 | z;
}

constexpr int64_t RomAddress = static_cast<int64_t>(0xEE00000000000000ULL);
constexpr int64_t SystemRamAddress = static_cast<int64_t>(0xEA00000000000000ULL);

class MachineTest : public ::testing::Test {
  protected:
    MachineTest() {
        machine.Memory.InitMachineMemory(folder.Path());  // no ROM.cod there
        machine.Memory.ClearMessages();
    }

    // Writes the tetrabytes from address on, big-endian.
    void Place(int64_t address, std::initializer_list<uint32_t> words) {
        for (uint32_t word : words) {
            for (int i = 0; i < 4; ++i) {
                machine.Memory.MemoryWriteByte(address + i,
                                               static_cast<uint8_t>(word >> (24 - 8 * i)));
            }
            address += 4;
        }
        ASSERT_EQ(machine.Memory.MemoryMessage, "");
    }

    // Places one instruction at PC and executes it.
    void Run(uint32_t word) {
        Place(machine.State.PC & ~int64_t{3}, {word});
        machine.ExecuteInstruction();
    }

    uint64_t& R(int n) { return machine.State.Registers[n]; }
    int64_t PC() const { return machine.State.PC; }
    const std::string& Halt() const { return machine.State.HaltMessage; }
    uint8_t Byte(int64_t address) { return machine.Memory.MemoryReadByte(address); }

    TempFolder folder;
    Machine machine;
};

}  // namespace mmix::test
