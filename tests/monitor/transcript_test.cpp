// Scripted sessions piped into quern, compared with their expected output.
//
// Each folder under sessions/ holds input.txt (the bytes typed) and
// output.txt (the whole screen in its plain form). The monitor runs in a
// fresh folder with the instruction file, the ROM image of fixtures/ and the
// files of the session's files/ folder; arguments.txt holds the command line
// arguments, one a line; omit.txt names files to leave out,
// move.txt names files to move into bin/ beside the program,
// and each file of after/ must exist with that content when the session ends.
// The program itself is a copy in bin/ below that folder, beside the files of
// the session's bin/ folder, so that only the session's files are found.
// With TRANSCRIPT_UPDATE set, the expected output is rewritten instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_lines.h"
#include "instruction_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quern {
namespace {

namespace fs = std::filesystem;
using mmix::test::ReadWhole;

const fs::path SessionsFolder = fs::path(MONITOR_TEST_SOURCE) / "sessions";
const fs::path FixturesFolder = fs::path(MONITOR_TEST_SOURCE) / "fixtures";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The entries of a session's list file, one a line (LF or CR LF).
std::vector<std::string> ListedIn(const fs::path& file) {
    const std::string text = ReadWhole(file);
    std::vector<std::string> entries;
    for (std::string_view entry : common::SplitLines(text)) entries.emplace_back(entry);
    return entries;
}

std::vector<std::string> SessionNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(SessionsFolder)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Transcript : public ::testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesTheExpectedScreen) {
    const fs::path session = SessionsFolder / GetParam();
    mmix::test::TempFolder folder;
    folder.Write("commands.txt", test::InstructionFileText());
    fs::copy(FixturesFolder / "ROM.cod", folder / "ROM.cod");
    if (fs::exists(session / "files")) {
        fs::copy(session / "files", folder.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::create_directory(folder / "bin");
    fs::copy(QUERN_PROGRAM, folder / "bin" / "quern");
    if (fs::exists(session / "bin")) fs::copy(session / "bin", folder / "bin");
    for (const std::string& name : ListedIn(session / "omit.txt")) {
        fs::remove(folder / name);
    }
    for (const std::string& name : ListedIn(session / "move.txt")) {
        fs::rename(folder / name, folder / "bin" / name);
    }
    // Started by a relative name, as a user in that folder would.
    const mmix::test::ProgramResult run =
        mmix::test::RunProgram("bin/quern", ListedIn(session / "arguments.txt"),
                               ReadWhole(session / "input.txt"), folder.Path());
    const int status = run.status;
    const std::string& actual = run.out;

    const char* update = std::getenv("TRANSCRIPT_UPDATE");
    if (update != nullptr) {
        std::ofstream(session / "output.txt", std::ios::binary) << actual;
        GTEST_SKIP() << "expected output rewritten";
    }
    int wanted =
        fs::exists(session / "status.txt") ? std::stoi(ReadWhole(session / "status.txt")) : 0;
    EXPECT_EQ(status, wanted);

    std::vector<std::string> expectedLines = Lines(ReadWhole(session / "output.txt"));
    std::vector<std::string> actualLines = Lines(actual);
    for (std::size_t i = 0; i < std::max(expectedLines.size(), actualLines.size()); ++i) {
        std::string want = i < expectedLines.size() ? expectedLines[i] : "(no line)";
        std::string got = i < actualLines.size() ? actualLines[i] : "(no line)";
        if (want != got) {
            ADD_FAILURE() << "screen line " << i + 1 << " differs\n  expected: " << want
                          << "\n  actual:   " << got;
            break;
        }
    }
    EXPECT_EQ(actual, ReadWhole(session / "output.txt"));

    if (fs::exists(session / "after")) {
        for (const fs::directory_entry& file : fs::directory_iterator(session / "after")) {
            fs::path written = folder.Path() / file.path().filename();
            ASSERT_TRUE(fs::exists(written)) << written.filename() << " was not written";
            EXPECT_EQ(ReadWhole(written), ReadWhole(file.path())) << written.filename();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, ::testing::ValuesIn(SessionNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace quern
