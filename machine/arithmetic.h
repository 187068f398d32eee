#pragma once
// What the arithmetic, shift and floating-point instructions compute. Each
// helper takes the operands as register patterns and gives the pattern for
// $X together with the text that ends the step, or no text when the
// instruction went well. The integer helpers are inline because the
// processor's inner loop runs through them.

#include <cstdint>

#include "machine/machine_messages.h"

namespace mmix {

struct Outcome {
    uint64_t value = 0;
    const char* error = nullptr;  // null when the instruction succeeded

    constexpr bool ok() const { return error == nullptr; }
};

// A signed result is in range when its magnitude is at most 2^63 - 1; the
// smallest 64-bit number, -2^63, counts as an overflow too.
constexpr Outcome SignedResult(bool wrapped, int64_t r) {
    if (wrapped || r == INT64_MIN) return {0, IntegerOverflow};
    return {static_cast<uint64_t>(r), nullptr};
}

constexpr Outcome SignedAdd(uint64_t y, uint64_t z) {
    int64_t r = 0;
    bool wrapped = __builtin_add_overflow(static_cast<int64_t>(y), static_cast<int64_t>(z), &r);
    return SignedResult(wrapped, r);
}

constexpr Outcome SignedSub(uint64_t y, uint64_t z) {
    int64_t r = 0;
    bool wrapped = __builtin_sub_overflow(static_cast<int64_t>(y), static_cast<int64_t>(z), &r);
    return SignedResult(wrapped, r);
}

constexpr Outcome SignedMul(uint64_t y, uint64_t z) {
    int64_t r = 0;
    bool wrapped = __builtin_mul_overflow(static_cast<int64_t>(y), static_cast<int64_t>(z), &r);
    return SignedResult(wrapped, r);
}

// Truncates toward zero; the remainder is discarded. A zero divisor is the
// only error reported for it.
constexpr Outcome SignedDiv(uint64_t y, uint64_t z) {
    int64_t dividend = static_cast<int64_t>(y), divisor = static_cast<int64_t>(z);
    if (divisor == 0) return {0, DivisionByZero};
    if (divisor == -1) return SignedSub(0, y);  // -2^63 / -1 does not fit
    return SignedResult(false, dividend / divisor);
}

// -1, 0 or 1 by the sign of y - z, with the overflow test of SUB.
constexpr Outcome SignedCompare(uint64_t y, uint64_t z) {
    Outcome d = SignedSub(y, z);
    if (!d.ok()) return d;
    int64_t r = static_cast<int64_t>(d.value);
    return {static_cast<uint64_t>(int64_t{r > 0} - int64_t{r < 0}), nullptr};
}

// Shifts take their count from the lowest byte of the Z operand.
constexpr unsigned ShiftCount(uint64_t zop) {
    return static_cast<unsigned>(zop & 0xFF);
}

constexpr uint64_t ShiftLeftUnsigned(uint64_t y, uint64_t zop) {
    unsigned c = ShiftCount(zop);
    return c >= 64 ? 0 : y << c;
}

// The shifted value is kept also when the result, read as a signed number,
// is not y * 2^c: that happens when any of the bits shifted out or the new
// sign bit differs from the sign of y.
constexpr Outcome ShiftLeft(uint64_t y, uint64_t zop) {
    unsigned c = ShiftCount(zop);
    uint64_t value = ShiftLeftUnsigned(y, zop);
    bool lost = c >= 64 ? y != 0 : (static_cast<int64_t>(value) >> c) != static_cast<int64_t>(y);
    return {value, lost ? MachineMessages[LeftShiftOverflow] : nullptr};
}

constexpr uint64_t ShiftRight(uint64_t y, uint64_t zop) {
    unsigned c = ShiftCount(zop);
    int64_t v = static_cast<int64_t>(y);
    return static_cast<uint64_t>(v >> (c >= 64 ? 63 : c));
}

constexpr uint64_t ShiftRightUnsigned(uint64_t y, uint64_t zop) {
    unsigned c = ShiftCount(zop);
    return c >= 64 ? 0 : y >> c;
}

// Whether x fits in n bytes (1, 2, 4 or 8) as a signed number: every bit
// above bit 8n - 1 equals that bit.
constexpr bool FitsSigned(uint64_t x, int n) {
    if (n >= 8) return true;
    int unused = 64 - 8 * n;
    return (static_cast<int64_t>(x << unused) >> unused) == static_cast<int64_t>(x);
}

// Doubles, as register patterns. The overflow test compares the exact result
// with the largest double; infinite and NaN operands always overflow.
Outcome FloatAdd(uint64_t y, uint64_t z);
Outcome FloatSub(uint64_t y, uint64_t z);
Outcome FloatMul(uint64_t y, uint64_t z);
Outcome FloatDiv(uint64_t y, uint64_t z);
// -1, 0 or 1 by the sign of the pattern of y - z (so -0.0 against +0.0 is -1).
Outcome FloatCompare(uint64_t y, uint64_t z);
// 1 when y or z is a NaN, else 0.
uint64_t FloatUnordered(uint64_t y, uint64_t z);
// The double nearest to the signed integer z, ties to even.
uint64_t FloatFromInteger(uint64_t z);
// The signed integer of the double z in round mode 0 or 1 (toward zero) or 4
// (nearest, ties to even); modes 2 and 3 are not supported.
Outcome FloatToInteger(uint8_t mode, uint64_t z);

}  // namespace mmix
