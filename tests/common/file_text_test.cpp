// Whole files: the bytes exactly as stored, and a missing file, a folder and
// an unreadable file refused with the reason.

#include "common/file_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, GivesTheBytesAsStored) {
    mmix::test::TempFolder folder;
    const std::string bytes("line 1\r\nline\0 2\n\xE9\r", 18);
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_EQ(ReadWholeFile(folder.Write("text", bytes), error), bytes);
    EXPECT_FALSE(error);
    EXPECT_EQ(ReadWholeFile(folder.Write("empty", "")), "");
}

TEST(ReadWholeFile, RefusesWhatCannotBeReadAndSaysWhy) {
    mmix::test::TempFolder folder;
    fs::create_directory(folder / "folder");
    const fs::path locked = folder.Write("locked", "secret");
    fs::permissions(locked, fs::perms::none);
    struct Case {
        fs::path file;
        int reason;
    };
    const Case cases[] = {
        {folder / "missing", ENOENT},
        {folder / "folder", EISDIR},
        // Whoever may read every file (root) reads this one too.
        {locked, geteuid() == 0 ? 0 : EACCES},
    };
    for (const Case& c : cases) {
        std::error_code error;
        const std::optional<std::string> bytes = ReadWholeFile(c.file, error);
        EXPECT_EQ(error.value(), c.reason) << c.file << ": " << error.message();
        EXPECT_EQ(bytes.has_value(), c.reason == 0) << c.file;
        std::ifstream in;
        EXPECT_EQ(OpenForReading(c.file, in).value(), c.reason) << c.file;
    }
}

}  // namespace
}  // namespace common
