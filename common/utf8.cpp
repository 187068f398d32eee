/*
 * Encodes one code point at a time onto the end of a string. Codes that cannot be encoded are
 * replaced first, so the length branches below see only valid ones.
 */
#include "common/utf8.h"

#include <cstdint>

namespace common {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t LastCharacter = 0x10FFFF;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

void AppendUtf8(std::string& bytes, char32_t c) {
    if (c > LastCharacter || IsSurrogate(c)) c = ReplacementCharacter;
    auto put = [&bytes](uint32_t value) { bytes += static_cast<char>(value); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, becomes the bytes E2 82 AC.
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

}  // namespace common
