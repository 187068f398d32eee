// The arithmetic rules of the processor, case tables per instruction group.

#include "machine/arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <string>

namespace mmix {
namespace {

// Operands and results travel as uint64_t, so these are the bit patterns of -2^63 and 2^63 - 1,
// the two ends of the signed range.
constexpr uint64_t Min64 = 0x8000000000000000;
constexpr uint64_t Max64 = 0x7FFFFFFFFFFFFFFF;
// Conversion to unsigned is modulo 2^64, which gives the two's complement pattern: U(-1) has all
// 64 bits set.
constexpr uint64_t U(int64_t v) {
    return static_cast<uint64_t>(v);
}
// Expected floating results are compared as patterns, not as doubles. Equality of doubles would
// take -0.0 for 0.0 and would fail for a NaN even against itself. P(1.0) is 0x3FF0000000000000.
uint64_t P(double v) {
    return std::bit_cast<uint64_t>(v);
}
// The inverse of P, needed only to print a readable operand in a failure trace.
double D(uint64_t pattern) {
    return std::bit_cast<double>(pattern);
}
// A null error means success. Turning it into an empty string lets two errors be compared by their
// characters instead of their addresses, and avoids building a std::string from null, which is
// undefined.
std::string Text(const char* error) {
    return error ? error : "";
}

using Binary = Outcome (*)(uint64_t, uint64_t);

// Signed and floating operations share one signature on raw patterns, so one table layout and one
// Check serve both groups.
struct BinaryCase {
    const char* name;
    Binary op;
    uint64_t y, z;
    uint64_t value;     // checked only when the case succeeds
    const char* error;  // null for success
};

// The error is compared first, and the value only when success is expected, so the 0 in the value
// column of a failing case is a filler. The trace prints operands as unsigned decimals: U(-5)
// shows up as 18446744073709551611.
void Check(const BinaryCase& c) {
    Outcome got = c.op(c.y, c.z);
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.y) + ", " + std::to_string(c.z));
    EXPECT_EQ(Text(got.error), Text(c.error));
    if (!c.error) {
        EXPECT_EQ(got.value, c.value);
    }
}

// A result of exactly -2^63 counts as overflow, although -2^63 is accepted as an operand: Min64 +
// Max64 gives -1, while Min64 * 1 and Min64 / 1 are refused. Quotients are cut toward zero, so -7
// / 2 is -3 and not -4. The comparison has the range of a subtraction: 2^62 against -2^62
// overflows because the difference is 2^63.
TEST(SignedArithmetic, ResultsAndOverflowAtBothLimits) {
    const BinaryCase cases[] = {
        {"ADD", SignedAdd, 2, U(-5), U(-3), nullptr},
        {"ADD", SignedAdd, Max64, 1, 0, IntegerOverflow},
        {"ADD", SignedAdd, Max64, 0, Max64, nullptr},
        {"ADD", SignedAdd, U(-(1LL << 62)), U(-(1LL << 62)), 0, IntegerOverflow},  // -2^63
        {"ADD", SignedAdd, Min64 + 1, 0, Min64 + 1, nullptr},
        {"ADD", SignedAdd, Min64, Max64, U(-1), nullptr},  // operand -2^63 is fine
        {"SUB", SignedSub, 0, Min64, 0, IntegerOverflow},
        {"SUB", SignedSub, U(-1), Max64, 0, IntegerOverflow},  // exactly -2^63
        {"SUB", SignedSub, U(-2), Max64, 0, IntegerOverflow},
        {"SUB", SignedSub, 5, 7, U(-2), nullptr},
        {"MUL", SignedMul, 1ULL << 32, 1ULL << 31, 0, IntegerOverflow},
        {"MUL", SignedMul, 1ULL << 32, 1ULL << 30, 1ULL << 62, nullptr},
        {"MUL", SignedMul, U(-(1LL << 32)), 1ULL << 31, 0, IntegerOverflow},  // -2^63
        {"MUL", SignedMul, U(-3), U(-4), 12, nullptr},
        {"MUL", SignedMul, Min64, 1, 0, IntegerOverflow},
        {"DIV", SignedDiv, 7, U(-2), U(-3), nullptr},
        {"DIV", SignedDiv, U(-7), 2, U(-3), nullptr},
        {"DIV", SignedDiv, U(-7), U(-2), 3, nullptr},
        {"DIV", SignedDiv, 7, 0, 0, DivisionByZero},
        {"DIV", SignedDiv, Min64, 0, 0, DivisionByZero},  // only the zero is reported
        {"DIV", SignedDiv, Min64, U(-1), 0, IntegerOverflow},
        {"DIV", SignedDiv, Min64, 1, 0, IntegerOverflow},
        {"DIV", SignedDiv, Min64, 2, U(-(1LL << 62)), nullptr},
        {"DIV", SignedDiv, Max64, U(-1), Min64 + 1, nullptr},
        {"CMP", SignedCompare, 1ULL << 62, U(-(1LL << 62)), 0, IntegerOverflow},
        {"CMP", SignedCompare, 5, 5, 0, nullptr},
        {"CMP", SignedCompare, 4, 5, U(-1), nullptr},
        {"CMP", SignedCompare, U(-4), U(-5), 1, nullptr},
        {"CMP", SignedCompare, 0, Min64, 0, IntegerOverflow},
    };
    for (const auto& c : cases) Check(c);
}

