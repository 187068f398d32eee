#pragma once
// Where the monitor finds "ROM.cod" and "commands.txt": in the current folder
// first, as it does the files the user loads and saves, and when they are not
// there, where the programs' delivered data lies (beside the program, or in
// the installed tree's share/tarn), so that the monitor works from any folder.

#include <filesystem>
#include <string_view>

namespace quern {

// The folder that holds the file: empty for the current folder (also when
// none holds it, so that a message names the file as it was asked for).
std::filesystem::path DataFolder(std::string_view fileName,
                                 const std::filesystem::path& programFolder);

}  // namespace quern
