// Conditions: comparisons and their branches, lone Boolean operands compared
// with FALSE, Boolean operators, the Boolean value of an assigned comparison,
// and the messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen_fixture.h"

namespace pascal {
namespace {

using ConditionTest = CodegenTest;

// X 03FE, Y 03FC, I 03FA, L 03F0, B 03EF, C 03EE, D 03E0.
const char* const Decls = "VAR X,Y,I:INTEGER; L:INT64; B,C:BOOLEAN; D:DOUBLE;";

// Each condition is compiled to a compare, or for AND to a low bit extract, and then a branch on
// the opposite condition that jumps over the THEN part: X > Y leaves by BNP, X = Y by BNZ. A lone
// Boolean operand is compared with 0 and leaves by BZ.
TEST_F(ConditionTest, ComparisonsAndBooleanOperands) {
    // A row is address, code bytes, instruction and remark, with the numbers in hexadecimal. A
    // branch counts in instructions of four bytes from its own address: 0048 with offset 0004 goes
    // to 0048 + 4 * 4 = 0058, past the three instructions of X := 1. Constants take different
    // forms: 7 fits into the CMP itself, -1 is FFFF with the upper 48 bits filled in by the OR,
    // and 2.5 needs only its top 16 bits, 4004, as a double.
    const RowsCase cases[] = {
        {{"IF X > Y THEN X := 1"},
         {"0034|E3 01 03FE|SETL $01, 03FE|IF ...  set var address",
          "0038|85 01 01 00|LDW $01, $01, 00| extract var",
          "003C|E3 02 03FC|SETL $02, 03FC|set var address",
          "0040|85 02 02 00|LDW $02, $02, 00|extract operand 2",
          "0044|30 01 01 02|CMP $01, $01, $02|compare",
          "0048|4C 01 0004|BNP $01, ==> 0058|branch if <= 0"}},
        {{"IF C THEN X := 1"},
         {"0034|E3 01 03EE|SETL $01, 03EE|IF ...  set var address",
          "0038|81 01 01 00|LDB $01, $01, 00| extract var",
          "003C|E3 02 0000|SETL $02, 0000|extract operand 2 form const value",
          "0040|30 01 01 02|CMP $01, $01, $02|compare",
          "0044|42 01 0004|BZ $01, ==> 0054|branch if = 0"}},
        {{"IF TRUE THEN X := 1"},
         {"0034|E3 01 0001|SETL $01, 0001|IF ...  form const value",
          "0038|E3 02 0000|SETL $02, 0000|extract operand 2 form const value",
          "003C|30 01 01 02|CMP $01, $01, $02|compare",
          "0040|42 01 0004|BZ $01, ==> 0050|branch if = 0"}},
        {{"IF B AND C THEN X := 1"},
         {"0034|E3 01 03EF|SETL $01, 03EF|IF ...  set var address",
          "0038|81 01 01 00|LDB $01, $01, 00| extract var",
          "003C|E3 02 03EE|SETL $02, 03EE|set var address",
          "0040|81 02 02 00|LDB $02, $02, 00|extract operand 2",
          "0044|C8 01 01 02|AND $01, $01, $02|and",
          "0048|C9 01 01 01|AND $01, $01, 01|low bit extract",
          "004C|42 01 0004|BZ $01, ==> 005C|branch if = 0"}},
        // INTEGER may follow INT64; a DOUBLE first operand compares as double.
        {{"IF L <> -1 THEN X := 1"},
         {"0034|E3 01 03F0|SETL $01, 03F0|IF ...  set var address",
          "0038|8D 01 01 00|LDO $01, $01, 00| extract var",
          "003C|E3 02 FFFF|SETL $02, FFFF|extract operand 2 form const value",
          "0040|C0 02 02 6D|OR $02, $02, $6D|add FFFF FFFF FFFF 0000",
          "0044|30 01 01 02|CMP $01, $01, $02|compare",
          "0048|42 01 0004|BZ $01, ==> 0058|branch if = 0"}},
        {{"IF D >= 2.5 THEN X := 1"},
         {"0034|E3 01 03E0|SETL $01, 03E0|IF ...  set var address",
          "0038|8D 01 01 00|LDO $01, $01, 00| extract var",
          "003C|E0 02 4004|SETH $02, 4004|extract operand 2 form const value",
          "0040|01 01 01 02|FCMP $01, $01, $02|compare",
          "0044|40 01 0004|BN $01, ==> 0054|branch if < 0"}},
        {{"IF X <= 7 THEN X := 1"},
         {"0034|E3 01 03FE|SETL $01, 03FE|IF ...  set var address",
          "0038|85 01 01 00|LDW $01, $01, 00| extract var",
          "003C|31 01 01 07|CMP $01, $01, 07|compare",
          "0040|44 01 0004|BP $01, ==> 0050|branch if > 0"}},
        {{"IF X = Y THEN X := 1"},
         {"0034|E3 01 03FE|SETL $01, 03FE|IF ...  set var address",
          "0038|85 01 01 00|LDW $01, $01, 00| extract var",
          "003C|E3 02 03FC|SETL $02, 03FC|set var address",
          "0040|85 02 02 00|LDW $02, $02, 00|extract operand 2",
          "0044|30 01 01 02|CMP $01, $01, $02|compare",
          "0048|4A 01 0004|BNZ $01, ==> 0058|branch if <> 0"}},
    };
    for (const auto& c : cases) {
        auto rows = MainRows(Decls, c.body);
        // Only the rows up to the branch are compared, so the THEN part is cut off. A listing that
        // is too short is not padded and still fails.
        if (rows.size() > c.rows.size()) rows.resize(c.rows.size());
        EXPECT_EQ(rows, c.rows) << c.body[0];
    }
}

TEST_F(ConditionTest, AssignedComparisonGetsItsBooleanValue) {
    // The whole listing is compared here, with the store. $00 keeps the address of B while $01 and
    // $02 work out the comparison. When X < Y is false, BNN at 004C goes 3 instructions on to
    // 0058, which loads 0; when it is true, 1 is loaded and the JMP at 0054 passes over that load
    // to 005C. Both ways meet at the STB.
    EXPECT_EQ(MainRows(Decls, {"B := X < Y"}),
              (std::vector<std::string>{
                  "0034|E3 00 03EF|SETL $00, 03EF|B := ...  address of result",
                  "0038|E3 01 03FE|SETL $01, 03FE| set var address",
                  "003C|85 01 01 00|LDW $01, $01, 00| extract var",
                  "0040|E3 02 03FC|SETL $02, 03FC|set var address",
                  "0044|85 02 02 00|LDW $02, $02, 00|extract operand 2",
                  "0048|30 01 01 02|CMP $01, $01, $02|compare",
                  "004C|48 01 0003|BNN $01, ==> 0058|bypass, if false",
                  "0050|E3 01 0001|SETL $01, 1|TRUE to $01",
                  "0054|F0 000002|JMP ==> 005C|skip next instruction",
                  "0058|E3 01 0000|SETL $01, 0|FALSE to $01",
                  "005C|A1 01 00 00|STB $01, $00, 00|save the result",
              }));
}

TEST_F(ConditionTest, Messages) {
    // The numbers are the line and column, from 1, where the message is placed. That is often a
    // later symbol than the one at fault: in "IF NOT B THEN X := 1" column 15 is the X after THEN.
    // The order of operands matters too, as I > L is refused at L.
    const ErrorCase cases[] = {
        {{"IF X > Y + 1 THEN X := 1"}, "invalid construction", 1, 12},
        {{"IF X Y THEN X := 1"}, "incorrect condition", 1, 6},
        // Reported after the condition's end symbol.
        {{"IF X THEN X := 1"}, "syntax  error", 1, 11},
        {{"WHILE X DO X := 1"}, "type mismatch", 1, 7},
        {{"IF I > L THEN X := 1"}, "type mismatch", 1, 8},
        {{"IF D > 1 THEN X := 1"}, "type mismatch", 1, 8},
        {{"IF B + C THEN X := 1"}, "operation do not match type", 1, 8},
        {{"IF X + 1 > 0 THEN X := 1"}, "type mismatch", 1, 4},
        {{"IF NOT B THEN X := 1"}, "; expected", 1, 15},
        {{"IF ABS(X) > 1 THEN X := 1"}, "; expected", 1, 13},
        // A lone built-in call is judged by its result's type, then by the statement.
        {{"IF ABS(X) THEN X := 1"}, "type mismatch", 1, 4},
        {{"WHILE TRUNC(D) DO X := 1"}, "type mismatch", 1, 7},
        {{"IF NOT B X := 1"}, "THEN expected", 1, 10},
        // ABS takes its argument's type, not the previous statement's target type.
        {{"X := 1;", "IF ABS(D) > 1.0 THEN X := 1"}, "; expected", 2, 13},
    };
    ExpectErrors(Decls, cases);
    // Accepted: an INTEGER after an INT64, and Boolean constants.
    EXPECT_FALSE(MainRows(Decls, {"IF L > I THEN X := 1"}).empty());
    // Only the presence of rows is checked here, so a change in the code made for a constant
    // condition would not show.
    EXPECT_FALSE(MainRows(Decls, {"WHILE FALSE DO X := 1"}).empty());
}

}  // namespace
}  // namespace pascal
