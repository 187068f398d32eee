#pragma once
// The value of a hexadecimal digit, as every reader of hexadecimal text in
// the programs takes it.

#include <optional>

namespace common {

// 0 to 15 for the digits 0-9, A-F and a-f; nothing for any other character.
constexpr std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace common
