// Whole programs through tarnc with the delivered lib.cod and ROM.cod. Each
// case in cases/ is NAME.pas with optional companions:
//   NAME.args   extra options, blank-separated, on one line
//   NAME.table  the expected --table output
//   NAME.in     standard input of the run
//   NAME.out    the expected standard output of --run
//   NAME.err    the expected standard error (of the compilation when there is
//               no .out, of the run otherwise)
//   NAME.listing  the expected --listing output
//   NAME.profile  the expected standard error of --run --profile: the run's
//               last words, then its profile
//   NAME.trace  the expected --trace file of the run, whose output is .out
// The exit status follows: 1 for a compile error, 2 for a run that ends with
// a halt message or a failed run-time check (a .err beside a .out), 0
// otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Cases = TARNC_CASES;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Cases)) {
        if (entry.path().extension() == ".pas") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenProgram : public testing::TestWithParam<std::string> {
  protected:
    fs::path File(const char* extension) const { return Cases / (GetParam() + extension); }
    bool Has(const char* extension) const { return fs::exists(File(extension)); }
    std::string Read(const char* extension) const {
        return Has(extension) ? mmix::test::ReadWhole(File(extension)) : std::string();
    }
    mmix::test::ProgramResult Tarnc(std::vector<std::string> args, const std::string& input) {
        std::vector<std::string> all = Words(Read(".args"));
        all.insert(all.end(), args.begin(), args.end());
        all.push_back(File(".pas").string());
        return mmix::test::RunProgram(TARNC_PROGRAM, all, input);
    }
};

TEST_P(GoldenProgram, CompilesAndRunsAsExpected) {
    bool compileError = Has(".err") && !Has(".out");
    auto compiled = Tarnc({"--table"}, "");
    if (compileError) {
        EXPECT_EQ(compiled.status, 1);
        EXPECT_EQ(compiled.err, Read(".err"));
        return;
    }
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    if (Has(".table")) {
        EXPECT_EQ(compiled.out, Read(".table"));
    }
    if (Has(".listing")) {
        EXPECT_EQ(Tarnc({"--listing"}, "").out, Read(".listing"));
    }
    if (Has(".out")) {
        auto run = Tarnc({"--run"}, Read(".in"));
        EXPECT_EQ(run.out, Read(".out"));
        EXPECT_EQ(run.err, Read(".err"));
        EXPECT_EQ(run.status, Has(".err") ? 2 : 0);
    }
    if (Has(".profile")) {
        // Counting changes nothing of the run itself.
        auto profiled = Tarnc({"--run", "--profile"}, Read(".in"));
        EXPECT_EQ(profiled.out, Read(".out"));
        EXPECT_EQ(profiled.err, Read(".profile"));
        EXPECT_EQ(profiled.status, Has(".err") ? 2 : 0);
    }
    if (Has(".trace")) {
        mmix::test::TempFolder folder;
        const fs::path trace = folder / "trace.txt";
        auto run = Tarnc({"--run", "--trace", trace.string()}, Read(".in"));
        EXPECT_EQ(run.out, Read(".out")) << "the trace leaves the output as it was";
        EXPECT_EQ(mmix::test::ReadWhole(trace), Read(".trace"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenProgram, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
