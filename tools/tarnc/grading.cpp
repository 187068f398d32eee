/*
 * Finds the program files of a folder and grades each against all cases, spread over several
 * threads. SubmissionFiles supplies the sorted list, GradeSubmission compiles one file and runs
 * its cases in order, and GradeSubmissions hands out the files to workers. Each file gets its own
 * CompiledProgram, while the setup and the cases are shared and only read.
 */
#include "tools/tarnc/grading.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include "common/file_text.h"
#include "tools/tarnc/error_report.h"

namespace tarnc {

namespace fs = std::filesystem;

namespace {

constexpr const char* ProgramExtensions[] = {".pas", ".trn"};

bool IsProgramFile(const fs::path& file) {
    std::string extension = file.extension().string();
    // Lower case first, so "A.PAS" matches ".pas".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(ProgramExtensions), std::end(ProgramExtensions), extension) !=
           std::end(ProgramExtensions);
}

}  // namespace

size_t SubmissionGrade::Passed() const {
    return static_cast<size_t>(std::count_if(outcomes.begin(), outcomes.end(),
                                             [](const CaseOutcome& o) { return o.passed; }));
}

uint64_t SubmissionGrade::Instructions() const {
    uint64_t sum = 0;
    for (const CaseOutcome& o : outcomes) sum += o.steps;
    return sum;
}

std::optional<std::vector<fs::path>> SubmissionFiles(const fs::path& folder, std::string& error) {
    std::vector<fs::path> files;
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = "SUBMISSIONS must be a folder, not " + folder.string();
        return std::nullopt;
    }
    // The error_code overloads report a failure through code instead of throwing; it ends the loop
    // and is looked at afterwards.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        // A separate code, so an entry whose type cannot be read is skipped without ending the
        // loop.
        std::error_code kind;
        if (IsProgramFile(it->path()) && it->is_regular_file(kind)) files.push_back(it->path());
    }
    if (code) {
        error = "cannot read the folder " + folder.string() + ": " + code.message();
        return std::nullopt;
    }
    if (files.empty()) {
        error = "no program files (*.pas, *.trn) in " + folder.string();
        return std::nullopt;
    }
    // Directory order is unspecified; sorting makes the order of the reports repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

SubmissionGrade GradeSubmission(const fs::path& file, const std::vector<TestCase>& cases,
                                const GradingSetup& setup) {
    SubmissionGrade grade;
    grade.file = file.filename().string();
    const std::optional<std::string> bytes = common::ReadWholeFile(file);
    if (!bytes) {
        grade.compileError = "cannot read " + grade.file;
        return grade;
    }
    CompiledProgram program(*setup.started);
    CompileProgramText(*bytes, setup.compile, program);
    grade.libraryLoaded = program.result.Library == pascal::LibraryStatus::Loaded;
    if (!program.result.Success) {
        grade.compileError =
            CompileErrorSummary(program.source.text, program.result, program.source.encoding);
        return grade;
    }
    for (const TestCase& c : cases) grade.outcomes.push_back(RunCase(program, c, setup.run));
    return grade;
}

std::vector<SubmissionGrade> GradeSubmissions(const std::vector<fs::path>& files,
                                              const std::vector<TestCase>& cases,
                                              const GradingSetup& setup,
                                              const std::function<void(size_t)>& progress) {
    // Sized beforehand, so each worker can write its own element without a lock.
    std::vector<SubmissionGrade> grades(files.size());
    std::atomic<size_t> next{0};
    size_t graded = 0;
    std::mutex progressLock;
    auto job = [&] {
        // The atomic increment gives each index to one worker, which stops at the first index past
        // the end.
        for (size_t i; (i = next++) < files.size();) {
            grades[i] = GradeSubmission(files[i], cases, setup);
            // Guards graded and keeps the progress calls one at a time, with rising counts.
            const std::lock_guard<std::mutex> lock(progressLock);
            ++graded;
            if (progress) progress(graded);
        }
    };
    // Eight jobs for three files become 3, and 0 becomes 1; the inner max keeps the upper bound at
    // 1 for an empty list.
    const size_t jobs = std::clamp<size_t>(setup.jobs, 1, std::max<size_t>(files.size(), 1));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 jobs start three threads.
    for (size_t j = 1; j < jobs; ++j) threads.emplace_back(job);
    job();
    for (std::thread& t : threads) t.join();
    return grades;
}

}  // namespace tarnc
