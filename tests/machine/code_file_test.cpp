/*
 * Checks how hexadecimal text files are loaded into the machine's memory and written back from it.
 * The fixture starts a memory from a small ROM file; a test then loads text and judges the outcome
 * by the address reached, the message left behind and the bytes stored. Main RAM starts with a
 * known pattern, so bytes that a load should not touch can be told from stored ones. The later
 * tests turn to the writers and finish with a round trip through both file kinds.
 */
#include "machine/code_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace mmix {
namespace {

// The ROM begins at EE00 0000 0000 0000, which is negative as a signed 64-bit number.
constexpr int64_t kRom = MachineMemory::RomStart;

// A memory after start-up; files for the loader and the writers live in a
// fresh folder.
class CodeFileTest : public ::testing::Test {
  protected:
    // The ROM file must exist before the memory is initialised, since start-up loads it. Its one
    // unit puts 05 into the ROM's fourth byte, which a later test relies on. A failed assertion
    // here keeps the test body from running.
    void SetUp() override {
        folder.Write("ROM.cod", "E3010005\r\n");
        ASSERT_EQ(memory.InitMachineMemory(folder.Path()).message, "");
    }
    // Loads content at address, as the monitor's read directive does.
    int64_t Load(std::string_view content, int64_t address = 0, bool dataMode = false) {
        // The loader advances address past the units it stored, so the value returned is the first
        // address not written: 8 after two four-byte lines loaded at 0.
        memory.MemoryLoadCodeFile(folder.Write("prog.cod", content), address, dataMode);
        return address;
    }
    std::vector<int> Bytes(int64_t address, int count) {
        std::vector<int> bytes;
        for (int i = 0; i < count; ++i) bytes.push_back(memory.MemoryReadByte(address + i));
        return bytes;
    }
    // The untouched start-up pattern of main RAM at an address.
    static int Pattern(int64_t a) { return std::abs(static_cast<int>(a % 256 - a / 256)); }

