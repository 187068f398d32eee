// Hexadecimal text of machine values.

#include "machine/hex_text.h"

#include <algorithm>

#include "common/hex_digit.h"

namespace mmix {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::string HexText(const OctaBytes& value, int n, HexMode mode) {
    n = std::clamp(n, 1, 8);
    std::string text;
    text.reserve(19);
    bool leading = true;
    // A digit is a leading zero only before the first non-zero digit, and the
    // very last digit never is one, so the value 0 still shows as "0".
    auto emit = [&](int digit, bool last) {
        leading = leading && digit == 0 && !last;
        if (!leading) {
            text += kDigits[digit];
        } else if (mode == KeepZeros) {
            text += '0';
        } else if (mode == BlankZeros) {
            text += ' ';
        }
    };
    for (int i = n - 1; i >= 0; --i) {
        emit(value[i] >> 4, false);
        emit(value[i] & 0x0F, i == 0);
        if (i % 2 == 0 && i != 0 && (!leading || mode == KeepZeros)) text += ' ';
    }
    return text;
}

std::string HexText(uint64_t value, int n, HexMode mode) {
    return HexText(ToOctaBytes(value), n, mode);
}

OctaBytes HexToOcta(std::string_view digits) {
    OctaBytes result{};
    // More than 16 digits cannot be a value of eight bytes; keep the low ones.
    if (digits.size() > 16) digits.remove_prefix(digits.size() - 16);
    auto digitValue = [](char c) {
        return static_cast<uint8_t>(common::HexDigitValue(c).value_or(0));
    };
    // An odd count gets a leading "0": the first digit then forms a pair alone.
    size_t pos = 0;
    int k = static_cast<int>((digits.size() + 1) / 2);
    for (int j = 1; j <= k; ++j) {
        uint8_t high = 0;
        if (j > 1 || digits.size() % 2 == 0) high = digitValue(digits[pos++]);
        uint8_t low = digitValue(digits[pos++]);
        result[k - j] = static_cast<uint8_t>(high << 4 | low);
    }
    return result;
}

}  // namespace mmix
