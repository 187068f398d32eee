#pragma once
// The files tarnc writes besides the code: the listing and the reports.

#include <filesystem>
#include <string_view>

namespace tarnc {

// Creates or replaces the file with the text; false when it cannot be
// written whole.
bool WriteReportFile(const std::filesystem::path& file, std::string_view text);

}  // namespace tarnc
