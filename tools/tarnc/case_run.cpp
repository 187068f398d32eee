/*
 * Runs a compiled program against one test case and puts the result into words. RunCase works on a
 * copy of the compiled machine, fed from the case's input file and writing to a string, and fills
 * a CaseOutcome with steps, halt and difference. HaltDetail and CaseDetail only format such an
 * outcome and need neither the program nor the machine.
 */
#include "tools/tarnc/case_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "tools/tarnc/run.h"
#include "tools/tarnc/stream_console.h"

namespace tarnc {

namespace {

// A line of output as a report quotes it: in quotes, with control characters
// as escapes, so that a CR or a line end that makes the difference shows.
std::string Quoted(const std::optional<std::string>& line) {
    // Unquoted, so a missing line differs from an empty one, which shows as "".
    if (!line) return "no line";
    std::string text = "\"";
    for (char c : *line) {
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\t')
            text += "\\t";
        else if (c == '"' || c == '\\')
            text += std::string("\\") + c;
        else
            text += c;
    }
    return text + "\"";
}

}  // namespace

CaseSettings CaseSettingsOf(const Options& options) {
    return {options.maxSteps, options.exact ? Comparison::Exact : Comparison::IgnoringLineEnds,
            options.echo};
}

CaseOutcome RunCase(const CompiledProgram& program, const TestCase& testCase,
                    const CaseSettings& settings) {
    CaseOutcome outcome;
    outcome.name = testCase.name;
    const int input = open(testCase.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        outcome.halt = "cannot read " + testCase.input.string();
        return outcome;
    }
    // The run works on this copy and leaves program as it is, so that the next case can start from
    // the same compiled image.
    mmix::Machine machine = program.machine;
    std::ostringstream output;
    StreamConsole console(machine, input, output, settings.echo, program.source.encoding);
    machine.SetConsole(&console);
    const RunResult run = RunProgram(machine, program.result.Operators, settings.maxSteps);
    // console is declared after machine and so destroyed before it; detaching it leaves the
    // machine no dangling pointer.
    machine.SetConsole(nullptr);
    close(input);

    outcome.steps = run.steps;
    // Compared even after a halt, so an outcome may hold both; CaseDetail then reports the halt.
    outcome.difference = CompareOutput(testCase.expected, output.str(), settings.comparison);
    if (!run.normalEnd) {
        outcome.halt = TerminalText(run.haltMessage, program.source.encoding);
        outcome.statement = HaltedStatementText(program, run.haltedAt, run.lastOperatorAddress);
    }
    // Matching output does not pass a case whose run halted.
    outcome.passed = run.normalEnd && !outcome.difference;
    return outcome;
}

std::string HaltDetail(const CaseOutcome& outcome) {
    if (outcome.halt.empty() || outcome.statement.empty()) return outcome.halt;
    return outcome.halt + " in " + outcome.statement;
}

std::string CaseDetail(const CaseOutcome& outcome) {
    if (!outcome.halt.empty()) return "halted: " + HaltDetail(outcome);
    if (!outcome.difference) return {};
    const OutputDifference& d = *outcome.difference;
    return "line " + std::to_string(d.line) + ": expected " + Quoted(d.expected) + ", got " +
           Quoted(d.actual);
}

}  // namespace tarnc