// One value and count with the results of all four shifts. Only the signed left shift can report
// an error, hence the single flag.
struct ShiftCase {
    uint64_t y, zop;
    uint64_t left, leftUnsigned, right, rightUnsigned;
    bool leftOverflow;
};

// Only the low byte of the count matters: 0x102 shifts by 2, so -8 becomes -32 to the left and -2
// to the right. The left shift overflows when the shifted value no longer stands for the product.
// Thus 1 by 63 overflows, but -1 by 63 gives -2^63 without an error, unlike the additions above.
// Counts of 64 and more push out all bits: 0 survives that without overflow, 5 does not.
TEST(Shifts, FourKindsByTheLowestByteOfTheCount) {
    const ShiftCase cases[] = {
        {0x4000000000000000, 1, Min64, Min64, 0x2000000000000000, 0x2000000000000000, true},
        {1, 62, 1ULL << 62, 1ULL << 62, 0, 0, false},
        {1, 63, Min64, Min64, 0, 0, true},
        {U(-1), 63, Min64, Min64, U(-1), 1, false},
        {U(-1), 64, 0, 0, U(-1), 0, true},
        {U(-8), 1, U(-16), U(-16), U(-4), 0x7FFFFFFFFFFFFFFC, false},
        {U(-8), 256, U(-8), U(-8), U(-8), U(-8), false},  // count 256 is 0
        {U(-8), 0x102, U(-32), U(-32), U(-2), 0x3FFFFFFFFFFFFFFE, false},
        {0, 200, 0, 0, 0, 0, false},
        {5, 200, 0, 0, 0, 0, true},
        {Max64, 255, 0, 0, 0, 0, true},
        {0x00000000FFFFFFFF, 32, 0xFFFFFFFF00000000, 0xFFFFFFFF00000000, 0, 0, true},
        {U(-0x80000000LL), 32, Min64, Min64, U(-1), 0xFFFFFFFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.y) + " count " + std::to_string(c.zop));
        Outcome sl = ShiftLeft(c.y, c.zop);
        // Unlike in Check, the value is compared on overflow too: 2^62 shifted by 1 must deliver
        // the pattern Min64 together with the message.
        EXPECT_EQ(sl.value, c.left);
        EXPECT_EQ(Text(sl.error), c.leftOverflow ? "left shift overflow" : "");
        EXPECT_EQ(ShiftLeftUnsigned(c.y, c.zop), c.leftUnsigned);
        EXPECT_EQ(ShiftRight(c.y, c.zop), c.right);
        EXPECT_EQ(ShiftRightUnsigned(c.y, c.zop), c.rightUnsigned);
    }
}

// A field of n bytes takes -2^(8n-1) up to 2^(8n-1) - 1, so one byte holds -128 to 127. The whole
// value has to be judged, not its low bytes: the low byte of 300 is 44, which would fit. The bound
// -2^63 is accepted for eight bytes.
TEST(StoreTest, SignedFitInOneTwoFourAndEightBytes) {
    struct {
        int64_t value;
        int bytes;
        bool fits;
    } const cases[] = {
        {127, 1, true},           {128, 1, false},           {-128, 1, true},
        {-129, 1, false},         {300, 1, false},           {-1, 1, true},
        {40000, 2, false},        {32767, 2, true},          {-32768, 2, true},
        {-32769, 2, false},       {0x7FFFFFFF, 4, true},     {0x80000000, 4, false},
        {-0x80000000LL, 4, true}, {-0x80000001LL, 4, false}, {INT64_MIN, 8, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitsSigned(U(c.value), c.bytes), c.fits) << c.value << " in " << c.bytes;
    }
}

