/*
 * Builds two reports of a test run as strings, a JUnit XML document and a JSON object, both from
 * the same TestReport; writing them to files is left to the caller. Texts from the report pass
 * through XmlText or JsonString, while the markup around them is literal. A set compileError
 * changes both: in the XML it turns the failures into errors, in the JSON it fills compile_error
 * and makes compiled false.
 */
#include "tools/tarnc/test_reports.h"

#include <algorithm>

#include "tools/tarnc/markup_text.h"

namespace tarnc {

namespace {

size_t PassedCount(const TestReport& report) {
    return static_cast<size_t>(std::count_if(report.outcomes.begin(), report.outcomes.end(),
                                             [](const CaseOutcome& o) { return o.passed; }));
}

// The leading blank lets attributes be joined by plain concatenation after a tag name or after one
// another.
std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlText(value) + "\"";
}

// Only an absent text becomes null here; one that is present but empty is still written as a
// string.
std::string JsonText(const std::optional<std::string>& text) {
    return text ? JsonString(*text) : "null";
}

// In a plain string emptiness stands for absence, so it becomes null. A std::string argument
// matches this overload exactly and is not converted to the optional one.
std::string JsonText(const std::string& text) {
    return text.empty() ? "null" : JsonString(text);
}

std::string JsonDifference(const std::optional<OutputDifference>& difference) {
    if (!difference) return "null";
    return "{\"line\": " + std::to_string(difference->line) +
           ", \"expected\": " + JsonText(difference->expected) +
           ", \"actual\": " + JsonText(difference->actual) + "}";
}

}  // namespace

// A case that did not pass is a failure; with a program that does not
// compile every case is an error.
std::string JUnitReport(const TestReport& report) {
    const std::string total = std::to_string(report.outcomes.size());
    // With 7 cases of which 5 passed this is 2. It is reported as failures when the program
    // compiled and as errors when it did not, with "0" for the other.
    const std::string failed = std::to_string(report.outcomes.size() - PassedCount(report));
    const std::string failures = report.compileError ? "0" : failed;
    const std::string errors = report.compileError ? failed : "0";
    // There is one suite, so the outer element and the suite carry the same counts.
    auto counts =
        Attribute("tests", total) + Attribute("failures", failures) + Attribute("errors", errors);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites" + Attribute("name", "tarnc test") + counts + ">\n";
    xml += "  <testsuite" + Attribute("name", report.program) + counts + ">\n";
    for (const CaseOutcome& outcome : report.outcomes) {
        xml += "    <testcase" + Attribute("classname", report.program) +
               Attribute("name", outcome.name) + ">\n";
        if (report.compileError) {
            xml += "      <error" +
                   Attribute("message", "does not compile: " + *report.compileError) + "/>\n";
        } else if (!outcome.passed) {
            xml += "      <failure" + Attribute("message", CaseDetail(outcome)) + "/>\n";
        }
        // Steps are given for passed and failed cases alike, but not after a compile error, when
        // nothing ran.
        if (!report.compileError)
            xml += "      <system-out>steps: " + std::to_string(outcome.steps) + "</system-out>\n";
        xml += "    </testcase>\n";
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

std::string JsonReport(const TestReport& report) {
    std::string json = "{\n";
    json += "  \"program\": " + JsonString(report.program) + ",\n";
    json += "  \"compiled\": " + std::string(report.compileError ? "false" : "true") + ",\n";
    json += "  \"compile_error\": " + JsonText(report.compileError) + ",\n";
    json += "  \"passed\": " + std::to_string(PassedCount(report)) + ",\n";
    json += "  \"total\": " + std::to_string(report.outcomes.size()) + ",\n";
    json += "  \"cases\": [";
    for (size_t i = 0; i < report.outcomes.size(); ++i) {
        const CaseOutcome& o = report.outcomes[i];
        // The comma goes before each case but the first, since JSON allows none after the last.
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"name\": " + JsonString(o.name) +
                ", \"passed\": " + (o.passed ? "true" : "false") +
                ", \"steps\": " + std::to_string(o.steps) + ", \"halt\": " + JsonText(o.halt) +
                ", \"statement\": " + JsonText(o.statement) +
                ", \"difference\": " + JsonDifference(o.difference) + "}";
    }
    // An empty list closes on its own line as []; otherwise the bracket goes on a new line below
    // the cases.
    json += report.outcomes.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

}  // namespace tarnc
