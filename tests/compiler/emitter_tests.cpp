// The emitter: rows into the code table and bytes into main RAM, the
// patching of jumps, the memory check, the operator list and the hex helpers.

#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "compiler_fixture.h"

namespace pascal {
namespace {

// Sets the compiler's address, row texts and limits by hand, calls one emitter method and checks
// the code table, RAM and error fields. EmitRow turns the digit pairs of CodeText into bytes at
// CodeAddress, writes the row, moves the address and row number on and clears the three texts, so
// they are set anew for the next row. PatchJump later changes a row already written and needs
// CodeAddress set back to that instruction.
TEST(HexHelpers, FourAndTwoDigits) {
    EXPECT_EQ(Hex4(12), "000C");
    EXPECT_EQ(Hex4(-1), "FFFF");
    EXPECT_EQ(Hex4(-3), "FFFD");
    // Only the low 16 bits are shown: 0x12345 loses its leading 1, as -1 shows as FFFF.
    EXPECT_EQ(Hex4(0x12345), "2345");
    EXPECT_EQ(Hex2(113), "71");
    EXPECT_EQ(Hex2(110), "6E");
    EXPECT_EQ(HexByteValue("3f"), 0x3F);
    EXPECT_EQ(HexByteValue("A0"), 0xA0);
}

using EmitterTest = CompilerTest;

TEST_F(EmitterTest, WordOffsetTruncatesTowardsZero) {
    compiler.CodeAddress = 0x40;
    // The distance counts in words of four bytes: (0x20 - 0x40) / 4 = -8, which is FFF8 in 16
    // bits.
    EXPECT_EQ(compiler.WordOffset(0x20), "FFF8");
    EXPECT_EQ(compiler.WordOffset(0x60), "0008");
    // -2 / 4 gives 0 here; rounding down would give -1, shown as FFFF.
    EXPECT_EQ(compiler.WordOffset(0x3E), "0000");
}

TEST_F(EmitterTest, EmitRowStoresBytesAndWritesTheRow) {
    compiler.CodeAddress = 0x10;
    compiler.CodeText = "E3 6E 000C";
    compiler.AsmText = "SETL $6E, 000C";
    compiler.CommentText = "set";
    compiler.EmitRow();
    EXPECT_EQ(compiler.CodeAddress, 0x14);
    // Row 0 holds the headings, so the first row emitted is row 1 and the next free one is 2.
    EXPECT_EQ(compiler.RowNumber, 2);
    EXPECT_EQ(compiler.CodeTable.Rows[1],
              (ListingRow{"0010", "E3 6E 000C", "SETL $6E, 000C", "set"}));
    EXPECT_EQ(Byte(0x10), 0xE3);
    EXPECT_EQ(Byte(0x11), 0x6E);
    EXPECT_EQ(Byte(0x12), 0x00);
    EXPECT_EQ(Byte(0x13), 0x0C);
    EXPECT_TRUE(compiler.CodeText.empty() && compiler.AsmText.empty() &&
                compiler.CommentText.empty());
    EXPECT_TRUE(events.boxes.empty());
}

TEST_F(EmitterTest, SlotsAreCutToTheirWidths) {
    compiler.CodeText = std::string(90, '0');
    compiler.AsmText = std::string(30, 'A');
    compiler.CommentText = std::string(300, 'c');
    compiler.EmitRow();
    EXPECT_EQ(compiler.CodeTable.Rows[1].CodeText.size(), 80u);
    EXPECT_EQ(compiler.CodeTable.Rows[1].AsmText.size(), 20u);
    EXPECT_EQ(compiler.CodeTable.Rows[1].CommentText.size(), 255u);
    // The bytes come from the cut text: 80 digits make 40 bytes, not the 45 of the 90 digits set
    // above.
    EXPECT_EQ(compiler.CodeAddress, 40);
}

TEST_F(EmitterTest, OddDigitCountShowsTheBoxAndDropsTheLastDigit) {
    compiler.CodeText = "ABC";
    compiler.EmitRow();
    ASSERT_EQ(events.boxes.size(), 1u);
    EXPECT_EQ(events.boxes[0], "нечетное число байт!!!");
    // Three digits make 3 / 2 = 1 byte; the C stays in the row but never reaches RAM.
    EXPECT_EQ(compiler.CodeAddress, 1);
    EXPECT_EQ(Byte(0), 0xAB);
    EXPECT_EQ(compiler.CodeTable.Rows[1].CodeText, "ABC");
}

TEST_F(EmitterTest, MemoryCheckAgainstFreeTop) {
    compiler.CodeAddress = 1020;
    // Four bytes from 1020 would end at 1024, beyond 1022, so the row is refused and neither
    // address nor row number moves.
    compiler.FreeTop = 1022;
    compiler.CodeText = "00000000";
    compiler.EmitRow();
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "not enough memory");
    EXPECT_EQ(compiler.CodeAddress, 1020);
    EXPECT_EQ(compiler.RowNumber, 1);

