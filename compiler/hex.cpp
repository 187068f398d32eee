#include "compiler/hex.h"

#include <string>
#include <string_view>

namespace pascal {

std::string Hex4(int value) {
    static const char digits[] = "0123456789ABCDEF";
    const unsigned v = static_cast<unsigned>(value) & 0xFFFF;
    return {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
}

std::string Hex2(int value) {
    return Hex4(value).substr(2);
}

namespace {
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}
}  // namespace

int HexByteValue(std::string_view pair) {
    if (pair.size() < 2) return 0;
    return 16 * DigitValue(pair[0]) + DigitValue(pair[1]);
}

}  // namespace pascal
