// The instruction file reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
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

// The file the build delivers holds exactly the table that the machine's
// disassembler builds from the opcode table, so tarnc's trace and the
// monitor's listings name every instruction alike.
TEST(InstructionFile, DeliveredFileAgreesWithTheOpcodeTable) {
    std::optional<InstructionTable> delivered =
        LoadInstructionTable(std::filesystem::path(TARN_BIN_DIR) / InstructionFileName);
    ASSERT_TRUE(delivered.has_value());
    const InstructionTable fromOpcodes = mmix::OpcodeInstructionTable();
    for (int op = 0; op < 256; ++op) {
        EXPECT_EQ((*delivered)[op].Mnemonic, fromOpcodes[op].Mnemonic) << "opcode " << op;
        EXPECT_EQ((*delivered)[op].FormatCode, fromOpcodes[op].FormatCode) << "opcode " << op;
    }
}

}  // namespace
}  // namespace quern
