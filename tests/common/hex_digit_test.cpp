// The value of a hexadecimal digit.

#include "common/hex_digit.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

TEST(HexDigitValue, DigitsOfEitherCaseAndNothingElse) {
    const std::string digits = "0123456789ABCDEF";
    for (int value = 0; value < 16; ++value) {
        const char upper = digits[static_cast<size_t>(value)];
        EXPECT_EQ(HexDigitValue(upper), value) << upper;
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61); '0' to '9' already have it and stay
        // the same.
        const char lower = static_cast<char>(upper | 0x20);
        EXPECT_EQ(HexDigitValue(lower), value) << lower;
    }
    // Neighbours of the digit ranges, plus 0xC1, which is 'A' with the top bit set.
    for (char other : {'G', 'g', '/', ':', '@', '`', ' ', '\0', '\xC1'})
        EXPECT_EQ(HexDigitValue(other), std::nullopt) << static_cast<int>(other);
}

}  // namespace
}  // namespace common
