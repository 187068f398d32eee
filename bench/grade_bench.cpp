// Grades the 53 examples of the collection as a class of submissions, each
// on the same 3 cases, with tarnc grade's jobs, and reports how many
// programs it grades per second; then a class of 300 submissions (the
// examples over and over) on 20 cases. The last line of the output is
// "programs graded/s: N" for the examples on all cores. Each figure is taken
// over at least a second of grading the same folder again and again.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "example_file.h"
#include "tests/support/temp_folder.h"
#include "tools/tarnc/grading.h"
#include "tools/tarnc/test_cases.h"

namespace {

namespace fs = std::filesystem;

// Inputs every example can read to its end: numbers for READLN, then a full
// stop for the examples that read keys up to one. The expected outputs are
// empty: a failed case costs a run as a passed one does.
const char* const CaseInputs[] = {"12\n2.5\n7\n.\n", "37\n17\n25\n.\n", "1\n1.5\n9\n.\n"};

struct Round {
    double seconds = 0;
    size_t programs = 0;
    uint64_t instructions = 0;
};

std::vector<tarnc::TestCase> WriteCases(const mmix::test::TempFolder& folder, size_t count) {
    fs::create_directory(folder / "cases");
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "cases/case" + std::to_string(100 + i);
        folder.Write(name + ".in", CaseInputs[i % std::size(CaseInputs)]);
        folder.Write(name + ".out", "");
    }
    std::string error;
    auto cases = tarnc::CollectCases({folder / "cases"}, error);
    if (!cases) std::fprintf(stderr, "grade_bench: %s\n", error.c_str());
    return cases.value_or(std::vector<tarnc::TestCase>{});
}

std::vector<fs::path> WriteSubmissions(const mmix::test::TempFolder& folder,
                                       const examples::ExampleCollection& examples, size_t count) {
    fs::create_directory(folder / "submissions");
    std::vector<fs::path> files;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "submissions/s" + std::to_string(1000 + i) + ".pas";
        files.push_back(folder.Write(
            name, examples::JoinLines(examples.examples[i % examples.examples.size()])));
    }
    return files;
}

// Grades every file on every case again and again for at least a second.
Round Grade(const std::vector<fs::path>& files, const std::vector<tarnc::TestCase>& cases,
            const tarnc::GradingSetup& setup) {
    Round round;
    const auto start = std::chrono::steady_clock::now();
    do {
        for (const auto& g : tarnc::GradeSubmissions(files, cases, setup)) {
            if (!g.Compiled())
                std::fprintf(stderr, "%s: %s\n", g.file.c_str(), g.compileError.c_str());
            round.instructions += g.Instructions();
            ++round.programs;
        }
        round.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (round.seconds < 1.0);
    return round;
}

void Report(const char* what, const Round& round, size_t cases, unsigned jobs) {
    std::printf(
        "%s: %zu programs graded on %zu cases each by %u jobs in %.2f s (%llu "
        "instructions run): %.0f programs/s\n",
        what, round.programs, cases, jobs, round.seconds,
        static_cast<unsigned long long>(round.instructions),
        static_cast<double>(round.programs) / round.seconds);
}

}  // namespace

int main() {
    const examples::ExampleCollection examples =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    if (!examples.error.empty() || examples.examples.empty()) {
        std::fprintf(stderr, "grade_bench: %s\n", examples.error.c_str());
        return 1;
    }
    mmix::Machine started;
    if (!started.Memory.InitMachineMemory(TARN_BIN_DIR).message.empty()) return 1;
    tarnc::GradingSetup setup;
    setup.compile.LibraryFile = fs::path(TARN_BIN_DIR) / "lib.cod";
    setup.started = &started;
    setup.run.maxSteps = 100000000;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());

    mmix::test::TempFolder folder;
    const auto examplesFiles = WriteSubmissions(folder, examples, examples.examples.size());
    const auto threeCases = WriteCases(folder, 3);
    setup.jobs = 1;
    Report("examples", Grade(examplesFiles, threeCases, setup), threeCases.size(), setup.jobs);

    mmix::test::TempFolder classFolder;
    const auto classFiles = WriteSubmissions(classFolder, examples, 300);
    const auto twentyCases = WriteCases(classFolder, 20);
    setup.jobs = cores;
    Report("class", Grade(classFiles, twentyCases, setup), twentyCases.size(), setup.jobs);

    const Round examplesRound = Grade(examplesFiles, threeCases, setup);
    Report("examples", examplesRound, threeCases.size(), setup.jobs);
    std::printf("programs graded/s: %.0f\n",
                static_cast<double>(examplesRound.programs) / examplesRound.seconds);
    return 0;
}
