#pragma once
// Hexadecimal text of machine values in the house style: upper-case digits,
// most significant first, groups of four digits separated by one blank.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace mmix {

// The image of a value of up to eight bytes outside memory; index 0 is the
// least significant byte. A transfer of n bytes uses indexes 0 to n - 1.
using OctaBytes = std::array<uint8_t, 8>;

enum class HexMode {
    KeepZeros = 0,   // leading zero digits written as "0", group blanks kept
    BlankZeros = 1,  // leading zero digits written as blanks, their group blanks left out
    DropZeros = 2,   // leading zero digits and their group blanks left out
};
using enum HexMode;

// On a little-endian host the image is the number's own byte layout.
inline OctaBytes ToOctaBytes(uint64_t value) {
    OctaBytes bytes;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes.data(), &value, 8);
    } else {
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return bytes;
}

inline uint64_t FromOctaBytes(const OctaBytes& bytes) {
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes.data(), 8);
    } else {
        for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

// Text of the n (1..8) low bytes of value; at most 19 characters.
std::string HexText(const OctaBytes& value, int n, HexMode mode);
std::string HexText(uint64_t value, int n, HexMode mode);

// Up to 16 upper-case hexadecimal digits to a byte image; an odd count gets a
// leading "0". Callers pass validated digits only.
OctaBytes HexToOcta(std::string_view digits);

}  // namespace mmix
