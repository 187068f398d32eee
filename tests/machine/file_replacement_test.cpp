// Saving through a temporary file: the old file stays until the new one was
// written whole, keeps its permissions, and nothing else is left behind; a
// link is followed and a device is written directly.

#include "machine/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace mmix {
namespace {

namespace fs = std::filesystem;

// The writer handed to SaveReplacing. It gets the path to write to, which need not be the target
// itself, and its result decides whether the new content is accepted.
bool WriteNew(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "new";
    // The stream buffers the three bytes, so a write error may first appear when close flushes
    // them. The state is therefore tested after closing.
    out.close();
    return static_cast<bool>(out);
}

// Counts the direct entries of the folder, a link as one, to reveal temporary files left behind.
size_t EntryCount(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(FileReplacement, ReplacesTheFileAndKeepsItsPermissions) {
    test::TempFolder folder;
    folder.Write("a.cod", "old");
    // Access for the owner alone differs from the usual mode of a new file, so lost permissions
    // would be noticed.
    fs::permissions(folder / "a.cod", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(SaveReplacing(folder / "a.cod", WriteNew));
    EXPECT_EQ(folder.Read("a.cod"), "new");
    EXPECT_EQ(fs::status(folder / "a.cod").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(FileReplacement, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
    test::TempFolder folder;
    folder.Write("a.cod", "old");
    // The file is written completely and failure is reported all the same: the returned value
    // counts, not what is on disk.
    EXPECT_FALSE(SaveReplacing(folder / "a.cod", [](const fs::path& file) {
        WriteNew(file);
        return false;
    }));
    EXPECT_EQ(folder.Read("a.cod"), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
    // Without a commit nothing takes the target's place either.
    {
        FileReplacement file(folder / "a.cod");
        ASSERT_TRUE(WriteNew(file.WritePath()));
    }
    EXPECT_EQ(folder.Read("a.cod"), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(FileReplacement, AFolderOrAMissingFolderIsNoTarget) {
    test::TempFolder folder;
    fs::create_directory(folder / "a.cod");
    // An empty WritePath tells the caller that the target cannot be replaced.
    EXPECT_TRUE(FileReplacement(folder / "a.cod").WritePath().empty());
    EXPECT_FALSE(SaveReplacing(folder / "a.cod", WriteNew));
    EXPECT_TRUE(fs::is_directory(folder / "a.cod"));
    EXPECT_FALSE(SaveReplacing(folder / "missing" / "a.cod", WriteNew));
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(FileReplacement, ALinkIsFollowedAndStays) {
    test::TempFolder folder;
    folder.Write("real.cod", "old");
    // The link holds a relative name, which is resolved from the folder of the link and not from
    // the working directory.
    fs::create_symlink("real.cod", folder / "link.cod");
    ASSERT_TRUE(SaveReplacing(folder / "link.cod", WriteNew));
    EXPECT_TRUE(fs::is_symlink(folder / "link.cod"));
    EXPECT_EQ(folder.Read("real.cod"), "new");
    EXPECT_EQ(EntryCount(folder.Path()), 2u);
}

TEST(FileReplacement, ADeviceIsWrittenDirectly) {
    test::TempFolder folder;
    fs::create_symlink("/dev/null", folder / "null.cod");
    EXPECT_EQ(FileReplacement("/dev/null").WritePath(), "/dev/null");
    EXPECT_TRUE(SaveReplacing(folder / "null.cod", WriteNew));
    // Opening this device succeeds and writing fails, so the error has to travel from the stream
    // through WriteNew to the result.
    EXPECT_FALSE(SaveReplacing("/dev/full", WriteNew));  // the device says it is full
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

}  // namespace
}  // namespace mmix
