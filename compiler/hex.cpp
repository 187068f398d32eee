/*
 * Formats integers as fixed-width hexadecimal and reads a digit pair back; Hex2 cuts its result
 * from Hex4.
 */
#include "compiler/hex.h"

#include <string>
#include <string_view>

#include "common/hex_digit.h"

namespace pascal {

std::string Hex4(int value) {
    static const char digits[] = "0123456789ABCDEF";
    const unsigned v = static_cast<unsigned>(value) & 0xFFFF;
    return {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
}

std::string Hex2(int value) {
    return Hex4(value).substr(2);
}

int HexByteValue(std::string_view pair) {
    // Keeps the indexing below in range: a lone "7" gives 0, not 7.
    if (pair.size() < 2) return 0;
    return 16 * common::HexDigitValue(pair[0]).value_or(0) +
           common::HexDigitValue(pair[1]).value_or(0);
}

}  // namespace pascal
