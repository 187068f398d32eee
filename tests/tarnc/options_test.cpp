/*
 * Calls ParseOptions directly with the words of a command line, leaving out the program name, and
 * starts no program. A result that tests true has its fields compared with what the words asked
 * for; one that tests false must have left a message in error, of which a part is looked for.
 * Compiling a file, test and grade share one set of fields, so the tests also cover which command
 * takes which option and what a field holds when its option is not given.
 */
#include "tools/tarnc/options.h"

#include <gtest/gtest.h>

namespace tarnc {
namespace {

// The five compiler fields are checked together here; TestAndGradeCommands ties --index-check to
// CB3 on its own. Options with a value take the next word, so prog.pas is the one word left for
// source.
TEST(TarncOptions, FlagsSetTheirFieldsAndCompilerOptions) {
    std::string error;
    auto o =
        ParseOptions({"--registers", "--nan-check", "--overflow-check", "--index-check",
                      "--int64-to-integer", "--table", "--marked", "--run", "--echo", "--asm",
                      "a.asm", "--cod", "a.cod", "--max-steps", "42", "--data", "d", "prog.pas"},
                     error);
    // Must be an ASSERT: the lines below reach through o, which has nothing to offer after a
    // failed parse.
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
    // The step limit is the exception to everything being off: without --max-steps a run still
    // ends after this many steps.
    EXPECT_EQ(o->maxSteps, 100000000u);
    EXPECT_FALSE(o->dataFolder || o->asmFile || o->codFile);
}

TEST(TarncOptions, UsageErrorsNameTheProblem) {
    // expected is only a part of the message. Some rows show finer rules: "-5" after --max-steps
    // is taken as its value and refused as a number, not as an unknown option, and --jobs 0 is
    // refused because 0 is what the field holds when --jobs is absent.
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
        {{"--profile", "p.pas"}, "--profile needs --run"},
        {{"--junit", "r.xml", "p.pas"}, "option --junit does not belong to tarnc FILE"},
        {{"test", "p.pas"}, "tarnc test needs PROGRAM and CASES"},
        {{"test", "--run", "p.pas", "c"}, "option --run does not belong to tarnc test"},
        {{"test", "--csv", "g.csv", "p.pas", "c"}, "option --csv does not belong to tarnc test"},
        {{"grade", "s"}, "tarnc grade needs SUBMISSIONS and CASES"},
        {{"grade", "--listing", "s", "c"}, "option --listing does not belong to tarnc grade"},
        {{"grade", "--jobs", "0", "s", "c"}, "--jobs needs a whole number above 0"},
        {{"grade", "--csv", "", "s", "c"}, "option --csv needs a value"},
        {{"test", "p.pas", ""}, "an empty file name"},
        {{"--trace", "t.txt", "p.pas"}, "--trace needs --run"},
        {{"--run", "--trace-limit", "5", "p.pas"}, "--trace-limit needs --trace"},
        {{"--run", "--trace", "-", "--trace-limit", "x", "p.pas"},
         "--trace-limit needs a whole number"},
        // An empty name would only fail later, with a message that names nothing.
        {{"--echo", "", "--asm", "out"}, "an empty file name"},
        {{"--asm", "", "p.pas"}, "option --asm needs a value"},
        {{"--cod", "", "p.pas"}, "option --cod needs a value"},
        {{"--data", "", "p.pas"}, "option --data needs a value"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so that a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// --profile is accepted here because --run stands beside it. Without a command word the command is
// CompileFile, and --listing and --listing-file fill separate fields.
TEST(TarncOptions, NewCompileFileOptions) {
    std::string error;
    auto o = ParseOptions({"--listing", "--listing-file", "p.lst", "--run", "--profile", "p.pas"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, Command::CompileFile);
    EXPECT_TRUE(o->listing && o->run && o->profile);
    EXPECT_EQ(o->listingFile, "p.lst");
}

// The first word names the command; PROGRAM or SUBMISSIONS goes where FILE
// goes, the cases follow in order. Elsewhere "test" is a file name.
TEST(TarncOptions, TestAndGradeCommands) {
    std::string error;
    auto t = ParseOptions({"test", "--exact", "--junit", "r.xml", "--json", "r.json", "--max-steps",
                           "9", "--index-check", "p.pas", "a.in", "cases"},
                          error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->command, Command::Test);
    EXPECT_TRUE(t->exact && t->compiler.CB3);
    EXPECT_EQ(t->junitFile, "r.xml");
    EXPECT_EQ(t->jsonFile, "r.json");
    EXPECT_EQ(t->maxSteps, 9u);
    EXPECT_EQ(t->source, "p.pas");
    // The first plain word, p.pas, has gone to source; the others are kept in the order given,
    // files and folders alike.
    EXPECT_EQ(t->cases, (std::vector<std::filesystem::path>{"a.in", "cases"}));

    auto g = ParseOptions({"grade", "--jobs", "3", "--csv", "g.csv", "subs", "cases"}, error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->command, Command::Grade);
    EXPECT_EQ(g->jobs, 3u);
    EXPECT_EQ(g->csvFile, "g.csv");
    EXPECT_EQ(g->source, "subs");
    EXPECT_EQ(g->cases, std::vector<std::filesystem::path>{"cases"});
    EXPECT_EQ(ParseOptions({"grade", "s", "c"}, error)->jobs, 0u) << "as many as the cores";

    auto file = ParseOptions({"--run", "test"}, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->command, Command::CompileFile);
    EXPECT_EQ(file->source, "test");
}

// A lone "-" counts as a value of --trace and not as an option. With --trace but no --trace-limit
// the limit is 1000000, and without --trace the file stays unset.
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

// Without --help the missing file would be the error "no FILE given".
TEST(TarncOptions, HelpNeedsNoFile) {
    std::string error;
    auto o = ParseOptions({"--help"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->help);
}

}  // namespace
}  // namespace tarnc
