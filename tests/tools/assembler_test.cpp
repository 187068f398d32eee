// The assembler: the bytes each form produces, data directives, labels and
// layout, the code file and listing texts, and the errors it reports.

#include "tools/asm/assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mmixasm {
namespace {

// Small assembler sources are run through Assemble, and the resulting image, origin, texts or
// errors are compared with values worked out by hand. Most cases are tables that go through Bytes,
// which folds success and failure into one string: upper-case hex digits from Hex, or "error: "
// and the first message. A test that needs the origin, the listing or more than one error looks at
// the Assembly itself. Nothing is shared between tests, so a case can be added to a table without
// affecting the others.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The bytes of a source, or its first error.
std::string Bytes(const std::string& source) {
    Assembly a = Assemble(source);
    // Only the first message is returned, so a table case should contain a single mistake. The
    // prefix cannot be confused with hex digits, so an unexpected error fails a byte comparison
    // and shows its message.
    if (!a.ok()) return "error: " + a.errors[0].message;
    return Hex(a.bytes);
}

struct Case {
    const char* source;
    const char* bytes;
};

// Register numbers are hexadecimal, so $70 is 70 in the code and $A is 0A, while a plain number is
// decimal: the 48 of SLUI becomes 30. A number as last operand selects the opcode one higher, as
// in ADD 20 and ADDI 21. With two operands FLOT leaves the middle byte zero and puts the source
// register last.
TEST(AssemblerTest, InstructionsEncodeByTheirOperandForm) {
    const Case cases[] = {
        {"SETL $1,5", "E3010005"},
        {"  setl $01, #FFFF ; lower case and a comment", "E301FFFF"},
        {"SETH $70,#EE00", "E070EE00"},
        {"INCML $A,65535", "E60AFFFF"},
        {"ADD $1,$2,$3", "20010203"},
        {"ADD $1,$2,5", "21010205"},  // the register form takes the immediate
        {"ADDI $1,$2,255", "210102FF"},
        {"SUBU $FF,$FE,'A'", "27FFFE41"},
        {"LDO $71,$70,#10", "8D717010"},
        {"STB $1,$2,$3", "A0010203"},
        {"GO $6F,$70,#30", "9F6F7030"},
        {"GO $6F,$6F,0", "9F6F6F00"},
        {"FLOT $1,$2", "08010002"},
        {"FLOT $1,0,$1", "08010001"},
        {"FINT $1,4,$2", "17010402"},
        {"FUN $6E,$1,$1", "026E0101"},
        {"FSUB $1,$2,$3", "06010203"},
        {"SLUI $6E,$72,48", "3B6E7230"},
        {"TRAP 0", "00000000"},
        {"TRAP 5,2,$71", "00050271"},
        {"TRAP 5,10,$FF", "00050AFF"},
        {"NOR $6D,$6D,0", "C56D6D00"},
        {"ANDNL $70,#FFFF", "EF70FFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(c.source), c.bytes) << c.source;
}

// Distances count instructions of four bytes, and a backward target takes the odd opcode with the
// distance in two's complement. In the first case BZ at 0 reaches 8 with 0002, JMP at 4 reaches 8
// with 000001, and BNZ at 8 returns to 0 with 4B and FFFE. A jump to itself counts as forward with
// distance 0.
TEST(AssemblerTest, BranchesAndJumpsReachForwardAndBackward) {
    const Case cases[] = {
        // Forward over one instruction, then back to the start.
        {"top: BZ $1,next\n JMP next\nnext: BNZ $1,top", "42010002F00000014B01FFFE"},
        {"a: JMP a", "F0000000"},
        {"a: SETL $1,1\n JMP a", "E3010001F1FFFFFF"},
        {"x: SETL $1,1\n PBNN $2,x", "E30100015902FFFF"},
        {"BZB $1,@-4", "4301FFFF"},
        {"BNZ $1,@", "4A010000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(c.source), c.bytes) << c.source;
    // 65536 instructions back is the farthest a branch reaches.
    EXPECT_EQ(Bytes("t: SETL $1,0\n LOC 262144\n BZ $1,t").substr(8 * 65536), "43010000");
    // One instruction more makes the distance -65537, which no longer fits: the 16-bit field of a
    // backward branch covers -65536, stored as 0000, to -1, stored as FFFF.
    EXPECT_EQ(Bytes("t: SETL $1,0\n LOC 262148\n BZ $1,t"), "error: target out of reach");
}

// Each item starts at a multiple of its own size, with zeros filling the gap, and the image is
// filled up to a multiple of four. TEXT puts a length byte in front that counts the characters but
// not the filling: 13,10,"ok" gives 04, four bytes, then three zeros to reach eight.
TEST(AssemblerTest, DataDirectivesAlignAndStoreBigEndian) {
    const Case cases[] = {
        {"BYTE \"Hi\",13,10,'$'", "48690D0A24000000"},
        {"BYTE -1,255,0", "FFFF0000"},
        {"BYTE 1\n WYDE #1234", "01001234"},
        {"BYTE 1\n TETRA -2", "01000000FFFFFFFE"},
        {"OCTA 1.5, -2.5E-3", "3FF8000000000000BF647AE147AE147B"},
        {"OCTA #EE00000000000000, 1E1", "EE000000000000004024000000000000"},
        {"TEXT \"\"", "00000000"},
        {"TEXT \"Hi\"", "02486900"},
        {"TEXT \"abc\"", "03616263"},
        {"TEXT \"abcd\"", "0461626364000000"},
        {"TEXT \"a;b\" ; the comment starts after the text", "03613B62"},
        {"BYTE ',',';'", "2C3B0000"},
        {"TEXT 13,10,\"ok\"", "040D0A6F6B000000"},
        {"BYTE 1\n ALIGN 8\n BYTE 2",
         "0100000000000000"
         "02000000"},
        {"ALIGN 8\n BYTE 2", "02000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(c.source), c.bytes) << c.source;
}

// The names are used before or after their definition: body and table are met as operands first.
// JMP at the base reaches base+16 in 16 / 4 = 4 instructions, and the skipped bytes are zero. The
// table follows two instructions after body, so table-base is 16 + 8 = 24, or 0018. The name t
// stands for a register, not a number.
TEST(AssemblerTest, LabelsNamesAndLocationsGiveAddresses) {
    Assembly a = Assemble(
        "base IS #EE00000000000000\n"
        "t IS $E0\n"
        "   LOC base\n"
        "   JMP body\n"
        "   LOC base+16 ; an entry at a fixed offset\n"
        "body: SETL t,table-base\n"
        "   ADDU t,t,'0'\n"
        "table: OCTA 1\n");
    ASSERT_TRUE(a.ok()) << ErrorText(a.errors[0]);
    // A LOC ahead of any code sets where the image begins, so this high address costs no filling;
    // the bytes start with the JMP.
    EXPECT_EQ(a.origin, static_cast<int64_t>(0xEE00000000000000ULL));
    EXPECT_EQ(Hex(a.bytes),
              "F0000004000000000000000000000000"
              "E3E00018"
              "23E0E030"
              "0000000000000001");
}

TEST(AssemblerTest, CodeFileHasOneUnitALineWithCrLf) {
    Assembly a = Assemble("LOC #C\nSETL $1,5\nBYTE 1,2");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.origin, 0xC);
    // The address #C does not appear in the code file, so a reader of it has to know the origin
    // from elsewhere. The two data bytes are filled up to a unit of four.
    EXPECT_EQ(CodeFileText(a), "E301 0005\r\n0102 0000\r\n");
}

TEST(AssemblerTest, ListingShowsAddressCodeAndSource) {
    Assembly a = Assemble(
        "; the library\n"
        "      LOC #C\n"
        "init: SETL $6D,#FFFF  ; low wyde\n"
        "      TEXT \"hello\"\n"
        "\n");
    ASSERT_TRUE(a.ok());
    // Lines that produce no bytes are indented by 17 columns, the width of address and code, to
    // keep the source aligned; an empty source line stays empty. TEXT takes 1 + 5 bytes, filled up
    // to 8, so its second unit gets a line of its own without source text.
    std::vector<std::string> expected = {
        "                 ; the library",
        "                       LOC #C",
        "000C  E36D FFFF  init: SETL $6D,#FFFF  ; low wyde",
        "0010  0568 656C        TEXT \"hello\"",
        "0014  6C6F 0000",
        "",
    };
    EXPECT_EQ(a.listing, expected);
    // The 17 blanks, the 13 characters of the comment and CR LF make exactly 32.
    EXPECT_EQ(ListingText(a).substr(0, 32), "                 ; the library\r\n");

    Assembly rom = Assemble("LOC #EE00000000000000\nSWYM_: TRAP 0");
    ASSERT_TRUE(rom.ok());
    // A high address is written with all 16 digits, which moves the code and source columns to the
    // right.
    EXPECT_EQ(rom.listing[1], "EE00000000000000  0000 0000  SWYM_: TRAP 0");
}

TEST(AssemblerTest, CrLfAndLfSourcesAssembleAlike) {
    EXPECT_EQ(Bytes("SETL $1,1\r\nSETL $2,2\r\n"), Bytes("SETL $1,1\nSETL $2,2\n"));
}

struct ErrorCase {
    const char* source;
    const char* message;
};

// Where a LOC follows BYTE 1, the image already starts at 0 and the gap counts towards its size,
// hence "program too large". From #FFFFFFFFFFFFFFFD the next multiple of four would be 2^64, past
// the last address, so the alignment is reported instead.
TEST(AssemblerTest, ErrorsNameTheirProblem) {
    const ErrorCase cases[] = {
        {"FOO $1,$2,$3", "unknown operation FOO"},
        {"MULU $1,$2,$3", "instruction is not realized: MULU"},
        {"NEG $1,0,$2", "instruction is not realized: NEG"},
        {"ADD $1,$2", "three operands expected"},
        {"ADD $1,2,$3", "register expected"},
        {"ADD 1,$2,$3", "register expected"},
        {"ADDI $1,$2,$3", "number expected, not a register"},
        {"ADDI $1,$2,256", "value out of range 0..255"},
        {"FADD $1,$2,3", "register expected as third operand"},
        {"SETL $1,65536", "value out of range 0..65535"},
        {"SETL $1,-1", "value out of range 0..65535"},
        {"SETL $100,1", "register number above $FF"},
        {"SETL $1,nowhere", "undefined symbol nowhere"},
        {"a: SETL $1,1\na: SETL $1,2", "duplicate name a"},
        {"SETL $1,1\nLOC 0", "LOC moves backward"},
        {"x: BZB $1,y\ny: SETL $1,1", "target lies forward"},
        {"BZ $1,2", "target is not a whole number of instructions away"},
        {"BYTE \"abc", "unterminated text"},
        {"BYTE 256", "value out of range for BYTE"},
        {"WYDE 1.5", "floating values are allowed in OCTA only"},
        {"OCTA 1E309", "floating value out of range"},
        {"TETRA \"ab\"", "texts are allowed in BYTE and TEXT only"},
        {"TEXT abc", "undefined symbol abc"},
        {"ALIGN 0", "ALIGN takes a number from 1 to 256"},
        {"SETL $1,99999999999999999999", "number too large"},
        {"SETL $1,1+", "operand expected"},
        {"SETL $1,2*3", "unexpected character '*'"},
        {"1x IS 5", "a name is expected before IS"},
        {"BYTE 1\nLOC #200000\nBYTE 1", "program too large"},
        {"BYTE 1\nLOC #FFFFFFFFFFFFFFFC\nSETL $1,1", "program too large"},
        {"BYTE 1\nLOC #FFFFFFFFFFFFFFFD\nSETL $1,1", "address beyond the end of memory"},
        {"BYTE 1\nLOC #FFFFFFFFFFFFFFFD\nALIGN 4\nBYTE 2", "address beyond the end of memory"},
    };
    for (const ErrorCase& c : cases)
        EXPECT_EQ(Bytes(c.source), std::string("error: ") + c.message) << c.source;
}

// Assembling goes on after a mistake, so an unrealized instruction and an undefined symbol are
// both found in one call, in source order with lines counted from 1. The two good SETL lines yield
// neither bytes nor listing once there is an error.
TEST(AssemblerTest, EveryErrorIsReportedWithItsLineAndNothingIsProduced) {
    Assembly a = Assemble(
        "      SETL $1,1\n"
        "      MULU $1,$1,$1\n"
        "      JMP missing\n"
        "      SETL $2,2\n");
    ASSERT_EQ(a.errors.size(), 2u);
    EXPECT_EQ(a.errors[0].line, 2);
    EXPECT_EQ(a.errors[0].text, "      MULU $1,$1,$1");
    EXPECT_EQ(a.errors[1].line, 3);
    // The source line is quoted with its indentation, which explains the run of blanks after the
    // colon.
    EXPECT_EQ(ErrorText(a.errors[1]), "line 3: undefined symbol missing:       JMP missing");
    EXPECT_TRUE(a.bytes.empty());
    EXPECT_TRUE(a.listing.empty());
}

}  // namespace
}  // namespace mmixasm
