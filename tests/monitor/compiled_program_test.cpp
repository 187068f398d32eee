// A program compiled by tarnc and saved as a code file loads with R and runs
// with G to its normal ending, with the output tarnc's own run gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quern {
namespace {

namespace fs = std::filesystem;

constexpr const char* Squares =
    "PROGRAM SQUARES;\n"
    "VAR I, N, S: INTEGER;\n"
    "BEGIN\n"
    "  READLN(N);\n"
    "  FOR I := 1 TO N DO\n"
    "  BEGIN\n"
    "    S := I * I;\n"
    "    WRITELN(S)\n"
    "  END;\n"
    "  WRITELN('done')\n"
    "END.\n";

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

TEST(CompiledProgram, RunsInTheMonitorAsInTarnc) {
    const fs::path data = fs::path(TARNC_PROGRAM).parent_path();  // lib.cod, ROM.cod, commands.txt
    mmix::test::TempFolder folder;
    folder.Write("squares.pas", Squares);
    const mmix::test::ProgramResult compiled = mmix::test::RunProgram(
        TARNC_PROGRAM, {"--cod", "squares.cod", "squares.pas"}, "4\n", folder.Path());
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const mmix::test::ProgramResult tarncRun = mmix::test::RunProgram(
        TARNC_PROGRAM, {"--run", "--echo", "squares.pas"}, "4\n", folder.Path());
    ASSERT_EQ(tarncRun.status, 0);
    const std::string& expected = tarncRun.out;
    ASSERT_EQ(expected, "4\n1\n4\n9\n16\ndone\n");

    // The monitor finds its data files beside itself; the code file, saved
    // with a lower-case extension, is read by the name typed at R.
    fs::create_directory(folder / "bin");
    fs::copy(QUERN_PROGRAM, folder / "bin" / "quern");
    fs::copy(data / "ROM.cod", folder / "bin" / "ROM.cod");
    fs::copy(data / "commands.txt", folder / "bin" / "commands.txt");
    const mmix::test::ProgramResult session = mmix::test::RunProgram(
        folder / "bin" / "quern", {}, "R\nsquares\nG\n4\nq\n", folder.Path());
    ASSERT_EQ(session.status, 0);
    std::string screen = WithoutCarriageReturns(session.out);
    EXPECT_NE(screen.find("successful load: "), std::string::npos) << screen;
    std::size_t run = screen.find("4>G\n");
    ASSERT_NE(run, std::string::npos) << screen;
    EXPECT_EQ(screen.substr(run + 4, expected.size() + 16), expected + "\n\nNormal ending\n")
        << screen;
}

}  // namespace
}  // namespace quern
