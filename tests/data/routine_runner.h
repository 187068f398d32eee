#pragma once
// A machine with the delivered ROM and library, its registers filled with
// distinct patterns, that calls one routine from a few instructions at 0100
// and tells what came out.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "tests/support/compiled_program.h"
#include "tests/support/scripted_console.h"

namespace data_test {

inline constexpr uint64_t RomStart = 0xEE00000000000000ULL;
inline constexpr int64_t LibraryStart = 0x0C;
inline constexpr int64_t CallAddress = 0x100;
// The ROM's documented scratch registers.
inline constexpr int ScratchFirst = 0xF0, ScratchLast = 0xFE;

// GO $6F,$base,offset
inline std::vector<uint8_t> Go(uint8_t base, uint8_t offset) {
    return {0x9F, 0x6F, base, offset};
}
inline const std::vector<uint8_t> Trap0 = {0, 0, 0, 0};

class RoutineRunner {
  public:
    RoutineRunner() {
        mmix::StartupReport report = machine.Memory.InitMachineMemory(DATA_FOLDER);
        EXPECT_EQ(report.message, "");
        LoadLibrary();
        machine.SetConsole(&console);
        for (int r = 0; r < 256; ++r)
            machine.State.Registers[r] = 0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(r + 1);
        // What the program's first instructions and the initialization leave.
        Reg(0x6D) = 0xFFFFFFFFFFFF0000ULL;
        Reg(0x6E) = LibraryStart;
        Reg(0x70) = RomStart;
    }

    uint64_t& Reg(int r) { return machine.State.Registers[static_cast<size_t>(r)]; }

    // Places the code at 0100 and runs from there until TRAP 0, an error or
    // the step limit; keeps the registers as they were before the run.
    void Run(const std::vector<uint8_t>& code, uint64_t stepLimit = 200000) {
        for (size_t i = 0; i < code.size(); ++i)
            machine.Memory.MemoryWriteByte(CallAddress + static_cast<int64_t>(i), code[i]);
        before = machine.State.Registers;
        mmix::test::RunFrom(machine, CallAddress, stepLimit);
    }

    // A call of one routine followed by TRAP 0.
    void Call(uint8_t base, uint8_t offset) {
        std::vector<uint8_t> code = Go(base, offset);
        code.insert(code.end(), Trap0.begin(), Trap0.end());
        Run(code);
    }

    // The run ended at the TRAP 0 at address end (the caller's own).
    void ExpectEndAt(int64_t end) {
        EXPECT_TRUE(machine.State.NormalEnd) << "halt: " << machine.State.HaltMessage;
        EXPECT_EQ(machine.State.HaltMessage, "");
        EXPECT_EQ(machine.State.PC, end + 4);
    }

    // Every register but the named results is as before the run, except $6F,
    // which holds the link of the call at 0100 (a library routine returns
    // through it and may change it), and a ROM routine's scratch registers.
    void ExpectRegistersKept(std::vector<int> results = {}, bool romScratch = true) {
        for (int r = 0; r < 256; ++r) {
            if (romScratch && r >= ScratchFirst && r <= ScratchLast) continue;
            if (r == 0x6F) {
                // The call set the link; a ROM routine returns without touching it.
                if (romScratch) {
                    EXPECT_EQ(Reg(0x6F), static_cast<uint64_t>(CallAddress + 4));
                }
                continue;
            }
            bool result = false;
            for (int x : results) result = result || x == r;
            if (!result) {
                EXPECT_EQ(machine.State.Registers[r], before[r]) << "register $" << std::hex << r;
            }
        }
    }

    mmix::Machine machine;
    mmix::test::ScriptedConsole console;
    std::array<uint64_t, 256> before{};

  private:
    // The bytes of lib.cod from 000C on, where the compiler copies them; its
    // lines are whole words, so the code-file loader places them alike.
    void LoadLibrary() {
        int64_t address = LibraryStart;
        machine.Memory.MemoryLoadCodeFile(std::string(DATA_FOLDER) + "/lib.cod", address, false);
        EXPECT_EQ(machine.Memory.MemoryMessage, "");
        libraryEnd = address;
    }

  public:
    int64_t libraryEnd = 0;
};

}  // namespace data_test
