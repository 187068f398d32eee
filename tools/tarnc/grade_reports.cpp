/*
 * Formats graded submissions as an aligned table for reading and as CSV rows for a spreadsheet.
 * Both draw on the same helpers, which pick the failed and the halted cases out of a submission's
 * outcomes and join them into one field. A submission that did not compile has no outcomes, so its
 * compile error and the full list of cases stand in for them.
 */
#include "tools/tarnc/grade_reports.h"

#include <algorithm>

#include "tools/tarnc/markup_text.h"

namespace tarnc {

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    // The separator goes in only once text has content, so none leads: "a" and "b" with "; " give
    // "a; b".
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// The names of the cases that did not pass, the halted ones among them or
// not.
std::vector<std::string> FailedCases(const SubmissionGrade& grade, bool withHalted) {
    std::vector<std::string> names;
    // Without withHalted only the runs that ended normally with wrong output remain, since Remarks
    // lists the halted ones separately.
    for (const CaseOutcome& o : grade.outcomes)
        if (!o.passed && (withHalted || o.halt.empty())) names.push_back(o.name);
    return names;
}

// Every case that did not pass; all of them for a submission that does not
// compile.
std::vector<std::string> NotPassed(const SubmissionGrade& grade,
                                   const std::vector<TestCase>& cases) {
    if (grade.Compiled()) return FailedCases(grade, true);
    std::vector<std::string> names;
    for (const TestCase& c : cases) names.push_back(c.name);
    return names;
}

// "NAME: HALT in LINE: STATEMENT" for each halted case.
std::vector<std::string> Halts(const SubmissionGrade& grade) {
    std::vector<std::string> halts;
    for (const CaseOutcome& o : grade.outcomes)
        if (!o.halt.empty()) halts.push_back(o.name + ": " + HaltDetail(o));
    return halts;
}

std::string Remarks(const SubmissionGrade& grade) {
    if (!grade.Compiled()) return grade.compileError;
    std::vector<std::string> remarks;
    const std::vector<std::string> failed = FailedCases(grade, false);
    if (!failed.empty()) remarks.push_back("wrong output: " + Joined(failed, " "));
    const std::vector<std::string> halts = Halts(grade);
    if (!halts.empty()) remarks.push_back("halted: " + Joined(halts, "; "));
    return Joined(remarks, "; ");
}

std::string RightAligned(const std::string& text, size_t width) {
    // min keeps the unsigned subtraction from wrapping: "3/5" in width 6 gets three blanks, a text
    // longer than the width gets none.
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

}  // namespace

std::string GradeTable(size_t caseCount, const std::vector<SubmissionGrade>& grades) {
    // The length of the heading "file", the least width of the column.
    size_t fileWidth = 4;
    for (const SubmissionGrade& g : grades) fileWidth = std::max(fileWidth, g.file.size());
    auto padded = [fileWidth](std::string text) {
        text.resize(std::max(text.size(), fileWidth), ' ');
        return text;
    };
    std::string table = padded("file") + "  passed  instructions  remarks\n";
    for (const SubmissionGrade& g : grades) {
        // The widths 6 and 12 used below are those of the headings "passed" and "instructions";
        // trailing blanks left by empty remarks are cut off.
        const std::string passed = std::to_string(g.Passed()) + "/" + std::to_string(caseCount);
        std::string line = padded(g.file) + "  " + RightAligned(passed, 6) + "  " +
                           RightAligned(std::to_string(g.Instructions()), 12) + "  " + Remarks(g);
        while (line.back() == ' ') line.pop_back();
        table += line + '\n';
    }
    return table;
}

std::string GradeCsv(const std::vector<TestCase>& cases,
                     const std::vector<SubmissionGrade>& grades) {
    // These seven names and the case names after them must keep the order in which fields is
    // filled below.
    std::vector<std::string> header = {"file",   "compiled", "passed",      "total",
                                       "failed", "halts",    "instructions"};
    for (const TestCase& c : cases) header.push_back(c.name);
    auto row = [](const std::vector<std::string>& fields) {
        std::string line;
        for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + CsvField(fields[i]);
        return line + "\r\n";
    };
    std::string csv = row(header);
    for (const SubmissionGrade& g : grades) {
        std::vector<std::string> fields = {g.file,
                                           g.Compiled() ? "yes" : g.compileError,
                                           std::to_string(g.Passed()),
                                           std::to_string(cases.size()),
                                           Joined(NotPassed(g, cases), " "),
                                           Joined(Halts(g), "; "),
                                           g.Compiled() ? std::to_string(g.Instructions()) : ""};
        // outcomes follow the order of cases; a submission without runs gets empty fields, so each
        // row has as many columns as the header.
        for (size_t i = 0; i < cases.size(); ++i)
            fields.push_back(i < g.outcomes.size() ? std::to_string(g.outcomes[i].steps) : "");
        csv += row(fields);
    }
    return csv;
}

}  // namespace tarnc
