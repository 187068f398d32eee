// Statements: IF ... THEN ... ELSE, WHILE, REPEAT ... UNTIL, FOR with its
// rows in order, BEGIN ... END bodies, the patched branches and jumps in the
// table and in memory, the operator list, and the messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codegen_fixture.h"

namespace pascal {
namespace {

using StatementTest = CodegenTest;

// X 03FE, Y 03FC, I 03FA, B 03F9, C 03F8.
const char* const Decls = "VAR X,Y,I:INTEGER; B,C:BOOLEAN;";

// The branch tests the opposite of the condition, so X > 0 becomes BNP and a true condition falls
// through into the THEN part. Distances count instructions of 4 bytes from the branch itself: 0040
// + 5*4 = 0054. The THEN part ends with a jump over the ELSE part, 0050 + 4*4 = 0060.
TEST_F(StatementTest, IfThenElseWhileRepeat) {
    // Backward jumps use the odd opcode and a two's complement distance. FFFFF7 is -9, so the
    // WHILE jump goes from 0084 to 0084 - 24 hex = 0060 and tests the condition again. FFF8 is -8
    // and takes UNTIL from 00A8 back to 0088, the first row of the REPEAT body.
    EXPECT_EQ(MainRows(Decls, {"IF X > 0 THEN Y := 1 ELSE Y := 2;", "WHILE I < 10 DO I := I + 1;",
                               "REPEAT I := I + 1 UNTIL I = 10"}),
              (std::vector<std::string>{
                  "0034|E3 01 03FE|SETL $01, 03FE|IF ...  set var address",
                  "0038|85 01 01 00|LDW $01, $01, 00| extract var",
                  "003C|31 01 01 00|CMP $01, $01, 00|compare",
                  // Patched to the ELSE part.
                  "0040|4C 01 0005|BNP $01, ==> 0054|branch if <= 0",
                  "0044|E3 00 03FC|SETL $00, 03FC|THEN Y := ...  address of result",
                  "0048|E3 01 0001|SETL $01, 0001| form const value",
                  "004C|A5 01 00 00|STW $01, $00, 00|save the result",
                  // Patched to the end of the statement.
                  "0050|F0 000004|JMP ==> 0060|ELSE bypass",
                  "0054|E3 00 03FC|SETL $00, 03FC|ELSE Y := ...  address of result",
                  "0058|E3 01 0002|SETL $01, 0002| form const value",
                  "005C|A5 01 00 00|STW $01, $00, 00|save the result",
                  "0060|E3 01 03FA|SETL $01, 03FA|WHILE ...  set var address",
                  "0064|85 01 01 00|LDW $01, $01, 00| extract var",
                  "0068|31 01 01 0A|CMP $01, $01, 0A|compare",
                  "006C|48 01 0007|BNN $01, ==> 0088|branch if >= 0",
                  "0070|E3 00 03FA|SETL $00, 03FA|I := ...  address of result",
                  "0074|E3 01 03FA|SETL $01, 03FA| set var address",
                  "0078|85 01 01 00|LDW $01, $01, 00| extract var",
                  "007C|21 01 01 01|ADD $01, $01, 01|+",
                  "0080|A5 01 00 00|STW $01, $00, 00|save the result",
                  "0084|F1 FFFFF7|JMP ==> 0060|to repeat WHILE cycle",
                  "0088|E3 00 03FA|SETL $00, 03FA|REPEAT I := ...  address of result",
                  "008C|E3 01 03FA|SETL $01, 03FA| set var address",
                  "0090|85 01 01 00|LDW $01, $01, 00| extract var",
                  "0094|21 01 01 01|ADD $01, $01, 01|+",
                  "0098|A5 01 00 00|STW $01, $00, 00|save the result",
                  "009C|E3 01 03FA|SETL $01, 03FA|UNTIL ... set var address",
                  "00A0|85 01 01 00|LDW $01, $01, 00| extract var",
                  "00A4|31 01 01 0A|CMP $01, $01, 0A|compare",
                  // The backward BNZ.
                  "00A8|4B 01 FFF8|BNZ $01, ==> 0088|branch if <> 0",
              }));
    // The patches reach main memory too.
    const int patched[][5] = {{0x40, 0x4C, 0x01, 0x00, 0x05},
                              {0x50, 0xF0, 0x00, 0x00, 0x04},
                              {0x84, 0xF1, 0xFF, 0xFF, 0xF7},
                              {0xA8, 0x4B, 0x01, 0xFF, 0xF8}};
    // Each entry is an address followed by the four bytes expected there. A listing row and the
    // memory bytes are separate copies, so a branch patched in only one of them would pass the row
    // comparison above and still fail here.
    for (const auto& p : patched)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Byte(p[0] + i), p[i + 1]) << std::hex << p[0] + i;
}

// The end value stays in $1F and the address of the cycle variable in $1E, because the body
// overwrites $0 and $1. The range is tested before the first store, so a loop with no pass leaves
// the variable unchanged. The exit test comes before the step, so the variable finishes on the end
// value and never goes past it.
TEST_F(StatementTest, ForLoopsInMemoryAndInRegisters) {
    // DOWNTO swaps the operands of the first comparison: $1F - $1 is 1 - 10 here, not positive, so
    // the loop is entered. The exit at 0044 goes 13 instructions ahead to 0078, just behind the
    // closing jump.
    EXPECT_EQ(MainRows(Decls, {"FOR I := 10 DOWNTO 1 DO X := I"}),
              (std::vector<std::string>{
                  "0034|E3 00 03FA|SETL $00, 03FA|FOR I := ...  address of result",
                  "0038|E3 01 000A|SETL $01, 000A| form const value",
                  "003C|E3 1F 0001|SETL $1F, 0001|TO (the ending value) form const value",
                  "0040|30 02 1F 01|CMP $02, $1F, $01|beg. and end values analysis",
                  "0044|44 02 000D|BP $02, ==> 0078|exit if error",
                  "0048|A5 01 00 00|STW $01, $00, 00|save variable value",
                  "004C|21 1E 00 00|ADD $1E, $00, 00|remember address of cycle var",
                  "0050|E3 00 03FE|SETL $00, 03FE|DO X := ...  address of result",
                  "0054|E3 01 03FA|SETL $01, 03FA| set var address",
                  "0058|85 01 01 00|LDW $01, $01, 00| extract var",
                  "005C|A5 01 00 00|STW $01, $00, 00|save the result",
                  "0060|85 02 1E 00|LDW $02, $1E, 00|exit analysis",
                  "0064|30 01 02 1F|CMP $01, $02, $1F|compare with last value",
                  "0068|42 01 0004|BZ $01, ==> 0078|exit when conjunction",
                  "006C|25 02 02 01|SUB $02, $02, 01|cycle variable step: -1",
                  "0070|A5 02 1E 00|STW $02, $1E, 00|save new value",
                  "0074|F1 FFFFF7|JMP ==> 0050|to repeat FOR cycle",
              }));

    // This applies to the second compilation only. No address has to be remembered, so $1E is not
    // used and the step works on $22 directly. The overflow check precedes the saves of the
    // initial value and of X, but not the step, which cannot pass an end value that is itself an
    // INTEGER.
    setup.Options.varInReg = true;
    setup.Options.CB2 = true;
    // X $20, Y $21, I $22; the end value in memory-free form goes to $1F.
    EXPECT_EQ(
        MainRows(Decls, {"FOR I := X TO Y DO X := 1"}),
        (std::vector<std::string>{
            "0034|21 01 20 00|ADD $01, $20, 00|FOR I := ...  extract var from register",
            "0038|21 1F 21 00|ADD $1F, $21, 00|TO (the ending value) extract var from register",
            "003C|30 02 01 1F|CMP $02, $01, $1F|beg. and end values analysis",
            "0040|44 02 000B|BP $02, ==> 006C|exit if error",
            "0044|9F 6F 6E 68|GO $6F, $6E, 68|check 2-byte overflow",
            "0048|21 22 01 00|ADD $22, $01, 00|save variable value",
            "004C|E3 01 0001|SETL $01, 0001|DO X := ...  form const value",
            "0050|9F 6F 6E 68|GO $6F, $6E, 68|check 2-byte overflow",
            "0054|21 20 01 00|ADD $20, $01, 00|save the result",
            "0058|21 02 22 00|ADD $02, $22, 00|exit analysis",
            "005C|30 01 02 1F|CMP $01, $02, $1F|compare with last value",
            "0060|42 01 0003|BZ $01, ==> 006C|exit when conjunction",
            "0064|21 22 02 01|ADD $22, $02, 01|cycle variable step: +1",
            "0068|F1 FFFFF9|JMP ==> 004C|to repeat FOR cycle",
        }));
}

// A variable end value in memory has its address in $1F, and its load is
// retargeted there.
TEST_F(StatementTest, ForEndValueFromMemory) {
    const auto rows = MainRows("VAR I:INTEGER; C:CHAR; E:CHAR;", {"FOR C := 'A' TO E DO I := 1"});
    // A failed compilation returns no rows, and the test must stop here before it indexes up to
    // rows[6].
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[2], "003C|E3 1F 03FC|SETL $1F, 03FC|TO (the ending value) set var address");
    EXPECT_EQ(rows[3], "0040|81 1F 1F 00|LDB $1F, $1F, 00| extract var");
    EXPECT_EQ(rows[5], "0048|44 02 000C|BP $02, ==> 0078|exit if error");
    EXPECT_EQ(rows[6], "004C|A1 01 00 00|STB $01, $00, 00|save variable value");
}

