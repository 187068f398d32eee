#include "tools/tarnc/options.h"

#include <gtest/gtest.h>

namespace tarnc {
namespace {

TEST(TarncOptions, FlagsSetTheirFieldsAndCompilerOptions) {
    std::string error;
    auto o =
        ParseOptions({"--registers", "--nan-check", "--overflow-check", "--index-check",
                      "--int64-to-integer", "--table", "--marked", "--run", "--echo", "--asm",
                      "a.asm", "--cod", "a.cod", "--max-steps", "42", "--data", "d", "prog.pas"},
                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->compiler.varInReg && o->compiler.CB1 && o->compiler.CB2 && o->compiler.CB3 &&
                o->compiler.CB4);
    EXPECT_TRUE(o->table && o->marked && o->run && o->echo);
    EXPECT_EQ(o->asmFile, "a.asm");
    EXPECT_EQ(o->codFile, "a.cod");
    EXPECT_EQ(o->maxSteps, 42u);
    EXPECT_EQ(o->dataFolder, "d");
    EXPECT_EQ(o->source, "prog.pas");
}

TEST(TarncOptions, DefaultsLeaveEverythingOff) {
    std::string error;
    auto o = ParseOptions({"p.pas"}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->compiler.varInReg || o->compiler.CB1 || o->table || o->marked || o->run ||
                 o->echo);
    EXPECT_EQ(o->maxSteps, 100000000u);
    EXPECT_FALSE(o->dataFolder || o->asmFile || o->codFile);
}

TEST(TarncOptions, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{}, "no FILE given"},
        {{"--bogus", "p.pas"}, "unknown option --bogus"},
        {{"p.pas", "q.pas"}, "only one FILE"},
        {{"p.pas", "--asm"}, "option --asm needs a value"},
        {{"--max-steps", "ten", "p.pas"}, "--max-steps needs a whole number"},
        {{"--max-steps", "-5", "p.pas"}, "--max-steps needs a whole number"},
        {{"--trace", "t.txt", "p.pas"}, "--trace needs --run"},
        {{"--run", "--trace-limit", "5", "p.pas"}, "--trace-limit needs --trace"},
        {{"--run", "--trace", "-", "--trace-limit", "x", "p.pas"},
         "--trace-limit needs a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(TarncOptions, TraceTakesAFileAndALimit) {
    std::string error;
    auto o = ParseOptions({"--run", "--trace", "-", "--trace-limit", "20", "p.pas"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->traceFile, "-");
    EXPECT_EQ(o->traceLimit, 20u);
    o = ParseOptions({"--run", "--trace", "t.txt", "p.pas"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->traceLimit, 1000000u);
    EXPECT_FALSE(ParseOptions({"--run", "p.pas"}, error)->traceFile);
}

TEST(TarncOptions, HelpNeedsNoFile) {
    std::string error;
    auto o = ParseOptions({"--help"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->help);
}

}  // namespace
}  // namespace tarnc
