// Looking up the program's folder and its data files.

#include "common/data_folders.h"

#include <system_error>

namespace common {

// Finds the program's folder from the running process, turns it into a search list, and picks from
// such a list the folder holding a file. An unknown folder passes through as an empty path, then
// an empty list, then an empty path again.
std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Success here clears the error left by read_symlink.
    if (error && argv0 != nullptr) program = std::filesystem::canonical(argv0, error);
    if (error) return {};
    return program.parent_path();
}

std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return {};
    return {programFolder, (programFolder / TARN_DATA_FROM_PROGRAM).lexically_normal()};
}

std::filesystem::path FolderHolding(std::string_view fileName,
                                    const std::vector<std::filesystem::path>& folders) {
    std::error_code ignored;
    for (const std::filesystem::path& folder : folders) {
        if (std::filesystem::is_regular_file(folder / fileName, ignored)) return folder;
    }
    return folders.empty() ? std::filesystem::path() : folders.front();
}

}  // namespace common
