// Literals at the scan position, type compatibility, the wyde split and the
// display form of values.

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <utility>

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
        {"1 E 5;", false, Value::Real(1e5L, 1e5), TypeDouble, 6},
        {"2.5;", false, Value::Real(2.5L, 2.5), TypeDouble, 4},
        {"1E-5;", false, Value::Real(1e-5L, 1e-5), TypeDouble, 5},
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
        {"1E400;", "constant overflow"},
        {"1E309;", "constant overflow"},
        {"1.0E+99;", "error in constant"},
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

// The bits of the double a real literal is read as, or the message it stops
// with.
class RealLiteralTest : public CompilerTest {
  protected:
    static std::string Bits(double value) {
        char text[17];
        std::snprintf(text, sizeof text, "%016llX",
                      static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
        return text;
    }

    std::string Read(const std::string& literal) {
        Prepare({literal + ";"});
        Value value;
        int type = 0;
        if (!compiler.ReadLiteral(false, value, type)) return compiler.ErrorMessage;
        EXPECT_EQ(type, TypeDouble) << literal;
        return Bits(value.AsDouble());
    }
};

// A real literal is the double nearest to its decimal value, rounded once;
// it overflows when it rounds beyond the largest double, that is from the
// halfway point between the largest double and 2^1024 on.
TEST_F(RealLiteralTest, EdgesOfTheDoubleRange) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.7976931348623157E308", "7FEFFFFFFFFFFFFF"},      // the largest double
        {"1.7976931348623158E308", "7FEFFFFFFFFFFFFF"},      // above it, still rounds to it
        {"1.7976931348623158079E308", "7FEFFFFFFFFFFFFF"},   // just below the halfway point
        {"1.7976931348623158080E308", "constant overflow"},  // just above it
        {"1.7976931348623159E308", "constant overflow"},
        {"-1.7976931348623158E308", "FFEFFFFFFFFFFFFF"},
        {"2.2250738585072012E-308", "0010000000000000"},  // the smallest normal double
        {"2.2250738585072011E-308", "000FFFFFFFFFFFFF"},  // the largest subnormal
        {"4.9406564584124654E-324", "0000000000000001"},  // the smallest subnormal
        {"2.4703282292062328E-324", "0000000000000001"},  // just above half of it
        {"2.4703282292062327E-324", "0000000000000000"},  // just below: zero
        {"1E-324", "0000000000000000"},
        {"-1E-324", "8000000000000000"},
        {"1E-400", "0000000000000000"},
        {"0.1", "3FB999999999999A"},
        {"1E22", "4480F0CF064DD592"},  // the largest power of ten a double holds exactly
        {"1E23", "44B52D02C7E14AF6"},
        {"6.46896709E-149", "212A78255D6DCEF5"},  // rounded twice it is one unit less
    };
    for (const auto& [literal, read] : cases) EXPECT_EQ(Read(literal), read) << literal;
}

// Decimals of 1 to 17 digits, with a point, an exponent or both, read as the
// C library reads them: the same double, an overflow where it gives infinity.
TEST_F(RealLiteralTest, RandomDecimalsAsTheCLibraryReadsThem) {
    std::mt19937_64 random(2024);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int n = 0; n < 4000; ++n) {
        const int digits = 1 + below(17);
        std::string literal;
        for (int i = 0; i < digits; ++i) literal += static_cast<char>('0' + below(10));
        const bool point = digits > 1 && below(3) != 0;
        if (point) literal.insert(static_cast<size_t>(1 + below(digits - 1)), ".");
        if (!point || below(4) != 0) literal += "E" + std::to_string(below(651) - 340);
        errno = 0;
        const double expected = std::strtod(literal.c_str(), nullptr);
        const bool overflow = errno == ERANGE && std::isinf(expected);
        EXPECT_EQ(Read(literal), overflow ? "constant overflow" : Bits(expected)) << literal;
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
    // A real's image is the double nearest to its literal, not the extended value rounded.
    EXPECT_EQ(SplitWydes(TypeDouble, Value::Real(6.46896709E-149L, 6.46896709E-149)),
              (Wydes{0x212A, 0x7825, 0x5D6D, 0xCEF5}));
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
        {Value::Real(2.5L, 2.5), TypeDouble, "2.500000"},
        {Value::Real(-2.5L, -2.5), TypeDouble, "-2.500000"},
        {15000000, TypeDouble, "1.50000000000000E+0007"},
        {Value::Real(-2.5e-7L, -2.5e-7), TypeDouble, "-2.50000000000000E-0007"},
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
