#pragma once
// Files read as the programs read their program texts, sources, code files
// and help text: a folder, which opens like a file and reads as empty, is
// refused like a file that is not there.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace common {

// Opens the file for reading its bytes. The result says why it cannot be
// read: the system's reason the open failed, or "is a directory" for a
// folder; it is empty when the file is open.
std::error_code OpenForReading(const std::filesystem::path& file, std::ifstream& in);

// The bytes of the file; nothing when it cannot be opened (error as above)
// or a read fails (an input/output error).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::error_code& error);
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Creates or truncates the file and writes the bytes; false when any step
// fails.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace common
