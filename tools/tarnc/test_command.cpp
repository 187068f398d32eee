// tarnc test PROGRAM CASES...: the program run on each case, a table of the
// results, and the reports for CI systems and autograders.

#include <algorithm>
#include <iostream>

#include "common/file_text.h"
#include "machine/file_replacement.h"
#include "tools/tarnc/case_run.h"
#include "tools/tarnc/commands.h"
#include "tools/tarnc/error_report.h"
#include "tools/tarnc/exit_status.h"
#include "tools/tarnc/test_reports.h"

namespace tarnc {

namespace fs = std::filesystem;

namespace {

// Fills up with blanks on the right. The max keeps a text longer than width whole, where resize to
// width alone would cut it.
std::string Padded(std::string text, size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// case, passed or failed, steps, and what went wrong; then the count.
std::string CaseTable(const std::vector<CaseOutcome>& outcomes) {
    // Starts at the length of the heading "case", so that short names do not make the column
    // narrower than its title.
    size_t nameWidth = 4;
    for (const CaseOutcome& o : outcomes) nameWidth = std::max(nameWidth, o.name.size());
    std::string table = Padded("case", nameWidth) + "  result        steps  details\n";
    size_t passed = 0;
    for (const CaseOutcome& o : outcomes) {
        std::string steps = std::to_string(o.steps);
        // Right-aligns the steps in 11 places: 1234 gets 7 blanks before it. With the two blanks,
        // the six letters of the result and two more blanks the number ends 21 places after the
        // name, just where the heading "steps" ends. The min keeps the unsigned subtraction from
        // wrapping when a number has more than 11 digits.
        std::string line = Padded(o.name, nameWidth) + "  " + (o.passed ? "passed" : "failed") +
                           "  " + std::string(11 - std::min<size_t>(steps.size(), 11), ' ') +
                           steps + "  " + CaseDetail(o);
        while (line.back() == ' ') line.pop_back();
        table += line + '\n';
        passed += o.passed;
    }
    return table + std::to_string(passed) + " of " + std::to_string(outcomes.size()) +
           " cases passed\n";
}

// A report that was not asked for counts as written. The JUnit file goes first, and when it fails
// the JSON file is not tried.
bool WriteReports(const Options& options, const TestReport& report) {
    if (options.junitFile && !mmix::SaveReplacing(*options.junitFile, JUnitReport(report))) {
        Fail("cannot write " + options.junitFile->string());
        return false;
    }
    if (options.jsonFile && !mmix::SaveReplacing(*options.jsonFile, JsonReport(report))) {
        Fail("cannot write " + options.jsonFile->string());
        return false;
    }
    return true;
}

}  // namespace

// The cases and the source are read before anything is compiled, so a wrong name ends the command
// without a table or a report. After the compile both branches put one outcome per case into the
// report, in the order of the cases, and meet again at WriteReports.
int TestCommand(const Options& options, const fs::path& data, const mmix::Machine& started) {
    std::string error;
    const std::optional<std::vector<TestCase>> cases = CollectCases(options.cases, error);
    if (!cases) return Fail(error);
    const std::optional<std::string> bytes = common::ReadWholeFile(options.source);
    if (!bytes) return Fail("cannot read " + options.source.string());

    StderrCompilerEvents events;
    const pascal::CompileSetup setup{options.compiler, data / "lib.cod", &events};
    CompiledProgram program(started);
    CompileProgramText(*bytes, setup, program);
    // Tested before Success, so that an unusable library is reported as such and not as an error
    // in the program under test. No report is written then.
    if (program.result.Library != pascal::LibraryStatus::Loaded)
        return Fail("cannot use " + setup.LibraryFile.string());

    TestReport report{options.source.string(), std::nullopt, {}};
    const CaseSettings settings = CaseSettingsOf(options);
    int status = Success;
    if (!program.result.Success) {
        const pascal::TextEncoding encoding = program.source.encoding;
        std::cerr << CompileErrorReport(program.source.text, program.result,
                                        options.marked ? ErrorForm::Marked : ErrorForm::Caret,
                                        encoding);
        report.compileError = CompileErrorSummary(program.source.text, program.result, encoding);
        // No case runs, but each still gets an outcome with its name, so that the reports list
        // them all and their totals stay the same as for a program that compiles.
        for (const TestCase& c : *cases) report.outcomes.emplace_back().name = c.name;
        status = CompileFailed;
    } else {
        for (const TestCase& c : *cases) report.outcomes.push_back(RunCase(program, c, settings));
        std::cout << CaseTable(report.outcomes);
        const bool allPassed = std::all_of(report.outcomes.begin(), report.outcomes.end(),
                                           [](const CaseOutcome& o) { return o.passed; });
        status = allPassed ? Success : CaseFailed;
    }
    // A report that cannot be written outranks the result of the tests: even when all cases
    // passed, the exit status is then UsageOrFileError.
    return WriteReports(options, report) ? status : UsageOrFileError;
}

}  // namespace tarnc
