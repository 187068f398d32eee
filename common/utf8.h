#pragma once
// Characters written as UTF-8, as the programs write text for a UTF-8 file or
// terminal.

#include <string>

namespace common {

// Appends the one to four bytes of the character. A code that is no
// character (a surrogate, or one above U+10FFFF) is written as U+FFFD.
void AppendUtf8(std::string& bytes, char32_t c);

}  // namespace common
