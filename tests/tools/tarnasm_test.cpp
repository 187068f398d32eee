// The command-line assembler writes both files for a good source and none
// for a source with errors, whose every error it names with its line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunTarnasm(const mmix::test::TempFolder& folder, const std::string& arguments) {
    std::string command =
        std::string(TARNASM) + " " + arguments + " 2>" + (folder / "errors.txt").string();
    return std::system(command.c_str());
}

TEST(TarnasmTest, GoodSourceGivesCodeFileAndListing) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("good.mms", "LOC #C\r\nstart: SETL $1,5\r\n");
    auto code = folder / "good.cod", listing = folder / "good.txt";
    ASSERT_EQ(RunTarnasm(folder, source.string() + " " + code.string() + " " + listing.string()),
              0);
    EXPECT_EQ(Read(code), "E301 0005\r\n");
    EXPECT_EQ(Read(listing), "                 LOC #C\r\n000C  E301 0005  start: SETL $1,5\r\n");
    EXPECT_EQ(Read(folder / "errors.txt"), "");
}

TEST(TarnasmTest, SourceWithErrorsWritesNothing) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("bad.mms", "SETL $1,5\nMULU $1,$1,$1\nJMP nowhere\n");
    auto code = folder / "bad.cod", listing = folder / "bad.txt";
    EXPECT_NE(RunTarnasm(folder, source.string() + " " + code.string() + " " + listing.string()),
              0);
    EXPECT_FALSE(std::filesystem::exists(code));
    EXPECT_FALSE(std::filesystem::exists(listing));
    std::string errors = Read(folder / "errors.txt");
    EXPECT_NE(errors.find("line 2: instruction is not realized: MULU: MULU $1,$1,$1"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("line 3: undefined symbol nowhere: JMP nowhere"), std::string::npos)
        << errors;
}

TEST(TarnasmTest, ImageAboveTheLimitIsRefused) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("big.mms", "OCTA 1,2\n");
    auto code = folder / "big.cod", listing = folder / "big.txt";
    EXPECT_NE(RunTarnasm(folder, source.string() + " " + code.string() + " " + listing.string() +
                                     " --max-bytes 12"),
              0);
    EXPECT_FALSE(std::filesystem::exists(code));
    EXPECT_NE(Read(folder / "errors.txt").find("16 bytes, more than the 12 allowed"),
              std::string::npos);
    EXPECT_EQ(RunTarnasm(folder, source.string() + " " + code.string() + " " + listing.string() +
                                     " --max-bytes 16"),
              0);
}

TEST(TarnasmTest, FailuresToReadOrWriteKeepTheFilesThatWereThere) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("good.mms", "SETL $1,5\n");
    auto code = folder.Write("old.cod", "E301 0007\r\n");
    // A folder is no source.
    EXPECT_NE(RunTarnasm(folder, folder.Path().string() + " " + code.string() + " " +
                                     (folder / "a.txt").string()),
              0);
    EXPECT_NE(Read(folder / "errors.txt").find("cannot read the file"), std::string::npos);
    // The listing cannot be written: the code file is not replaced.
    EXPECT_NE(RunTarnasm(folder, source.string() + " " + code.string() + " " +
                                     (folder / "no" / "b.txt").string()),
              0);
    EXPECT_EQ(Read(code), "E301 0007\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "old.cod.part"));
}

}  // namespace