// An element end value with a variable index is read through $1F as well:
// $1 still holds the initial value.
TEST_F(StatementTest, ForEndValueFromAnElement) {
    // The array's first element X[1000] lies at 03F6, so element 0 would be at 1014 - 2000 = -986,
    // below address 0. SETL can only set the low 16 bits, FC26, and the OR with $6D fills the
    // upper 48 to make the number negative. Adding the scaled index brings it back into range: for
    // J = 1000, -986 + 2000 = 1014 = 03F6.
    const auto rows = MainRows("VAR I,J:INTEGER; X:ARRAY[1000..1002] OF INTEGER;",
                               {"FOR I := 1 TO X[J] DO J := 1"});
    // The iterators below reach begin() + 9, which is valid only with at least nine rows.
    ASSERT_GE(rows.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 5, rows.begin() + 9),
              (std::vector<std::string>{
                  "0048|E3 1F FC26|SETL $1F, FC26|address of the array",
                  "004C|C0 1F 1F 6D|OR $1F, $1F, $6D|add FFFF FFFF FFFF 0000",
                  "0050|84 1F 1F 03|LDW $1F, $1F, $03|extract value",
                  "0054|30 02 01 1F|CMP $02, $01, $1F|beg. and end values analysis",
              }));
}

// With BEGIN ... END bodies the branches must span the whole body, not one statement. The false
// branch goes from 0040 to 0060, behind the bypass jump that closes the THEN body, and that jump
// goes from 005C to 006C, the end of the statement.
TEST_F(StatementTest, CompoundBodies) {
    // The word "begin" appears only in the caption of the first statement of a body, so WRITE in
    // the same body has a plain one.
    EXPECT_EQ(MainRows("VAR I,J:INTEGER;",
                       {"IF I > 0 THEN BEGIN J := 1; WRITE(J) END ELSE BEGIN J := 2 END"}),
              (std::vector<std::string>{
                  "0034|E3 01 03FE|SETL $01, 03FE|IF ...  set var address",
                  "0038|85 01 01 00|LDW $01, $01, 00| extract var",
                  "003C|31 01 01 00|CMP $01, $01, 00|compare",
                  "0040|4C 01 0008|BNP $01, ==> 0060|branch if <= 0",
                  "0044|E3 00 03FC|SETL $00, 03FC|THEN begin J := ...  address of result",
                  "0048|E3 01 0001|SETL $01, 0001| form const value",
                  "004C|A5 01 00 00|STW $01, $00, 00|save the result",
                  "0050|E3 01 03FC|SETL $01, 03FC|WRITE ...  set var address",
                  "0054|85 71 01 00|LDW $71, $01, 00| extract var",
                  "0058|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type",
                  "005C|F0 000004|JMP ==> 006C|ELSE bypass",
                  "0060|E3 00 03FC|SETL $00, 03FC|ELSE begin J := ...  address of result",
                  "0064|E3 01 0002|SETL $01, 0002| form const value",
                  "0068|A5 01 00 00|STW $01, $00, 00|save the result",
              }));
    // The program's END may follow a body's END, or a REPEAT's condition.
    for (const auto& body : std::vector<std::vector<std::string>>{
             {"WHILE I < 3 DO BEGIN I := I + 1; J := J + 1; END"},
             {"FOR I := 1 TO 3 DO BEGIN J := J + 1 END END."},
             {"REPEAT I := I + 1; J := J + 1 UNTIL I > 3"},
             {"REPEAT I := I + 1; UNTIL I > 3"},
         })
        EXPECT_FALSE(MainRows("VAR I,J:INTEGER;", body).empty()) << body[0];
}

