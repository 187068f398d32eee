#pragma once
// How the text screen shows the byte values that are not plain ASCII text:
// the glyphs of code page 437, as UTF-8.

#include <cstdint>
#include <string>

namespace quern {

// The UTF-8 text of the one-column glyph of a byte (0 is a blank).
std::string ScreenGlyph(uint8_t byte);

}  // namespace quern
