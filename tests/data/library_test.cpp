// The run-time library: its initialization, the three checks passing with
// every register kept and failing with their messages, and a whole program
// that prints through the ROM.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/data/routine_runner.h"

namespace data_test {
namespace {

TEST(LibraryTest, DeliveredFilesFitTheirBlocks) {
    RoutineRunner run;
    // libraryEnd is the address behind the last byte loaded, so the difference is the size in
    // bytes; a multiple of 4 means whole instructions.
    int64_t size = run.libraryEnd - LibraryStart;
    EXPECT_LE(size, 200);
    EXPECT_EQ(size % 4, 0);
    std::ifstream rom(std::string(DATA_FOLDER) + "/ROM.cod");
    int units = 0;
    for (std::string line; std::getline(rom, line);) ++units;
    EXPECT_LE(units, 256);
    for (const char* name : {"lib.txt", "WrenROM.txt", "commands.txt"})
        EXPECT_TRUE(std::filesystem::exists(std::string(DATA_FOLDER) + "/" + name)) << name;
}

TEST(LibraryTest, InitializationSetsTheMaskAndTheRomBase) {
    RoutineRunner run;
    // The runner has already put the right values into both registers. Wrong ones are planted so
    // that the test fails if the initialization does nothing.
    run.Reg(0x6D) = 5;
    run.Reg(0x70) = 6;
    run.Call(0x6E, 0);
    run.ExpectEndAt(CallAddress + 4);
    // With false the scratch registers $F0 to $FE must be kept too: that allowance is for ROM
    // routines, not for the library.
    run.ExpectRegistersKept({0x6D, 0x70}, false);
    EXPECT_EQ(run.Reg(0x6D), 0xFFFFFFFFFFFF0000ULL);
    EXPECT_EQ(run.Reg(0x70), RomStart);
}

struct Check {
    // Selects the check by its entry in the library: 16 for the index, 64 for NaN, 104 for the
    // two-byte range.
    uint8_t offset;
    uint64_t value;  // into $3 for the index check, $1 otherwise
    // Passed in $72 and $73; the cases for the other two checks leave them 0.
    uint64_t low, high;
};

// Runs one check; returns the output, empty when it passed.
std::string RunCheck(const Check& c) {
    RoutineRunner run;
    run.Reg(c.offset == 16 ? 3 : 1) = c.value;
    run.Reg(0x72) = c.low;
    run.Reg(0x73) = c.high;
    run.Call(0x6E, c.offset);
    if (run.console.Output().empty()) {
        run.ExpectEndAt(CallAddress + 4);
        run.ExpectRegistersKept({}, false);
    } else {
        // The report ends the run with TRAP 0 in the ROM.
        EXPECT_TRUE(run.machine.State.NormalEnd);
        EXPECT_EQ(run.machine.State.HaltMessage, "");
        // The upper 16 bits of the address are those of RomStart, so the run halted in the ROM and
        // not at the caller's TRAP 0 at 0104.
        EXPECT_EQ(static_cast<uint64_t>(run.machine.State.PC) >> 48, 0xEE00u);
    }
    return run.console.Output();
}

// Only the low 16 bits remain, so -5 arrives as FFFB. The index check has to extend the sign
// itself before it compares the bound with a 64-bit index.
constexpr uint64_t Bound(int b) {
    return static_cast<uint64_t>(b) & 0xFFFF;
}  // as SETL leaves it
constexpr uint64_t Value(int64_t v) {
    return static_cast<uint64_t>(v);
}

// Both ends of each range belong to it. Infinity passes the NaN check: its exponent bits are all
// ones, but its fraction is zero.
TEST(LibraryTest, ChecksPassInsideTheirRanges) {
    const Check passing[] = {
        {16, 1, Bound(1), Bound(10)},
        {16, 10, Bound(1), Bound(10)},
        {16, Value(-5), Bound(-5), Bound(5)},
        {16, Value(-32768), Bound(-32768), Bound(32767)},
        {16, 'C', Bound('A'), Bound('Z')},
        {64, 0x3FF8000000000000ULL, 0, 0},
        {64, 0x7FF0000000000000ULL, 0, 0},
        {104, Value(-32768), 0, 0},
        {104, 32767, 0, 0},
        {104, 0, 0, 0},
    };
    for (const Check& c : passing)
        EXPECT_EQ(RunCheck(c), "") << "offset " << int(c.offset) << " value " << c.value;
}

// 0x10001 and 0x10000 end in the 16 bits 0001 and 0000, which would pass on their own, so they
// show that the whole register is checked. The address reported is that of the GO, 0100, not the
// return address 0104.
TEST(LibraryTest, FailedChecksReportTheCallAndEnd) {
    const std::pair<Check, const char*> failing[] = {
        {{16, 0, Bound(1), Bound(10)}, "\r\nindex out of range at 0100\r\n"},
        {{16, 11, Bound(1), Bound(10)}, "\r\nindex out of range at 0100\r\n"},
        {{16, Value(-6), Bound(-5), Bound(5)}, "\r\nindex out of range at 0100\r\n"},
        {{16, 0x10001, Bound(1), Bound(10)}, "\r\nindex out of range at 0100\r\n"},
        {{64, 0x7FF8000000000000ULL, 0, 0}, "\r\nNaN value at 0100\r\n"},
        {{64, 0xFFF0000000000001ULL, 0, 0}, "\r\nNaN value at 0100\r\n"},
        {{104, 32768, 0, 0}, "\r\nINTEGER overflow at 0100\r\n"},
        {{104, Value(-32769), 0, 0}, "\r\nINTEGER overflow at 0100\r\n"},
        {{104, 0x10000, 0, 0}, "\r\nINTEGER overflow at 0100\r\n"},
    };
    for (const auto& [check, message] : failing) EXPECT_EQ(RunCheck(check), message);
}

// SETL $6E,000C; GO $6F,$6E,0; JMP main; the library; main: WRITELN('Hi').
TEST(LibraryTest, ProgramWritesThroughTheRom) {
    RoutineRunner run;
    const std::vector<uint8_t> prologue = {0xE3, 0x6E, 0x00, 0x0C, 0x9F, 0x6F, 0x6E, 0x00};
    for (size_t i = 0; i < prologue.size(); ++i)
        run.machine.Memory.MemoryWriteByte(static_cast<int64_t>(i), prologue[i]);
    // A jump counts in instructions of four bytes from its own address: (0x100 - 8) / 4 = 62,
    // which fits the last byte of the instruction.
    int64_t words = (CallAddress - 8) / 4;  // JMP from 0008 to 0100
    const uint8_t jump[] = {0xF0, 0, 0, static_cast<uint8_t>(words)};
    for (int i = 0; i < 4; ++i) run.machine.Memory.MemoryWriteByte(8 + i, jump[i]);
    run.Reg(0x70) = 0;  // the initialization sets it
    std::vector<uint8_t> main = Go(0x70, 48);
    // The length 2, the two characters and one zero fill a unit of four bytes, so the next GO,
    // where the routine returns, is aligned.
    main.insert(main.end(), {2, 'H', 'i', 0});
    std::vector<uint8_t> end = Go(0x70, 52);
    main.insert(main.end(), end.begin(), end.end());
    main.insert(main.end(), Trap0.begin(), Trap0.end());
    for (size_t i = 0; i < main.size(); ++i)
        run.machine.Memory.MemoryWriteByte(CallAddress + static_cast<int64_t>(i), main[i]);
    // Starts at 0 and not through Run, which would begin at 0100 and skip the initialization.
    mmix::test::RunFrom(run.machine, 0, 1000);
    EXPECT_TRUE(run.machine.State.NormalEnd) << run.machine.State.HaltMessage;
    EXPECT_EQ(run.console.Output(), "Hi\r\n");
}

}  // namespace
}  // namespace data_test