// Names, addresses and rows have to agree: in the main program each row is one instruction, so the
// row is 5 + (address - 0034) / 4. For THEN that is 5 + 14 hex / 4 = 10. MainRows finds its range
// through the entries BEGIN and END., so a change to those names would break the row tests too.
TEST_F(StatementTest, OperatorEntries) {
    ASSERT_TRUE(Compile(Source(Decls, {"IF B THEN X := 1 ELSE WRITELN(X);", "WHILE B DO Y := 2;",
                                       "REPEAT READLN(I) UNTIL C;", "FOR I := 1 TO 2 DO X := I"})));
    std::vector<std::string> names;
    for (const auto& e : result.Operators.Entries)
        names.push_back(e.Name + "@" + Hex4(e.StartAddress) + " row " + std::to_string(e.FirstRow));
    // BEGIN and the bare REPEAT produce no code, so they share address and row with the statement
    // that follows. Blanks at the end of a name are part of it. The FOR closing entry covers six
    // rows, 00D8 to 00EC: load, compare, exit branch, step, store and jump.
    const std::vector<std::string> expected = {
        "Initialization@0000 row 1",
        "RTL with jump over it@0008 row 3",
        "BEGIN@0034 row 5",
        "IF ... @0034 row 5",
        "THEN X := ... @0048 row 10",
        "ELSE WRITELN( )@0058 row 14",
        "WHILE ... @0068 row 18",
        "Y := ... @007C row 23",
        "end of WHILE construction@0088 row 26",
        "REPEAT @008C row 27",
        "REPEAT READLN( )@008C row 27",
        "UNTIL ...@0098 row 30",
        "FOR I := ... @00AC row 35",
        "DO X := ... @00C8 row 42",
        "the end of FOR construction@00D8 row 46",
        "END.@00F0 row 52",
        "FREE MEMORY@00F4 row 53",
        "variables@03F8 row 54",
    };
    // The whole list is compared in order, so an extra, missing or moved entry fails as well as a
    // wrong address.
    EXPECT_EQ(names, expected);
}

