// Literals at the scan position, type compatibility, the wyde split and the
// display form of values.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "compiler/types.h"
#include "compiler_fixture.h"

namespace pascal {
namespace {

using LiteralTest = CompilerTest;

struct LiteralCase {
    const char* text;
    bool integerOnly;
    Value value;
    int type;
    int column;  // scan position after the literal
};

TEST_F(LiteralTest, ReadLiteralValuesAndTypes) {
    const LiteralCase cases[] = {
        {"12 34;", false, 1234, TypeInteger, 6},
        {"1 E 5;", false, Value::Real(1e5L), TypeDouble, 6},
        {"2.5;", false, Value::Real(2.5L), TypeDouble, 4},
        {"1E-5;", false, Value::Real(1e-5L), TypeDouble, 5},
        {"5 ELSE", false, 5, TypeInteger, 3},
        {"5 END", false, 5, TypeInteger, 3},
        {"32767;", false, 32767, TypeInteger, 6},
        {"-32767;", false, -32767, TypeInteger, 7},
        {"-32768;", false, -32768, TypeInt64, 7},
        {"9223372036854775807;", false, 9223372036854775807, TypeInt64, 20},
        {"1..5", true, 1, TypeInteger, 2},
        {"1.5]", true, 1, TypeInteger, 2},
        {"'a';", false, 97, TypeChar, 4},
        {"'''';", false, 39, TypeChar, 4},
        {"TRUE;", false, 1, TypeBoolean, 5},
        {"false;", false, 0, TypeBoolean, 6},
    };
    for (const auto& c : cases) {
        Prepare({c.text});
        Value value = -1;
        int type = 0;
        EXPECT_TRUE(compiler.ReadLiteral(c.integerOnly, value, type))
            << c.text << ": " << compiler.ErrorMessage;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(compiler.ScanColumn, c.column) << c.text;
    }
}

TEST_F(LiteralTest, ReadLiteralErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"- 5;", "error in constant"},
        {"1E;", "error in constant"},
        {"1E5-3;", "incorrect exponent"},
        {"1E1000;", "too long exponent"},
        {"1E999;", "constant overflow"},
        {"9223372036854775808;", "constant out of range"},
        {"00000000000000000001;", "constant out of range"},
        {"1234567890123456789012345678;", "constant out of range"},
        {"X;", "invalid value"},
        {"'ab';", "expected '"},
        {"5", "symbol not found"},
    };
    for (const auto& [text, message] : cases) {
        Prepare({text});
        Value value;
        int type = 0;
        EXPECT_FALSE(compiler.ReadLiteral(false, value, type)) << text;
        EXPECT_TRUE(compiler.ErrorFlag) << text;
        EXPECT_EQ(compiler.ErrorMessage, message) << text;
    }
}

// A number's errors are reported where the scanner last saved its place: after
// the blanks that follow it, or at the END that the look-ahead for an exponent
// examined.
TEST_F(LiteralTest, NumberErrorPositions) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"BEGIN A:=9223372036854775808  ; END.", "constant out of range", 29},
        {"BEGIN A:=9223372036854775808  END.", "constant out of range", 31},
        {"BEGIN A:=1E5-3 END.", "incorrect exponent", 15},
    };
    for (const auto& [text, message, column] : cases) {
        EXPECT_FALSE(Compile({"PROGRAM P; VAR A:INT64;", text})) << text;
        EXPECT_EQ(result.Message, message) << text;
        EXPECT_EQ(result.Line, 2) << text;
        EXPECT_EQ(result.Column, column) << text;
    }
}

struct TypeCase {
    int target, operand;
    bool cb4;
    ConversionState state;
    bool error;
};

TEST_F(LiteralTest, CheckTypesTable) {
    const TypeCase cases[] = {
        {TypeInteger, TypeInteger, false, ConversionState::Same, false},
        {TypeInteger + 10, TypeInteger, false, ConversionState::Same, false},  // scalar types
        {TypeInt64, TypeInteger, false, ConversionState::IntegerToInt64, false},
        {TypeDouble, TypeInteger, false, ConversionState::IntegerToDouble, false},
        {TypeDouble, TypeInt64, false, ConversionState::IntegerToDouble, false},
        {TypeInteger, TypeInt64, false, ConversionState::Int64ToInteger, true},
        {TypeInteger, TypeInt64, true, ConversionState::Int64ToInteger, false},
        {TypeInteger, TypeDouble, true, ConversionState::Mismatch, true},
        {TypeChar, TypeInteger, false, ConversionState::Mismatch, true},
        {TypeBoolean, TypeChar, false, ConversionState::Mismatch, true},
    };
    for (const auto& c : cases) {
        Prepare({"X := 12345"});
        compiler.MarkPosition = {1, 6};
        compiler.ErrorFlag = false;
        setup.Options.CB4 = c.cb4;
        compiler.TargetType = c.target;
        compiler.CheckTypes(c.operand);
        EXPECT_EQ(compiler.ConversionState, c.state) << c.target << " " << c.operand;
        EXPECT_EQ(compiler.ErrorFlag, c.error) << c.target << " " << c.operand;
        if (c.error) {
            EXPECT_EQ(compiler.ErrorMessage, "type mismatch");
            EXPECT_EQ(compiler.ScanColumn, 6);  // reported at the operand
        }
    }
}

TEST(Values, SplitWydes) {
    EXPECT_EQ(SplitWydes(TypeInteger, -5), (Wydes{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFB}));
    EXPECT_EQ(SplitWydes(TypeInt64, 100000), (Wydes{0, 0, 1, 0x86A0}));
    EXPECT_EQ(SplitWydes(TypeDouble, 2), (Wydes{0x4000, 0, 0, 0}));
    EXPECT_EQ(SplitWydes(TypeDouble, 1), (Wydes{0x3FF0, 0, 0, 0}));
    EXPECT_EQ(SplitWydes(TypeChar, 65), (Wydes{0, 0, 0, 0x41}));
    EXPECT_EQ(SplitWydes(TypeBoolean, 1), (Wydes{0, 0, 0, 1}));
    EXPECT_EQ(SplitWydes(TypeInt64, 9223372036854775807), (Wydes{0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST(Values, TypeNamesAndFormattedValues) {
    EXPECT_EQ(TypeName(TypeInteger), "INTEGER");
    EXPECT_EQ(TypeName(TypeDouble), "DOUBLE");
    EXPECT_EQ(TypeName(TypeArray + TypeBoolean), "ARRAY of BOOLEAN");
    EXPECT_EQ(TypeName(TypeArray), "");
    const std::tuple<Value, int, const char*> cases[] = {
        {0, TypeDouble, "0.00000000000000E+0000"},
        {Value::Real(2.5L), TypeDouble, "2.500000"},
        {Value::Real(-2.5L), TypeDouble, "-2.500000"},
        {15000000, TypeDouble, "1.50000000000000E+0007"},
        {Value::Real(-2.5e-7L), TypeDouble, "-2.50000000000000E-0007"},
        {1000000, TypeDouble, "1000000.000000"},
        {65, TypeChar, "'A'"},
        {10, TypeChar, "' '"},
        {1, TypeBoolean, " TRUE"},
        {0, TypeBoolean, "FALSE"},
        {-5, TypeInteger, "-5"},
        {9223372036854775807, TypeInt64, "9223372036854775807"},
    };
    for (const auto& [value, type, text] : cases) EXPECT_EQ(FormatValue(value, type), text);
    EXPECT_EQ(FormatValue(31, TypeChar), "'\x1f'");
}

}  // namespace
}  // namespace pascal
