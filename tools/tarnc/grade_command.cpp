// tarnc grade SUBMISSIONS CASES...: every program of a folder through every
// case, several at a time, with a progress line on a terminal.

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "machine/file_replacement.h"
#include "tools/tarnc/commands.h"
#include "tools/tarnc/exit_status.h"
#include "tools/tarnc/grade_reports.h"
#include "tools/tarnc/grading.h"

namespace tarnc {

namespace fs = std::filesystem;

namespace {

unsigned DefaultJobs() {
    // hardware_concurrency may give 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// Bad cases or an unusable folder end the command before anything is compiled. Once the reports
// are written, the status is Success even if submissions failed cases.
int GradeCommand(const Options& options, const fs::path& data, const mmix::Machine& started) {
    std::string error;
    const auto cases = CollectCases(options.cases, error);
    if (!cases) return Fail(error);
    const auto files = SubmissionFiles(options.source, error);
    if (!files) return Fail(error);

    GradingSetup setup;
    setup.compile = {options.compiler, data / "lib.cod", nullptr};
    setup.started = &started;
    setup.run = CaseSettingsOf(options);
    setup.jobs = options.jobs != 0 ? options.jobs : DefaultJobs();

    const bool onTerminal = isatty(STDERR_FILENO) == 1;
    // Stays empty when standard error is no terminal; GradeSubmissions tests it before each call.
    std::function<void(size_t)> progress;
    if (onTerminal) {
        // The CR returns to the start of the line, so each count overwrites the one before.
        progress = [total = files->size()](size_t graded) {
            std::cerr << "\rgraded " << graded << " of " << total << std::flush;
        };
    }
    const std::vector<SubmissionGrade> grades = GradeSubmissions(*files, *cases, setup, progress);
    if (onTerminal) std::cerr << '\n';

    // Checked before any report, so a single submission compiled without the library suppresses
    // both the table and the CSV file.
    if (std::any_of(grades.begin(), grades.end(),
                    [](const SubmissionGrade& g) { return !g.libraryLoaded; }))
        return Fail("cannot use " + setup.compile.LibraryFile.string());
    std::cout << GradeTable(cases->size(), grades);
    if (options.csvFile && !mmix::SaveReplacing(*options.csvFile, GradeCsv(*cases, grades)))
        return Fail("cannot write " + options.csvFile->string());
    return Success;
}

}  // namespace tarnc
