// R and W on files that are not plain files of a few lines: devices, pipes,
// folders and a file far longer than any code file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "instruction_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quern {
namespace {

namespace fs = std::filesystem;

// A folder with the monitor's data files, where a piped session runs.
class SpecialFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("commands.txt", test::InstructionFileText());
        fs::copy(fs::path(MONITOR_TEST_SOURCE) / "fixtures" / "ROM.cod", folder_ / "ROM.cod");
    }
    // The screen of the session; it must end normally.
    std::string Session(const std::string& input) {
        const mmix::test::ProgramResult result =
            mmix::test::RunProgram(QUERN_PROGRAM, {}, input, folder_.Path());
        EXPECT_EQ(result.status, 0);
        return result.out;
    }
    mmix::test::TempFolder folder_;
};

// A write that fails after the file was created (a full disk) is reported.
TEST_F(SpecialFiles, AFailedWriteIsReported) {
    fs::create_symlink("/dev/full", folder_ / "FULL.COD");
    std::string screen = Session("W10\nFULL\nq\n");
    EXPECT_NE(screen.find("File: FULL.COD\nDisk write error\n"), std::string::npos) << screen;
}

// A device or a pipe could be read for ever, and a folder holds no lines.
TEST_F(SpecialFiles, OnlyARegularFileIsRead) {
    fs::create_symlink("/dev/zero", folder_ / "ZERO.COD");
    ASSERT_EQ(mkfifo((folder_ / "PIPE.COD").c_str(), 0600), 0);
    fs::create_directory(folder_ / "FOLDER.COD");
    for (const char* name : {"ZERO", "PIPE", "FOLDER"}) {
        std::string screen = Session(std::string("R\n") + name + "\nq\n");
        std::string refused =
            std::string("\nreading code file: not a regular file ") + name + ".COD\n";
        EXPECT_NE(screen.find(refused), std::string::npos) << screen;
    }
}

// However long a file is, R stops at once with a line that says so.
TEST_F(SpecialFiles, AFileLongerThanABlockTakesIsRefused) {
    fs::path huge = folder_.Write("HUGE.COD", "");
    fs::resize_file(huge, std::uintmax_t{1} << 26);  // holes: no disk space is used
    std::string screen = Session("R\nHUGE\nq\n");
    EXPECT_NE(screen.find("\nreading code file: file too long for a memory block HUGE.COD\n"),
              std::string::npos)
        << screen;
}

}  // namespace
}  // namespace quern
