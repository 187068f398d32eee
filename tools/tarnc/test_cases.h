#pragma once
// The cases of tarnc test and tarnc grade: NAME.in, the input of a run, with
// NAME.out, the output it expects, beside it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnc {

inline constexpr const char* InputExtension = ".in";
inline constexpr const char* ExpectedExtension = ".out";

struct TestCase {
    std::string name;             // NAME
    std::filesystem::path input;  // NAME.in
    std::string expected;         // the content of NAME.out
};

// The cases named on the command line: a NAME.in file, or a folder that
// stands for all its pairs in name order. Nothing, with a one-line `error`,
// when a name is neither, a folder holds no pair or half of one, or a file
// cannot be read.
std::optional<std::vector<TestCase>> CollectCases(const std::vector<std::filesystem::path>& names,
                                                  std::string& error);

}  // namespace tarnc
