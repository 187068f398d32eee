// Constant loading for every wyde pattern, the conversion to DOUBLE, the
// immediate form of an operation row, and array element indexes with the
// index check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen_fixture.h"

namespace pascal {
namespace {

using ConstantTest = CodegenTest;

// X 03FE, L 03F0, D 03E8, C 03E7, B 03E6.
const char* const Scalars = "VAR X:INTEGER; L:INT64; D:DOUBLE; C:CHAR; B:BOOLEAN;";

// Each expected row holds the address, the instruction bytes, the instruction and the listing
// comment, in MMIX encoding; four bytes per row give the steps 0034, 0038, 003C. A constant is
// split into four 16-bit wydes. The highest non-zero one is placed by a SET row, which clears the
// rest of the register, and each lower non-zero one is added by an INC row. Those lower wydes
// start at zero, so the additions cannot carry. For example, -40000 is FFFF FFFF FFFF 63C0 and
// needs SETH, INCMH, INCML and INCL.
TEST_F(ConstantTest, LoadConstantBuildsEveryWydePattern) {
    // Variables are laid out downwards from 0400 and aligned to their size: X takes 03FE, and L,
    // which would start at 03F6, drops to 03F0. The store follows the target's width: STW for
    // INTEGER, STO for INT64 and DOUBLE, STB for CHAR and BOOLEAN. FALSE has no non-zero wyde, yet
    // its SETL of 0000 must stay, or $01 would keep an old value. 1.0 and -0.5 have only their top
    // wyde set, so one SETH builds each of them.
    const RowsCase cases[] = {
        {{"X := 5"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 0005|SETL $01, 0005| form const value",
          "003C|A5 01 00 00|STW $01, $00, 00|save the result"}},
        // 100000 = 1 86A0: the leading zero wydes are skipped.
        {{"L := 100000"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E2 01 0001|SETML $01, 0001| form const value", "003C|E7 01 86A0|INCL $01, 86A0|",
          "0040|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // An INC of a zero wyde is skipped too.
        {{"L := 4294967296"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E1 01 0001|SETMH $01, 0001| form const value",
          "003C|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"L := -40000"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E0 01 FFFF|SETH $01, FFFF| form const value", "003C|E5 01 FFFF|INCMH $01, FFFF|",
          "0040|E6 01 FFFF|INCML $01, FFFF|", "0044|E7 01 63C0|INCL $01, 63C0|",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // A negative INTEGER: the 16-bit pattern, then the sign from $6D.
        {{"L := -2"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E3 01 FFFE|SETL $01, FFFE| form const value",
          "003C|C0 01 01 6D|OR $01, $01, $6D|add FFFF FFFF FFFF 0000",
          "0040|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"D := 1.0"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E0 01 3FF0|SETH $01, 3FF0| form const value",
          "003C|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"D := -0.5"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E0 01 BFE0|SETH $01, BFE0| form const value",
          "003C|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // An integer for a DOUBLE target is converted after its load.
        {{"D := 2"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 0002|SETL $01, 0002| form const value",
          "003C|08 01 00 01|FLOT $01, 00, $01|INT ==> DOUBLE",
          "0040|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"C := 'a'"},
         {"0034|E3 00 03E7|SETL $00, 03E7|C := ...  address of result",
          "0038|E3 01 0061|SETL $01, 0061| form const value",
          "003C|A1 01 00 00|STB $01, $00, 00|save the result"}},
        {{"B := FALSE"},
         {"0034|E3 00 03E6|SETL $00, 03E6|B := ...  address of result",
          "0038|E3 01 0000|SETL $01, 0000| form const value",
          "003C|A1 01 00 00|STB $01, $00, 00|save the result"}},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the printed first statement
    // tells which case failed. Rows are compared as text, so a changed blank or listing comment
    // fails just like a wrong opcode.
    for (const auto& c : cases) EXPECT_EQ(MainRows(Scalars, c.body), c.rows) << c.body[0];
}

// An INT64 literal is built from its exact 64 bits, and 0 to 255 of it is an
// immediate byte like an INTEGER's.
TEST_F(ConstantTest, Int64LiteralsAreExact) {
    // A detour through a double would show up here: 2^53 + 1 is 0020 0000 0000 0001, and rounding
    // it to 2^53 would lose the INCL row. -9223372036854775807 is 8000 0000 0000 0001, so its two
    // middle wydes are skipped. In the subtraction the constant is too large for an immediate
    // byte; four rows build it in $02, and SUB takes its register form, opcode 24.
    const RowsCase cases[] = {
        {{"L := 9223372036854775807"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E0 01 7FFF|SETH $01, 7FFF| form const value", "003C|E5 01 FFFF|INCMH $01, FFFF|",
          "0040|E6 01 FFFF|INCML $01, FFFF|", "0044|E7 01 FFFF|INCL $01, FFFF|",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"L := -9223372036854775807"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E0 01 8000|SETH $01, 8000| form const value", "003C|E7 01 0001|INCL $01, 0001|",
          "0040|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // 2^53 + 1, one more than a double can hold exactly.
        {{"L := 9007199254740993"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E0 01 0020|SETH $01, 0020| form const value", "003C|E7 01 0001|INCL $01, 0001|",
          "0040|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"L := L - 9223372036854775806"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E3 01 03F0|SETL $01, 03F0| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|E0 02 7FFF|SETH $02, 7FFF|extract operand 2 form const value",
          "0044|E5 02 FFFF|INCMH $02, FFFF|", "0048|E6 02 FFFF|INCML $02, FFFF|",
          "004C|E7 02 FFFE|INCL $02, FFFE|", "0050|24 01 01 02|SUB $01, $01, $02|-",
          "0054|AD 01 00 00|STO $01, $00, 00|save the result"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainRows(Scalars, c.body), c.rows) << c.body[0];
}

// In WRITE and in the FOR end value all rows but the last build the value in
// $71 or $1F; the last row is retargeted there, so the whole value arrives.
TEST_F(ConstantTest, ConstantsForWriteAndForEndValueEndInOneRegister) {
    // The constants cover three load shapes: K is 0001 86A0 and takes two rows, W is 0001 0000 and
    // takes one, and N is FFFD followed by the sign extension. K is too large for an INTEGER, so
    // the loop that ends at K below counts with the INT64 variable L.
    const char* decls = "VAR X:INTEGER; L:INT64; CONST K=100000; W=65536; N=-3;";
    // The value has to be complete in $71 before the GO, which jumps to the output routine and
    // leaves the return address in $6F. In the IF case the branch tests the opposite of the
    // condition and counts its distance in instructions: from 0040, four of them lead to 0050, the
    // first address after the WRITE rows.
    const RowsCase cases[] = {
        {{"WRITE(K)"},
         {"0034|E2 71 0001|SETML $71, 0001|WRITE ...  form const value",
          "0038|E7 71 86A0|INCL $71, 86A0|",
          "003C|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type"}},
        // The skipped INCL leaves the SETML as the last row; it is in $71 already.
        {{"WRITE(W)"},
         {"0034|E2 71 0001|SETML $71, 0001|WRITE ...  form const value",
          "0038|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type"}},
        {{"WRITE(N)"},
         {"0034|E3 71 FFFD|SETL $71, FFFD|WRITE ...  form const value",
          "0038|C0 71 71 6D|OR $71, $71, $6D|add FFFF FFFF FFFF 0000",
          "003C|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type"}},
        // Inside a structured statement as well.
        {{"IF X > 0 THEN WRITE(K)"},
         {"0034|E3 01 03FE|SETL $01, 03FE|IF ...  set var address",
          "0038|85 01 01 00|LDW $01, $01, 00| extract var",
          "003C|31 01 01 00|CMP $01, $01, 00|compare",
          "0040|4C 01 0004|BNP $01, ==> 0050|branch if <= 0",
          "0044|E2 71 0001|SETML $71, 0001|THEN WRITE ...  form const value",
          "0048|E7 71 86A0|INCL $71, 86A0|",
          "004C|9F 6F 70 10|GO $6F, $70, 10|output INTEGER type"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainRows(decls, c.body), c.rows) << c.body[0];

    // Only the end value matters here, so the two rows before it are not compared. Row n lies at
    // 0034 + 4n, which puts rows[2] at 003C.
    const auto rows = MainRows(decls, {"FOR L := 1 TO K DO X := 1"});
    // ASSERT_GE leaves the test when there are too few rows, so the indexing up to rows[4] below
    // cannot run past the end of the vector.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[2], "003C|E2 1F 0001|SETML $1F, 0001|TO (the ending value) form const value");
    EXPECT_EQ(rows[3], "0040|E7 1F 86A0|INCL $1F, 86A0|");
    // The comparison reads $1F directly. Had either constant row stayed in another register, it
    // would compare with an incomplete end value.
    EXPECT_EQ(rows[4], "0044|30 02 01 1F|CMP $02, $01, $1F|beg. and end values analysis");

    const auto negative = MainRows(decls, {"FOR X := 1 TO N DO X := 1"});
    ASSERT_GE(negative.size(), 4u);
    EXPECT_EQ(negative[2], "003C|E3 1F FFFD|SETL $1F, FFFD|TO (the ending value) form const value");
    // The OR must read $1F as well as write it, because the SETL has left the low 16 bits there.
    // Changing only its destination would combine the sign bits with some other register.
    EXPECT_EQ(negative[3], "0040|C0 1F 1F 6D|OR $1F, $1F, $6D|add FFFF FFFF FFFF 0000");
}

// I 03FE, A 03EA..03FD (element 0 at 03E8), X 03E8.
const char* const IndexDecls = "VAR I:INTEGER; A:ARRAY[1..10] OF INTEGER; X:INTEGER;";

// The base address is that of a notional element 0, so the lower bound need not be subtracted at
// run time. A starts at 03EA with index 1 and 2-byte elements, which puts element 0 at 03EA - 2 =
// 03E8; index 10 gives 03E8 + 20 = 03FC, the last element. X happens to lie at 03E8 too, so that
// number stands for two different things in the rows below.
TEST_F(ConstantTest, VariableIndexIsLoadedCheckedAndScaled) {
    // This option adds the rows from 0040 to 0048, which pass the bounds in $72 and $73. They have
    // to come before the shift, as the bounds are compared with the plain index and not with the
    // byte offset.
    setup.Options.CB3 = true;
    EXPECT_EQ(MainRows(IndexDecls, {"X := A[I]"}),
              (std::vector<std::string>{
                  "0034|E3 00 03E8|SETL $00, 03E8|X := ...  address of result",
                  "0038|E3 03 03FE|SETL $03, 03FE| index address",
                  "003C|85 03 03 00|LDW $03, $03, 00|index value",
                  "0040|E3 72 0001|SETL $72, 0001|min index",
                  "0044|E3 73 000A|SETL $73, 000A|max index",
                  "0048|9F 6F 6E 10|GO $6F, $6E, 10|check index",
                  "004C|39 03 03 01|SL $03, $03, 01|index *2 for INTEGER",
                  "0050|E3 01 03E8|SETL $01, 03E8|address of the array",
                  "0054|84 01 01 03|LDW $01, $01, $03|extract value",
                  "0058|A5 01 00 00|STW $01, $00, 00|save the result",
              }));
}

TEST_F(ConstantTest, SecondElementWithTheSameIndexSharesTheIndexRows) {
    // Nothing between the two uses overwrites $03, so the scaled index serves both the target and
    // the operand. The target's address is finished in $00 first and stays there until the final
    // STW. With I = 3 both come to 03E8 + 6 = 03EE.
    EXPECT_EQ(MainRows(IndexDecls, {"A[I] := A[I] + 1"}),
              (std::vector<std::string>{
                  "0034|E3 03 03FE|SETL $03, 03FE|A[I] := ...  index address",
                  "0038|85 03 03 00|LDW $03, $03, 00|index value",
                  "003C|39 03 03 01|SL $03, $03, 01|index *2 for INTEGER",
                  "0040|E3 00 03E8|SETL $00, 03E8|0 element address",
                  "0044|20 00 00 03|ADD $00, $00, $03|calculate array element address",
                  "0048|E3 01 03E8|SETL $01, 03E8|address of the array",
                  "004C|84 01 01 03|LDW $01, $01, $03|extract value",
                  "0050|21 01 01 01|ADD $01, $01, 01|+",
                  "0054|A5 01 00 00|STW $01, $00, 00|save the result",
              }));
}

// $3 holds the index scaled for one element size: an element of another
// size with the same index variable gets its own index rows.
TEST_F(ConstantTest, ElementOfAnotherSizeRecomputesTheIndex) {
    // With I = 2, A needs the offset 16 and E needs 4. Reusing the first would read 03CE + 16 =
    // 03DE instead of E[2] at 03D2. Reloading $03 does not disturb the target, because its address
    // was already completed in $00 at 0044.
    EXPECT_EQ(MainRows("VAR I:INTEGER; A:ARRAY[1..4] OF INT64; E:ARRAY[1..4] OF INTEGER;",
                       {"A[I] := E[I]"}),
              (std::vector<std::string>{
                  "0034|E3 03 03FE|SETL $03, 03FE|A[I] := ...  index address",
                  "0038|85 03 03 00|LDW $03, $03, 00|index value",
                  "003C|39 03 03 03|SL $03, $03, 03|index *8 for INT64",
                  "0040|E3 00 03D0|SETL $00, 03D0|0 element address",
                  "0044|20 00 00 03|ADD $00, $00, $03|calculate array element address",
                  "0048|E3 03 03FE|SETL $03, 03FE| index address",
                  "004C|85 03 03 00|LDW $03, $03, 00|index value",
                  "0050|39 03 03 01|SL $03, $03, 01|index *2 for INTEGER",
                  "0054|E3 01 03CE|SETL $01, 03CE|address of the array",
                  "0058|84 01 01 03|LDW $01, $01, $03|extract value",
                  "005C|AD 01 00 00|STO $01, $00, 00|save the result",
              }));
}

// A constant index is worked out at compile time and needs neither $03 nor a shift: A[7] is 03A8 +
// 7 * 8 = 03E0, and A[N] with N = 3 is 03A8 + 24 = 03C0. For C the index type CHAR starts at 0, so
// element 0 is the start of the array itself and 'A', which is 41 in hex, gives 0341.
TEST_F(ConstantTest, IndexVariableKindsAndConstantIndexes) {
    // Scalars then live in registers, so the index is copied from $20 or $21 without an address
    // row, and the result is saved with an ADD of 0 instead of a store. The arrays stay in memory.
    setup.Options.varInReg = true;
    // I $20 and L $21 (INT64 counts as an INTEGER index); A 03B0..03FF, its
    // element 0 at 03A8. A constant index gives the element's address.
    EXPECT_EQ(MainRows("VAR I:INTEGER; L:INT64; A:ARRAY[1..10] OF INT64; CONST N=3;",
                       {"L := A[I]; L := A[L]; L := A[7]; L := A[N]"}),
              (std::vector<std::string>{
                  "0034|21 03 20 00|ADD $03, $20, 00|L := ...  index value",
                  "0038|39 03 03 03|SL $03, $03, 03|index *8 for INT64",
                  "003C|E3 01 03A8|SETL $01, 03A8|address of the array",
                  "0040|8C 01 01 03|LDO $01, $01, $03|extract value",
                  "0044|21 21 01 00|ADD $21, $01, 00|save the result",
                  "0048|21 03 21 00|ADD $03, $21, 00|L := ...  index value",
                  "004C|39 03 03 03|SL $03, $03, 03|index *8 for INT64",
                  "0050|E3 01 03A8|SETL $01, 03A8|address of the array",
                  "0054|8C 01 01 03|LDO $01, $01, $03|extract value",
                  "0058|21 21 01 00|ADD $21, $01, 00|save the result",
                  "005C|E3 01 03E0|SETL $01, 03E0|L := ...  set var address",
                  "0060|8D 01 01 00|LDO $01, $01, 00| extract var",
                  "0064|21 21 01 00|ADD $21, $01, 00|save the result",
                  "0068|E3 01 03C0|SETL $01, 03C0|L := ...  set var address",
                  "006C|8D 01 01 00|LDO $01, $01, 00| extract var",
                  "0070|21 21 01 00|ADD $21, $01, 00|save the result",
              }));
    // Byte elements need no shift; H $20, B $21, C 0300..03FF.
    EXPECT_EQ(
        MainRows("VAR C:ARRAY[CHAR] OF BOOLEAN; H:CHAR; B:BOOLEAN;", {"B := C[H]; B := C['A']"}),
        (std::vector<std::string>{
            "0034|21 03 20 00|ADD $03, $20, 00|B := ...  index value",
            "0038|E3 01 0300|SETL $01, 0300|address of the array",
            "003C|80 01 01 03|LDB $01, $01, $03|extract value",
            "0040|21 21 01 00|ADD $21, $01, 00|save the result",
            "0044|E3 01 0341|SETL $01, 0341|B := ...  set var address",
            "0048|81 01 01 00|LDB $01, $01, 00| extract var",
            "004C|21 21 01 00|ADD $21, $01, 00|save the result",
        }));
}

TEST_F(ConstantTest, IndexErrors) {
    // A first: 03EC..03FF, element 0 at 03EA, so A[7] is at 03F8.
    const char* decls =
        "VAR A:ARRAY[1..10] OF INTEGER; X:INTEGER; H:CHAR; CONST N=3; M=100000; K='c';";
    // As an assignment target, too, a constant index folds into the single address row: 03EA + 7 *
    // 2 = 03F8.
    const auto rows = MainRows(decls, {"A[7] := 1"});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "0034|E3 00 03F8|SETL $00, 03F8|A[7] := ...  address of result");

    // The column depends on the form of the index. A literal is reported just after it, so A[11]
    // gives column 10, while a name is reported at its first character, so A[M] gives column 8.
    // The expected wording for a wrong type also differs between literals and names. The low 16
    // bits of 65543 are 7, a valid index, so an index cut to INTEGER size before the type check
    // would be accepted.
    const ErrorCase cases[] = {
        {{"X := A[11]"}, "index range error", 1, 10},
        {{"X := A[0]"}, "index range error", 1, 9},
        {{"X := A[-1]"}, "index range error", 1, 10},
        // An INT64 index is of the wrong type before it is out of range.
        {{"X := A[65543]"}, "index type mysmatch", 1, 13},
        {{"X := A[M]"}, "index type mismatch", 1, 8},
        {{"X := X[1]"}, "type mismatch", 1, 7},
        {{"X := N[1]"}, "type mismatch", 1, 7},
        {{"X := A[Q]"}, "unknown identifier", 1, 8},
        {{"X := A[H]"}, "index type mismatch", 1, 8},
        {{"X := A[K]"}, "index type mismatch", 1, 8},
        {{"X := A['c']"}, "index type mysmatch", 1, 11},
        {{"X := A[1.5]"}, "expected ]", 1, 9},  // an index is read as an integer
        {{"X := A[1;"}, "expected ]", 1, 9},
    };
    ExpectErrors(decls, cases);
}

}  // namespace
}  // namespace pascal
