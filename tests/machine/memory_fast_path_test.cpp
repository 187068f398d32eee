// The memory-level transfers take a direct path for aligned accesses inside
// a block. These tests run every operation twice, once through the memory
// operations and once through the byte-by-byte block operations wrapped as
// the memory map wraps them, and require the same values, texts and memory.

#include <gtest/gtest.h>

#include <random>

#include "machine/memory.h"
#include "tests/support/temp_folder.h"

namespace mmix {
namespace {

constexpr int64_t kSystem = MachineMemory::SystemRamStart;
constexpr int64_t kRom = MachineMemory::RomStart;

// RandomAccessesNearTheEdgesAgree casts a number from 0 to 3 to this type, so the values must stay
// contiguous from 0 and four in number.
enum class Op { Read, Write, ReadCode, ReadOcta };

struct Access {
    Op op;
    int64_t address;
    int n;  // unused by ReadCode and ReadOcta
};

// The checked wrapper: find the block, run the block operation, copy its text.
struct Reference {
    // Held by reference, so the block operations change the caller's own memory and Run can
    // compare it afterwards.
    MachineMemory& memory;

    // FindBlock itself leaves "invalid memory address" when it returns 0, so the early return
    // touches neither that text nor out. On a hit the block's text is copied even when it is
    // empty, which wipes an older text from MemoryMessage.
    void Read(int64_t address, int n, OctaBytes& out) {
        int k = memory.FindBlock(address);
        if (k == 0) return;
        BlockRead(memory.Block(k), address, n, out);
        memory.MemoryMessage = memory.Block(k).Message;
    }
    void Write(int64_t address, int n, const OctaBytes& in) {
        int k = memory.FindBlock(address);
        if (k == 0) return;
        BlockWrite(memory.Block(k), address, n, in);
        memory.MemoryMessage = memory.Block(k).Message;
    }
    void ReadCode(int64_t address, OctaBytes& out) {
        int k = memory.FindBlock(address);
        if (k == 0) return;
        BlockReadCode(memory.Block(k), address, out);
        memory.MemoryMessage = memory.Block(k).Message;
    }
    // The text must be copied after BlockReadOcta, because that call may set it; the value is held
    // back until then.
    int64_t ReadOcta(int64_t address) {
        int k = memory.FindBlock(address);
        if (k == 0) return 0;
        int64_t value = BlockReadOcta(memory.Block(k), address);
        memory.MemoryMessage = memory.Block(k).Message;
        return value;
    }
};

class FastPathTest : public ::testing::Test {
  protected:
    // The tests also call this directly between cases. They count on InitMachineMemory bringing
    // back contents, settings and texts in both memories, so that a changed alignment check or
    // byte order does not leak into the next case.
    void SetUp() override {
        folder.Write("ROM.cod", "E3010005\r\nF0000000\r\n12345678\r\n");
        ASSERT_EQ(fast.InitMachineMemory(folder.Path()).message, "");
        ASSERT_EQ(checked.InitMachineMemory(folder.Path()).message, "");
    }

    // Changes both memories the same way.
    template <typename Change>
    void Both(Change change) {
        // The change is called once for each memory, so it must not draw random numbers itself or
        // the two would drift apart.
        change(fast);
        change(checked);
    }

    // Runs the access on both memories and compares everything observable.
    void Run(const Access& a, const std::string& label) {
        // Eight different bytes, so a byte stored at the wrong place or in the wrong order shows
        // up in the comparison.
        const OctaBytes in = ToOctaBytes(0x8877665544332211);
        // The output starts as a pattern rather than zero: an access outside the blocks leaves it
        // alone, while a misaligned read inside one clears it, and only a non-zero start tells the
        // two apart.
        OctaBytes fastOut = ToOctaBytes(0xA5A5A5A5A5A5A5A5);
        OctaBytes checkedOut = fastOut;
        int64_t fastValue = 0, checkedValue = 0;
        Reference reference{checked};
        switch (a.op) {
            case Op::Read:
                fast.MemoryRead(a.address, a.n, fastOut);
                reference.Read(a.address, a.n, checkedOut);
                break;
            case Op::Write:
                fast.MemoryWrite(a.address, a.n, in);
                reference.Write(a.address, a.n, in);
                break;
            case Op::ReadCode:
                fast.MemoryReadCode(a.address, fastOut);
                reference.ReadCode(a.address, checkedOut);
                break;
            case Op::ReadOcta:
                fastValue = fast.MemoryReadOcta(a.address);
                checkedValue = reference.ReadOcta(a.address);
                break;
        }
        ASSERT_EQ(fastOut, checkedOut) << label;
        ASSERT_EQ(fastValue, checkedValue) << label;
        ASSERT_EQ(fast.MemoryMessage, checked.MemoryMessage) << label;
        // Comparing the full storage of all three blocks also catches a write that landed in
        // another block or beside its target.
        for (int k = 1; k <= 3; ++k) {
            ASSERT_EQ(fast.Block(k).Message, checked.Block(k).Message) << label << " block " << k;
            ASSERT_EQ(fast.Block(k).Storage, checked.Block(k).Storage) << label << " block " << k;
        }
    }

