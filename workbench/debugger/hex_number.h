#pragma once
// A number written in hexadecimal digits, as the code table's addresses and
// register numbers are.

#include <optional>
#include <string_view>

#include "common/hex_digit.h"

namespace tarn {

// The value of 1 to 8 hexadecimal digits; nothing for an empty text, a
// longer one or any other character.
inline std::optional<int64_t> HexNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        const std::optional<int> digit = common::HexDigitValue(c);
        if (!digit) return std::nullopt;
        value = value * 16 + *digit;
    }
    return value;
}

}  // namespace tarn
