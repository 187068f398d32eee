#pragma once
// Building texts from pieces.

#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

// The pieces one after another. (Joining with operator+ on a literal trips a
// false warning of the compiler's optimizer.)
inline std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

}  // namespace common
