#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/file_text.h"
#include "example_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using examples::kExampleTitles;
using examples::Label;

const examples::ExampleCollection& Collection() {
    static const examples::ExampleCollection collection =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    return collection;
}

TEST(ExampleRuns, LabelsNameEveryExampleOnce) {
    EXPECT_EQ(Label(kExampleTitles[0]), "ex01");
    EXPECT_EQ(Label(kExampleTitles[14]), "ex15a");
    EXPECT_EQ(Label(kExampleTitles[15]), "ex15b");
    EXPECT_EQ(Label(kExampleTitles[52]), "ex52");
}

struct ExampleRun {
    mmix::test::ProgramResult result;
    fs::path golden;
};

// Runs example n under tarnc with the given options, its sample input from
// input/ (none for the examples that read nothing) and the display screen's
// echo of line input.
ExampleRun RunExample(size_t n, const std::vector<std::string>& options) {
    const fs::path folder = TARN_EXAMPLE_TESTS;
    const std::string label = Label(kExampleTitles[n]);
    mmix::test::TempFolder work;
    fs::path source = work.Write(label + ".trn", examples::JoinLines(Collection().examples[n]));
    const std::string input = mmix::test::ReadWhole(folder / "input" / (label + ".in"));
    std::vector<std::string> args = {"--run", "--echo", "--data", TARN_BIN_DIR};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(source.string());
    return {mmix::test::RunProgram(TARNC_PROGRAM, args, input),
            folder / "golden" / (label + ".out")};
}

// Each example runs to its normal end (exit status 0) and writes exactly the
// output kept in golden/. With TARN_UPDATE_GOLDEN set the outputs are written
// into golden/ instead, to be reviewed before they are kept.
void ExpectGoldenRuns(const std::vector<std::string>& options) {
    const auto& c = Collection();
    ASSERT_EQ(c.error, "");
    ASSERT_EQ(c.examples.size(), kExampleTitles.size());
    const bool update = options.empty() && std::getenv("TARN_UPDATE_GOLDEN") != nullptr;
    for (size_t n = 0; n < c.examples.size(); ++n) {
        const std::string& title = kExampleTitles[n];
        ExampleRun run = RunExample(n, options);
        EXPECT_EQ(run.result.status, 0) << title << "\n" << run.result.err;
        if (update) {
            std::ofstream(run.golden, std::ios::binary) << run.result.out;
            continue;
        }
        const std::optional<std::string> golden = common::ReadWholeFile(run.golden);
        if (!golden) {
            ADD_FAILURE() << title << ": no golden output " << run.golden << "; the run wrote:\n"
                          << run.result.out;
            continue;
        }
        EXPECT_EQ(run.result.out, *golden) << title;
    }
}

TEST(ExampleRuns, EveryExampleRunsToItsEndWithItsGoldenOutput) {
    ExpectGoldenRuns({});
}

// The options add checks and move variables into registers; none of them
// changes what a correct program writes.
TEST(ExampleRuns, EveryOptionLeavesTheOutputOfEveryExampleAsItWas) {
    ExpectGoldenRuns(
        {"--registers", "--nan-check", "--overflow-check", "--index-check", "--int64-to-integer"});
}

}  // namespace
