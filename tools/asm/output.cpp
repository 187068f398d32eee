// The code file and the listing as text files.

#include "tools/asm/assembler.h"

namespace mmixasm {

// Four bytes make one line, written as two groups of four hex digits, high nibble first: E3, 01,
// 00, 05 gives "E301 0005".
std::string CodeFileText(const Assembly& assembly) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i + 4 <= assembly.bytes.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            if (k == 2) text += ' ';
            text += Digits[assembly.bytes[i + k] >> 4];
            text += Digits[assembly.bytes[i + k] & 15];
        }
        text += "\r\n";
    }
    return text;
}

// Each listing line gets its own CR LF, the last one too.
std::string ListingText(const Assembly& assembly) {
    std::string text;
    for (const std::string& line : assembly.listing) text += line + "\r\n";
    return text;
}

}  // namespace mmixasm
