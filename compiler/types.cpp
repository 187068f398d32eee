/*
 * Turns language type codes and constant values into what the rest of the compiler needs: sizes,
 * names, display text, operand kinds and machine bits. A Value keeps a whole number, an
 * extended-precision number and a double side by side. Integer conversions go through RoundToInt64
 * when the value is real, display text uses the extended number, and SplitWydes takes the double's
 * bits for DOUBLE.
 */
#include "compiler/types.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace pascal {

int ScalarSize(int code) {
    switch (code) {
        case TypeInteger: return 2;
        case TypeChar:
        case TypeBoolean: return 1;
        case TypeInt64:
        case TypeDouble: return 8;
        default: return 0;
    }
}

std::string TypeName(int code) {
    static const std::array<const char*, 6> scalar = {"",        "INTEGER", "CHAR",
                                                      "BOOLEAN", "INT64",   "DOUBLE"};
    if (code >= TypeInteger && code <= TypeDouble) return scalar[code];
    // TypeArray itself (10) has no element type and gets the empty name; 13 gives "ARRAY of
    // BOOLEAN".
    if (code > TypeArray && code <= TypeArray + TypeDouble)
        return std::string("ARRAY of ") + scalar[code - TypeArray];
    return "";
}

namespace {

// The nearest 64-bit integer, saturated at the ends of the range.
int64_t RoundToInt64(long double v) {
    if (std::isnan(v)) return 0;
    // Both limits are tested before llrintl, whose result is unspecified when the rounded value
    // does not fit in 64 bits.
    if (v >= 9223372036854775807.0L) return INT64_MAX;
    if (v <= -9223372036854775808.0L) return INT64_MIN;
    return static_cast<int64_t>(std::llrintl(v));
}

// Scientific form of a 23-character real field: 14 digits after the point and
// a signed four-digit exponent, "1.50000000000000E+0007".
std::string Scientific(long double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", v);
    std::string text = buffer;
    const auto e = text.find('e');
    if (e == std::string::npos) return text;  // inf or nan
    const std::string mantissa = text.substr(0, e);
    const char sign = text[e + 1];
    // printf writes at least two exponent digits, so "e+07" leaves "07" here and is padded to
    // "0007".
    std::string digits = text.substr(e + 2);
    while (digits.size() < 4) digits.insert(digits.begin(), '0');
    return mantissa + "E" + sign + digits;
}

}  // namespace

Value Value::Real(long double number, double nearest) {
    Value value;
    value.real_ = true;
    value.number_ = number;
    value.double_ = nearest;
    return value;
}

Value Value::Negative(int64_t magnitude) {
    Value value(-magnitude);
    // Integer zero has no sign, so the constructor would store +0 for both reals. Negating after
    // the conversion gives -0.0.
    value.number_ = -static_cast<long double>(magnitude);
    value.double_ = -static_cast<double>(magnitude);
    return value;
}

int64_t Value::Whole() const {
    return real_ ? RoundToInt64(number_) : whole_;
}

int64_t Value::Truncated() const {
    // Cutting first leaves nothing to round: 2.7 becomes 2 here, while Whole gives 3.
    return real_ ? RoundToInt64(std::truncl(number_)) : whole_;
}

OperandKind ConstantKind(int type, const Value& value) {
    const int scalar = ScalarType(type);
    const bool integer = scalar == TypeInteger || scalar == TypeInt64;
    // Only integer types qualify, so the character code 65 stays a plain Constant although it
    // would fit a byte.
    const bool byte = integer && value.Whole() >= 0 && value.Whole() < 256;
    return byte ? OperandKind::ByteConstant : OperandKind::Constant;
}

std::string FormatValue(const Value& value, int code) {
    switch (ScalarType(code)) {
        case TypeInteger:
        case TypeInt64: return std::to_string(value.Truncated());
        case TypeChar: {
            const int64_t c = value.Truncated();
            const char shown = (c < 31 || c > 255) ? ' ' : static_cast<char>(c);
            return std::string("'") + shown + "'";
        }
        case TypeBoolean: return value.Number() == 1 ? " TRUE" : "FALSE";
        case TypeDouble: {
            const long double number = value.Number();
            const long double magnitude = std::fabs(number);
            // Zero is below the lower limit too, so it is shown in scientific form.
            if (magnitude > 1000000.0L || magnitude < 0.000001L) return Scientific(number);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.6Lf", number);
            return buffer;
        }
        default: return "";
    }
}

Wydes SplitWydes(int code, const Value& value) {
    uint64_t bits = 0;
    switch (ScalarType(code)) {
        case TypeInteger:
        // The cast keeps the sign extension: INTEGER -1 gives four wydes of 0xFFFF, and 258 gives
        // 0, 0, 0, 0x0102.
        case TypeInt64: bits = static_cast<uint64_t>(value.Whole()); break;
        case TypeDouble: bits = std::bit_cast<uint64_t>(value.AsDouble()); break;
        default: bits = static_cast<uint64_t>(value.Whole()) & 0xFFFF; break;
    }
    return {static_cast<uint16_t>(bits >> 48), static_cast<uint16_t>(bits >> 32),
            static_cast<uint16_t>(bits >> 16), static_cast<uint16_t>(bits)};
}

}  // namespace pascal
