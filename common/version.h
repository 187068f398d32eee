#pragma once
// The version every program prints for --version, one for the whole tool set.

#include <string_view>

namespace common {

// The version of the tool set, e.g. "1.0.0".
std::string_view Version();

// True when one of the arguments after the program's name is "--version".
bool VersionAsked(int argc, char* const* argv);

// Writes the line "PROGRAM VERSION" to standard output and returns the exit
// status 0, so that a program's main can return it at once.
int PrintVersion(std::string_view program);

}  // namespace common
