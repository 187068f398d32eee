#pragma once
// One case of tarnc test and tarnc grade: the compiled program run from its
// compiled image with the case's input, its output held against the case's.

#include <cstdint>
#include <optional>
#include <string>

#include "tools/tarnc/compiled_program.h"
#include "tools/tarnc/options.h"
#include "tools/tarnc/output_compare.h"
#include "tools/tarnc/test_cases.h"

namespace tarnc {

struct CaseOutcome {
    std::string name;
    bool passed = false;  // ended normally with the expected output
    uint64_t steps = 0;
    // Texts in the encoding of the program.
    std::string halt;       // what stopped the run; empty after its normal end
    std::string statement;  // the statement it stopped in, "LINE: TEXT", or empty
    std::optional<OutputDifference> difference;  // with the expected output
};

struct CaseSettings {
    uint64_t maxSteps = 0;  // the step limit of each run
    Comparison comparison = Comparison::IgnoringLineEnds;
    bool echo = false;  // line input shown in the output, as the display screen shows it
};

// --max-steps, --exact and --echo.
CaseSettings CaseSettingsOf(const Options& options);

// A run ended by a failed run-time check ends normally: its message is part
// of the output, which a case may expect.
CaseOutcome RunCase(const CompiledProgram& program, const TestCase& testCase,
                    const CaseSettings& settings);

// The halt and where: "Divizion by 0 in 5: Y:=Y DIV X"; empty after a
// normal end.
std::string HaltDetail(const CaseOutcome& outcome);

// The case's result in a few words: "halted: " and the halt, else the first
// differing line; empty for a passed case.
std::string CaseDetail(const CaseOutcome& outcome);

}  // namespace tarnc
