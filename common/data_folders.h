#pragma once
// Where a program and its delivered data files ("ROM.cod", "lib.cod",
// "commands.txt", the examples, the listings and the help text) lie. In the
// build tree the data sits beside the programs; in an installed tree it sits
// in share/tarn beside bin/, wherever the tree was installed.

#include <filesystem>
#include <string_view>
#include <vector>

namespace common {

// The folder of the running program, or empty when it cannot be told.
std::filesystem::path ProgramFolder(const char* argv0);

// The folders that may hold the data files, in the order they are searched:
// the program's own folder, then ../share/tarn relative to it. None when the
// program's folder is not known.
std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& programFolder);

// The first of the folders that holds the file. When none does, the first
// folder, so that a message names the place looked at first; the empty path
// stands for the current folder.
std::filesystem::path FolderHolding(std::string_view fileName,
                                    const std::vector<std::filesystem::path>& folders);

}  // namespace common
