#pragma once
// The hexadecimal texts of the code table: upper-case digits of 16-bit values.

#include <string>
#include <string_view>

namespace pascal {

// 4 upper-case hexadecimal digits of the low 16 bits: -3 gives "FFFD".
std::string Hex4(int value);
// The last 2 digits of Hex4: 110 gives "6E".
std::string Hex2(int value);
// 16 * first digit + second; 0 for a character that is no hexadecimal digit.
int HexByteValue(std::string_view pair);

}  // namespace pascal
