// CONST and VAR sections: storage of variables, typed constants in the code
// area, the array type, their messages, and the compilation data tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/types.h"
#include "compiler_fixture.h"

namespace pascal {
namespace {

class DeclarationTest : public CompilerTest {
  protected:
    // Compiles the declarations in a program with an empty main part.
    bool Declare(const std::string& declarations) {
        return Compile({"PROGRAM P;", declarations, "BEGIN MY PROC END."});
    }
};

// VarStorage holds an address for a variable in memory and minus the register number for one in a
// register. For an array it is the address of element 0, even if the index range leaves 0 out.
struct StorageCase {
    const char* declarations;
    bool varInReg;
    std::vector<std::pair<char, int>> storage;  // letter, VarStorage
    // The lowest address taken by variables, which are laid out downwards from 1024. It stays 1024
    // when they are all in registers.
    int freeTop;
};

TEST_F(DeclarationTest, VariableStorage) {
    // Each variable goes below the previous one and is then aligned down to its size: after C at
    // 0x3FF, an INTEGER would start at 0x3FD and moves to 0x3FC. ARRAY[5..10] OF INTEGER takes 6 *
    // 2 = 12 bytes from 0x3F4, so its element 0 is at 0x3F4 - 5 * 2 = 0x3EA. A negative lower
    // bound moves element 0 up instead, as in 0x3FD + 3.
    const StorageCase cases[] = {
        {"VAR A,B:INTEGER;", false, {{'A', 0x3FE}, {'B', 0x3FC}}, 0x3FC},
        {"VAR A,B:INTEGER;", true, {{'A', -32}, {'B', -33}}, 1024},
        {"VAR C:CHAR; I:INTEGER;", false, {{'C', 0x3FF}, {'I', 0x3FC}}, 0x3FC},
        {"VAR C:BOOLEAN; D:REAL; E:INT64; F:DOUBLE;",
         false,
         {{'C', 0x3FF}, {'D', 0x3F0}, {'E', 0x3E8}, {'F', 0x3E0}},
         0x3E0},
        {"VAR X:ARRAY[5..10] OF INTEGER;", false, {{'X', 0x3EA}}, 0x3F4},
        {"VAR X:ARRAY[5..10] OF INTEGER;", true, {{'X', 0x3EA}}, 0x3F4},
        {"VAR X:ARRAY[CHAR] OF BOOLEAN;", false, {{'X', 0x300}}, 0x300},
        {"VAR X:ARRAY[BOOLEAN] OF DOUBLE;", false, {{'X', 0x3F0}}, 0x3F0},
        {"VAR X:ARRAY[-3..-1] OF CHAR;", false, {{'X', 0x3FD + 3}}, 0x3FD},
        {"VAR X:ARRAY['a'..'z'] OF CHAR;", false, {{'X', 0x3E6 - 97}}, 0x3E6},
        {"CONST N=2; M=4; VAR X:ARRAY[N..M] OF INT64;", false, {{'X', 0x3E8 - 16}}, 0x3E8},
        // Element 0 of an array may lie below address 0.
        {"VAR X:ARRAY[200..201] OF INT64;", false, {{'X', 0x3F0 - 1600}}, 0x3F0},
    };
    for (const auto& c : cases) {
        setup.Options.varInReg = c.varInReg;
        ASSERT_TRUE(Declare(c.declarations)) << c.declarations << ": " << result.Message;
        for (const auto& [letter, storage] : c.storage)
            EXPECT_EQ(compiler.Letter(letter).VarStorage, storage) << c.declarations << letter;
        EXPECT_EQ(compiler.FreeTop, c.freeTop) << c.declarations;
    }
    // The compiler still holds the symbols of the last case, so the bounds 200 and 201 come from
    // there. Its element 0 is at 1008 - 1600 = -592, so a negative VarStorage alone does not mean
    // a register; the type has to be looked at too.
    const LetterInfo& x = compiler.Letter('X');
    EXPECT_EQ(x.VarType, TypeArray + TypeInt64);
    EXPECT_EQ(x.IndexType, TypeInteger);
    EXPECT_EQ(x.IndexMin, 200);
    EXPECT_EQ(x.IndexMax, 201);
}

TEST_F(DeclarationTest, ConstantsAndTheirRows) {
    ASSERT_TRUE(Declare("CONST N=10; R=2.5; C='q'; B=TRUE;"));
    Value value;
    int type = 0;
    EXPECT_TRUE(compiler.ConstantValue('N', value, type));
    EXPECT_EQ(value, 10);
    EXPECT_EQ(type, TypeInteger);
    EXPECT_TRUE(compiler.ConstantValue('R', value, type));
    EXPECT_EQ(type, TypeDouble);
    // Slots count from 1 in the order of declaration, N, R, C, B, and -1 means that the letter is
    // no constant.
    EXPECT_EQ(compiler.ConstSlot('C'), 3);
    EXPECT_EQ(compiler.ConstSlot('X'), -1);
    EXPECT_FALSE(compiler.IsVariable('N'));
    // Four prologue rows, the TRAP and the free memory row.
    EXPECT_EQ(result.LastRow, 6);  // no rows for untyped constants

    struct Typed {
        const char* declarations;
        std::vector<ListingRow> rows;  // from row 5
    };
    // Values are aligned to their size in the code area, which starts at 0x34 after the library.
    // An 8-byte value therefore moves to 0x38 and takes two rows of four bytes, the high half
    // first. In the CHAR, INTEGER, BOOLEAN case the INTEGER skips 0x35 and lies at 0x36; its -5 is
    // stored as FFFB and shown unsigned as 65531. REAL is listed as DOUBLE.
    const Typed typed[] = {
        {"CONST M:DOUBLE=2;",
         {{"0038", "40000000", "", "variable M"}, {"003C", "00000000", "", "(DOUBLE)"}}},
        {"CONST M:REAL=-1.5E1;",
         {{"0038", "C02E0000", "", "variable M"}, {"003C", "00000000", "", "(DOUBLE)"}}},
        {"CONST L:INT64=-1;",
         {{"0038", "FFFFFFFF", "", "variable L"}, {"003C", "FFFFFFFF", "", "(INT64)"}}},
        {"CONST C:CHAR='x'; I:INTEGER=-5; B:BOOLEAN=FALSE;",
         {{"0034", "78", "\"x\"", "variable C"},
          {"0036", "FFFB", "65531", "variable I"},
          {"0038", "00", "false", "variable B"}}},
        {"CONST T:BOOLEAN=TRUE;", {{"0034", "01", "true", "variable T"}}},
    };
    for (const auto& t : typed) {
        ASSERT_TRUE(Declare(t.declarations)) << t.declarations << ": " << result.Message;
        // Rows 1 to 4 are the prologue, so the constants begin at row 5. The rows after them
        // belong to the main program and are cut off before the comparison.
        const auto rows = RowsFrom(5);
        const std::vector<ListingRow> head(rows.begin(), rows.begin() + t.rows.size());
        EXPECT_EQ(head, t.rows) << t.declarations;
        EXPECT_EQ(result.Operators.Entries[2].Name, "typed constants");
        // The entry starts where the library ends, even when alignment puts the first constant at
        // 0x38.
        EXPECT_EQ(result.Operators.Entries[2].StartAddress, 0x34);
    }
    // These checks read the last case, T. A typed constant is kept as a variable whose storage is
    // an address in the code area.
    EXPECT_EQ(compiler.Letter('T').VarStorage, 0x34);
    EXPECT_TRUE(compiler.Letter('T').TypedConstant);
    // The main program starts at the next word after the constants.
    EXPECT_EQ(result.Code.Rows[3].AsmText, "JMP ==> 0038");
    // TRUE is stored as 1. T takes only the byte at 0x34, and the jump target 0x35 is rounded up
    // to the next multiple of four, 0x38.
    EXPECT_EQ(Byte(0x34), 1);
}

TEST_F(DeclarationTest, ConvertedTypedConstantLeavesNoConversionPending) {
    ASSERT_TRUE(Declare("CONST M:DOUBLE=2;"));
    // The literal 2 is an integer and is converted to DOUBLE on the way. The state must be back at
    // Same afterwards, and M must keep its declared type.
    EXPECT_EQ(compiler.ConversionState, ConversionState::Same);
    EXPECT_EQ(compiler.Letter('M').VarType, TypeDouble);
    EXPECT_TRUE(compiler.Letter('M').TypedConstant);
}

TEST_F(DeclarationTest, Int64ValueForAnIntegerConstantNeedsTheOption) {
    EXPECT_FALSE(Declare("CONST K:INTEGER=100000;"));
    EXPECT_EQ(result.Message, "type mismatch");
    EXPECT_EQ(result.Line, 2);
    EXPECT_EQ(result.Column, 17);  // at the value
    // With the option on, the value is cut to its low 16 bits: 100000 is 0x186A0, which leaves
    // 86A0, or 34464. Without it the same text is refused.
    setup.Options.CB4 = true;
    ASSERT_TRUE(Declare("CONST K:INTEGER=100000;")) << result.Message;
    EXPECT_EQ(result.Code.Rows[5], (ListingRow{"0034", "86A0", "34464", "variable K"}));
}

struct DeclarationError {
    const char* declarations;
    const char* message;
    int column;  // on line 2
};

TEST_F(DeclarationTest, Errors) {
    // A wrong name is reported at its first character, a missing token at the next text after the
    // blanks, and a bad pair of bounds just after the upper one: in ARRAY[3..3] that is the
    // bracket in column 17. Equal bounds are refused, so an array has at least two elements. In
    // 1.5..2 the bound ends after the 1, and the single point in column 14 fails as a missing
    // "..".
    const DeclarationError cases[] = {
        {"VAR A:INTEGER; A:CHAR;", "duplicate identifier", 16},
        {"VAR A,A:CHAR;", "duplicate identifier", 7},
        {"CONST N=1; VAR N:CHAR;", "duplicate identifier", 16},
        {"CONST N=1; N=2;", "duplicate identifier", 12},
        {"VAR X:ARRAY[INTEGER] OF CHAR;", "too long construction", 13},
        {"VAR X:ARRAY[3..3] OF CHAR;", "range error", 17},
        {"VAR X:ARRAY[5..1] OF CHAR;", "range error", 17},
        {"VAR X:ARRAY[1..'Z'] OF CHAR;", "type mismatch", 19},
        {"VAR X:ARRAY[1;5] OF CHAR;", ".. expected", 14},
        {"VAR X:ARRAY[Q..5] OF CHAR;", "incorrect index", 13},
        {"VAR X:ARRAY[1..5] INTEGER;", "OF expected", 19},
        {"VAR X:ARRAY[1..5] OF ARRAY;", "primary type expected", 22},
        {"VAR X:ARRAY[1..5 OF CHAR;", "expected ]", 18},
        {"VAR X:ARRAY(1..5) OF CHAR;", "expected [", 12},
        {"VAR X:ARRAY[1.5..2] OF CHAR;", ".. expected", 14},
        {"CONST R=1.5; VAR X:ARRAY[R..2] OF CHAR;", "incorrect index", 26},
        {"VAR A B:CHAR;", ", or : expected", 6},
        {"VAR 5:CHAR;", "variable name expected", 5},
        {"VAR AB:CHAR;", "variable name expected", 5},
        {"VAR A:ABS(;", "type expected", 7},
        {"VAR A:CHAR BEGIN", "expected ;", 12},
        {"CONST 5=1;", "constant name expected", 7},
        {"CONST A 5;", "= or : expected", 8},
        {"CONST A:ABS(=1;", " primary type expected", 9},
        {"CONST A:INTEGER 1;", "expected =", 17},
        {"CONST A:CHAR=1;", "type mismatch", 14},
        {"CONST A=X;", "invalid value", 9},
        {"CONST A=1 B=2;", "expected ;", 11},
    };
    // X is declared in many of these cases, so a letter left over from a failed compilation would
    // show up as a duplicate identifier in the next one.
    for (const auto& c : cases) {
        EXPECT_FALSE(Declare(c.declarations)) << c.declarations;
        EXPECT_EQ(result.Message, c.message) << c.declarations;
        EXPECT_EQ(result.Line, 2) << c.declarations;
        EXPECT_EQ(result.Column, c.column) << c.declarations;
    }
}

TEST_F(DeclarationTest, ArraysThatDoNotFitFailWithoutWrapping) {
    // The bounds are checked as well as the size. 40000 is beyond a 16-bit INTEGER, so 0..40000
    // mixes two types, while -40000..40000 agrees in type but is out of range. ARRAY[30000..30001]
    // OF INT64 needs only 16 bytes, yet its element 0 would lie 240000 bytes lower, and it gets
    // the range error. In the last case each array would fit alone, but 500 + 480 bytes exceed the
    // 968 available.
    const std::pair<const char*, const char*> cases[] = {
        {"VAR X:ARRAY[1..30000] OF DOUBLE;", "not enough memory"},
        {"VAR X:ARRAY[-32767..32767] OF INT64;", "not enough memory"},
        {"VAR X:ARRAY[1..1000] OF CHAR;", "not enough memory"},
        {"VAR X:ARRAY[0..40000] OF CHAR;", "type mismatch"},
        {"VAR X:ARRAY[-40000..40000] OF CHAR;", "range error"},
        {"VAR X:ARRAY[40000..40001] OF CHAR;", "range error"},
        {"VAR X:ARRAY[30000..30001] OF INT64;", "range error"},
        {"VAR X:ARRAY[1..500] OF CHAR; Y:ARRAY[1..480] OF CHAR;", "not enough memory"},
    };
    for (const auto& [declarations, message] : cases) {
        EXPECT_FALSE(Declare(declarations)) << declarations;
        EXPECT_EQ(result.Message, message) << declarations;
    }
    // What fits exactly is accepted: 1024 - 52 bytes for the prologue and
    // library, less the 4 of the closing TRAP.
    EXPECT_TRUE(Declare("VAR X:ARRAY[1..968] OF CHAR;")) << result.Message;
    // The variables now reach down to 0x38, the first address after the TRAP at 0x34.
    EXPECT_EQ(compiler.FreeTop, 0x38);
    EXPECT_TRUE(Declare("VAR C:CHAR; X:ARRAY[1..120] OF INT64;")) << result.Message;
    // C takes 0x3FF, then 1023 - 960 = 63 is aligned down to 56, which is 0x38 again.
    EXPECT_EQ(compiler.FreeTop, 0x38);
    // Room for the bytes but not for the alignment below them.
    EXPECT_FALSE(Declare("VAR C:CHAR; X:ARRAY[1..121] OF INT64;"));
    EXPECT_EQ(result.Message, "not enough memory");
}

TEST_F(DeclarationTest, ResolveIdentifier) {
    // The result tells the kinds of name apart: an address for a variable, 0 for a constant, whose
    // value and type are then in ConstValue and OperandType, and -1 with ErrorFlag set for an
    // unknown letter. 10 fits in a byte and 300 does not, hence the two constant kinds. The
    // unknown letter comes last because it sets the flag.
    ASSERT_TRUE(Declare("CONST N=10; L=300; VAR A:INTEGER;"));
    EXPECT_EQ(compiler.ResolveIdentifier('A'), 0x3FE);
    EXPECT_FALSE(compiler.ErrorFlag);
    EXPECT_EQ(compiler.OperandKind, OperandKind::Variable);
    EXPECT_EQ(compiler.ResolveIdentifier('N'), 0);
    EXPECT_EQ(compiler.OperandKind, OperandKind::ByteConstant);
    EXPECT_EQ(compiler.ConstValue, 10);
    EXPECT_EQ(compiler.OperandType, TypeInteger);
    EXPECT_EQ(compiler.ResolveIdentifier('L'), 0);
    EXPECT_EQ(compiler.OperandKind, OperandKind::Constant);
    EXPECT_EQ(compiler.ResolveIdentifier('Z'), -1);
    EXPECT_TRUE(compiler.ErrorFlag);
}

TEST_F(DeclarationTest, CompilationDataTables) {
    setup.Options.varInReg = true;
    ASSERT_TRUE(
        Declare("CONST Z=5; Q='a'; T:BOOLEAN=TRUE; VAR X:ARRAY['a'..'e'] OF INTEGER; B:REAL;"))
        << result.Message;
    // A reference into the result, so the later sorting and refilling are seen through it without
    // fetching the table again.
    const auto& vars = result.Data.Variables.Cells;
    // One heading row and one row for each of the 26 letters; unused rows have empty cells.
    ASSERT_EQ(result.Data.Variables.RowCount(), 27);
    EXPECT_EQ(vars[0][1], "         type");
    // Sorted by address after the compilation: the register first.
    EXPECT_EQ(vars[1], (std::vector<std::string>{"  B", "DOUBLE", " $20", "", "", "", "", ""}));
    EXPECT_EQ(vars[2],
              (std::vector<std::string>{"  T", "BOOLEAN", " 0034", "", "", "", "", " TRUE"}));
    // The address shown is that of element 0. Five INTEGERs start at 0x3F6, and 'a' is 97, so it
    // is 0x3F6 - 97 * 2 = 0x334.
    EXPECT_EQ(vars[3], (std::vector<std::string>{"  X", "ARRAY of INTEGER", " 0334", "CHAR", "'a'",
                                                 "'e'", "5", ""}));
    EXPECT_TRUE(vars[4][0].empty());
    const auto& consts = result.Data.Constants.Cells;
    EXPECT_EQ(consts[1], (std::vector<std::string>{"  Q", "CHAR", "'a'"}));
    EXPECT_EQ(consts[2], (std::vector<std::string>{"  Z", "INTEGER", "5"}));
    // By type: the letters of the type names decide.
    result.Data.SortChoice = SortChoice::ByType;
    SortCompilationData(result.Data);
    EXPECT_EQ(vars[1][0], "  X");
    EXPECT_EQ(vars[2][0], "  T");
    EXPECT_EQ(vars[3][0], "  B");
    EXPECT_EQ(consts[1][0], "  Q");
    result.Data.SortChoice = SortChoice::ByName;
    // Filling the tables anew from the symbols also applies the chosen order, so no separate sort
    // call is needed here.
    FillCompilationData(result.Symbols, result.Data);
    EXPECT_EQ(vars[1][0], "  B");
    EXPECT_EQ(vars[3][0], "  X");
    // The variable rows of the listing: only X lies in memory above the code.
    EXPECT_EQ(result.Code.Rows[result.LastRow], (ListingRow{"0334", "", "???", "variable   X"}));
}

TEST_F(DeclarationTest, AllTwentySixLettersFitTheTables) {
    // Builds "VAR A,B,...,Z" with a comma before each letter but the first. A is declared first
    // and gets the highest address, 0x3FF, and Z the lowest, 0x3E6, so sorting by address reverses
    // the alphabet.
    std::string declarations = "VAR ";
    for (char c = 'A'; c <= 'Z'; ++c) declarations += std::string(c == 'A' ? "" : ",") + c;
    ASSERT_TRUE(Declare(declarations + ":CHAR;")) << result.Message;
    EXPECT_EQ(result.Data.Variables.Cells[26][0], "  A");  // highest address last
    EXPECT_EQ(result.Data.Variables.Cells[1][0], "  Z");
    EXPECT_EQ(result.Code.Rows[result.LastRow].CommentText, "variable   A");
}

// INT64 values are exact over all 64 bits, also beyond the 53 bits of a
// double: the image and the value shown are the literal's. A DOUBLE constant
// takes the nearest double.
TEST_F(DeclarationTest, Int64TypedConstantsAreExact) {
    struct Case {
        const char* declaration;
        ListingRow high, low;
        const char* shown;
    };
    // 9007199254740993 is 2^53 + 1: as INT64 it keeps its last bit, as DOUBLE it rounds to 2^53,
    // whose image is 43400000 00000000. The last literal lies slightly above the greatest finite
    // double and must round down to it, not overflow to infinity. A DOUBLE is shown with 15
    // significant digits, so the image is the stricter check.
    const Case cases[] = {
        {"CONST K:INT64=9223372036854775807;",
         {"0038", "7FFFFFFF", "", "variable K"},
         {"003C", "FFFFFFFF", "", "(INT64)"},
         "9223372036854775807"},
        {"CONST K:INT64=-9223372036854775807;",
         {"0038", "80000000", "", "variable K"},
         {"003C", "00000001", "", "(INT64)"},
         "-9223372036854775807"},
        {"CONST K:INT64=9007199254740993;",
         {"0038", "00200000", "", "variable K"},
         {"003C", "00000001", "", "(INT64)"},
         "9007199254740993"},
        {"CONST K:INT64=-4611686018427387905;",
         {"0038", "BFFFFFFF", "", "variable K"},
         {"003C", "FFFFFFFF", "", "(INT64)"},
         "-4611686018427387905"},
        {"CONST K:DOUBLE=9007199254740993;",
         {"0038", "43400000", "", "variable K"},
         {"003C", "00000000", "", "(DOUBLE)"},
         "9.00719925474099E+0015"},
        {"CONST K:DOUBLE=6.46896709E-149;",
         {"0038", "212A7825", "", "variable K"},
         {"003C", "5D6DCEF5", "", "(DOUBLE)"},
         "6.46896709000000E-0149"},
        {"CONST K:DOUBLE=1.7976931348623158E308;",
         {"0038", "7FEFFFFF", "", "variable K"},
         {"003C", "FFFFFFFF", "", "(DOUBLE)"},
         "1.79769313486232E+0308"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Declare(c.declaration)) << c.declaration << ": " << result.Message;
        EXPECT_EQ(RowsFrom(5)[0], c.high) << c.declaration;
        EXPECT_EQ(RowsFrom(5)[1], c.low) << c.declaration;
        // K is the only variable, so it is in the first row under the heading; the last column
        // holds the initial value.
        EXPECT_EQ(result.Data.Variables.Cells[1][7], c.shown) << c.declaration;
    }
}

}  // namespace
}  // namespace pascal
