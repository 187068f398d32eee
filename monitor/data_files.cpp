// Looking up the monitor's data files.

#include "monitor/data_files.h"

#include <system_error>

namespace quern {

std::filesystem::path DataFolder(std::string_view fileName,
                                 const std::filesystem::path& programFolder) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(fileName, ignored)) return {};
    if (!programFolder.empty() &&
        std::filesystem::is_regular_file(programFolder / fileName, ignored))
        return programFolder;
    return {};
}

std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0 != nullptr) program = std::filesystem::canonical(argv0, error);
    if (error) return {};
    return program.parent_path();
}

}  // namespace quern