    test::TempFolder folder;
    MachineMemory memory;
};

// A final line end closes the last line and does not open another: byte 8 must still hold its
// start-up pattern, with or without it.
TEST_F(CodeFileTest, LinesLoadTheSameWithEveryLineEnd) {
    for (std::string_view content : {"E3010005\r\nf0000000\r\n", "E3010005\nf0000000\n",
                                     "E3010005\nf0000000", "E3010005\r\nf0000000\n"}) {
        EXPECT_EQ(Load(content), 8) << content;
        EXPECT_EQ(memory.MemoryMessage, "") << content;
        EXPECT_EQ(Bytes(0, 8), (std::vector<int>{0xE3, 0x01, 0x00, 0x05, 0xF0, 0, 0, 0}));
        EXPECT_EQ(memory.MemoryReadByte(8), Pattern(8));
    }
}

// Blanks are dropped and the digits are right-aligned in the unit, so 12345 is stored as 00 01 23
// 45. The cut at 255 characters comes before the digits are checked: 247 blanks and 8 digits fill
// it exactly, and the G characters behind them cause no error.
TEST_F(CodeFileTest, LineSyntax) {
    struct Case {
        std::string line;
        std::vector<int> stored;
    };
    const Case cases[] = {
        {"12345", {0x00, 0x01, 0x23, 0x45}},
        {"E3FF 0001", {0xE3, 0xFF, 0x00, 0x01}},
        {" E 3 F F 0 0 0 1 ", {0xE3, 0xFF, 0x00, 0x01}},
        {"abcdef01", {0xAB, 0xCD, 0xEF, 0x01}},
        {"5", {0, 0, 0, 5}},
        {"", {0, 0, 0, 0}},
        {"        ", {0, 0, 0, 0}},
        // Only the first 255 characters of a line count.
        {std::string(255, ' ') + "E3FF0001", {0, 0, 0, 0}},
        {std::string(247, ' ') + "E3FF0001" + std::string(5000, 'G'), {0xE3, 0xFF, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        // The start-up pattern at address 0 is 0, the same as a blank line stores. The marker
        // makes sure that an expected zero was written by this load.
        memory.Block(1).Storage[0] = 0x77;
        EXPECT_EQ(Load(c.line + "\r\n"), 4) << '"' << c.line << '"';
        EXPECT_EQ(memory.MemoryMessage, "") << '"' << c.line << '"';
        EXPECT_EQ(Bytes(0, 4), c.stored) << '"' << c.line << '"';
    }
}

// The address must stop at 0x14, behind the one good line. The strings with an embedded zero
// character carry explicit lengths, 5 and 35 + 5 = 40, because they would otherwise end at that
// character. For the long line, the 33 characters of introduction leave room for 222 digits in the
// message.
TEST_F(CodeFileTest, FirstBadLineStopsTheLoadAndKeepsTheUnitsBefore) {
    struct Case {
        std::string badLine;
        std::string message;
    };
    const std::string longDigits(300, '1');
    const Case cases[] = {
        {"E3FF 00G1", "reading code file: not HEX in line E3FF 00G1"},
        {"123456789", "reading code file: too long line 123456789"},
        {"E3FF\t0001", "reading code file: not HEX in line E3FF\t0001"},
        {"$E3FF", "reading code file: not HEX in line $E3FF"},
        {std::string("E3\0FF", 5), std::string("reading code file: not HEX in line E3\0FF", 40)},
        {"\xFF\xFE\x80", "reading code file: not HEX in line \xFF\xFE\x80"},
        {"E3010005\r", "reading code file: not HEX in line E3010005\r"},  // one CR is the line end
        // The message is cut to 255 characters.
        {longDigits, ("reading code file: too long line " + longDigits).substr(0, 255)},
        {"0x12", "reading code file: not HEX in line 0x12"},
    };
    for (const Case& c : cases) {
        memory.ClearMessages();
        int64_t end = Load("11111111\r\n" + c.badLine + "\r\n22222222\r\n", 0x10);
        EXPECT_EQ(end, 0x14);
        EXPECT_EQ(memory.MemoryMessage, c.message);
        // The failure is recorded in the block that holds the start address as well as at memory
        // level.
        EXPECT_EQ(memory.Block(1).Message, c.message);
        EXPECT_EQ(Bytes(0x10, 4), (std::vector<int>{0x11, 0x11, 0x11, 0x11}));
        // Nothing after the bad line is stored.
        for (int64_t a = 0x14; a < 0x1C; ++a) EXPECT_EQ(memory.MemoryReadByte(a), Pattern(a)) << a;
    }
}

// An empty line takes up a whole unit, so the line after it lands at 8. A file with a single line
// end therefore has one line and stores four bytes, while an empty file has none and leaves the
// address alone.
TEST_F(CodeFileTest, EmptyLineStoresAZeroUnit) {
    EXPECT_EQ(Load("E3010005\r\n\r\nF0000000\r\n"), 12);
    EXPECT_EQ(Bytes(0, 12), (std::vector<int>{0xE3, 1, 0, 5, 0, 0, 0, 0, 0xF0, 0, 0, 0}));
    EXPECT_EQ(Load("\n"), 4);
    EXPECT_EQ(Load(""), 0);
    EXPECT_EQ(memory.MemoryMessage, "");
}

// Data mode allows 16 digits a line and pads to eight bytes, so two lines advance the address by
// 0x10. The same line read in code mode exceeds 8 digits and is refused before anything is stored.
TEST_F(CodeFileTest, DataUnitIsEightBytes) {
    EXPECT_EQ(Load("4000 0000 0000 0000\r\n1\r\n", 0x100, true), 0x110);
    EXPECT_EQ(Bytes(0x100, 16),
              (std::vector<int>{0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Load("4000 0000 0000 0000\r\n", 0x100, false), 0x100);
    EXPECT_EQ(memory.MemoryMessage, "reading code file: too long line 4000 0000 0000 0000");
}

TEST_F(CodeFileTest, MissingFileChangesNothing) {
    int64_t address = 0x20;
    memory.MemoryLoadCodeFile(folder / "absent.cod", address, false);
    const std::string expected =
        "reading code file: file not found " + (folder / "absent.cod").string();
    EXPECT_EQ(memory.MemoryMessage, expected);
    EXPECT_EQ(memory.Block(1).Message, expected);
    EXPECT_EQ(address, 0x20);
    // A folder is no code file either.
    memory.MemoryLoadCodeFile(folder.Path(), address, false);
    EXPECT_EQ(memory.MemoryMessage, "reading code file: file not found " + folder.Path().string());
    EXPECT_EQ(address, 0x20);
    // ASSERT ends the test at the first changed byte instead of reporting up to 1024 of them.
    for (int64_t a = 0; a < 0x400; ++a) ASSERT_EQ(memory.MemoryReadByte(a), Pattern(a)) << a;
}

// The old text is planted in the block's own message; it must not surface as the outcome of a load
// that succeeds.
TEST_F(CodeFileTest, LoaderEmptiesAnOldMessageFirst) {
    memory.Block(1).Message = "reading memory: alignment error";
    EXPECT_EQ(Load("12345678\r\n"), 4);
    EXPECT_EQ(memory.MemoryMessage, "");
    EXPECT_EQ(memory.MemoryReadByte(0), 0x12);
}

// The returned address tells how far a load got before the refusal. Messages name the last byte of
// the refused unit: with main RAM ending at 0x3FF, the third unit from 0x3F8 would cover 0x400 to
// 0x403, hence 0403.
TEST_F(CodeFileTest, BlockChecksOfTheWritesApply) {
    // Start address in no block: nothing read, only the memory-level text.
    EXPECT_EQ(Load("12345678\r\n", 0x400), 0x400);
    EXPECT_EQ(memory.MemoryMessage, "invalid memory address");
    // A start not aligned to the unit.
    EXPECT_EQ(Load("12345678\r\n", 2), 2);
    EXPECT_EQ(memory.MemoryMessage, "writing to memory: alignment error");
    EXPECT_EQ(memory.MemoryReadByte(2), Pattern(2));
    // The ROM is read-only after start-up: refused at the first line.
    EXPECT_EQ(Load("12345678\r\n", kRom), kRom);
    EXPECT_EQ(memory.MemoryMessage, "writing to memory: memory is READ ONLY (EE00 0000 0000 0003)");
    EXPECT_EQ(memory.MemoryReadByte(kRom + 3), 0x05);
    // Running past the end of main RAM keeps the units that fit.
    EXPECT_EQ(Load("AAAAAAAA\r\nBBBBBBBB\r\nCCCCCCCC\r\n", 0x3F8), 0x400);
    EXPECT_EQ(memory.MemoryMessage, "writing to memory: adrress > Max (0000 0000 0000 0403)");
    EXPECT_EQ(Bytes(0x3F8, 8), (std::vector<int>{0xAA, 0xAA, 0xAA, 0xAA, 0xBB, 0xBB, 0xBB, 0xBB}));
}

// Each line holds its own index, so unit i lies at offset 4 * i. Unit 256 would start at 0x400,
// just past the ROM, and the last one kept is 255 at 0x3FC. The ROM becomes read-only even though
// its load failed.
TEST(RomStartup, RomFileLongerThanTheRomKeepsTheFirst256Units) {
    test::TempFolder folder;
    std::string rom;
    for (int i = 0; i < 257; ++i) rom += HexText(static_cast<uint64_t>(i), 4, KeepZeros) + "\r\n";
    folder.Write("ROM.cod", rom);
    MachineMemory memory;
    StartupReport report = memory.InitMachineMemory(folder.Path());
    EXPECT_EQ(report.message, "writing to memory: adrress > Max (EE00 0000 0000 0403)");
    EXPECT_TRUE(report.loadFailed);
    EXPECT_TRUE(memory.Block(3).ReadOnly);
    memory.ClearMessages();
    OctaBytes unit;
    memory.MemoryRead(kRom + 0x3FC, 4, unit);
    EXPECT_EQ(FromOctaBytes(unit), 255u);
}

// The last argument counts bytes. Only 8 were loaded, so the third line shows the start-up pattern
// of addresses 8 to 11. Zero bytes still succeed and leave an empty file, but a missing folder
// makes the writer fail.
TEST_F(CodeFileTest, CodeWriterWritesFourBytesALineWithCrLf) {
    ASSERT_EQ(Load("E3010005\r\nF0000000\r\n"), 8);
    ASSERT_TRUE(WriteCodeFile(folder / "out.cod", memory, 12));
    EXPECT_EQ(folder.Read("out.cod"), "E301 0005\r\nF000 0000\r\n0809 0A0B\r\n");
    ASSERT_TRUE(WriteCodeFile(folder / "empty.cod", memory, 0));
    EXPECT_EQ(folder.Read("empty.cod"), "");
    EXPECT_FALSE(WriteCodeFile(folder / "no" / "such.cod", memory, 4));
}

// The writer is given an end address and a unit size, and reports in stoppedAt the address behind
// the last unit written. It returns true even when memory ends early, so a caller has to compare
// stoppedAt with the requested end: 0x408 was asked for, 0x400 was reached.
TEST_F(CodeFileTest, UnitWriterUsesTheUnitOfTheFileKind) {
    int64_t stoppedAt = -1;
    ASSERT_TRUE(WriteUnitFile(folder / "PROG.DAT", memory, 0x10, 8, stoppedAt));
    EXPECT_EQ(folder.Read("PROG.DAT"), "0001 0203 0405 0607\r\n0809 0A0B 0C0D 0E0F\r\n");
    EXPECT_EQ(stoppedAt, 0x10);
    ASSERT_TRUE(WriteUnitFile(folder / "PROG.COD", memory, 0x8, 4, stoppedAt));
    EXPECT_EQ(folder.Read("PROG.COD"), "0001 0203\r\n0405 0607\r\n");
    // Beyond main RAM no block holds the units: the file ends before them.
    ASSERT_TRUE(WriteUnitFile(folder / "BEYOND.COD", memory, 0x408, 4, stoppedAt));
    EXPECT_EQ(stoppedAt, 0x400);
    EXPECT_EQ(memory.MemoryMessage, InvalidMemoryAddress);
    std::string beyond = folder.Read("BEYOND.COD");
    // 256 units at 11 characters a line: eight digits, one blank, CR and LF.
    EXPECT_EQ(beyond.size(), 0x100u * 11);
    EXPECT_EQ(beyond.substr(beyond.size() - 11), "F9FA FBFC\r\n");
    EXPECT_FALSE(WriteUnitFile(folder / "no" / "such.COD", memory, 8, 4, stoppedAt));
    EXPECT_FALSE(WriteUnitFile(folder / "bad.COD", memory, 8, 0, stoppedAt));
}

TEST_F(CodeFileTest, WrittenFilesLoadBackUnchanged) {
    // Since 7 is odd, a * 7 + 3 runs through all 256 byte values in each stretch of 256 addresses,
    // so the round trip covers every pair of digits.
    for (int a = 0; a < 0x400; ++a) memory.MemoryWriteByte(a, static_cast<uint8_t>(a * 7 + 3));
    ASSERT_TRUE(WriteCodeFile(folder / "all.cod", memory, 0x400));
    int64_t stoppedAt = 0;
    ASSERT_TRUE(WriteUnitFile(folder / "all.DAT", memory, 0x400, 8, stoppedAt));
    std::vector<int> before = Bytes(0, 0x400);
    // The mode has to match the unit the file was written with; the 16 digits of a DAT line would
    // be too long in code mode.
    for (const auto& [name, dataMode] : {std::pair{"all.cod", false}, std::pair{"all.DAT", true}}) {
        // Overwrites the bytes saved in before, so that a load which stored nothing could not
        // pass.
        FillBlockPattern(memory.Block(1));
        int64_t address = 0;
        memory.MemoryLoadCodeFile(folder / name, address, dataMode);
        EXPECT_EQ(memory.MemoryMessage, "") << name;
        EXPECT_EQ(address, 0x400) << name;
        EXPECT_EQ(Bytes(0, 0x400), before) << name;
    }
}

}  // namespace
}  // namespace mmix
