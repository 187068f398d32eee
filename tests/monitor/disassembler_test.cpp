// The instruction file reader and the disassembler.

#include <gtest/gtest.h>

#include <string>

#include "instruction_file.h"
#include "monitor/instruction_table.h"
#include "tests/support/temp_folder.h"

namespace quern {
namespace {

InstructionTable TableFrom(const std::string& text) {
    mmix::test::TempFolder folder;
    std::optional<InstructionTable> table =
        LoadInstructionTable(folder.Write("commands.txt", text));
    EXPECT_TRUE(table.has_value());
    return table.value_or(InstructionTable{});
}

TEST(InstructionFile, OneNonEmptyLinePerOperationCode) {
    // Blank lines between the entries and CR LF line ends change nothing.
    std::string text = test::InstructionFileText();
    std::string spaced;
    for (char c : text) {
        if (c == '\n')
            spaced += "\r\n\r\n";
        else
            spaced += c;
    }
    InstructionTable table = TableFrom("\n" + spaced);
    EXPECT_EQ(table[0x00].Mnemonic, "TRAP");
    EXPECT_EQ(table[0x00].FormatCode, '0');
    EXPECT_EQ(table[0x20].Mnemonic, "ADD");
    EXPECT_EQ(table[0x20].FormatCode, '1');
    EXPECT_EQ(table[0xF1].Mnemonic, "JMPB");
    EXPECT_EQ(table[0xF1].FormatCode, '4');
    EXPECT_EQ(table[0xFF].Mnemonic, "TRIP");
}

TEST(InstructionFile, LineRules) {
    std::string text =
        "LONGMNEMONIC text 1\n"  // cut to 9 characters
        "NOBLANK2\n"             // no blank: empty mnemonic, form from the last character
        "SETH a 16-bit operand 3\n";
    for (int i = 3; i < 256; ++i) text += "X 0\n";
    text += "EXTRA line 1\n";  // a 257th line must not be written anywhere
    InstructionTable table = TableFrom(text);
    EXPECT_EQ(table[0].Mnemonic, "LONGMNEMO");
    EXPECT_EQ(table[0].FormatCode, '1');
    EXPECT_EQ(table[1].Mnemonic, "");
    EXPECT_EQ(table[1].FormatCode, '2');
    EXPECT_EQ(table[2].FormatCode, '3');
    EXPECT_EQ(table[255].Mnemonic, "X");
}

TEST(InstructionFile, ShortFileLeavesTheRestEmpty) {
    InstructionTable table = TableFrom("TRAP trap 0\n");
    EXPECT_EQ(table[0].Mnemonic, "TRAP");
    EXPECT_EQ(table[1].Mnemonic, "");
    EXPECT_EQ(table[1].FormatCode, 0);
}

TEST(InstructionFile, MissingFile) {
    mmix::test::TempFolder folder;
    EXPECT_FALSE(LoadInstructionTable(folder / "commands.txt").has_value());
}

struct Case {
    uint8_t op, x, y, z;
    int64_t address;
    const char* text;
};

TEST(Disassemble, OperandFormsTrapsAndTargets) {
    InstructionTable table = TableFrom(test::InstructionFileText());
    const Case cases[] = {
        {0x20, 0x01, 0x02, 0x03, 0, "ADD     $01,  $02, $03"},
        {0x21, 0x01, 0x02, 0x05, 0, "ADDI    $01,  $02, 05"},
        {0xE0, 0x00, 0x12, 0x34, 0, "SETH    $00,  1234"},
        {0x00, 0x00, 0x00, 0x00, 0, "TRAP    0 (exit to system)"},
        {0x00, 0x05, 0x01, 0xFF, 0, "TRAP    5/01, $FF (I/O)"},
        {0x00, 0x07, 0x00, 0x00, 0, "TRAP    07 (not supported)"},
        {0xF0, 0x00, 0x00, 0x03, 0x100, "JMP     000003 ==> 10C"},
        {0xF1, 0xFF, 0xFF, 0xFF, 8, "JMPB    FFFFFF ==> 4"},
        // The backward jump with offset 0 goes back 2^24 instructions.
        {0xF1, 0x00, 0x00, 0x00, 0, "JMPB    000000 ==> FFFF FFFF FC00 0000"},
        {0x43, 0x01, 0xFF, 0xFE, 0x108, "BZB     $01,  FFFE ==> 100"},
        {0x4B, 0x01, 0xFF, 0xFE, 12, "BNZB    $01,  FFFE ==> 4"},
        // Even codes go forward, whatever the top bit of the offset.
        {0x42, 0x01, 0xFF, 0xFE, 0x108, "BZ      $01,  FFFE ==> 4 0100"},
        {0x43, 0x01, 0x00, 0x00, 0x100, "BZB     $01,  0000 ==> FFFF FFFF FFFC 0100"},
        {0x5A, 0x01, 0x00, 0x03, 0, "PBNZ    $01,  0003 ==> C"},
        {0x4C, 0x02, 0x00, 0x01, static_cast<int64_t>(0xEE00000000000010),
         "BNP     $02,  0001 ==> EE00 0000 0000 0014"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Disassemble(table, c.op, c.x, c.y, c.z, c.address), c.text)
            << "bytes " << int(c.op) << " " << int(c.x) << " " << int(c.y) << " " << int(c.z);
    }
}

TEST(Disassemble, MnemonicWidthAndMissingEntries) {
    InstructionTable table = TableFrom(
        "TRAPLIKE a trap-like name of 8 0\n"
        "LONGNAME9 nine characters 1\n"
        "ODD format x\n");
    // Eight characters get no blank; a name that begins with TRAP gets the
    // trap operands.
    EXPECT_EQ(Disassemble(table, 0, 0, 0, 0, 0), "TRAPLIKE0 (exit to system)");
    EXPECT_EQ(Disassemble(table, 1, 1, 2, 3, 0), "LONGNAME9$01,  $02, $03");
    EXPECT_EQ(Disassemble(table, 2, 1, 2, 3, 0), "ODD     ");
    EXPECT_EQ(Disassemble(table, 3, 1, 2, 3, 0), "        ");
}

}  // namespace
}  // namespace quern
