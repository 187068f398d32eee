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
    TypeInteger = 1,
    TypeChar = 2,
    TypeBoolean = 3,
    TypeInt64 = 4,
    TypeDouble = 5,
    TypeArray = 10,
};

inline int ScalarType(int code) {
    return code % 10;
}
inline bool IsArrayType(int code) {
    return code > TypeArray;
}
// Size in bytes (and alignment) of a scalar type's value; 0 for other codes.
int ScalarSize(int code);

// "INTEGER", ..., "ARRAY of DOUBLE"; empty for other codes.
std::string TypeName(int code);
// A value as the compilation data window shows it.
std::string FormatValue(long double value, int code);

// The 64-bit image of a value of a type, W[0] the most significant wyde.
using Wydes = std::array<uint16_t, 4>;
Wydes SplitWydes(int code, long double value);

}  // namespace pascal
