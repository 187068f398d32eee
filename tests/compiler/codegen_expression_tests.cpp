// Expressions and operands: operand forms, the operations and their
// immediate forms, MOD, the conversion to DOUBLE, the built-ins, the checks
// of the options, and the messages with their positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen_fixture.h"

namespace pascal {
namespace {

using ExpressionTest = CodegenTest;

// X 03FE, Y 03FC, Z 03FA, I 03F8, L 03F0, D 03E8, E 03E0, B 03DF, C 03DE, H 03DD.
const char* const Decls =
    "VAR X,Y,Z,I:INTEGER; L:INT64; D,E:DOUBLE; B,C:BOOLEAN; H:CHAR; CONST N=-5;";

// $00 holds the target's address, $01 the first operand and later the result, and $02 the second
// operand. Because $00 is filled first and used last, nothing in between may overwrite it. The
// operand type selects the load and the target type the store. LDW extends the sign, so L * Y can
// mix INT64 and INTEGER in one MUL without a conversion row.
TEST_F(ExpressionTest, OperandsAndOperations) {
    // A constant from 0 to 255 fits the last byte of the instruction, so adding 5 uses opcode 21
    // with no second load, while 300 (012C) is first placed in $02 and uses opcode 20. For a
    // DOUBLE target 1.5 is loaded directly as its bit pattern 3FF8, but the integer 2 goes through
    // SETL and FLOT. The BOOLEAN operations end with AND 01, which keeps just the low bit for the
    // store. XOR TRUE loads its operand into $02 although 1 would fit a byte.
    const RowsCase cases[] = {
        // A byte constant goes into the operation row.
        {{"X := Y + 5"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03FC|SETL $01, 03FC| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var", "0040|21 01 01 05|ADD $01, $01, 05|+",
          "0044|A5 01 00 00|STW $01, $00, 00|save the result"}},
        {{"X := Y + 300"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03FC|SETL $01, 03FC| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|E3 02 012C|SETL $02, 012C|extract operand 2 form const value",
          "0044|20 01 01 02|ADD $01, $01, $02|+",
          "0048|A5 01 00 00|STW $01, $00, 00|save the result"}},
        {{"X := Y - I"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03FC|SETL $01, 03FC| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|E3 02 03F8|SETL $02, 03F8|set var address",
          "0044|85 02 02 00|LDW $02, $02, 00|extract operand 2",
          "0048|24 01 01 02|SUB $01, $01, $02|-",
          "004C|A5 01 00 00|STW $01, $00, 00|save the result"}},
        // DIV and / are written with a double blank.
        {{"X := Y DIV 3"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03FC|SETL $01, 03FC| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|1D  01 01 03|DIV $01, $01, 03|div",
          "0044|A5 01 00 00|STW $01, $00, 00|save the result"}},
        {{"L := L * Y"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E3 01 03F0|SETL $01, 03F0| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|E3 02 03FC|SETL $02, 03FC|set var address",
          "0044|85 02 02 00|LDW $02, $02, 00|extract operand 2",
          "0048|18 01 01 02|MUL $01, $01, $02|*",
          "004C|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"D := D * E"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|E3 02 03E0|SETL $02, 03E0|set var address",
          "0044|8D 02 02 00|LDO $02, $02, 00|extract operand 2",
          "0048|10 01 01 02|FMUL $01, $01, $02|*",
          "004C|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"D := D - 1.5"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|E0 02 3FF8|SETH $02, 3FF8|extract operand 2 form const value",
          "0044|06 01 01 02|FSUB $01, $01, $02|-",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // The integer operand is converted between its load and the FADD.
        {{"D := D + I"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|E3 02 03F8|SETL $02, 03F8|set var address",
          "0044|85 02 02 00|LDW $02, $02, 00|extract operand 2",
          "0048|08 02 00 02|FLOT $02, 00, $02|INT ==> DOUBLE",
          "004C|04 01 01 02|FADD $01, $01, $02|+",
          "0050|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"D := I / X"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03F8|SETL $01, 03F8| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|08 01 00 01|FLOT $01, 00, $01|INT ==> DOUBLE",
          "0044|E3 02 03FE|SETL $02, 03FE|set var address",
          "0048|85 02 02 00|LDW $02, $02, 00|extract operand 2",
          "004C|08 02 00 02|FLOT $02, 00, $02|INT ==> DOUBLE",
          "0050|14  01 01 02|FDIV  $01, $01, $02|/",
          "0054|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // A constant for a DOUBLE target is loaded and converted, never immediate.
        {{"D := D + 2"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|E3 02 0002|SETL $02, 0002|extract operand 2 form const value",
          "0044|08 02 00 02|FLOT $02, 00, $02|INT ==> DOUBLE",
          "0048|04 01 01 02|FADD $01, $01, $02|+",
          "004C|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"B := B OR C"},
         {"0034|E3 00 03DF|SETL $00, 03DF|B := ...  address of result",
          "0038|E3 01 03DF|SETL $01, 03DF| set var address",
          "003C|81 01 01 00|LDB $01, $01, 00| extract var",
          "0040|E3 02 03DE|SETL $02, 03DE|set var address",
          "0044|81 02 02 00|LDB $02, $02, 00|extract operand 2",
          "0048|C0 01 01 02|OR $01, $01, $02|or",
          "004C|C9 01 01 01|AND $01, $01, 01|low bit extract",
          "0050|A1 01 00 00|STB $01, $00, 00|save the result"}},
        {{"B := B XOR TRUE"},
         {"0034|E3 00 03DF|SETL $00, 03DF|B := ...  address of result",
          "0038|E3 01 03DF|SETL $01, 03DF| set var address",
          "003C|81 01 01 00|LDB $01, $01, 00| extract var",
          "0040|E3 02 0001|SETL $02, 0001|extract operand 2 form const value",
          "0044|C6 01 01 02|XOR $01, $01, $02|xor",
          "0048|C9 01 01 01|AND $01, $01, 01|low bit extract",
          "004C|A1 01 00 00|STB $01, $00, 00|save the result"}},
        {{"B := B AND C"},
         {"0034|E3 00 03DF|SETL $00, 03DF|B := ...  address of result",
          "0038|E3 01 03DF|SETL $01, 03DF| set var address",
          "003C|81 01 01 00|LDB $01, $01, 00| extract var",
          "0040|E3 02 03DE|SETL $02, 03DE|set var address",
          "0044|81 02 02 00|LDB $02, $02, 00|extract operand 2",
          "0048|C8 01 01 02|AND $01, $01, $02|and",
          "004C|C9 01 01 01|AND $01, $01, 01|low bit extract",
          "0050|A1 01 00 00|STB $01, $00, 00|save the result"}},
    };
    // Each case has a single statement, so body[0] names it fully in a failure message. Each
    // compilation starts again at 0034, so cases can be added or reordered without changing the
    // addresses of the others.
    for (const auto& c : cases) EXPECT_EQ(MainRows(Decls, c.body), c.rows) << c.body[0];
}

// The remainder is computed as X - (X DIV Y) * Y, with $03 as scratch. For 17 MOD 5, $03 becomes
// 3, then 15, and $01 ends as 2. MMIX's DIV rounds the quotient down, so the result takes the sign
// of the divisor: -7 MOD 3 gives the quotient -3, the product -9 and the remainder 2. Both
// operands must survive the DIV, since the MUL reads $02 again and the SUB reads $01.
TEST_F(ExpressionTest, ModuloOfEachOperandForm) {
    // Unlike Y DIV 3, the constant 7 is not put into the instruction: it is loaded into $02, where
    // both the DIV and the MUL read it. The listing texts for operand 2 differ between the
    // variable and the constant form, and from those of the other operations, so they cannot be
    // copied from one case to the other. The DIV row here also has a single blank after its
    // opcode.
    const RowsCase cases[] = {
        {{"X := X MOD Y"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03FE|SETL $01, 03FE| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|E3 02 03FC|SETL $02, 03FC|address of operand 2",
          "0044|85 02 02 00|LDW $02, $02, 00|operand  2", "0048|1C 03 01 02|DIV $03, $01, $02|MOD",
          "004C|18 03 03 02|MUL $03, $03, $02|", "0050|24 01 01 03|SUB $01, $01, $03|remainder",
          "0054|A5 01 00 00|STW $01, $00, 00|save the result"}},
        {{"X := X MOD 7"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03FE|SETL $01, 03FE| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|E3 02 0007|SETL $02, 0007|operand 2: form const value",
          "0044|1C 03 01 02|DIV $03, $01, $02|MOD", "0048|18 03 03 02|MUL $03, $03, $02|",
          "004C|24 01 01 03|SUB $01, $01, $03|remainder",
          "0050|A5 01 00 00|STW $01, $00, 00|save the result"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainRows(Decls, c.body), c.rows) << c.body[0];
}

// Registers are given out from $20 in the order of declaration. The operands are still copied to
// $01 and $02 first, so the operation rows are the same as for variables in memory, and Y and Z
// keep their values even in MOD, which overwrites $01 and $03. The target is written by the last
// row alone, and no address goes into $00.
TEST_F(ExpressionTest, RegisterVariables) {
    // The option has to be set before MainRows compiles anything, because it decides where
    // variables live and so changes both the loads and the final save.
    setup.Options.varInReg = true;
    // X $20, Y $21, Z $22, I $23.
    const RowsCase cases[] = {
        {{"X := Y"},
         {"0034|21 01 21 00|ADD $01, $21, 00|X := ...  extract var from register",
          "0038|21 20 01 00|ADD $20, $01, 00|save the result"}},
        {{"X := Y + Z"},
         {"0034|21 01 21 00|ADD $01, $21, 00|X := ...  extract var from register",
          "0038|21 02 22 00|ADD $02, $22, 00|extract operand 2 extract var from register",
          "003C|20 01 01 02|ADD $01, $01, $02|+",
          "0040|21 20 01 00|ADD $20, $01, 00|save the result"}},
        {{"X := Y MOD Z"},
         {"0034|21 01 21 00|ADD $01, $21, 00|X := ...  extract var from register",
          "0038|21 02 22 00|ADD $02, $22, 00|extract operand 2 extract var from register",
          "003C|1C 03 01 02|DIV $03, $01, $02|MOD", "0040|18 03 03 02|MUL $03, $03, $02|",
          "0044|24 01 01 03|SUB $01, $01, $03|remainder",
          "0048|21 20 01 00|ADD $20, $01, 00|save the result"}},
    };
    // This test passes its own declarations, which contain INTEGER variables only, so the register
    // numbers follow directly from the order of the names.
    for (const auto& c : cases)
        EXPECT_EQ(MainRows("VAR X,Y,Z,I:INTEGER;", c.body), c.rows) << c.body[0];
}

// An array whose element 0 would lie below address 0: A[600..601] OF INTEGER
// at 03FC, element 0 at 03FC - 1200 = -180 (FF4C).
TEST_F(ExpressionTest, ElementZeroBelowAddressZeroIsSignExtended) {
    // SETL alone would leave 0000 0000 0000 FF4C, which is 65356; adding the offset 1200 of A[600]
    // would give 66556 instead of 1020 (03FC). With the upper bits set by the OR, -180 + 1200
    // gives the right address. The base is built three times, in $00, $01 and $02, and each needs
    // its own OR. The index in $03 is shared by all three accesses, so both operands have to be
    // loaded before the DIV of the MOD takes $03 as scratch.
    EXPECT_EQ(MainRows("VAR A:ARRAY[600..601] OF INTEGER; I:INTEGER;", {"A[I] := A[I] MOD A[I]"}),
              (std::vector<std::string>{
                  "0034|E3 03 03FA|SETL $03, 03FA|A[I] := ...  index address",
                  "0038|85 03 03 00|LDW $03, $03, 00|index value",
                  "003C|39 03 03 01|SL $03, $03, 01|index *2 for INTEGER",
                  "0040|E3 00 FF4C|SETL $00, FF4C|0 element address",
                  "0044|C0 00 00 6D|OR $00, $00, $6D|add FFFF FFFF FFFF 0000",
                  "0048|20 00 00 03|ADD $00, $00, $03|calculate array element address",
                  "004C|E3 01 FF4C|SETL $01, FF4C|address of the array",
                  "0050|C0 01 01 6D|OR $01, $01, $6D|add FFFF FFFF FFFF 0000",
                  "0054|84 01 01 03|LDW $01, $01, $03|extract value",
                  "0058|E3 02 FF4C|SETL $02, FF4C|address of the array",
                  "005C|C0 02 02 6D|OR $02, $02, $6D|add FFFF FFFF FFFF 0000",
                  "0060|84 02 02 03|LDW $02, $02, $03|extract value",
                  "0064|1C 03 01 02|DIV $03, $01, $02|MOD",
                  "0068|18 03 03 02|MUL $03, $03, $02|",
                  "006C|24 01 01 03|SUB $01, $01, $03|remainder",
                  "0070|A5 01 00 00|STW $01, $00, 00|save the result",
              }));
}

// The argument is loaded as its own type, the built-in works in place in $01, and the store
// follows the target's type. ORD therefore shows as LDB with STW, and CHR as LDW with STB, with no
// row for the function itself. Constant arguments are not folded: ABS(N) and PRED('b') still
// compute their results at run time.
TEST_F(ExpressionTest, BuiltinsAndTheirChecks) {
    // With CB1 and CB2 both set, two kinds of check row appear. A DOUBLE argument is checked for
    // NaN right after its load, before the built-in changes it, and a result for an INTEGER target
    // is checked for 2-byte overflow just before the store. SQR(L), with INT64 on both sides, gets
    // neither.
    setup.Options.CB1 = true;
    setup.Options.CB2 = true;
    // In ABS(N) the branch at 0044 skips three instructions' distance to 0050, past the negation
    // but not past the overflow check, so both paths reach the check. The negation inverts the
    // bits and adds 1: -5 becomes 4, then 5. The check has to follow it, because ABS of -32768 is
    // 32768, one more than an INTEGER can hold. NOT inverts all 64 bits, so 1 becomes a value
    // ending in FE; the AND reduces that to 0, where a plain store would write a non-zero byte.
    const RowsCase cases[] = {
        {{"X := ABS(N)"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 FFFB|SETL $01, FFFB| form const value",
          "003C|C0 01 01 6D|OR $01, $01, $6D|add FFFF FFFF FFFF 0000",
          "0040|31 03 01 00|CMP $03, $01, 00|ABS( )",
          "0044|48 03 0003|BNN $03, 0050|do nothind if >=0",
          "0048|C5 01 01 00|NOR $01, $01, 00|NOT", "004C|21 01 01 01|ADD $01, $01, 01|+1",
          "0050|9F 6F 6E 68|GO $6F, $6E, 68|check 2-byte overflow",
          "0054|A5 01 00 00|STW $01, $00, 00|save the result"}},
        // ABS of a DOUBLE clears the sign bit, after the NaN check.
        {{"D := ABS(D)"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|9F 6F 6E 40|GO $6F, $6E, 40|check for NAN",
          "0044|EC 01 8000|ANDNH $01, 8000|ABS( )",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"D := SQR(D)"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|9F 6F 6E 40|GO $6F, $6E, 40|check for NAN",
          "0044|10 01 01 01|FMUL $01, $01, $01|SQR( )",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"L := SQR(L)"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E3 01 03F0|SETL $01, 03F0| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|18 01 01 01|MUL $01, $01, $01|SQR( )",
          "0044|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"L := TRUNC(D)"},
         {"0034|E3 00 03F0|SETL $00, 03F0|L := ...  address of result",
          "0038|E3 01 03E8|SETL $01, 03E8| set var address",
          "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
          "0040|9F 6F 6E 40|GO $6F, $6E, 40|check for NAN",
          "0044|17 01 00 01|FINT $01, 00, $01|TRUNC( )",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        // An INT64 result for a DOUBLE target: the conversion follows the built-in.
        {{"D := ROUND(1.5)"},
         {"0034|E3 00 03E8|SETL $00, 03E8|D := ...  address of result",
          "0038|E0 01 3FF8|SETH $01, 3FF8| form const value",
          "003C|9F 6F 6E 40|GO $6F, $6E, 40|check for NAN",
          "0040|17 01 04 01|FINT $01, 04, $01|ROUND( )",
          "0044|08 01 00 01|FLOT $01, 00, $01|INT ==> DOUBLE",
          "0048|AD 01 00 00|STO $01, $00, 00|save the result"}},
        {{"H := SUCC(H)"},
         {"0034|E3 00 03DD|SETL $00, 03DD|H := ...  address of result",
          "0038|E3 01 03DD|SETL $01, 03DD| set var address",
          "003C|81 01 01 00|LDB $01, $01, 00| extract var",
          "0040|21 01 01 01|ADD $01, $01, 01|SUCC( )",
          "0044|A1 01 00 00|STB $01, $00, 00|save the result"}},
        {{"H := PRED('b')"},
         {"0034|E3 00 03DD|SETL $00, 03DD|H := ...  address of result",
          "0038|E3 01 0062|SETL $01, 0062| form const value",
          "003C|25 01 01 01|SUB $01, $01, 01|PRED( )",
          "0040|A1 01 00 00|STB $01, $00, 00|save the result"}},
        // ORD and CHR only change the type; the argument is loaded as its own type.
        {{"X := ORD(H)"},
         {"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
          "0038|E3 01 03DD|SETL $01, 03DD| set var address",
          "003C|81 01 01 00|LDB $01, $01, 00| extract var",
          "0040|9F 6F 6E 68|GO $6F, $6E, 68|check 2-byte overflow",
          "0044|A5 01 00 00|STW $01, $00, 00|save the result"}},
        {{"H := CHR(X)"},
         {"0034|E3 00 03DD|SETL $00, 03DD|H := ...  address of result",
          "0038|E3 01 03FE|SETL $01, 03FE| set var address",
          "003C|85 01 01 00|LDW $01, $01, 00| extract var",
          "0040|A1 01 00 00|STB $01, $00, 00|save the result"}},
        {{"B := NOT C"},
         {"0034|E3 00 03DF|SETL $00, 03DF|B := ...  address of result",
          "0038|E3 01 03DE|SETL $01, 03DE| set var address",
          "003C|81 01 01 00|LDB $01, $01, 00| extract var", "0040|C5 01 01 00|NOR $01, $01, 00|not",
          "0044|C9 01 01 01|AND $01, $01, 01|extract low bit",
          "0048|A1 01 00 00|STB $01, $00, 00|save the result"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainRows(Decls, c.body), c.rows) << c.body[0];
}

TEST_F(ExpressionTest, Int64IntoIntegerOnlyWithTheConversionOption) {
    // This has to run before CB4 is set below, as the same statement then compiles. The error is
    // reported at column 6, the operand L. Its line is given as 4 although the body has one line,
    // while the ErrorCase tables write 1 for such a body, so a position cannot be copied unchanged
    // between the two forms.
    EXPECT_EQ(ErrorOf(Decls, {"X := L"}), (CompileError{"type mismatch", 4, 6}));
    setup.Options.CB4 = true;
    // The option adds no instruction. The full eight bytes are loaded with LDO, and STW writes the
    // low 16 bits, so a value such as 65541 would be stored as 5. No overflow check row appears,
    // because this test sets neither CB1 nor CB2.
    EXPECT_EQ(
        MainRows(Decls, {"X := L"}),
        (std::vector<std::string>{"0034|E3 00 03FE|SETL $00, 03FE|X := ...  address of result",
                                  "0038|E3 01 03F0|SETL $01, 03F0| set var address",
                                  "003C|8D 01 01 00|LDO $01, $01, 00| extract var",
                                  "0040|A5 01 00 00|STW $01, $00, 00|save the result"}));
}

// The column shows which check fires first. An operator is judged against the types before the
// second operand is looked at: H + 1 fails at the operator in column 8, while Y + D passes there
// and fails at D in column 10. Likewise the division with / is refused for an INTEGER target,
// although D := I / X compiles above because its target is DOUBLE.
TEST_F(ExpressionTest, Messages) {
    // The target's type also decides how far parsing gets. TRUNC gives an INT64, so with X as
    // target the mismatch is reported at the function name in column 6, before the > is reached;
    // with L the types agree and the error moves to the > in column 15. Arguments are not
    // converted either, so TRUNC(5) is refused. For ABS(Y without its bracket, column 11 is one
    // past the ten characters of the statement. A constant such as N counts as an unknown variable
    // when it is assigned to.
    const ErrorCase cases[] = {
        // One operator per expression.
        {{"X := Y + Z * I"}, "invalid construction", 1, 12},
        {{"X := Y + Z DIV I"}, "invalid construction", 1, 12},
        {{"X := Y + Z I"}, "invalid construction", 1, 12},
        {{"X := Y Z"}, "invalid construction", 1, 8},
        // A built-in call stands alone.
        {{"X := ABS(Y) + 1"}, "; expected", 1, 13},
        {{"X := ABS(Y) > 1"}, "; expected", 1, 13},
        {{"L := TRUNC(D) > 1"}, "; expected", 1, 15},
        {{"X := TRUNC(D) > 1"}, "type mismatch", 1, 6},
        {{"X := ABS(H)"}, "incorrect argument type", 1, 10},
        {{"X := ORD(X)"}, "incorrect argument type", 1, 10},
        {{"L := TRUNC(5)"}, "incorrect argument type", 1, 12},
        {{"X := ABS(Y"}, "expected )", 1, 11},
        {{"X := ABS(Q)"}, "unknown identifier", 1, 10},
        {{"X := Q"}, "unknown identifier", 1, 6},
        {{"Q := 1"}, "unknown variable", 1, 1},
        {{"N := 1"}, "unknown variable", 1, 1},
        {{"X = 1"}, ":= expected", 1, 3},
        {{"X + 1"}, "invalid construction", 1, 3},
        {{"X := 'a'"}, "type mismatch", 1, 6},
        {{"X := Y + D"}, "type mismatch", 1, 10},
        {{"X := D"}, "type mismatch", 1, 6},
        {{"X := Y / 2"}, "operation do not match type", 1, 8},
        {{"H := H + 1"}, "operation do not match type", 1, 8},
        {{"D := D MOD 2"}, "operation do not match type", 1, 8},
        {{"X := X AND Y"}, "operation do not match type", 1, 8},
        {{"X := Y > Z"}, "syntax  error", 1, 8},
        {{"X := Y THEN"}, "syntax  error", 1, 8},
        // An assignment ends where an operand may end, after two operands too.
        {{"X := Y + Z THEN Y := 1"}, "syntax  error", 1, 12},
        {{"X := ABS(Y) Y := 1"}, "invalid construction", 1, 13},
    };
    // The whole table shares Decls, so changing a type there can alter which message a case gives.
    // Several rows depend on X and Y being INTEGER, L being INT64 and H being CHAR.
    ExpectErrors(Decls, cases);
}

}  // namespace
}  // namespace pascal
