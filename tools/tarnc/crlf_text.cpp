/*
 * Puts a CR before each LF, so "a\n" becomes "a\r\n"; other characters pass unchanged.
 */
#include "tools/tarnc/crlf_text.h"

namespace tarnc {

std::string WithCrLf(std::string_view text) {
    std::string converted;
    for (char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

}  // namespace tarnc
