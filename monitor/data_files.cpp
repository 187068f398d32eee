// Looking up the monitor's data files.

#include "monitor/data_files.h"

#include <vector>

#include "common/data_folders.h"

namespace quern {

// Builds the search list, an empty path for the current folder followed by the shared data
// folders, and leaves the choice among them to FolderHolding.
std::filesystem::path DataFolder(std::string_view fileName,
                                 const std::filesystem::path& programFolder) {
    std::vector<std::filesystem::path> folders{std::filesystem::path()};
    for (const std::filesystem::path& folder : common::DataFolders(programFolder))
        folders.push_back(folder);
    return common::FolderHolding(fileName, folders);
}

}  // namespace quern
