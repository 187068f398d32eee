// Decimal, floating and character readings of values.

#include "monitor/readings.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "monitor/text.h"

namespace quern {

namespace {

constexpr int IntegerWidth = 23;
constexpr int FloatWidth = 29;
constexpr int FractionDigits = 16;  // 17 significant digits tell every double apart

// Text already as wide as the column or wider is returned whole, never cut.
std::string RightAligned(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string IntegerReading(uint64_t value) {
    return RightAligned(std::to_string(static_cast<int64_t>(value)), IntegerWidth);
}

// The bits 0xBFF8000000000000 are -1.5 and read "-1.5000000000000000E+0000", 25 characters after
// four blanks.
std::string FloatReading(uint64_t value) {
    double number = std::bit_cast<double>(value);
    if (std::isnan(number)) return RightAligned("NAN", FloatWidth);
    if (std::isinf(number)) return RightAligned(number < 0 ? "-INF" : "+INF", FloatWidth);
    char digits[40];
    // The magnitude is formatted without its sign, which is added below from the sign bit, so that
    // negative zero keeps its minus and other values get a blank.
    std::snprintf(digits, sizeof digits, "%.*E", FractionDigits, std::fabs(number));
    // digits is d.ddddE+xx; the exponent gets four digits.
    std::string text = digits;
    std::size_t e = text.find('E');
    // Reads the exponent with its sign, so "E-05" gives -5 and the tail becomes "E-0005".
    int exponent = std::atoi(text.c_str() + e + 1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text = Join({std::signbit(number) ? "-" : " ", std::string_view(text).substr(0, e), tail});
    return RightAligned(text, FloatWidth);
}

char CharacterReading(uint8_t byte) {
    return byte >= 32 ? static_cast<char>(byte) : '.';
}

}  // namespace quern
