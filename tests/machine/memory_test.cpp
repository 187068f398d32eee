/*
 * Pins down how the machine's memory behaves: the address map, start-up, byte order, alignment,
 * the read-only ROM and the exact error texts. Accesses through MachineMemory find the block for
 * an address, run a block operation on it and pass the block's text on to MemoryMessage; other
 * tests call the block operations directly, some on blocks of their own. The state that ties calls
 * together is the block's Message: once set, it stops multi-byte transfers until it is cleared, so
 * the order of calls inside a test matters.
 */
#include "machine/memory.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace mmix {
namespace {

constexpr int64_t kSystem = MachineMemory::SystemRamStart;
constexpr int64_t kRom = MachineMemory::RomStart;

// A machine memory after start-up with a two-unit ROM.cod.
class MemoryTest : public ::testing::Test {
  protected:
    // Runs before each MemoryTest case. The two units fill the first 8 bytes of the ROM, which is
    // why later checks expect zeros from offset 8 on.
    void SetUp() override {
        folder.Write("ROM.cod", "E3010005\r\nF0000000\r\n");
        StartupReport report = memory.InitMachineMemory(folder.Path());
        ASSERT_EQ(report.message, "");
        ASSERT_FALSE(report.loadFailed);
    }
    // The non-zero start value shows what a failed read did: 0x5555555555555555 means the output
    // was not touched, 0 means it was cleared. For fewer than 8 bytes the result is zero-extended,
    // so one byte at 0x3FF gives 0xFC.
    uint64_t Read(int64_t address, int n) {
        OctaBytes out = ToOctaBytes(0x5555555555555555);
        memory.MemoryRead(address, n, out);
        return FromOctaBytes(out);
    }