// Kept as patterns so that cases can combine them with a bitwise or: Largest | MinusZero is the
// most negative finite double, Infinity | MinusZero is minus infinity.
const uint64_t Largest = 0x7FEFFFFFFFFFFFFF;
const uint64_t Infinity = 0x7FF0000000000000;
const uint64_t QuietNaN = 0x7FF8000000000000;
const uint64_t MinusZero = 0x8000000000000000;

// An infinite or NaN operand is reported as overflow even where ordinary double arithmetic has a
// finite answer, as in 2.0 / infinity. For FDIV the zero divisor takes precedence over that. FCMP
// also overflows for 1e308 against -1e308: both are finite, but their difference is not in range.
TEST(FloatArithmetic, ResultsAndExactOverflowTest) {
    // Adding a quarter of this spacing to the largest double rounds back to the largest double, so
    // a check for an infinite result would miss the overflow. The sign decides: -Largest - ulp / 4
    // lies outside the range, Largest - ulp / 4 lies inside and rounds to Largest.
    const double ulp = std::ldexp(1.0, 971);  // spacing of doubles at the largest one
    const BinaryCase cases[] = {
        {"FADD", FloatAdd, 0x3FF8000000000000, 0x4002000000000000, 0x400E000000000000, nullptr},
        {"FSUB", FloatSub, P(1.0), P(3.0), P(-2.0), nullptr},
        {"FMUL", FloatMul, P(1.5), P(-4.0), P(-6.0), nullptr},
        {"FDIV", FloatDiv, P(1.0), P(3.0), P(1.0 / 3.0), nullptr},
        {"FMUL", FloatMul, P(1e200), P(1e200), 0, FloatOverflow},
        {"FADD", FloatAdd, Infinity, P(0.0), 0, FloatOverflow},
        {"FADD", FloatAdd, P(1.0), QuietNaN, 0, FloatOverflow},
        {"FSUB", FloatSub, Infinity, Infinity, 0, FloatOverflow},
        {"FDIV", FloatDiv, P(2.0), Infinity, 0, FloatOverflow},  // infinite operand
        {"FDIV", FloatDiv, P(1.0), MinusZero, 0, DivisionByZero},
        {"FDIV", FloatDiv, QuietNaN, P(0.0), 0, DivisionByZero},  // zero is tested first
        {"FDIV", FloatDiv, P(1e300), P(1e-300), 0, FloatOverflow},
        // The largest double itself is in range.
        {"FADD", FloatAdd, Largest, P(0.0), Largest, nullptr},
        {"FMUL", FloatMul, Largest, P(1.0), Largest, nullptr},
        {"FDIV", FloatDiv, Largest, P(-1.0), Largest | MinusZero, nullptr},
        // Exact results just above the largest double round down to it in
        // double arithmetic; they are overflows all the same.
        {"FADD", FloatAdd, Largest, P(1.0), 0, FloatOverflow},
        {"FADD", FloatAdd, P(DBL_TRUE_MIN), Largest, 0, FloatOverflow},
        {"FSUB", FloatSub, Largest | MinusZero, P(ulp / 4), 0, FloatOverflow},
        {"FSUB", FloatSub, Largest, P(ulp / 4), Largest, nullptr},  // just below: fine
        {"FMUL", FloatMul, P(0x1.a1c6eb6fab4d5p+0), P(0x1.39bc9a745e3bep+1023), 0, FloatOverflow},
        {"FMUL", FloatMul, P(-0x1.a1c6eb6fab4d5p+0), P(0x1.39bc9a745e3bep+1023), 0, FloatOverflow},
        {"FMUL", FloatMul, P(0x1.204f8c386bbc4p+0), P(0x1.c69edff6f0364p+1023), Largest,
         nullptr},  // just below
        {"FMUL", FloatMul, Largest, P(1.0 + DBL_EPSILON), 0, FloatOverflow},
        {"FDIV", FloatDiv, Largest, P(1.0 - DBL_EPSILON / 2), 0, FloatOverflow},
        {"FDIV", FloatDiv, Largest, P(1.0 + DBL_EPSILON), P(DBL_MAX / (1.0 + DBL_EPSILON)),
         nullptr},
        // Tiny results become subnormal or zero without a message.
        {"FMUL", FloatMul, P(1e-200), P(1e-200), P(0.0), nullptr},
        {"FDIV", FloatDiv, P(DBL_MIN), P(4.0), P(DBL_MIN / 4), nullptr},
        {"FCMP", FloatCompare, P(1.0), P(2.0), U(-1), nullptr},
        {"FCMP", FloatCompare, P(2.0), P(2.0), 0, nullptr},
        {"FCMP", FloatCompare, P(3.0), P(2.0), 1, nullptr},
        {"FCMP", FloatCompare, MinusZero, P(0.0), U(-1), nullptr},
        {"FCMP", FloatCompare, P(0.0), MinusZero, 0, nullptr},
        {"FCMP", FloatCompare, P(1e308), P(-1e308), 0, FloatOverflow},
        {"FCMP", FloatCompare, QuietNaN, P(1.0), 0, FloatOverflow},
    };
    for (const auto& c : cases) Check(c);
}

