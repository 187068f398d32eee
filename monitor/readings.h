#pragma once
// The readings of a memory or register value that the listings show beside
// its hexadecimal text.

#include <cstdint>
#include <string>

namespace quern {

// The signed 64-bit value in decimal, right-aligned in 23 columns.
std::string IntegerReading(uint64_t value);

// The 64 bits as a double in scientific notation (sign or blank, one digit,
// point, 16 fraction digits, E, exponent sign and four digits), right-aligned
// in 29 columns; NAN, +INF and -INF for the values that are no numbers.
std::string FloatReading(uint64_t value);

// The character of a byte's code when it is 32 or more, otherwise ".".
char CharacterReading(uint8_t byte);

}  // namespace quern
