#pragma once
// The results of tarnc test for other programs: a JUnit XML report, as CI
// systems read it, and a JSON report for autograders.

#include <optional>
#include <string>
#include <vector>

#include "tools/tarnc/case_run.h"

namespace tarnc {

struct TestReport {
    std::string program;                      // PROGRAM as it was named
    std::optional<std::string> compileError;  // CompileErrorSummary; then no case ran
    std::vector<CaseOutcome> outcomes;        // one per case, in order
};

std::string JUnitReport(const TestReport& report);
std::string JsonReport(const TestReport& report);

}  // namespace tarnc
