#pragma once
// Where the monitor finds "ROM.cod" and "commands.txt": in the current folder,
// and when they are not there, in the folder of the program, so that the
// monitor works from any folder.

#include <filesystem>
#include <string_view>

namespace quern {

// The folder that holds the file: empty for the current folder (also when
// neither holds it, so that a message names the file as it was asked for).
std::filesystem::path DataFolder(std::string_view fileName,
                                 const std::filesystem::path& programFolder);

// The folder of the running program, or empty when it cannot be told.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace quern
