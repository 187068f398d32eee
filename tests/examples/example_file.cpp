/*
 * Splits an example file into line lists, and makes short labels from titles and whole texts from
 * lines. ReadExampleFile fills one buffer, which a separator closes as an example; what is left at
 * the end becomes the trailing lines. A file that does not open gives an early return with the
 * error set.
 */
#include "example_file.h"

#include <cctype>
#include <fstream>

#include "workbench/examples/example_titles.h"

namespace examples {

namespace {
const std::string kSeparator = std::string(".") + '\f';
}

ExampleCollection ReadExampleFile(const std::string& path) {
    ExampleCollection result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open " + path;
        return result;
    }
    std::vector<std::string> current;
    std::string line;
    while (std::getline(in, line)) {
        // Without this, a file with CRLF line ends would have no line equal to the separator.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == kSeparator) {
            result.examples.push_back(current);
            current.clear();
        } else {
            current.push_back(line);
        }
    }
    result.trailing = current;
    return result;
}

std::string Label(const std::string& title) {
    std::string number = title.substr(8, title.find(':') - 8);
    // A lone digit gets a zero in front: "7" gives "07" and "7a" gives "07a", while "15a" stays.
    if (number.size() == 1 || (number.size() == 2 && !std::isdigit(number[1])))
        number = "0" + number;
    return "ex" + number;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const std::vector<std::string> kExampleTitles(tarn::ExampleTitles.begin(),
                                              tarn::ExampleTitles.end());

}  // namespace examples
