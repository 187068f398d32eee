#pragma once
// The files tarnc writes besides the code: the listing and the reports.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnc {

// Creates or replaces the file with the text; false when it cannot be
// written whole.
bool WriteReportFile(const std::filesystem::path& file, std::string_view text);

// The text with CR LF line ends in place of LF, as the workbench saves its
// texts.
std::string WithCrLf(std::string_view text);

}  // namespace tarnc
