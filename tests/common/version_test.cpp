// --version is asked by any argument after the program's name, never by the
// name itself or by a longer word.

#include "common/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

TEST(VersionAsked, ByAnyArgumentAfterTheProgramName) {
    struct Case {
        std::vector<std::string> line;
        bool asked;
    };
    const Case cases[] = {
        {{"tarnc", "--version"}, true},
        {{"tarnc", "--run", "p.trn", "--version"}, true},
        {{"tarnc"}, false},
        {{"--version"}, false},
        {{"tarnc", "--versions", "-version", "version"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.line;
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        EXPECT_EQ(VersionAsked(static_cast<int>(argv.size()), argv.data()), c.asked)
            << ::testing::PrintToString(c.line);
    }
}

}  // namespace
}  // namespace common
