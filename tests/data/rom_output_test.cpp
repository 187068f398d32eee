// The ROM's writing routines: the texts of integers, doubles, BOOLEAN values,
// characters and inline texts, each call keeping the registers it must.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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
