// The ROM's reading routines: integer and double lines, retried until they
// hold a number, and single keys.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/data/routine_runner.h"

namespace data_test {
namespace {

const char* const Again = "invalid number, again: ";

struct Reading {
    uint64_t value;
    std::string output;
};

// Calls the entry with the lines typed; the value read and the transcript.
Reading Read(uint8_t offset, const std::vector<std::string>& lines) {
    RoutineRunner run;
    for (const std::string& line : lines) run.console.AddLine(line);
    run.Call(0x70, offset);
    run.ExpectEndAt(CallAddress + 4);
    run.ExpectRegistersKept({0x71});
    return {run.Reg(0x71), run.console.Output()};
}

int64_t ReadInteger(const std::string& line) {
    return static_cast<int64_t>(Read(20, {line}).value);
}
double ReadDouble(const std::string& line) {
    return std::bit_cast<double>(Read(32, {line}).value);
}

TEST(RomInputTest, IntegerLinesOverTheWholeRange) {
    const std::pair<const char*, int64_t> cases[] = {
        {"0", 0},
        {"7", 7},
        {"  -1  ", -1},
        {"32767", 32767},
        {"-32768", -32768},
        {"007", 7},
        {"-0", 0},
        {"+5", 5},
        {"1 2", 12},  // blanks inside a number are ignored, as in the compiler's literals
        {"- 5", -5},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    };
    for (auto [line, value] : cases) EXPECT_EQ(ReadInteger(line), value) << line;
}

TEST(RomInputTest, BadIntegerLinesAreTypedAgain) {
    Reading r = Read(20, {"abc", "", "9223372036854775808", "-9223372036854775809", "1.5", "12x",
                          "1E2", "--5", "42"});
    EXPECT_EQ(static_cast<int64_t>(r.value), 42);
    std::string expected = "abc\n";
    for (const char* line :
         {"", "9223372036854775808", "-9223372036854775809", "1.5", "12x", "1E2", "--5", "42"})
        expected += std::string(Again) + line + "\n";
    EXPECT_EQ(r.output, expected);
}

TEST(RomInputTest, DoubleLinesInTheLiteralForms) {
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},
        {"-0.0025", -0.0025},
        {" 2.5E-3 ", 2.5e-3},
        {"1E300", 1e300},
        {"5E-324", 5e-324},
        {"7", 7.0},
        {"1.", 1.0},
        {"-12.75E2", -1275.0},
        {"1e+5", 1e5},
        {" 1.50000000000000E+0000", 1.5},  // the form the routines write
        {"-2.50000000000000E-0003", -2.5e-3},
        {"1.7976931348623E308", 1.7976931348623e308},
        {"12345678901234567890123", 12345678901234567890123.0},
        {"0.000000000000000000000000000001", 1e-30},
        {"1E-400", 0.0},
        {"0E999", 0.0},
    };
    for (auto [line, value] : cases) {
        double d = ReadDouble(line);
        EXPECT_LE(std::fabs(d - value), 1e-15 * std::fabs(value)) << line << " read " << d;
    }
    EXPECT_EQ(std::bit_cast<uint64_t>(ReadDouble("1.5")), std::bit_cast<uint64_t>(1.5));
}

// A number of up to 15 digits whose decimal exponent stays within 22 is
// one product or quotient of exact doubles, so it reads as the nearest
// double: the value of the same literal in a program.
TEST(RomInputTest, ShortDecimalsReadAsTheirNearestDouble) {
    const char* fixed[] = {"0.123",      "0.001",        "3.14159", "2.71828182845904",
                           "123.456e-7", "-98765.4321",  "1e22",    "1e-22",
                           "0.3",        "6.02214076E19"};
    for (const char* line : fixed) EXPECT_EQ(ReadDouble(line), std::strtod(line, nullptr)) << line;
    std::mt19937_64 random(7);
    for (int i = 0; i < 300; ++i) {
        int digits = 1 + static_cast<int>(random() % 15);
        std::string line = std::to_string(random() % 10 + 1);
        for (int k = 1; k < digits; ++k) line += static_cast<char>('0' + random() % 10);
        int point = 1 + static_cast<int>(random() % line.size());  // a digit comes first
        line.insert(static_cast<size_t>(point), ".");
        int exponent = static_cast<int>(random() % 15) - 7;
        line += "E" + std::to_string(exponent);
        EXPECT_EQ(ReadDouble(line), std::strtod(line.c_str(), nullptr)) << line;
    }
}

TEST(RomInputTest, BadDoubleLinesAreTypedAgain) {
    Reading r = Read(32, {"1.5.2", "E5", "-", ".5", "1E", "1E10000", "1E400", "2.5x", "0.5"});
    EXPECT_EQ(std::bit_cast<double>(r.value), 0.5);
    size_t again = 0;
    for (size_t at = 0; (at = r.output.find(Again, at)) != std::string::npos; ++at) ++again;
    EXPECT_EQ(again, 8u) << r.output;
}

TEST(RomInputTest, OneKeyWithEcho) {
    RoutineRunner run;
    run.console.AddKeys("a");
    run.Call(0x70, 40);
    run.ExpectEndAt(CallAddress + 4);
    run.ExpectRegistersKept({0x71});
    EXPECT_EQ(run.Reg(0x71), 'a');
    EXPECT_EQ(run.console.Output(), "a");
}

}  // namespace
}  // namespace data_test
