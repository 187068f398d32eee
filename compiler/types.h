#pragma once
// Type codes of the language and the value helpers that do not need the
// compiler state: sizes, names, the display form of values and the split of a
// value into the four wydes from which MMIX code builds it.

#include <array>
#include <cstdint>
#include <string>

namespace pascal {

// TypeCode: the scalar types 1..5, ARRAY 10 while its declaration is read,
// 11..15 arrays of the scalar types. The scalar type is the code modulo 10.
enum TypeCode : int {
    TypeNone = 0,
    TypeInteger = 1,
    TypeChar = 2,
    TypeBoolean = 3,
    TypeInt64 = 4,
    TypeDouble = 5,
    TypeArray = 10,
};

// The kind of the operand last read.
enum class OperandKind : int {
    Variable = 0,  // a variable or an array element
    Constant = 1,
    LoneFalse = 2,     // the FALSE that a lone Boolean condition is compared with
    ByteConstant = 3,  // an INTEGER or INT64 constant 0..255: fits an instruction's Z byte
};

// What CheckTypes found for an operand and the type it must fit.
enum class ConversionState : int {
    Mismatch = -1,
    Same = 0,
    IntegerToInt64 = 1,   // nothing to do: the signed load extends the sign
    IntegerToDouble = 2,  // an integer (INTEGER or INT64) converted after its load
    Int64ToInteger = 3,   // only with the option CB4: the store keeps the low 16 bits
};

inline int ScalarType(int code) {
    return code % 10;
}
inline bool IsArrayType(int code) {
    return code > TypeArray;
}
// Size in bytes (and alignment) of a scalar type's value; 0 for other codes.
int ScalarSize(int code);

// A constant's value as it was read. A whole number (an INTEGER or INT64
// literal, a character's code, 0 for FALSE and 1 for TRUE) is exact in 64
// bits. As a real number (Number) a value has the precision of the widest
// floating type the platform has, so that the digits shown see a real
// literal as written; the program image holds the double nearest to it
// (AsDouble).
class Value {
  public:
    Value(int64_t whole = 0)
        : whole_(whole),
          number_(static_cast<long double>(whole)),
          double_(static_cast<double>(whole)) {}
    // A real literal: its value at extended precision and the double
    // nearest to the decimal value it was read from.
    static Value Real(long double number, double nearest);
    // A whole number read after a minus sign: -0 is a negative zero as a real.
    static Value Negative(int64_t magnitude);

    bool IsReal() const { return real_; }
    // A real rounded to the nearest whole number, saturated at the ends of
    // the 64-bit range.
    int64_t Whole() const;
    // A real cut toward zero, saturated the same way.
    int64_t Truncated() const;
    long double Number() const { return number_; }
    double AsDouble() const { return double_; }

    bool operator==(const Value&) const = default;

  private:
    bool real_ = false;
    int64_t whole_ = 0;
    long double number_ = 0;
    double double_ = 0;
};

// The kind of a constant operand: INTEGER and INT64 values from 0 to 255
// fit an instruction's immediate byte.
OperandKind ConstantKind(int type, const Value& value);

// "INTEGER", ..., "ARRAY of DOUBLE"; empty for other codes.
std::string TypeName(int code);
// A value as the compilation data window shows it.
std::string FormatValue(const Value& value, int code);

// The 64-bit image of a value of a type, W[0] the most significant wyde.
using Wydes = std::array<uint16_t, 4>;
Wydes SplitWydes(int code, const Value& value);

}  // namespace pascal
