// tarnc test and tarnc grade from the shell, on the programs and cases in
// grading/: the submission good.pas (it adds N, N-2, ... down to 2 and
// divides 1000 by the sum) with passing, failing, halting and looping cases
// in cases/, and the folder of five submissions (one that does not compile, one that loops)
// graded on three cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/markup_parsers.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using mmix::test::JsonReader;
using mmix::test::ProgramResult;
using mmix::test::ReadWhole;
using mmix::test::TempFolder;
using mmix::test::XmlReader;

// TARNC_GRADING comes from the build. Tarnc() makes this folder the working directory of each run,
// so names such as "cases" in the tests are relative to it, and the expected tables and CSV are
// read from it.
const fs::path Grading = TARNC_GRADING;
// Kept relative because the reports repeat the name as it was given: the suite name in the XML and
// "program" in the JSON are compared with this same string.
const std::string Good = "submissions/good.pas";
// A looping case ends here rather than after the default 100000000 steps.
const std::vector<std::string> StepLimit = {"--max-steps", "100000"};

// Puts the command word first, since only the first word can name a command, then its options, the
// step limit and the plain arguments. {"test"} with {Good, "cases"} runs as: test --max-steps
// 100000 submissions/good.pas cases. An option in command must bring its value along, or it would
// swallow --max-steps as that value.
ProgramResult Tarnc(const std::vector<std::string>& command, std::vector<std::string> args) {
    std::vector<std::string> all = command;
    all.insert(all.end(), StepLimit.begin(), StepLimit.end());
    all.insert(all.end(), args.begin(), args.end());
    return mmix::test::RunProgram(TARNC_PROGRAM, all, "", Grading);
}

