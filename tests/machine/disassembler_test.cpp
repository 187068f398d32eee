// The disassembler, with the instruction table of the opcode table.

#include "machine/disassembler.h"

#include <gtest/gtest.h>

#include <string>

namespace mmix {
namespace {

struct Case {
    uint8_t op, x, y, z;
    int64_t address;
    const char* text;
};

TEST(Disassemble, OperandFormsTrapsAndTargets) {
    const InstructionTable table = OpcodeInstructionTable();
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
        // Not realized, yet named with its operands.
        {0x32, 0x01, 0x02, 0x03, 0, "CMPU    $01,  $02, $03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Disassemble(table, c.op, c.x, c.y, c.z, c.address), c.text)
            << "bytes " << int(c.op) << " " << int(c.x) << " " << int(c.y) << " " << int(c.z);
    }
}

TEST(Disassemble, MnemonicWidthAndMissingEntries) {
    InstructionTable table;
    table[0] = {"TRAPLIKE", '0'};
    table[1] = {"LONGNAME9", '1'};
    table[2] = {"ODD", 'x'};
    // Eight characters get no blank; a name that begins with TRAP gets the
    // trap operands.
    EXPECT_EQ(Disassemble(table, 0, 0, 0, 0, 0), "TRAPLIKE0 (exit to system)");
    EXPECT_EQ(Disassemble(table, 1, 1, 2, 3, 0), "LONGNAME9$01,  $02, $03");
    EXPECT_EQ(Disassemble(table, 2, 1, 2, 3, 0), "ODD     ");
    EXPECT_EQ(Disassemble(table, 3, 1, 2, 3, 0), "        ");
}

TEST(OpcodeInstructionTable, MnemonicsAreCutToNineCharacters) {
    const InstructionTable table = OpcodeInstructionTable();
    for (const InstructionEntry& entry : table) {
        EXPECT_FALSE(entry.Mnemonic.empty());
        EXPECT_LE(entry.Mnemonic.size(), MaxMnemonicLength) << entry.Mnemonic;
    }
}

}  // namespace
}  // namespace mmix