// The caption is the statement's text up to its ":", on its own line only.
TEST_F(StatementTest, AssignmentCaptionStopsAtTheEndOfItsLine) {
    ASSERT_TRUE(Compile(Source(Decls, {"IF C THEN BEGIN Y", "   := 1; X := 2 END"})));
    // The names are copied out because result belongs to the latest compilation, and ErrorOf below
    // compiles again.
    std::vector<std::string> names;
    for (const auto& e : result.Operators.Entries) names.push_back(e.Name);
    // Y ends its line, so no blank stands before ":=" in this caption, while "X := ... " keeps the
    // blank typed in the source.
    EXPECT_NE(std::find(names.begin(), names.end(), "THEN begin Y:= ... "), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "X := ... "), names.end());
    // A statement without ":" on its line is judged as an assignment.
    EXPECT_EQ(ErrorOf(Decls, {"IF C THEN BEGIN IF C", "THEN X := 1 END"}),
              (CompileError{"invalid value", FirstBodyLine, 17}));
}

TEST_F(StatementTest, Messages) {
    // A wrong keyword after a condition is reported at the symbol behind it: in IF X > 0 DO X := 1
    // the position is column 13, the X, not the DO at 10. The initial value of FOR may be an
    // expression, so 1 + 1 is accepted and the error falls on DO at column 16, where TO or DOWNTO
    // is needed.
    const ErrorCase cases[] = {
        {{"IF X > 0 THEN BEGIN END"}, "no operations between BEGIN an", 1, 21},
        {{"IF C THEN BEGIN X := 1 ELSE X := 2 END"}, "END expected", 1, 24},
        {{"IF C THEN BEGIN X := 1 END X := 2"}, "; END or ELSE expected", 1, 28},
        {{"WHILE C DO BEGIN X := 1 END X := 2"}, "; or END. expected", 1, 29},
        {{"IF X > 0 DO X := 1"}, "THEN expected", 1, 13},
        {{"WHILE X > 0 THEN X := 1"}, "DO expected", 1, 18},
        {{"WHILE X > 0 DO X := 1 ELSE X := 2"}, "syntax  error", 1, 23},
        {{"IF C THEN X := 1 ELSE X := 2 ELSE X := 3"}, "; expected", 1, 30},
        {{"REPEAT X := 1 UNTIL C END"}, ". expected", 2, 1},
        {{"REPEAT X := 1 UNTIL C THEN"}, "; or END. expected", 2, 1},
        // Structured statements do not nest: an IF in a body is read as an
        // assignment, and a literal is no target.
        {{"IF C THEN BEGIN IF C THEN X := 1 END"}, "invalid value", 1, 17},
        {{"IF C THEN 5 := 1"}, "variable expected", 1, 11},
        // The cycle variable must be an integer, character or Boolean.
        {{"FOR D := 1 TO 2 DO X := 1"}, "type mismatch", 1, 5},
        {{"FOR X := 1 TO D DO X := 1"}, "type mismatch", 1, 15},
        // The number reader's message stands for a character that is no symbol.
        {{"FOR X := 1 TO 2 X := 1"}, "error in constant", 1, 17},
        {{"FOR X := 1 DO X := 1"}, "syntax  error", 1, 12},
        {{"FOR X := 1 + 1 DO X := 1"}, "syntax  error", 1, 16},
    };
    // These cases use their own declarations because the type mismatches need a DOUBLE, which the
    // shared ones lack. C is the Boolean condition here, too.
    ExpectErrors("VAR X:INTEGER; D:DOUBLE; C:BOOLEAN;", cases);
}

}  // namespace
}  // namespace pascal
