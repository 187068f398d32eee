// The ROM's writing routines: the texts of integers, doubles, BOOLEAN values,
// characters and inline texts, each call keeping the registers it must.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "tests/data/routine_runner.h"

namespace data_test {
namespace {

// Writes value through the entry at offset and returns what appeared.
std::string Write(uint8_t offset, uint64_t value) {
    RoutineRunner run;
    run.Reg(0x71) = value;
    run.Call(0x70, offset);
    run.ExpectEndAt(CallAddress + 4);
    run.ExpectRegistersKept();
    return run.console.Output();
}

std::string WriteDouble(double d) {
    return Write(24, std::bit_cast<uint64_t>(d));
}

TEST(RomOutputTest, IntegersInDecimalOverTheWholeRange) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {32767, "32767"},
        {-32768, "-32768"},
        {1000000, "1000000"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(Write(16, static_cast<uint64_t>(value)), text);
}

TEST(RomOutputTest, HexadecimalHasAtLeastFourDigits) {
    EXPECT_EQ(Write(28, 0x24), "0024");
    EXPECT_EQ(Write(28, 0x3FC), "03FC");
    EXPECT_EQ(Write(28, 0x12345), "12345");
}

TEST(RomOutputTest, DoublesInTheHouseForm) {
    const std::pair<double, const char*> exact[] = {
        {1.5, " 1.50000000000000E+0000"},   {0.0, " 0.00000000000000E+0000"},
        {-2.5, "-2.50000000000000E+0000"},  {1024.0, " 1.02400000000000E+0003"},
        {1e300, " 1.00000000000000E+0300"}, {-0.0025, "-2.50000000000000E-0003"},
        {0.1, " 1.00000000000000E-0001"},
    };
    for (auto [value, text] : exact) EXPECT_EQ(WriteDouble(value), text) << value;
}

// The printed text reads back as the value to 14 significant digits.
void ExpectClose(double value) {
    std::string text = WriteDouble(value);
    ASSERT_TRUE(std::regex_match(text, std::regex("[ -][0-9]\\.[0-9]{14}E[-+][0-9]{4}"))) << text;
    long double back = std::strtold(text.c_str(), nullptr);
    EXPECT_LE(std::fabs(back - value), 1e-14L * std::fabs(value)) << value << " printed " << text;
}

TEST(RomOutputTest, DoublesKeepFourteenDigitsFromSubnormalToLargest) {
    const double cases[] = {5e-324,
                            2.2250738585072014e-308,
                            1e-5,
                            0.1,
                            1.0 / 3,
                            2.0 / 3,
                            0.99999999999999989,
                            9.999999999999998,
                            123456.789,
                            6.02214076e23,
                            1.7976931348623157e308,
                            -4.9406564584124654e-310};
    for (double d : cases) ExpectClose(d);
    EXPECT_EQ(WriteDouble(5e-324).substr(0, 16), " 4.9406564584124");
    EXPECT_EQ(WriteDouble(5e-324).substr(17), "E-0324");
    std::mt19937_64 random(12345);
    for (int i = 0; i < 300; ++i) {
        double d = std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFFULL);
        if (d != 0) ExpectClose(d);
    }
}

// The digits of value rounded once to 15 significant digits, in the house
// form.
std::string RoundedOnce(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.14E", std::fabs(value));  // d.ddddddddddddddE+x
    std::string text = digits;
    size_t e = text.find('E');
    int exponent = std::atoi(text.c_str() + e + 1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return (std::signbit(value) ? "-" : " ") + text.substr(0, e + 1) + tail;
}

// The digits are value*10^x rounded once: off from the value by at most half
// a unit of the fifteenth digit, plus the few units in the last place of
// value that the product with the power of ten may add near a tie.
TEST(RomOutputTest, DoublesAreRoundedToFifteenDigits) {
    const double cases[] = {7.0 / 3, -352334.4703336753, 2.0 / 3,           1.0 / 7,
                            0.3,     123456.789,         9.999999999999996, 99999999999999.95,
                            1e15,    3.14159265358979,   6.02214076e23,     1e-300,
                            0.123};
    for (double d : cases) EXPECT_EQ(WriteDouble(d), RoundedOnce(d)) << d;
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> exponent(-20, 20);
    for (int i = 0; i < 400; ++i) {
        double d = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        std::string text = WriteDouble(d);
        long double back = std::strtold(text.c_str(), nullptr);
        long double unit = std::pow(10.0L, std::atoi(text.c_str() + 18) - 14);
        long double ulp = std::nextafter(std::fabs(d), HUGE_VAL) - std::fabs(d);
        EXPECT_LE(std::fabs(back - d), unit / 2 + 4 * ulp) << d << " printed " << text;
    }
}

// The fifteen digits are counted on the value before it is rounded: a value
// just below a power of ten keeps its nines, and only one that rounds up to
// the power itself is written as 1.00000000000000.
TEST(RomOutputTest, DoublesJustBelowAPowerOfTenKeepTheirDigits) {
    const double cases[] = {0.999999999999999,  99999999999999.5,  -9999.99999999999,
                            0.0999999999999999, 9.99999999999999e-5, 999999999999999.6,
                            0.9999999999999996, 9.99999999999999e20};
    for (double d : cases) EXPECT_EQ(WriteDouble(d), RoundedOnce(d)) << d;
}

TEST(RomOutputTest, InfinitiesAndNaNHaveShortTexts) {
    EXPECT_EQ(WriteDouble(std::numeric_limits<double>::infinity()), " Inf");
    EXPECT_EQ(WriteDouble(-std::numeric_limits<double>::infinity()), "-Inf");
    EXPECT_EQ(Write(24, 0x7FF8000000000001ULL), " NaN");
}

TEST(RomOutputTest, BooleansCharactersAndLineEnds) {
    EXPECT_EQ(Write(44, 0), "FALSE");
    EXPECT_EQ(Write(44, 1), "TRUE");
    EXPECT_EQ(Write(36, 'A'), "A");
    EXPECT_EQ(Write(36, 0x100 + '$'), "$");
    EXPECT_EQ(Write(52, 12345), "\r\n");
}

// GO $6F,$70,48, the text, then TRAP 0 right behind it.
void ExpectInlineText(const std::string& text) {
    RoutineRunner run;
    std::vector<uint8_t> code = Go(0x70, 48);
    code.push_back(static_cast<uint8_t>(text.size()));
    code.insert(code.end(), text.begin(), text.end());
    while (code.size() % 4 != 0) code.push_back(0);
    int64_t end = CallAddress + static_cast<int64_t>(code.size());
    code.insert(code.end(), Trap0.begin(), Trap0.end());
    run.Run(code);
    run.ExpectEndAt(end);
    run.ExpectRegistersKept();
    EXPECT_EQ(run.console.Output(), text);
}

TEST(RomOutputTest, InlineTextReturnsBehindItself) {
    ExpectInlineText("");
    ExpectInlineText("Hi");
    ExpectInlineText("abc");   // exactly one unit with its length byte
    ExpectInlineText("abcd");  // the next unit holds zeros only
    ExpectInlineText("it's 39 characters long, with $ inside!");
    EXPECT_EQ(std::string("it's 39 characters long, with $ inside!").size(), 39u);
}

}  // namespace
}  // namespace data_test
