#pragma once

// Reads the example collection the way the workbench does: each example is
// its program lines followed by a separator line of a full stop and a form
// feed. Test-side reader, so the checks do not depend on the workbench.

#include <string>
#include <vector>

namespace examples {

struct ExampleCollection {
    std::vector<std::vector<std::string>> examples;  // lines of each example
    std::vector<std::string> trailing;               // lines after the last separator
    std::string error;                               // empty when the file was read
};

ExampleCollection ReadExampleFile(const std::string& path);

// The example's text as the editor holds it: its lines joined by line feeds.
std::string JoinLines(const std::vector<std::string>& lines);

// The short name of an example by its title, as the files of its sample
// input and golden output are named: "Example 15a: ..." gives "ex15a",
// "Example 7: ..." gives "ex07".
std::string Label(const std::string& title);

// The titles of the example list, in order; title n names example n.
extern const std::vector<std::string> kExampleTitles;

}  // namespace examples
