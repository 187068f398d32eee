// The command line of quern.

#include "monitor/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quern {
namespace {

TEST(ProgramOptions, StepLimitAndHelp) {
    std::string error;
    auto none = ParseProgramOptions({}, error);
    ASSERT_TRUE(none);
    // Without the option the limit stays unset, which a caller can tell apart from a limit of 0.
    EXPECT_EQ(none->stepLimit, std::nullopt);
    EXPECT_FALSE(none->help);

    auto options = ParseProgramOptions({"--max-steps", "250", "--help"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->stepLimit, 250u);
    EXPECT_TRUE(options->help);
}

TEST(ProgramOptions, UsageErrorsAreOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // "-5" is taken as the value of --max-steps, not as another option, so the complaint is about
    // the number. The twenty nines exceed 18446744073709551615, the largest 64-bit value, and must
    // be refused rather than wrapped or cut.
    const Case cases[] = {
        {{"--max-steps"}, "option --max-steps needs a value"},
        {{"--max-steps", "-5"}, "--max-steps needs a whole number, not \"-5\""},
        {{"--max-steps", "12x"}, "--max-steps needs a whole number, not \"12x\""},
        {{"--max-steps", "99999999999999999999"},
         "--max-steps needs a whole number, not \"99999999999999999999\""},
        {{"--steps", "5"}, "unknown option --steps (quern --help shows the usage)"},
        {{"PROG.COD"}, "quern takes no file, got PROG.COD (quern --help shows the usage)"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(ParseProgramOptions(c.args, error)) << c.args.front();
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace quern