    compiler.ErrorFlag = false;
    // The end may equal FreeTop: 1020 + 4 = 1024 just fits.
    compiler.FreeTop = 1024;
    compiler.CodeText = "00000000";
    compiler.EmitRow();
    EXPECT_FALSE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.CodeAddress, 1024);
}

TEST_F(EmitterTest, WriteRowGrowsTheTable) {
    compiler.CodeTable.SetRowCount(2);
    for (int i = 0; i < 5; ++i) {
        compiler.AsmText = "row " + std::to_string(i);
        compiler.WriteRow();
    }
    // Five rows after the heading make six, though the table began with two.
    EXPECT_EQ(compiler.CodeTable.RowCount(), 6);
    EXPECT_EQ(compiler.CodeTable.Rows[5].AsmText, "row 4");
    EXPECT_EQ(compiler.CodeTable.Rows[0].AddressText, "Addr.");
}

TEST_F(EmitterTest, PatchJumpFillsTheOffset) {
    compiler.CodeAddress = 0x20;
    compiler.CodeText = "F0 000000";
    compiler.AsmText = "JMP ==> 0000";
    compiler.EmitRow();
    compiler.CodeText = "42 01 0000";
    compiler.AsmText = "BZ $01, ==> ";
    compiler.EmitRow();

    compiler.CodeAddress = 0x20;
    // The offset is (0x40 - 0x20) / 4 = 8. The last argument, 4, is the number of characters cut
    // from the end of the assembler text before the target is added, here the old 0000.
    compiler.PatchJump(1, 0x40, 4);
    EXPECT_EQ(compiler.CodeTable.Rows[1].CodeText, "F0 000008");
    EXPECT_EQ(compiler.CodeTable.Rows[1].AsmText, "JMP ==> 0040");
    EXPECT_EQ(Byte(0x20), 0xF0);
    EXPECT_EQ(Byte(0x22), 0x00);
    EXPECT_EQ(Byte(0x23), 0x08);

    compiler.CodeAddress = 0x24;
    // (0x10 - 0x24) / 4 = -5, or FFFB. The text ends without a target, so nothing is cut.
    compiler.PatchJump(2, 0x10, 0);  // a branch backwards
    EXPECT_EQ(compiler.CodeTable.Rows[2].CodeText, "42 01 FFFB");
    EXPECT_EQ(compiler.CodeTable.Rows[2].AsmText, "BZ $01, ==> 0010");
    EXPECT_EQ(Byte(0x24), 0x42);
    EXPECT_EQ(Byte(0x26), 0xFF);
    EXPECT_EQ(Byte(0x27), 0xFB);
}

TEST_F(EmitterTest, AddOperatorRecordsAddressAndRow) {
    compiler.CodeAddress = 0x30;
    compiler.RowNumber = 7;
    for (int i = 0; i < 5; ++i) compiler.AddOperator("op");
    compiler.AddOperator("variables");
    ASSERT_EQ(compiler.Operators.Entries.size(), 6u);
    EXPECT_EQ(compiler.Operators.Entries[5].StartAddress, 0x30);
    EXPECT_EQ(compiler.Operators.Entries[5].FirstRow, 7);
    // An index past the last entry gives an end mark at 1024, so the last operator has an upper
    // bound too.
    EXPECT_EQ(compiler.Operators.EntryOrEnd(6).StartAddress, 1024);
}

TEST_F(EmitterTest, MoreThanAHundredOperatorsIsAnError) {
    for (int i = 0; i < 100; ++i) compiler.AddOperator("op");
    EXPECT_FALSE(compiler.ErrorFlag);
    compiler.AddOperator("one too many");
    EXPECT_TRUE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.ErrorMessage, "too many operators");
    // The 101st operator sets the error and is not stored.
    EXPECT_EQ(compiler.Operators.Entries.size(), 100u);
}

}  // namespace
}  // namespace pascal