    test::TempFolder folder;
    MachineMemory memory;
};

// The texts are compared character for character, trailing spaces included; start-up appends the
// file's path directly to the "file not found " text.
TEST(MemoryMessages, TextsAreTheMachinesOwn) {
    const char* expected[] = {
        "",
        "bad memory block: address Max <= Min",
        "bad memory block: alignment error",
        "no computer memory to create block",
        "reading memory: address < Min",
        "reading memory: adrress > Max",
        "reading memory: alignment error",
        "writing to memory: address < Min",
        "writing to memory: adrress > Max",
        "writing to memory: alignment error",
        "writing to memory: memory is READ ONLY",
        "reading code file: file not found ",
        "reading code file: too long line ",
        "reading code file: not HEX in line ",
    };
    // The numbering starts at 1, so the empty entry at index 0 only shifts the expected texts into
    // place and is not compared.
    for (int i = 1; i <= 13; ++i) EXPECT_STREQ(MemoryMessages[i], expected[i]) << "message " << i;
    EXPECT_STREQ(InvalidMemoryAddress, "invalid memory address");
}

TEST_F(MemoryTest, MapHasThreeBlocksWithTheirSettings) {
    const int64_t starts[] = {0, kSystem, kRom};
    const char* names[] = {"main RAM", "system RAM", "ROM"};
    // Block counts from 1 while BlockNames counts from 0, hence the k - 1.
    for (int k = 1; k <= 3; ++k) {
        const MemoryBlock& block = memory.Block(k);
        EXPECT_EQ(memory.BlockNames[k - 1], names[k - 1]);
        EXPECT_EQ(block.MinAddress, starts[k - 1]);
        // MaxAddress is exclusive: a block from 0 to 0x400 holds 1024 bytes, and its last address
        // is 0x3FF.
        EXPECT_EQ(block.MaxAddress, starts[k - 1] + 0x400);
        EXPECT_EQ(block.Storage.size(), 1024u);
        EXPECT_TRUE(block.BigEndian);
        EXPECT_TRUE(block.CheckAlignment);
        EXPECT_EQ(block.DataBits, 64);
        EXPECT_EQ(block.DataBytes, 8);
        EXPECT_EQ(block.CodeBits, 32);
        EXPECT_EQ(block.CodeBytes, 4);
        EXPECT_FALSE(block.WordAddressing);
        EXPECT_EQ(block.ReadOnly, k == 3) << names[k - 1];
        EXPECT_EQ(block.Message, "");
    }
}

// Addresses compare as signed numbers, so system RAM and ROM, with their top bit set, lie below
// main RAM. 0xFFFFFFFFFFFFFFFF is -1, just under main RAM and far above the ROM, and belongs to no
// block.
TEST_F(MemoryTest, FindBlockUsesSignedBounds) {
    const std::pair<uint64_t, int> cases[] = {
        {0x0000000000000000, 1}, {0x00000000000003FF, 1}, {0x0000000000000400, 0},
        {0xFFFFFFFFFFFFFFFF, 0}, {0xE9FFFFFFFFFFFFFF, 0}, {0xEA00000000000000, 2},
        {0xEA000000000003FF, 2}, {0xEA00000000000400, 0}, {0xEDFFFFFFFFFFFFFF, 0},
        {0xEE00000000000000, 3}, {0xEE000000000003FF, 3}, {0xEE00000000000400, 0},
        {0x8000000000000000, 0}, {0x7FFFFFFFFFFFFFFF, 0},
    };
    for (const auto& [address, number] : cases) {
        // Set again for each case, so the check below can tell whether FindBlock wrote a text in
        // this very call.
        memory.MemoryMessage = "old";
        EXPECT_EQ(memory.FindBlock(static_cast<int64_t>(address)), number) << std::hex << address;
        // A hit leaves the old text for the wrapper to overwrite.
        EXPECT_EQ(memory.MemoryMessage, number == 0 ? "invalid memory address" : "old");
    }
}

// The expected bytes are the distance between the low byte of the offset and the rest of it: 258
// is 0x102 and gives 2 - 1 = 1, 256 is 0x100 and gives 1, and 1023 is 0x3FF and gives 255 - 3 =
// 252. Below 256 each byte equals its own offset, which other tests use to recognize untouched
// memory.
TEST_F(MemoryTest, StartupFillsMainRamWithThePatternAndClearsTheOthers) {
    const std::pair<int, int> pattern[] = {{0, 0},   {1, 1},     {255, 255}, {256, 1}, {257, 0},
                                           {258, 1}, {511, 254}, {512, 2},   {514, 0}, {767, 253},
                                           {768, 3}, {771, 0},   {1023, 252}};
    for (const auto& [offset, value] : pattern) {
        EXPECT_EQ(memory.Block(1).Storage[offset], value) << "offset " << offset;
    }
    for (int k = 0; k < 1024; ++k) EXPECT_EQ(memory.Block(2).Storage[k], 0) << k;
    for (int k = 8; k < 1024; ++k) EXPECT_EQ(memory.Block(3).Storage[k], 0) << k;
}

TEST_F(MemoryTest, RomHoldsRomCodFromItsStart) {
    EXPECT_EQ(Read(kRom, 4), 0xE3010005u);
    EXPECT_EQ(Read(kRom + 4, 4), 0xF0000000u);
    EXPECT_EQ(Read(kRom + 8, 8), 0u);
    EXPECT_EQ(memory.MemoryMessage, "");
}

TEST_F(MemoryTest, MultiByteReadsAreBigEndianAndAligned) {
    // From the start-up pattern: the byte at 0x3F8 is 0xF8 - 3 = 0xF5, and it comes out as the
    // most significant one.
    EXPECT_EQ(Read(0x3F8, 8), 0xF5F6F7F8F9FAFBFCu);
    EXPECT_EQ(memory.MemoryMessage, "");
    EXPECT_EQ(Read(0x3FC, 4), 0xF9FAFBFCu);
    EXPECT_EQ(Read(0x3FE, 2), 0xFBFCu);
    EXPECT_EQ(Read(0x3FF, 1), 0xFCu);
    EXPECT_EQ(memory.MemoryMessage, "");

    // Misaligned: nothing transferred, the value delivered is zero.
    EXPECT_EQ(Read(0x3FC, 8), 0u);
    EXPECT_EQ(memory.MemoryMessage, "reading memory: alignment error");
    // The fault stays in the block as well as in MemoryMessage, so it affects later transfers to
    // this block.
    EXPECT_EQ(memory.Block(1).Message, "reading memory: alignment error");
}

TEST_F(MemoryTest, ReadOutsideEveryBlockLeavesTheValueUntouched) {
    EXPECT_EQ(Read(0x400, 8), 0x5555555555555555u);
    EXPECT_EQ(memory.MemoryMessage, "invalid memory address");
    EXPECT_EQ(memory.MemoryReadByte(0x400), 0);
    EXPECT_EQ(memory.MemoryReadOcta(0x400), 0);
    OctaBytes code = ToOctaBytes(7);
    memory.MemoryReadCode(kRom + 0x400, code);
    EXPECT_EQ(FromOctaBytes(code), 7u);
    EXPECT_EQ(memory.MemoryMessage, "invalid memory address");
    // With no block found there is none to hold the text, so an invalid address does not stop
    // later transfers the way a fault inside a block does.
    for (const MemoryBlock& block : memory.Blocks) EXPECT_EQ(block.Message, "");
}

TEST_F(MemoryTest, WriteStoresTheMostSignificantByteFirst) {
    // The count selects the low bytes of the octa: here 0x12 and 0x34 out of eight. Below, a count
    // of 4 stores only 0xEEFF1122 and drops the upper half.
    memory.MemoryWrite(0x10, 2, ToOctaBytes(0x1234));
    EXPECT_EQ(memory.MemoryReadByte(0x10), 0x12);
    EXPECT_EQ(memory.MemoryReadByte(0x11), 0x34);
    memory.MemoryWrite(kSystem + 8, 8, ToOctaBytes(0x0102030405060708));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(memory.Block(2).Storage[8 + i], i + 1);
    memory.MemoryWrite(0x20, 4, ToOctaBytes(0xAABBCCDDEEFF1122));
    EXPECT_EQ(Read(0x20, 4), 0xEEFF1122u);
    EXPECT_EQ(memory.MemoryReadByte(0x24), 0x24);  // the pattern behind it is untouched
    memory.MemoryWriteByte(0x3FF, 0x99);
    EXPECT_EQ(Read(0x3F8, 8), 0xF5F6F7F8F9FAFB99u);
    EXPECT_EQ(memory.MemoryMessage, "");
}

// 0x12 is no multiple of 4. The loop covers the aligned words on both sides of it, so a write
// rounded to either neighbour would be noticed too.
TEST_F(MemoryTest, MisalignedWriteStoresNothing) {
    memory.MemoryWrite(0x12, 4, ToOctaBytes(0xFFFFFFFF));
    EXPECT_EQ(memory.MemoryMessage, "writing to memory: alignment error");
    for (int a = 0x10; a < 0x18; ++a) EXPECT_EQ(memory.Block(1).Storage[a], a) << a;
}

TEST_F(MemoryTest, RomIsReadOnlyAfterStartupAndTheTextStays) {
    // This one refused byte sets the block's text, which the following steps rely on until
    // ClearMessages.
    memory.MemoryWriteByte(kRom, 1);
    const std::string readOnly = "writing to memory: memory is READ ONLY (EE00 0000 0000 0000)";
    EXPECT_EQ(memory.MemoryMessage, readOnly);
    EXPECT_EQ(memory.Block(3).Message, readOnly);
    // The refusal comes before the store, so the first byte of ROM.cod is still there.
    EXPECT_EQ(memory.Block(3).Storage[0], 0xE3);

    // While the block's text is set, transfers move nothing and repeat it.
    EXPECT_EQ(Read(kRom, 4), 0u);
    EXPECT_EQ(memory.MemoryMessage, readOnly);
    OctaBytes code;
    // The fetch address is aligned and inside the ROM; only the pending text stops it, and the
    // value delivered is zero.
    memory.MemoryReadCode(kRom + 4, code);
    EXPECT_EQ(FromOctaBytes(code), 0u);
    EXPECT_EQ(memory.MemoryMessage, readOnly);
    // Single bytes still work but report the old text too.
    EXPECT_EQ(memory.MemoryReadByte(kRom), 0xE3);
    EXPECT_EQ(memory.MemoryMessage, readOnly);
    // Other blocks are not affected.
    EXPECT_EQ(Read(0, 1), 0u);
    EXPECT_EQ(memory.MemoryMessage, "");

    // Clears the texts of the blocks too; without it the next read would again deliver zero.
    memory.ClearMessages();
    EXPECT_EQ(Read(kRom, 4), 0xE3010005u);
    EXPECT_EQ(memory.MemoryMessage, "");
    // The highest address is written first, so it is the one refused.
    memory.MemoryWrite(kRom + 0x10, 8, ToOctaBytes(1));
    EXPECT_EQ(memory.MemoryMessage, "writing to memory: memory is READ ONLY (EE00 0000 0000 0017)");
}

TEST_F(MemoryTest, StaleTextStopsMultiByteWritesButNotByteWrites) {
    OctaBytes ignored;
    // A count of 2 at the odd address 3 is misaligned; the call serves only to leave a text in
    // block 1.
    memory.MemoryRead(0x3, 2, ignored);
    ASSERT_EQ(memory.MemoryMessage, "reading memory: alignment error");
    // The write itself is valid, so the unchanged byte 0x10 and the repeated read text show that
    // the pending text alone stopped it.
    memory.MemoryWrite(0x10, 2, ToOctaBytes(0x1234));
    EXPECT_EQ(memory.Block(1).Storage[0x10], 0x10);
    EXPECT_EQ(memory.MemoryMessage, "reading memory: alignment error");
    memory.MemoryWriteByte(0x10, 0x77);
    EXPECT_EQ(memory.Block(1).Storage[0x10], 0x77);
    EXPECT_EQ(memory.MemoryMessage, "reading memory: alignment error");
    // An alignment fault replaces the old text.
    memory.MemoryWrite(0x11, 2, ToOctaBytes(0));
    EXPECT_EQ(memory.MemoryMessage, "writing to memory: alignment error");
}

TEST_F(MemoryTest, BlockBytesOutsideTheBlockNameTheAddress) {
    // The block operations are called directly here because FindBlock would turn these addresses
    // away before the block's own range tests could name them.
    MemoryBlock& ram = memory.Block(1);
    // 0x400 is the first address past the end, since the upper bound is exclusive.
    BlockWriteByte(ram, 0x400, 1);
    EXPECT_EQ(ram.Message, "writing to memory: adrress > Max (0000 0000 0000 0400)");
    BlockWriteByte(ram, -1, 1);
    EXPECT_EQ(ram.Message, "writing to memory: address < Min (FFFF FFFF FFFF FFFF)");
    EXPECT_EQ(BlockReadByte(ram, 0x7FFFFFFFFFFFFFFF), 0);
    EXPECT_EQ(ram.Message, "reading memory: adrress > Max (7FFF FFFF FFFF FFFF)");
    // Address 0 lies above the ROM as signed numbers go.
    EXPECT_EQ(BlockReadByte(memory.Block(3), 0), 0);
    EXPECT_EQ(memory.Block(3).Message, "reading memory: adrress > Max (0000 0000 0000 0000)");
    EXPECT_EQ(BlockReadByte(memory.Block(3), kRom - 1), 0);
    EXPECT_EQ(memory.Block(3).Message, "reading memory: address < Min (EDFF FFFF FFFF FFFF)");
    // A byte operation does not look at the old text before it works.
    EXPECT_EQ(BlockReadByte(memory.Block(3), kRom), 0xE3);
    // The order of the write tests: range before read-only.
    BlockWriteByte(memory.Block(3), kRom + 0x400, 1);
    // This address is both out of range and in a read-only block; the text names the range fault,
    // which shows which test comes first.
    EXPECT_EQ(memory.Block(3).Message, "writing to memory: adrress > Max (EE00 0000 0000 0400)");
}

// A block without alignment checks lets a transfer run off its end: the bytes
// before the failing one stay, nothing is rolled back.
TEST(MemoryBlock, TransferFailingPartWayKeepsTheBytesMovedBefore) {
    MemoryBlock block;
    // Little-endian and without alignment checks, so a transfer may start at 13 and runs upwards.
    CreateBlock(0, 16, false, false, false, 64, 32, false, block);
    ASSERT_EQ(block.Message, "");
    ClearBlock(block);
    // The bytes 0x11, 0x22 and 0x33 go to 13, 14 and 15; 0x44 would go to 16, which is 0x10 in the
    // text.
    BlockWrite(block, 13, 4, ToOctaBytes(0x44332211));
    EXPECT_EQ(block.Message, "writing to memory: adrress > Max (0000 0000 0000 0010)");
    EXPECT_EQ(block.Storage[13], 0x11);
    EXPECT_EQ(block.Storage[14], 0x22);
    EXPECT_EQ(block.Storage[15], 0x33);

    // The text of the failed write would otherwise stop the read before its first byte.
    block.Message.clear();
    OctaBytes out;
    BlockRead(block, 14, 4, out);
    EXPECT_EQ(block.Message, "reading memory: adrress > Max (0000 0000 0000 0010)");
    // Addresses 14 and 15 delivered 0x22 and 0x33 as the two lowest bytes before address 16
    // failed; the bytes that were not read are zero.
    EXPECT_EQ(FromOctaBytes(out), 0x3322u);

    // Big-endian: the last byte goes to the highest address first, so an
    // overrun fails before anything is stored.
    MemoryBlock big;
    CreateBlock(0, 16, true, false, false, 64, 32, false, big);
    ClearBlock(big);
    // The four bytes would cover 14 to 17, and 17 comes first, hence 0x11 in the text and nothing
    // stored.
    BlockWrite(big, 14, 4, ToOctaBytes(0x44332211));
    EXPECT_EQ(big.Message, "writing to memory: adrress > Max (0000 0000 0000 0011)");
    EXPECT_EQ(big.Storage[14], 0);
    EXPECT_EQ(big.Storage[15], 0);
}

TEST(MemoryBlock, CreationFailuresLeaveTheirText) {
    struct Case {
        int64_t min, max;
        bool checkAlignment;
        uint8_t dataBits;
        std::string expected;
    };
    // With alignment checks both bounds must be multiples of the data unit: 1028 is none of 8, and
    // 1023 fails for 9 bits, which take 2 bytes, but passes for 8 bits. The span from INT64_MIN to
    // INT64_MAX does not fit in an int64_t and must still end in the memory text. A negative lower
    // bound is valid, as in -1024..0.
    const Case cases[] = {
        {0, 0, true, 64, "bad memory block: address Max <= Min"},
        {16, 8, true, 64, "bad memory block: address Max <= Min"},
        {4, 1024, true, 64, "bad memory block: alignment error"},
        {0, 1028, true, 64, "bad memory block: alignment error"},
        {0, 1023, true, 9, "bad memory block: alignment error"},
        {0, 0x10000, true, 64, "no computer memory to create block"},
        {INT64_MIN, INT64_MAX, false, 8, "no computer memory to create block"},
        {4, 1024, false, 64, ""},
        {0, 1023, true, 8, ""},
        {-1024, 0, true, 64, ""},
    };
    for (const Case& c : cases) {
        // A new block for each case, so neither a text nor storage from an earlier one can satisfy
        // the checks.
        MemoryBlock block;
        CreateBlock(c.min, c.max, true, c.checkAlignment, false, c.dataBits, 32, false, block);
        EXPECT_EQ(block.Message, c.expected) << c.min << ".." << c.max;
        // A block that could not be created owns no storage; a good one has exactly Max - Min
        // bytes.
        EXPECT_EQ(block.Storage.size(), c.expected.empty() ? size_t(c.max - c.min) : 0u);
    }
}

TEST(MemoryBlock, UnitSizesRoundUp) {
    MemoryBlock block;
    // 12 data bits need 2 bytes and 20 code bits need 3, as a started byte counts in full.
    CreateBlock(0, 64, true, false, false, 12, 20, true, block);
    EXPECT_EQ(block.DataBytes, 2);
    EXPECT_EQ(block.CodeBytes, 3);
    EXPECT_TRUE(block.WordAddressing);
}

TEST(MemoryBlock, CountOutsideOneToEightIsRefusedAsMisaligned) {
    MemoryBlock block;
    CreateBlock(0, 64, true, true, false, 64, 32, false, block);
    OctaBytes out = ToOctaBytes(1);
    // A count of 0 is an error rather than an empty transfer, and it clears the output from 1 to
    // 0.
    BlockRead(block, 0, 0, out);
    EXPECT_EQ(block.Message, "reading memory: alignment error");
    EXPECT_EQ(FromOctaBytes(out), 0u);
    // Emptied so that the text checked next can only come from the write.
    block.Message.clear();
    BlockWrite(block, 0, 9, ToOctaBytes(1));
    EXPECT_EQ(block.Message, "writing to memory: alignment error");
}

TEST(MemoryBlock, ReadOctaHonoursWordAddressing) {
    MemoryBlock block;
    CreateBlock(0, 64, true, true, false, 64, 32, true, block);
    ClearBlock(block);
    // BlockWrite takes byte addresses even in a word-addressed block, so byte 16 is what
    // BlockReadOcta finds at word 2.
    BlockWrite(block, 16, 8, ToOctaBytes(0xFEDCBA9876543210));
    EXPECT_EQ(BlockReadOcta(block, 2), static_cast<int64_t>(0xFEDCBA9876543210));
    EXPECT_EQ(BlockReadOcta(block, 8), 0);
    // Word 8 starts at byte 64, just past the end. The big-endian read begins with its highest
    // byte, 64 + 7 = 71, which is 0x47.
    EXPECT_EQ(block.Message, "reading memory: adrress > Max (0000 0000 0000 0047)");
}

TEST_F(MemoryTest, ReadOctaAndShowHex) {
    EXPECT_EQ(memory.MemoryReadOcta(0x3F8), static_cast<int64_t>(0xF5F6F7F8F9FAFBFC));
    // 0x3F4 is a multiple of 4 but not of 8. The result 0 alone could also be a stored value; the
    // text tells them apart.
    EXPECT_EQ(memory.MemoryReadOcta(0x3F4), 0);
    EXPECT_EQ(memory.MemoryMessage, "reading memory: alignment error");
    // ShowHex starts by emptying the block's text.
    EXPECT_EQ(memory.MemoryShowHex(0x3F8, 8, KeepZeros), "F5F6 F7F8 F9FA FBFC");
    EXPECT_EQ(memory.MemoryMessage, "");
    // The pattern bytes 2 and 3 form 0x0203, and DropZeros removes the leading zero.
    EXPECT_EQ(memory.MemoryShowHex(0x2, 2, DropZeros), "203");
    // A failure is an empty optional rather than an empty string, for a fault inside a block and
    // for an invalid address alike.
    EXPECT_EQ(memory.MemoryShowHex(0x3, 2, DropZeros), std::nullopt);
    EXPECT_EQ(memory.MemoryMessage, "reading memory: alignment error");
    EXPECT_EQ(memory.MemoryShowHex(0x400, 1, DropZeros), std::nullopt);
    EXPECT_EQ(memory.MemoryMessage, "invalid memory address");
}

TEST(MachineMemoryStartup, MissingRomIsReportedAndTheRomStillLocked) {
    test::TempFolder folder;
    MachineMemory memory;
    StartupReport report = memory.InitMachineMemory(folder.Path());
    const std::string expected =
        "reading code file: file not found " + (folder.Path() / "ROM.cod").string();
    EXPECT_EQ(report.message, expected);
    EXPECT_TRUE(report.loadFailed);
    // The load error stays in the ROM block, so multi-byte ROM reads are stopped until
    // ClearMessages, which MachineTest calls right after its start-up.
    EXPECT_EQ(memory.Block(3).Message, expected);
    EXPECT_TRUE(memory.Block(3).ReadOnly);
    EXPECT_EQ(memory.Block(1).Storage[257], 0);  // main RAM was still filled
    EXPECT_EQ(memory.Block(1).Storage[256], 1);
}

TEST(MachineMemoryStartup, EmptyFolderMeansTheCurrentOne) {
    test::TempFolder folder;
    auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back before the check. The new
    // folder has no ROM.cod, and the text then shows the bare file name without a path.
    std::filesystem::current_path(folder.Path());
    MachineMemory memory;
    StartupReport report = memory.InitMachineMemory("");
    std::filesystem::current_path(previous);
    EXPECT_EQ(report.message, "reading code file: file not found ROM.cod");
}

TEST(MachineMemoryStartup, FreshMemoryHasNoBlocks) {
    MachineMemory memory;
    // Without InitMachineMemory even address 0, the start of main RAM, belongs to no block;
    // accesses fail with a text and deliver 0.
    EXPECT_EQ(memory.FindBlock(0), 0);
    EXPECT_EQ(memory.MemoryReadByte(0), 0);
    EXPECT_EQ(memory.MemoryMessage, "invalid memory address");
}

}  // namespace
}  // namespace mmix
