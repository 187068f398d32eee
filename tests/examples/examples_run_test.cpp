#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "example_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using examples::kExampleTitles;

const examples::ExampleCollection& Collection() {
    static const examples::ExampleCollection collection =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    return collection;
}

// "Example 15a: ..." gives "ex15a", "Example 7: ..." gives "ex07".
std::string Label(const std::string& title) {
    std::string number = title.substr(8, title.find(':') - 8);
    if (number.size() == 1 || (number.size() == 2 && !std::isdigit(number[1])))
        number = "0" + number;
    return "ex" + number;
}

bool ReadFile(const fs::path& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

TEST(ExampleRuns, LabelsNameEveryExampleOnce) {
    EXPECT_EQ(Label(kExampleTitles[0]), "ex01");
    EXPECT_EQ(Label(kExampleTitles[14]), "ex15a");
    EXPECT_EQ(Label(kExampleTitles[15]), "ex15b");
    EXPECT_EQ(Label(kExampleTitles[52]), "ex52");
}

// Each example runs under tarnc to its normal end (exit status 0) with the
// sample input kept in input/ (none for the examples that read nothing), and
// writes exactly the output kept in golden/. With TARN_UPDATE_GOLDEN set the
// outputs are written into golden/ instead, to be reviewed before they are kept.
TEST(ExampleRuns, EveryExampleRunsToItsEndWithItsGoldenOutput) {
    const auto& c = Collection();
    ASSERT_EQ(c.error, "");
    ASSERT_EQ(c.examples.size(), kExampleTitles.size());
    const fs::path folder = TARN_EXAMPLE_TESTS;
    const bool update = std::getenv("TARN_UPDATE_GOLDEN") != nullptr;
    for (size_t n = 0; n < c.examples.size(); ++n) {
        const std::string& title = kExampleTitles[n];
        const std::string label = Label(title);
        mmix::test::TempFolder work;
        fs::path source = work.Write(label + ".trn", examples::JoinLines(c.examples[n]));
        std::string input;
        ReadFile(folder / "input" / (label + ".in"), input);
        mmix::test::ProgramResult run = mmix::test::RunProgram(
            TARNC_PROGRAM, {"--run", "--echo", "--data", TARN_BIN_DIR, source.string()}, input);
        EXPECT_EQ(run.status, 0) << title << "\n" << run.err;
        fs::path goldenFile = folder / "golden" / (label + ".out");
        if (update) {
            std::ofstream(goldenFile, std::ios::binary) << run.out;
            continue;
        }
        std::string golden;
        if (!ReadFile(goldenFile, golden)) {
            ADD_FAILURE() << title << ": no golden output " << goldenFile << "; the run wrote:\n"
                          << run.out;
            continue;
        }
        EXPECT_EQ(run.out, golden) << title;
    }
}

}  // namespace
