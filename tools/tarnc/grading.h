#pragma once
// A folder of submissions graded on the same cases, several at a time: each
// submission compiled and run on every case on a machine of its own, each
// run with the step limit, so a program that loops delays only itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "machine/machine.h"
#include "tools/tarnc/case_run.h"

namespace tarnc {

struct SubmissionGrade {
    std::string file;  // the file's name inside the folder
    // Empty when it compiled; else "LINE:COLUMN: MESSAGE" with the hint when
    // there is one (CompileErrorSummary), or why the file could not be read.
    std::string compileError;
    bool libraryLoaded = true;          // false when lib.cod could not be used
    std::vector<CaseOutcome> outcomes;  // one per case when it compiled

    bool Compiled() const { return compileError.empty(); }
    size_t Passed() const;
    uint64_t Instructions() const;  // of all its runs
};

struct GradingSetup {
    pascal::CompileSetup compile;            // without events: the jobs run side by side
    const mmix::Machine* started = nullptr;  // memory with the ROM, copied for each submission
    CaseSettings run;
    unsigned jobs = 1;
};

// The program texts of a folder (*.pas and *.trn) in name order; nothing,
// with `error`, when the folder cannot be read or holds none.
std::optional<std::vector<std::filesystem::path>> SubmissionFiles(
    const std::filesystem::path& folder, std::string& error);

SubmissionGrade GradeSubmission(const std::filesystem::path& file,
                                const std::vector<TestCase>& cases, const GradingSetup& setup);

// Every submission graded, the results in the order of `files`. `progress`,
// when given, is told the number graded so far after each one, from one
// job at a time.
std::vector<SubmissionGrade> GradeSubmissions(const std::vector<std::filesystem::path>& files,
                                              const std::vector<TestCase>& cases,
                                              const GradingSetup& setup,
                                              const std::function<void(size_t)>& progress = {});

}  // namespace tarnc