    test::TempFolder folder;
    MachineMemory fast;
    MachineMemory checked;
};

TEST_F(FastPathTest, FailuresGiveTheSameTextsAndPartialTransfers) {
    struct Case {
        std::string label;
        // A plain function pointer, so the setup lambdas below must not capture anything.
        void (*setup)(MachineMemory&);
        Access access;
        std::string expectedMessage;
    };
    auto none = [](MachineMemory&) {};
    auto unaligned = [](MachineMemory& m) { m.Block(1).CheckAlignment = false; };
    auto littleUnaligned = [](MachineMemory& m) {
        m.Block(1).CheckAlignment = false;
        m.Block(1).BigEndian = false;
    };
    // Plants a text in block 2 only: transfers there then stop and repeat it, while block 1 goes
    // on working.
    auto stale = [](MachineMemory& m) { m.Block(2).Message = "reading memory: alignment error"; };
    // With word addressing an address counts units of 8 bytes: 0x7F becomes byte 0x3F8, the last
    // whole octa, while 0x80 becomes 0x400 and fails at its highest byte, 0x407.
    auto wordAddressing = [](MachineMemory& m) { m.Block(1).WordAddressing = true; };
    auto threeByteCode = [](MachineMemory& m) { m.Block(1).CodeBytes = 3; };
    // The address in an overrun text depends on the byte order. Four bytes at 0x3FE reach up to
    // 0x401: big-endian starts at the top and names 0x401, little-endian starts at the bottom and
    // names 0x400.
    const Case cases[] = {
        {"aligned octa at the end", none, {Op::Read, 0x3F8, 8}, ""},
        {"misaligned octa", none, {Op::Read, 0x3FC, 8}, "reading memory: alignment error"},
        {"misaligned write", none, {Op::Write, 0x12, 4}, "writing to memory: alignment error"},
        {"misaligned fetch", none, {Op::ReadCode, 0x2, 0}, "reading memory: alignment error"},
        {"misaligned ReadOcta", none, {Op::ReadOcta, 0x4, 0}, "reading memory: alignment error"},
        {"beyond main RAM", none, {Op::Read, 0x400, 8}, "invalid memory address"},
        {"below system RAM", none, {Op::Write, kSystem - 8, 8}, "invalid memory address"},
        {"fetch beyond ROM", none, {Op::ReadCode, kRom + 0x400, 0}, "invalid memory address"},
        {"ROM is read-only",
         none,
         {Op::Write, kRom + 8, 8},
         "writing to memory: memory is READ ONLY (EE00 0000 0000 000F)"},
        {"ROM fetch", none, {Op::ReadCode, kRom + 4, 0}, ""},
        {"stale text stops a read",
         stale,
         {Op::Read, kSystem, 8},
         "reading memory: alignment error"},
        {"stale text stops a write",
         stale,
         {Op::Write, kSystem, 4},
         "reading memory: alignment error"},
        {"stale text elsewhere", stale, {Op::Read, 0x10, 4}, ""},
        {"unaligned overrun, big-endian",
         unaligned,
         {Op::Write, 0x3FE, 4},
         "writing to memory: adrress > Max (0000 0000 0000 0401)"},
        {"unaligned overrun, little-endian",
         littleUnaligned,
         {Op::Write, 0x3FE, 4},
         "writing to memory: adrress > Max (0000 0000 0000 0400)"},
        {"unaligned read overrun",
         littleUnaligned,
         {Op::Read, 0x3FD, 8},
         "reading memory: adrress > Max (0000 0000 0000 0400)"},
        {"unaligned inside", unaligned, {Op::Write, 0x3F9, 4}, ""},
        {"little-endian inside", littleUnaligned, {Op::Read, 0x100, 8}, ""},
        {"three bytes aligned at the last byte",
         none,
         {Op::Read, 0x3FF, 3},
         "reading memory: adrress > Max (0000 0000 0000 0401)"},
        {"three bytes inside", none, {Op::Write, 0x3FC, 3}, ""},
        {"count 0", none, {Op::Read, 0x10, 0}, "reading memory: alignment error"},
        {"count 9", none, {Op::Write, 0x10, 9}, "writing to memory: alignment error"},
        {"word addressing", wordAddressing, {Op::ReadOcta, 0x7F, 0}, ""},
        {"word addressing beyond",
         wordAddressing,
         {Op::ReadOcta, 0x80, 0},
         "reading memory: adrress > Max (0000 0000 0000 0407)"},
        {"three-byte code",
         threeByteCode,
         {Op::ReadCode, 0x3FF, 0},
         "reading memory: adrress > Max (0000 0000 0000 0401)"},
    };
    for (const Case& c : cases) {
        SetUp();
        Both(c.setup);
        Run(c.access, c.label);
        // Run only shows that the two paths agree; this check against a literal text also catches
        // both being wrong in the same way.
        EXPECT_EQ(fast.MemoryMessage, c.expectedMessage) << c.label;
    }
    // The little-endian overrun kept the two bytes stored before the failure.
    SetUp();
    Both(littleUnaligned);
    // The low four bytes of the value go upwards from 0x3FE: 0x11 and 0x22 fit, and 0x33 would
    // land on 0x400, one past the end.
    Run({Op::Write, 0x3FE, 4}, "partial");
    EXPECT_EQ(fast.Block(1).Storage[0x3FE], 0x11);
    EXPECT_EQ(fast.Block(1).Storage[0x3FF], 0x22);
}

TEST_F(FastPathTest, RandomAccessesNearTheEdgesAgree) {
    // The fixed seed repeats the same accesses on every run, so the round and step in a failure
    // label lead back to the same case.
    std::mt19937_64 random(20261222);
    const int64_t starts[] = {0, kSystem, kRom};
    auto pick = [&](int count) { return static_cast<int>(random() % count); };
    for (int round = 0; round < 40; ++round) {
        SetUp();
        // Now and then a block without alignment checks, little-endian, with
        // a stale text or writable ROM.
        int variant = pick(6);
        // The variant is drawn before this call, so both memories get the same settings. Variant 4
        // changes nothing here, but its texts are not cleared between steps, so a block that has
        // failed goes on refusing transfers until the next round.
        Both([&](MachineMemory& m) {
            if (variant == 1) m.Block(1).CheckAlignment = false;
            if (variant == 2) m.Block(2).BigEndian = false, m.Block(2).CheckAlignment = false;
            if (variant == 3) m.Block(3).ReadOnly = false;
        });
        for (int step = 0; step < 500; ++step) {
            int64_t start = starts[pick(3)];
            // Offsets fall either in -8..15 around the block's start or in 0x3F0..0x407 around its
            // end at 0x400.
            int64_t offset = pick(2) == 0 ? pick(24) - 8 : 0x400 - 16 + pick(24);
            // Braces evaluate left to right, so the order of the draws is fixed. The count runs
            // from 0 to 9 and so includes the refused counts 0 and 9.
            Access access{static_cast<Op>(pick(4)), start + offset, pick(10)};
            std::string label = "round " + std::to_string(round) + " step " + std::to_string(step);
            Run(access, label);
            // An ASSERT inside Run leaves only Run, so the loops have to be stopped here.
            if (HasFatalFailure()) return;
            // Let most texts go again so the direct path is taken often.
            if (variant != 4 && pick(4) != 0) Both([](MachineMemory& m) { m.ClearMessages(); });
        }
    }
}

TEST_F(FastPathTest, DirectBytesOnlyForTransfersThatCannotFail) {
    // A granted request must clear this text, as a transfer without a fault does.
    fast.MemoryMessage = "old";
    uint8_t* bytes = fast.DirectBytes(0x3F8, 8, true);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes, fast.Block(1).Storage.data() + 0x3F8);
    EXPECT_EQ(fast.MemoryMessage, "");
    // The last argument tells whether the bytes will be written: a ROM read gets a pointer, the
    // ROM write below does not.
    EXPECT_NE(fast.DirectBytes(kRom, 4, false), nullptr);

    fast.MemoryMessage = "old";
    // Addresses 0x400 and -8 lie in no block, yet a refusal must not leave the text that FindBlock
    // sets for them.
    const Access refused[] = {{Op::Write, kRom, 4}, {Op::Read, 0x3FC, 8}, {Op::Read, 0x400, 1},
                              {Op::Read, -8, 8},    {Op::Read, 0x10, 0},  {Op::Read, 0x10, 16},
                              {Op::Read, 0x3FF, 3}};
    for (const Access& a : refused) {
        EXPECT_EQ(fast.DirectBytes(a.address, a.n, a.op == Op::Write), nullptr)
            << std::hex << a.address << " n " << a.n;
    }
    // A pending block text closes the direct path even for an aligned read inside the block, since
    // the checked path would move nothing then.
    fast.Block(1).Message = "x";
    EXPECT_EQ(fast.DirectBytes(0, 8, false), nullptr);
    EXPECT_EQ(fast.MemoryMessage, "old");  // a refusal changes nothing
}

}  // namespace
}  // namespace mmix