// NaN and infinity share an exponent field of all ones and differ in the fraction, which is zero
// for infinity. The infinite operands guard against a test that looks at the exponent alone.
TEST(FloatArithmetic, UnorderedOnlyForNaNs) {
    EXPECT_EQ(FloatUnordered(QuietNaN, P(1.0)), 1u);
    EXPECT_EQ(FloatUnordered(P(1.0), 0x7FF0000000000001), 1u);  // signalling NaN
    EXPECT_EQ(FloatUnordered(0xFFF8000000000000, QuietNaN), 1u);
    EXPECT_EQ(FloatUnordered(Infinity, P(0.0)), 0u);
    EXPECT_EQ(FloatUnordered(P(2.0), Infinity | MinusZero), 0u);
}

// Above 2^53 doubles are 2 apart, so odd integers are ties. 2^53 + 1 goes down to 2^53 and 2^53 +
// 3 goes up to 2^53 + 4, the neighbours with an even last bit. The operand is read as signed:
// Min64 becomes -2^63, not 2^63.
TEST(FloatConversion, FromIntegerRoundsToNearestEven) {
    EXPECT_EQ(FloatFromInteger((1ULL << 53) + 1), 0x4340000000000000u);
    EXPECT_EQ(FloatFromInteger((1ULL << 53) + 3), P(9007199254740996.0));
    EXPECT_EQ(FloatFromInteger(U(-7)), P(-7.0));
    EXPECT_EQ(FloatFromInteger(0), 0u);
    EXPECT_EQ(FloatFromInteger(Min64), P(-0x1p63));
    EXPECT_EQ(FloatFromInteger(255), P(255.0));
}

// Modes 0 and 1 cut toward zero, mode 4 rounds to nearest with ties to even, so 2.5 gives 2 and
// 3.5 gives 4. The order of checks shows with NaN: mode 255 is reported as incorrect before the
// NaN is looked at, whereas mode 2 yields to the NaN message. Doubles just below 2^63 are 1024
// apart, which makes 2^63 - 1024 the largest convertible one; -2^63 itself is refused.
TEST(FloatConversion, ToIntegerByRoundMode) {
    struct {
        uint8_t mode;
        uint64_t z;
        uint64_t value;
        const char* error;
    } const cases[] = {
        {1, P(3.0), 3, nullptr},
        {1, P(2.7), 2, nullptr},
        {1, P(-2.7), U(-2), nullptr},
        {0, P(-2.7), U(-2), nullptr},
        {0, P(2.999), 2, nullptr},
        {4, P(2.5), 2, nullptr},
        {4, P(3.5), 4, nullptr},
        {4, P(-2.5), U(-2), nullptr},
        {4, P(2.7), 3, nullptr},
        {4, P(-0.4), 0, nullptr},
        {2, P(1.0), 0, "unsupported round mode"},
        {3, P(1.0), 0, "unsupported round mode"},
        {5, P(1.0), 0, "incorrect round mode"},
        {255, QuietNaN, 0, "incorrect round mode"},
        {2, QuietNaN, 0, "DOUBLE ==> INTEGER overflow: NaN value"},
        {1, 0xFFF0000000000001, 0, "DOUBLE ==> INTEGER overflow: NaN value"},
        {1, P(0x1p63 - 1024), 9223372036854774784u, nullptr},
        {4, P(-(0x1p63 - 1024)), U(-9223372036854774784LL), nullptr},
        {1, P(-0x1p63), 0, "DOUBLE ==> INTEGER overflow"},
        {4, P(0x1p63), 0, "DOUBLE ==> INTEGER overflow"},
        {1, Infinity, 0, "DOUBLE ==> INTEGER overflow"},
        {1, P(1e300), 0, "DOUBLE ==> INTEGER overflow"},
    };
    for (const auto& c : cases) {
        Outcome got = FloatToInteger(c.mode, c.z);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " of " + std::to_string(D(c.z)));
        EXPECT_EQ(Text(got.error), Text(c.error));
        if (!c.error) {
            EXPECT_EQ(got.value, c.value);
        }
    }
}

}  // namespace
}  // namespace mmix