// The table is compared byte for byte with test.table, so a change of column width or wording
// needs a new test.table. Failing cases are a result and not an error of tarnc, hence nothing on
// standard error.
TEST(TarncTest, TableOfEveryCaseAndStatus2WhenOneFails) {
    ProgramResult r = Tarnc({"test"}, {Good, "cases"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, ReadWhole(Grading / "test.table"));
    EXPECT_EQ(r.err, "");
}

// ten.out has CR LF line ends, blanks after a number and an empty last line.
TEST(TarncTest, LineEndsAndTrailingBlanksCountOnlyWithExact) {
    ProgramResult r = Tarnc({"test"}, {Good, "cases/four.in", "cases/ten.in"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("2 of 2 cases passed"), std::string::npos) << r.out;

    // The same ten.in that has just passed now fails. The message shows line ends as visible
    // escapes: the doubled backslashes here stand for a single one in the output.
    r = Tarnc({"test", "--exact"}, {Good, "cases/ten.in"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(
        r.out.find("ten   failed          280  line 1: expected \"30  \\r\\n\", got \"30\\n\""),
        std::string::npos)
        << r.out;
}

// With --echo the input lines are part of the output, as on the display
// screen: four.out holds the results only, so the case fails on line 1.
TEST(TarncTest, EchoPutsTheInputIntoTheOutput) {
    ProgramResult r = Tarnc({"test", "--echo"}, {Good, "cases/four.in"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 1: expected \"6\", got \"4\""), std::string::npos) << r.out;
}

// Returns an empty string when the file is well formed, and also when the build gives no xmllint,
// so the check is skipped there. The "xmllint: " prefix keeps a failure from looking like success
// even if the tool printed nothing.
std::string XmlLintErrors(const fs::path& file) {
    const std::string xmllint = XMLLINT_PROGRAM;
    if (xmllint.empty()) return {};
    ProgramResult lint = mmix::test::RunProgram(xmllint, {"--noout", file.string()});
    return lint.status == 0 ? std::string() : "xmllint: " + lint.err;
}

// One run writes both reports, so the XML and the JSON must tell the same story: five cases, of
// which two pass.
TEST(TarncTest, JUnitAndJsonReportsAreWellFormedAndComplete) {
    TempFolder out;
    const fs::path xmlFile = out / "report.xml", jsonFile = out / "report.json";
    ProgramResult r =
        Tarnc({"test", "--junit", xmlFile.string(), "--json", jsonFile.string()}, {Good, "cases"});
    // Stops here on another status, because the checks below need both report files. The temporary
    // folder is still removed on the way out.
    ASSERT_EQ(r.status, 2) << r.err;

    const std::string xml = ReadWhole(xmlFile);
    EXPECT_EQ(XmlLintErrors(xmlFile), "");
    const auto root = XmlReader::Parse(xml);
    ASSERT_TRUE(root) << xml;
    EXPECT_EQ(root->name, "testsuites");
    const auto suites = root->All("testsuite");
    ASSERT_EQ(suites.size(), 1u);
    const auto& suite = *suites[0];
    EXPECT_EQ(suite.attributes.at("name"), Good);
    EXPECT_EQ(suite.attributes.at("tests"), "5");
    // A case that halts counts as a failure just like one with wrong output: odd, wrong and zero
    // make 3. Errors are kept for a program that does not compile.
    EXPECT_EQ(suite.attributes.at("failures"), "3");
    EXPECT_EQ(suite.attributes.at("errors"), "0");
    const auto cases = suite.All("testcase");
    ASSERT_EQ(cases.size(), 5u);
    std::vector<std::string> failed;
    for (const auto* c : cases) {
        // rfind with position 0 only tries the start of the text, so a result of 0 means that it
        // begins with "steps: ". Passing cases need this element too, as at(0) throws without it.
        EXPECT_EQ(c->All("system-out").at(0)->text.rfind("steps: ", 0), 0u);
        for (const auto* f : c->All("failure"))
            failed.push_back(c->attributes.at("name") + ": " + f->attributes.at("message"));
    }
    // The order counts as well: the cases come by name. A halted case gives the halt message and
    // the statement it stopped in, a wrong one its first differing line.
    EXPECT_EQ(failed, (std::vector<std::string>{
                          "odd: halted: step limit reached in 7: N:=N-2",
                          "wrong: line 2: expected \"84\", got \"83\"",
                          "zero: halted: Divizion by 0 in 9: Q:=1000 DIV S",
                      }));

    const auto json = JsonReader::Parse(ReadWhole(jsonFile));
    ASSERT_TRUE(json) << ReadWhole(jsonFile);
    const auto& j = *json;
    EXPECT_EQ(j["program"].string, Good);
    EXPECT_TRUE(j["compiled"].boolean);
    // The field must be null when the program compiles; with a compile error it holds a string, as
    // ProgramThatDoesNotCompile checks.
    EXPECT_EQ(j["compile_error"].kind, mmix::test::JsonValue::Kind::Null);
    EXPECT_EQ(j["passed"].number, 2);
    EXPECT_EQ(j["total"].number, 5);
    // The fixed indexes below rely on five entries in name order: four, odd, ten, wrong, zero. So
    // 1 is odd, 2 is ten, which passes and has no difference, and 3 is wrong.
    ASSERT_EQ(j["cases"].array.size(), 5u);
    const auto& odd = j["cases"][1];
    EXPECT_EQ(odd["name"].string, "odd");
    EXPECT_FALSE(odd["passed"].boolean);
    // This is the limit from StepLimit; the two numbers have to be changed together.
    EXPECT_EQ(odd["steps"].number, 100000);
    // The JSON keeps apart what the XML message joins with "in": the halt text here and the
    // statement with its line number below.
    EXPECT_EQ(odd["halt"].string, "step limit reached");
    EXPECT_EQ(odd["statement"].string, "7: N:=N-2");
    const auto& wrong = j["cases"][3]["difference"];
    EXPECT_EQ(wrong["line"].number, 2);
    EXPECT_EQ(wrong["expected"].string, "84");
    EXPECT_EQ(wrong["actual"].string, "83");
    EXPECT_EQ(j["cases"][2]["difference"].kind, mmix::test::JsonValue::Kind::Null);
}

// Every case is an error of the report, and the status is the compile error's.
TEST(TarncTest, ProgramThatDoesNotCompile) {
    TempFolder out;
    const fs::path xmlFile = out / "report.xml", jsonFile = out / "report.json";
    ProgramResult r = Tarnc({"test", "--junit", xmlFile.string(), "--json", jsonFile.string()},
                            {"submissions/broken.pas", "grade_cases"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Only the start is fixed, so more text, such as a hint, may follow the first line.
    EXPECT_EQ(r.err.rfind("5:3: ; or END. expected\n", 0), 0u) << r.err;

    EXPECT_EQ(XmlLintErrors(xmlFile), "");
    const auto root = XmlReader::Parse(ReadWhole(xmlFile));
    ASSERT_TRUE(root);
    const auto& suite = *root->All("testsuite").at(0);
    // grade_cases holds three cases, and each is reported as an error although none could run.
    EXPECT_EQ(suite.attributes.at("errors"), "3");
    EXPECT_EQ(suite.attributes.at("failures"), "0");
    EXPECT_EQ(suite.All("testcase").at(0)->All("error").at(0)->attributes.at("message"),
              "does not compile: 5:3: ; or END. expected; hint: a ';' may be missing at the end "
              "of line 4");
    const auto json = JsonReader::Parse(ReadWhole(jsonFile));
    ASSERT_TRUE(json);
    EXPECT_FALSE((*json)["compiled"].boolean);
    // The same text as in the XML message, but without "does not compile: ", since the field name
    // already says so.
    EXPECT_EQ((*json)["compile_error"].string,
              "5:3: ; or END. expected; hint: a ';' may be missing at the end of line 4");
    EXPECT_EQ((*json)["cases"].array.size(), 3u);
}

// Each row breaks the pairing of NAME.in and NAME.out in another way. The lone.out in outs does
// not serve the lone.in one level up, because the two files must be in the same folder.
TEST(TarncTest, CasesThatAreNoPairsAreRefused) {
    TempFolder folder;
    folder.Write("lone.in", "1\n");
    fs::create_directory(folder / "outs");
    folder.Write("outs/lone.out", "1\n");
    fs::create_directory(folder / "empty");
    folder.Write("empty/notes.txt", "");
    // A program that compiles, so that status 3 can only come from the cases.
    const fs::path program = Grading / Good;
    struct Case {
        std::string cases, message;
    } cases[] = {
        {(folder / "lone.in").string(), "has no readable lone.out beside it"},
        {folder.Path().string(), "has no readable lone.out beside it"},
        {(folder / "outs").string(), "has no lone.in beside it"},
        {(folder / "empty").string(), "no cases (NAME.in with NAME.out) in"},
        {(folder / "outs/lone.out").string(), "a case is NAME.in or a folder of such files"},
        {(folder / "missing.in").string(), "cannot read"},
    };
    for (const Case& c : cases) {
        ProgramResult r = Tarnc({"test"}, {program.string(), c.cases});
        EXPECT_EQ(r.status, 3) << c.cases;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.cases << ": " << r.err;
    }
}

// Status 0 although one submission does not compile and one loops: for grade these are results in
// the table, whereas test reports failing cases with status 2.
TEST(TarncGrade, CsvAndTableOfAFolderInNameOrder) {
    TempFolder out;
    const fs::path csv = out / "grades.csv";
    ProgramResult r = Tarnc({"grade", "--csv", csv.string()}, {"submissions", "grade_cases"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no progress line when standard error is no terminal";
    EXPECT_EQ(r.out, ReadWhole(Grading / "grade.table"));
    EXPECT_EQ(ReadWhole(csv), ReadWhole(Grading / "grade.csv"));
}

// However the submissions are spread over the jobs, the rows come in the
// same order with the same figures.
TEST(TarncGrade, OneJobOrManyGiveTheSameCsv) {
    // Each job count writes a file of its own, so a run that wrote nothing cannot pass on the file
    // of the run before. 8 jobs are more than the five submissions.
    TempFolder out;
    for (const char* jobs : {"1", "2", "8"}) {
        const fs::path csv = out / (std::string("grades") + jobs + ".csv");
        ProgramResult r =
            Tarnc({"grade", "--jobs", jobs, "--csv", csv.string()}, {"submissions", "grade_cases"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadWhole(csv), ReadWhole(Grading / "grade.csv")) << jobs << " jobs";
    }
}

// Two ways to be refused with status 3: a folder without a .pas or .trn file, and a single program
// where the folder belongs.
TEST(TarncGrade, SubmissionsMustBeAFolderOfPrograms) {
    TempFolder folder;
    folder.Write("notes.txt", "");
    ProgramResult r = Tarnc({"grade"}, {folder.Path().string(), "grade_cases"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("no program files (*.pas, *.trn) in"), std::string::npos) << r.err;
    r = Tarnc({"grade"}, {Good, "grade_cases"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("SUBMISSIONS must be a folder"), std::string::npos) << r.err;
}

}  // namespace
