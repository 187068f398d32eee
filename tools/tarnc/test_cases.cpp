/*
 * Turns the names given on the command line into a list of test cases, each with its expected
 * output already in memory. CollectCases sends a folder to ReadFolder and a single input file to
 * ReadCase; ReadFolder hands the inputs it found on to ReadCase as well. They append to one vector
 * and share one error string. The first failure ends the collection, and the cases gathered up to
 * then are dropped.
 */
#include "tools/tarnc/test_cases.h"

#include <algorithm>
#include <set>

#include "common/file_text.h"

namespace tarnc {

namespace fs = std::filesystem;

namespace {

bool Has(const fs::path& file, const char* extension) {
    return file.extension() == extension;
}

// The case of NAME.in with NAME.out beside it.
bool ReadCase(const fs::path& input, std::vector<TestCase>& cases, std::string& error) {
    // Just the last extension is exchanged: a.b.in expects a.b.out.
    fs::path expected = input;
    expected.replace_extension(ExpectedExtension);
    std::error_code code;
    // The form with an error_code gives false instead of throwing when the lookup fails. The input
    // is not opened here, its path alone goes into the case.
    if (!fs::is_regular_file(input, code)) {
        error = "cannot read " + input.string();
        return false;
    }
    std::optional<std::string> content = common::ReadWholeFile(expected, code);
    if (!content) {
        error = "case " + input.string() + " has no readable " + expected.filename().string() +
                " beside it";
        return false;
    }
    cases.push_back({input.stem().string(), input, std::move(*content)});
    return true;
}

bool ReadFolder(const fs::path& folder, std::vector<TestCase>& cases, std::string& error) {
    // A directory iterator has no fixed order; the sets sort the paths, so a folder gives the same
    // order of cases on each run.
    std::set<fs::path> inputs, outputs;
    std::error_code code;
    // increment(code) is used because ++ would throw. A failure leaves its reason in code and ends
    // the loop, to be reported below.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const fs::path& file = it->path();
        if (Has(file, InputExtension)) inputs.insert(file);
        if (Has(file, ExpectedExtension)) outputs.insert(file);
    }
    if (code) {
        error = "cannot read the folder " + folder.string() + ": " + code.message();
        return false;
    }
    // Looks for outputs without an input; the opposite half, an input without its output, is found
    // by ReadCase.
    for (const fs::path& output : outputs) {
        fs::path input = output;
        // replace_extension changes input itself, so the message can name the absent file.
        if (!inputs.count(input.replace_extension(InputExtension))) {
            error =
                "case " + output.string() + " has no " + input.filename().string() + " beside it";
            return false;
        }
    }
    if (inputs.empty()) {
        error = "no cases (NAME.in with NAME.out) in " + folder.string();
        return false;
    }
    for (const fs::path& input : inputs)
        if (!ReadCase(input, cases, error)) return false;
    return true;
}

}  // namespace

std::optional<std::vector<TestCase>> CollectCases(const std::vector<fs::path>& names,
                                                  std::string& error) {
    std::vector<TestCase> cases;
    for (const fs::path& name : names) {
        std::error_code code;
        if (fs::is_directory(name, code)) {
            if (!ReadFolder(name, cases, error)) return std::nullopt;
        } else if (Has(name, InputExtension)) {
            if (!ReadCase(name, cases, error)) return std::nullopt;
        } else {
            error = "a case is NAME.in or a folder of such files, not " + name.string();
            return std::nullopt;
        }
    }
    return cases;
}

}  // namespace tarnc
