// The integer, floating and character readings of the listings.

#include "monitor/readings.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace quern {
namespace {

// Each reading is 23 characters wide: 21 blanks and "-1", or 3 blanks and the 20 characters of the
// smallest signed value.
TEST(Readings, IntegerIsSignedAndRightAligned) {
    EXPECT_EQ(IntegerReading(~0ULL), std::string(21, ' ') + "-1");
    EXPECT_EQ(IntegerReading(0), std::string(22, ' ') + "0");
    EXPECT_EQ(IntegerReading(0x8000000000000000ULL), "   -9223372036854775808");
    EXPECT_EQ(IntegerReading(0x7FFFFFFFFFFFFFFFULL), "    9223372036854775807");
}

TEST(Readings, FloatInScientificForm) {
    struct Case {
        double value;
        const char* text;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Sixteen decimals give 17 significant digits, enough to tell any two doubles apart; that is
    // why -0.1 ends in 1. The exponent has four digits, so 1e300 keeps the width of 2.0.
    const Case cases[] = {
        {2.0, "     2.0000000000000000E+0000"},
        {-0.1, "    -1.0000000000000001E-0001"},
        {0.0, "     0.0000000000000000E+0000"},
        {-0.0, "    -0.0000000000000000E+0000"},
        {1e300, "     1.0000000000000001E+0300"},
        {4.9406564584124654e-324, "     4.9406564584124654E-0324"},  // the smallest subnormal
        {inf, "                         +INF"},
        {-inf, "                         -INF"},
        {std::numeric_limits<double>::quiet_NaN(), "                          NAN"},
    };
    for (const Case& c : cases) {
        // The reading takes the raw 64 bits, so the sign of -0.0 reaches it.
        std::string text = FloatReading(std::bit_cast<uint64_t>(c.value));
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(text.size(), 29u);
    }
}

TEST(Readings, Characters) {
    EXPECT_EQ(CharacterReading('A'), 'A');
    EXPECT_EQ(CharacterReading(' '), ' ');
    // 31 is the last code before the blank, which is shown as itself; together they fix the lower
    // boundary.
    EXPECT_EQ(CharacterReading(31), '.');
    EXPECT_EQ(CharacterReading(0), '.');
    EXPECT_EQ(CharacterReading(0xB0), '\xB0');  // the screen shows its glyph
}

}  // namespace
}  // namespace quern
