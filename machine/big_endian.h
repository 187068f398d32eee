#pragma once
// Values as the machine's memory holds them, most significant byte first.
// The counts 1, 2, 4 and 8 move as one load or store (and a byte swap on a
// little-endian host); the others, up to 8, byte by byte. Every transfer
// that goes straight to a block's storage uses these: the single step, the
// run loop and the memory operations.

#include <bit>
#include <cstdint>
#include <cstring>

namespace mmix {

namespace big_endian {

inline uint16_t Swap(uint16_t w) {
    return __builtin_bswap16(w);
}
inline uint32_t Swap(uint32_t w) {
    return __builtin_bswap32(w);
}
inline uint64_t Swap(uint64_t w) {
    return __builtin_bswap64(w);
}

template <typename Word>
inline uint64_t Load(const uint8_t* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = Swap(word);
    return word;
}

template <typename Word>
inline void Store(uint8_t* bytes, uint64_t value) {
    auto word = static_cast<Word>(value);
    if constexpr (std::endian::native == std::endian::little) word = Swap(word);
    std::memcpy(bytes, &word, sizeof word);
}

}  // namespace big_endian

// The value of the n bytes (1 to 8) at bytes.
inline uint64_t LoadBigEndian(const uint8_t* bytes, int n) {
    switch (n) {
        case 1: return bytes[0];
        case 2: return big_endian::Load<uint16_t>(bytes);
        case 4: return big_endian::Load<uint32_t>(bytes);
        case 8: return big_endian::Load<uint64_t>(bytes);
        default: {
            uint64_t value = 0;
            for (int i = 0; i < n; ++i) value = value << 8 | bytes[i];
            return value;
        }
    }
}

// The low n bytes (1 to 8) of value to bytes.
inline void StoreBigEndian(uint8_t* bytes, int n, uint64_t value) {
    switch (n) {
        case 1: bytes[0] = static_cast<uint8_t>(value); break;
        case 2: big_endian::Store<uint16_t>(bytes, value); break;
        case 4: big_endian::Store<uint32_t>(bytes, value); break;
        case 8: big_endian::Store<uint64_t>(bytes, value); break;
        default:
            for (int i = n - 1; i >= 0; --i, value >>= 8) bytes[i] = static_cast<uint8_t>(value);
    }
}

}  // namespace mmix
