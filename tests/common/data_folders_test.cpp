// The lookup of the data files: the first folder that holds a file wins, and
// a file found nowhere names the first folder.

#include "common/data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// What a folder holds under the name looked for.
enum class Entry { Nothing, File, Folder };

TEST(FolderHolding, TakesTheFirstFolderThatHoldsTheFile) {
    struct Case {
        const char* what;
        Entry first, second;
        int expected;  // the index of the folder found
    };
    const Case cases[] = {
        {"in both", Entry::File, Entry::File, 0},
        {"in the second only", Entry::Nothing, Entry::File, 1},
        {"in neither", Entry::Nothing, Entry::Nothing, 0},
        {"a folder of that name in the first", Entry::Folder, Entry::File, 1},
    };
    for (const Case& c : cases) {
        mmix::test::TempFolder root;
        const std::vector<fs::path> folders{root / "bin", root / "share"};
        for (int i = 0; i < 2; ++i) {
            fs::create_directory(folders[i]);
            const Entry entry = i == 0 ? c.first : c.second;
            if (entry == Entry::File) std::ofstream(folders[i] / "ROM.cod") << "0";
            if (entry == Entry::Folder) fs::create_directory(folders[i] / "ROM.cod");
        }
        EXPECT_EQ(FolderHolding("ROM.cod", folders), folders[c.expected]) << c.what;
    }
    EXPECT_EQ(FolderHolding("ROM.cod", {}), fs::path()) << "no folders";
}

TEST(DataFolders, BesideTheProgramFirstThenItsShareFolder) {
    const std::vector<fs::path> folders = DataFolders("/opt/tarn/bin");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], fs::path("/opt/tarn/bin"));
    // Installed trees keep bin/ and share/ side by side: the way between
    // them is normalised, so that messages name a plain folder.
    EXPECT_EQ(folders[1].filename(), "tarn");
    EXPECT_EQ(folders[1].lexically_relative("/opt/tarn/bin").begin()->string(), "..");
    EXPECT_EQ(folders[1], folders[1].lexically_normal());
    EXPECT_TRUE(DataFolders({}).empty()) << "an unknown program folder has none";
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const fs::path folder = ProgramFolder(nullptr);
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_regular_file(folder / "common_tests")) << folder;
}

}  // namespace
}  // namespace common
