// WRITE, WRITELN, READ and READLN: inline texts, values of every type into
// $71, the input routines with the store of the value read, and the messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen_fixture.h"

namespace pascal {
namespace {

using IoTest = CodegenTest;

// X 03FE, L 03F0, D 03E8, B 03E7, C 03E6, A 03E3..03E5 (element 0 at 03E2).
const char* const Decls =
    "VAR X:INTEGER;L:INT64;D:DOUBLE;B:BOOLEAN;C:CHAR;A:ARRAY[1..3] OF CHAR;CONST N=7;";

// Each text compiles to a call row followed by one data row that holds the length byte, the
// characters and zeros up to a multiple of four bytes, so the next instruction stays aligned. 'Hi'
// takes 1+2 bytes and one zero, which puts the next call at 003C. The 39-character text fills 1+39
// = 40 bytes and needs no padding, and the empty text still takes four bytes.
TEST_F(IoTest, TextOutput) {
    const RowsCase cases[] = {
        {{"WRITELN('Hi')"},
         {"0034|9F 6F 70 30|GO $6F, $70, 30|WRITELN ... text output",
          "0038|02486900||(2 sym.) \"Hi\"", "003C|9F 6F 70 34|GO $6F, $70, 34|next line (LN)"}},
        {{"WRITE('')"},
         {"0034|9F 6F 70 30|GO $6F, $70, 30|WRITE ... text output",
          "0038|00000000||(0 sym.) \"\""}},
        // Blanks and letter case are kept as typed.
        {{"WRITE('a  B')"},
         {"0034|9F 6F 70 30|GO $6F, $70, 30|WRITE ... text output",
          "0038|0461202042000000||(4 sym.) \"a  B\""}},
        {{"WRITE('012345678901234567890123456789012345678')"},
         {"0034|9F 6F 70 30|GO $6F, $70, 30|WRITE ... text output",
          "0038|2730313233343536373839303132333435363738393031323334353637383930313233343536373"
          "8||(39 sym.) \"012345678901234567890123456789012345678\""}},
    };
    // A failed compilation gives an empty row list, so the comparison then fails as well and the
    // body text names the case.
    for (const auto& c : cases) {
        auto rows = MainRows(Decls, c.body);
        EXPECT_EQ(rows, c.rows) << c.body[0];
    }
    // The text's bytes follow the call: length, characters, zero padding.
    ASSERT_FALSE(MainRows(Decls, {"WRITE('abcd')"}).empty());
    // The call sits at 0034, so the text starts at 0038. Its 1+4 bytes are rounded up to 8, which
    // leaves three zeros. This reads main memory itself, where the rows above only show the
    // listing.
    const int bytes[] = {0x04, 'a', 'b', 'c', 'd', 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Byte(0x38 + i), bytes[i]) << i;
}

// A value is loaded into $71 at the width of its type and then handed to the routine for that
// type. INTEGER and INT64 share routine 10, because LDW sign-extends the two bytes to a full
// register and LDO fills it anyway. CHAR and BOOLEAN are both loaded with LDB but need different
// routines, 24 and 2C.
TEST_F(IoTest, ValueOutputOfEachType) {
    // For A[X] the index goes to $3 and is added to the address of element 0, without scaling
    // because the elements are one byte long: X = 2 reads 03E2+2 = 03E4. The constant N has no
    // address, so it is formed directly in $71.
    EXPECT_EQ(MainRows(Decls, {"WRITE(X); WRITE(C); WRITE(B); WRITE(D); WRITE(L); WRITE(A[X]);",
                               "WRITELN(N)"}),
              (std::vector<std::string>{
                  "0034|E3 01 03FE|SETL $01, 03FE|WRITE ...  set var address",
                  "0038|85 71 01 00|LDW $71, $01, 00| extract var",
                  "003C|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type",
                  "0040|E3 01 03E6|SETL $01, 03E6|WRITE ...  set var address",
                  "0044|81 71 01 00|LDB $71, $01, 00| extract var",
                  "0048|9F 6F 70 24|GO $6F, $70, 24|output CHAR type",
                  "004C|E3 01 03E7|SETL $01, 03E7|WRITE ...  set var address",
                  "0050|81 71 01 00|LDB $71, $01, 00| extract var",
                  "0054|9F 6F 70 2C|GO $6F, $70, 2C|output BOOLEAN type",
                  "0058|E3 01 03E8|SETL $01, 03E8|WRITE ...  set var address",
                  "005C|8D 71 01 00|LDO $71, $01, 00| extract var",
                  "0060|9F 6F 70 18|GO $6F, $70, 18|output DOUBLE type",
                  "0064|E3 01 03F0|SETL $01, 03F0|WRITE ...  set var address",
                  "0068|8D 71 01 00|LDO $71, $01, 00| extract var",
                  "006C|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type",
                  "0070|E3 03 03FE|SETL $03, 03FE|WRITE ...  index address",
                  "0074|85 03 03 00|LDW $03, $03, 00|index value",
                  "0078|E3 01 03E2|SETL $01, 03E2|address of the array",
                  "007C|80 71 01 03|LDB $71, $01, $03|extract value",
                  "0080|9F 6F 70 24|GO $6F, $70, 24|output CHAR type",
                  "0084|E3 71 0007|SETL $71, 0007|WRITELN ...  form const value",
                  "0088|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type",
                  "008C|9F 6F 70 34|GO $6F, $70, 34|next line (LN)",
              }));
    // The option counts from the next compilation on, so the rows above are not affected. X now
    // lives in $20, and one ADD of zero copies it to $71 in place of the address and load rows.
    setup.Options.varInReg = true;
    EXPECT_EQ(MainRows("VAR X:INTEGER;", {"WRITE(X)"}),
              (std::vector<std::string>{
                  "0034|21 71 20 00|ADD $71, $20, 00|WRITE ...  extract var from register",
                  "0038|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type"}));
}

// The target address is put in $0 before the input call, and the value is stored from $71 after
// it, so $0 must still hold the address when the routine returns. Integers of both sizes use
// routine 14, and the store picks the width: STW for X, STO for L. For A[X] the index is added
// into $0 first, as the store has no index register.
TEST_F(IoTest, InputOfEachType) {
    EXPECT_EQ(MainRows(Decls, {"READLN(X); READLN(L); READLN(D); READ(C); READ(A[X])"}),
              (std::vector<std::string>{
                  "0034|E3 00 03FE|SETL $00, 03FE|READLN ...  address of result",
                  "0038|9F 6F 70 14|GO $6F, $70, 14|input INTEGER type",
                  "003C|A5 71 00 00|STW $71, $00, 00|save the result",
                  // An INT64 is read as a 64-bit integer.
                  "0040|E3 00 03F0|SETL $00, 03F0|READLN ...  address of result",
                  "0044|9F 6F 70 14|GO $6F, $70, 14|input INTEGER type",
                  "0048|AD 71 00 00|STO $71, $00, 00|save the result",
                  "004C|E3 00 03E8|SETL $00, 03E8|READLN ...  address of result",
                  "0050|9F 6F 70 20|GO $6F, $70, 20|input DOUBLE type",
                  "0054|AD 71 00 00|STO $71, $00, 00|save the result",
                  "0058|E3 00 03E6|SETL $00, 03E6|READ ...  address of result",
                  "005C|9F 6F 70 28|GO $6F, $70, 28|input CHAR  type",
                  "0060|A1 71 00 00|STB $71, $00, 00|save the result",
                  "0064|E3 03 03FE|SETL $03, 03FE|READ ...  index address",
                  "0068|85 03 03 00|LDW $03, $03, 00|index value",
                  "006C|E3 00 03E2|SETL $00, 03E2|0 element address",
                  "0070|20 00 00 03|ADD $00, $00, $03|calculate array element address",
                  "0074|9F 6F 70 28|GO $6F, $70, 28|input CHAR  type",
                  "0078|A1 71 00 00|STB $71, $00, 00|save the result",
              }));
}

// A register variable copies the value read from $71, and with CB2 the
// 2-byte check sees the value read, not whatever $1 held.
TEST_F(IoTest, InputIntoRegistersAndTheOverflowCheck) {
    // X is $20 and L is $21, so there are no address rows and saving is a register copy. The check
    // stands between the input and the copy, so it runs before X changes. L gets no check, since
    // an INT64 is not limited to two bytes.
    setup.Options.varInReg = true;
    setup.Options.CB2 = true;
    EXPECT_EQ(MainRows("VAR X:INTEGER; L:INT64;", {"READLN(X); READLN(L)"}),
              (std::vector<std::string>{
                  "0034|9F 6F 70 14|GO $6F, $70, 14|input INTEGER type",
                  "0038|21 01 71 00|ADD $01, $71, 00|value read, for the check",
                  "003C|9F 6F 6E 68|GO $6F, $6E, 68|check 2-byte overflow",
                  "0040|21 20 71 00|ADD $20, $71, 00|save the result",
                  "0044|9F 6F 70 14|GO $6F, $70, 14|input INTEGER type",
                  "0048|21 21 71 00|ADD $21, $71, 00|save the result",
              }));
}

TEST_F(IoTest, Messages) {
    const ErrorCase cases[] = {
        {{"WRITE(X+1)"}, "syntax  error", 1, 8},
        // The comma is no symbol: the prepared message stands.
        {{"WRITE(X, L)"}, "' or variable expected", 1, 8},
        {{"WRITE(5)"}, "' or variable expected", 1, 7},
        {{"WRITE X"}, "( expected", 1, 7},
        {{"WRITE(Q)"}, "unknown variable", 1, 7},
        {{"WRITE('0123456789012345678901234567890123456789')"}, "too long text", 1, 48},
        {{"WRITE('abc", "def')"}, "too long text", 2, 4},
        {{"WRITE('abc' X)"}, "expected )", 1, 12},
        {{"WRITELN('x') X := 1"}, "; or END. expected", 1, 14},
        {{"READ(X)"}, "READLN expected", 1, 7},
        {{"READ(L)"}, "READLN expected", 1, 7},
        {{"READ(D)"}, "READLN expected", 1, 7},
        {{"READLN(C)"}, "READ expected", 1, 9},
        {{"READLN(B)"}, "cannot Read this type", 1, 9},
        {{"READ(5)"}, "variable expected", 1, 6},
        {{"READ(N)"}, "unknown variable", 1, 6},
        {{"READ X"}, "( expected", 1, 6},
    };
    // A body that compiles against expectation shows up as "compiled" at 0:0, which matches none
    // of the cases.
    ExpectErrors(Decls, cases);
}

}  // namespace
}  // namespace pascal
