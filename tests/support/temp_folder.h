#pragma once
// A fresh, empty folder for the files a test reads and writes; it is removed
// with everything in it when the object goes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/file_text.h"

namespace mmix::test {

// The bytes of a file; empty when it cannot be read.
inline std::string ReadWhole(const std::filesystem::path& file) {
    return common::ReadWholeFile(file).value_or(std::string());
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarn-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes the bytes exactly as given (no line-end translation).
    std::filesystem::path Write(std::string_view name, std::string_view content) const {
        std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return file;
    }
    std::string Read(std::string_view name) const { return ReadWhole(path_ / name); }

  private:
    std::filesystem::path path_;
};

}  // namespace mmix::test
