// Floating-point instructions. A double result is r = rounded + error
// exactly, where rounded is the double nearest to r; |r| exceeds the largest
// double exactly when rounding overflowed, or when rounded is the largest
// double and the error points further away from zero. Plain double
// arithmetic alone would round sums just above the limit down to it.

#include "machine/arithmetic.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>

namespace mmix {

namespace {

double AsDouble(uint64_t pattern) {
    return std::bit_cast<double>(pattern);
}
uint64_t AsPattern(double value) {
    return std::bit_cast<uint64_t>(value);
}

Outcome Checked(double rounded, double error) {
    if (!std::isfinite(rounded)) return {0, FloatOverflow};
    bool beyond =
        std::fabs(rounded) == DBL_MAX && error != 0 && std::signbit(error) == std::signbit(rounded);
    if (beyond) return {0, FloatOverflow};
    return {AsPattern(rounded), nullptr};
}

bool Finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Sum with its exact rounding error (Fast2Sum, larger magnitude first).
Outcome ExactSum(double a, double b) {
    if (!Finite(a, b)) return {0, FloatOverflow};
    if (std::fabs(a) < std::fabs(b)) std::swap(a, b);
    double sum = a + b;
    if (!std::isfinite(sum)) return {0, FloatOverflow};
    return Checked(sum, b - (sum - a));
}

}  // namespace

Outcome FloatAdd(uint64_t y, uint64_t z) {
    return ExactSum(AsDouble(y), AsDouble(z));
}

Outcome FloatSub(uint64_t y, uint64_t z) {
    return ExactSum(AsDouble(y), -AsDouble(z));
}

Outcome FloatMul(uint64_t y, uint64_t z) {
    double a = AsDouble(y), b = AsDouble(z);
    if (!Finite(a, b)) return {0, FloatOverflow};
    double product = a * b;
    if (!std::isfinite(product)) return {0, FloatOverflow};
    return Checked(product, std::fma(a, b, -product));
}

Outcome FloatDiv(uint64_t y, uint64_t z) {
    double a = AsDouble(y), b = AsDouble(z);
    if (b == 0) return {0, DivisionByZero};
    if (!Finite(a, b)) return {0, FloatOverflow};
    double quotient = a / b;
    if (!std::isfinite(quotient)) return {0, FloatOverflow};
    // a = quotient * b + remainder exactly; the exact quotient lies beyond
    // the rounded one when remainder / b has the quotient's sign.
    double remainder = std::fma(-quotient, b, a);
    double error = std::signbit(b) ? -remainder : remainder;
    return Checked(quotient, error);
}

Outcome FloatCompare(uint64_t y, uint64_t z) {
    Outcome difference = FloatSub(y, z);
    if (!difference.ok()) return difference;
    int64_t bits = static_cast<int64_t>(difference.value);
    return {static_cast<uint64_t>(int64_t{bits > 0} - int64_t{bits < 0}), nullptr};
}

uint64_t FloatUnordered(uint64_t y, uint64_t z) {
    return std::isnan(AsDouble(y)) || std::isnan(AsDouble(z)) ? 1 : 0;
}

uint64_t FloatFromInteger(uint64_t z) {
    return AsPattern(static_cast<double>(static_cast<int64_t>(z)));
}

Outcome FloatToInteger(uint8_t mode, uint64_t z) {
    if (mode > 4) return {0, MachineMessages[IncorrectRoundMode]};
    double v = AsDouble(z);
    if (std::isnan(v)) return {0, NaNToInteger};
    if (mode == 2 || mode == 3) return {0, MachineMessages[UnsupportedRoundMode]};
    double rounded = mode == 4 ? std::nearbyint(v) : std::trunc(v);
    // The limit is 2^63 - 8 in magnitude; doubles that large are multiples
    // of 1024, so every double above it is at least 2^63.
    if (!(std::fabs(v) < 0x1p63)) return {0, MachineMessages[DoubleToIntegerOverflow]};
    return {static_cast<uint64_t>(static_cast<int64_t>(rounded)), nullptr};
}

}  // namespace mmix
