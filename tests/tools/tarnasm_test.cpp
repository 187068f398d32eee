// The command-line assembler writes both files for a good source and none
// for a source with errors, whose every error it names with its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using mmix::test::ReadWhole;

// Starts the assembler program as a separate process and judges it by exit status, error output
// and the files it leaves. The arguments are the source, the code file and the listing, in that
// order, with --max-bytes after them. Each test has its own temporary folder, so whether a file
// exists or kept its content depends on that test's runs alone.
mmix::test::ProgramResult RunTarnasm(const std::vector<std::string>& arguments) {
    return mmix::test::RunProgram(TARNASM, arguments);
}

TEST(TarnasmTest, GoodSourceGivesCodeFileAndListing) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("good.mms", "LOC #C\r\nstart: SETL $1,5\r\n");
    auto code = folder / "good.cod", listing = folder / "good.txt";
    const mmix::test::ProgramResult run =
        RunTarnasm({source.string(), code.string(), listing.string()});
    // Without a successful run there may be no files to read, so the test ends here.
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(ReadWhole(code), "E301 0005\r\n");
    EXPECT_EQ(ReadWhole(listing),
              "                 LOC #C\r\n000C  E301 0005  start: SETL $1,5\r\n");
    EXPECT_EQ(run.err, "");
}

TEST(TarnasmTest, SourceWithErrorsWritesNothing) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("bad.mms", "SETL $1,5\nMULU $1,$1,$1\nJMP nowhere\n");
    auto code = folder / "bad.cod", listing = folder / "bad.txt";
    const mmix::test::ProgramResult run =
        RunTarnasm({source.string(), code.string(), listing.string()});
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(std::filesystem::exists(code));
    EXPECT_FALSE(std::filesystem::exists(listing));
    const std::string& errors = run.err;
    // The message quotes the source line after the second colon; both mistakes must come from the
    // one run.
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
    // Two octas take 2 * 8 = 16 bytes, so a limit of 12 refuses them. The limit itself is still
    // allowed, as the run with 16 shows.
    const mmix::test::ProgramResult tooBig =
        RunTarnasm({source.string(), code.string(), listing.string(), "--max-bytes", "12"});
    EXPECT_NE(tooBig.status, 0);
    EXPECT_FALSE(std::filesystem::exists(code));
    EXPECT_NE(tooBig.err.find("16 bytes, more than the 12 allowed"), std::string::npos);
    EXPECT_EQ(
        RunTarnasm({source.string(), code.string(), listing.string(), "--max-bytes", "16"}).status,
        0);
}

TEST(TarnasmTest, FailuresToReadOrWriteKeepTheFilesThatWereThere) {
    mmix::test::TempFolder folder;
    auto source = folder.Write("good.mms", "SETL $1,5\n");
    // An earlier result with other content (0007, where the source would give 0005) makes any
    // replacement visible.
    auto code = folder.Write("old.cod", "E301 0007\r\n");
    // A folder is no source.
    const mmix::test::ProgramResult folderRun =
        RunTarnasm({folder.Path().string(), code.string(), (folder / "a.txt").string()});
    EXPECT_NE(folderRun.status, 0);
    EXPECT_NE(folderRun.err.find("cannot read the file"), std::string::npos);
    // The listing cannot be written: the code file is not replaced.
    EXPECT_NE(
        RunTarnasm({source.string(), code.string(), (folder / "no" / "b.txt").string()}).status, 0);
    // The code was assembled without error, yet the old file must stay: the two outputs are
    // replaced together or not at all.
    EXPECT_EQ(ReadWhole(code), "E301 0007\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "a.txt"));
    // No partly written file may remain beside the code file after the failed run.
    EXPECT_FALSE(std::filesystem::exists(folder / "old.cod.part"));
}

}  // namespace
