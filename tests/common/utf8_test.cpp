// Characters written as UTF-8.

#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace common {
namespace {

TEST(AppendUtf8, OneToFourBytesAndTheReplacementForNoCharacter) {
    // Both sides of each change of length are here, such as 0x7FF in two bytes and 0x800 in three.
    // Surrogates and values above 0x10FFFF become U+FFFD, the bytes EF BF BD.
    const std::pair<char32_t, const char*> cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xFF, "\xC3\xBF"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x263A, "\xE2\x98\xBA"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& [c, bytes] : cases) {
        // The text starts non-empty so that overwriting it instead of appending would fail.
        std::string text = "x";
        AppendUtf8(text, c);
        EXPECT_EQ(text, std::string("x") + bytes) << std::hex << static_cast<uint32_t>(c);
    }
}

}  // namespace
}  // namespace common
