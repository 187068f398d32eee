#pragma once
// A program given as lines of machine text (Latin-1), as the tests write it,
// turned into the text the Compile command takes.

#include <string>
#include <vector>

#include "compiler/source_text.h"

namespace pascal::test {

inline std::u32string ProgramText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return FromMachineText(text);
}

}  // namespace pascal::test
