/*
 * Moves whole files to and from memory as raw bytes, with failures handed back as return values.
 * Both readers go through OpenForReading, so they refuse a folder alike.
 */
#include "common/file_text.h"

#include <cerrno>
#include <sstream>

namespace common {

std::error_code OpenForReading(const std::filesystem::path& file, std::ifstream& in) {
    // A stale errno from an earlier call would otherwise be taken for the reason this open failed.
    errno = 0;
    in.open(file, std::ios::binary);
    const int openError = errno;
    std::error_code status;
    const bool folder = std::filesystem::is_directory(file, status);
    if (in && !folder) return {};
    const int reason = openError != 0 ? openError : folder ? EISDIR : ENOENT;
    return {reason, std::generic_category()};
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::error_code& error) {
    std::ifstream in;
    error = OpenForReading(file, in);
    if (error) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets failbit on bytes, not on in, so it still comes back as an empty string.
    bytes << in.rdbuf();
    if (in.bad()) {
        error = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ignored;
    return ReadWholeFile(file, ignored);
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows only after it.
    out.close();
    return !out.fail();
}

}  // namespace common
