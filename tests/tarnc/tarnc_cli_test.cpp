// tarnc as a script uses it: arguments, files, standard streams and exit
// statuses. The fixture data folder holds a 40-byte library whose
// initialization returns at once, so the main program starts at 0034.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using mmix::test::ProgramResult;
using mmix::test::TempFolder;

const std::string Fixtures = TARNC_FIXTURES;
const char* const EmptyProgram = "PROGRAM P;\r\nBEGIN\r\n  MY PROC\r\nEND.\r\n";

ProgramResult Tarnc(std::vector<std::string> args, std::string_view input = {}) {
    return mmix::test::RunProgram(TARNC_PROGRAM, args, input);
}

ProgramResult TarncOn(const TempFolder& folder, std::string_view source,
                      std::vector<std::string> args, std::string_view input = {}) {
    std::string file = folder.Write("prog.pas", source).string();
    args.insert(args.begin(), {"--data", Fixtures});
    args.push_back(file);
    return Tarnc(args, input);
}

TEST(TarncCommandLine, HelpPrintsTheUsage) {
    for (const char* option : {"--help", "-h"}) {
        ProgramResult r = Tarnc({option});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.out.rfind("usage: tarnc [OPTIONS] FILE\n", 0), 0u) << option << r.out;
        EXPECT_NE(r.out.find("--int64-to-integer"), std::string::npos);
    }
}

TEST(TarncCommandLine, UsageAndFileErrorsAreOneLineWithStatus3) {
    TempFolder folder;
    std::string source = folder.Write("p.pas", EmptyProgram).string();
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--frobnicate", source}, "unknown option --frobnicate"},
        {{}, "no FILE given"},
        {{"--data", Fixtures, (folder / "missing.pas").string()}, "cannot read"},
        {{"--data", Fixtures, folder.Path().string()}, "cannot read"},
        {{"--data", folder.Path().string(), source}, "lib.cod not found"},
        {{"--data", Fixtures, "--cod", (folder / "no" / "such" / "x.cod").string(), source},
         "cannot write"},
    };
    for (const Case& c : cases) {
        ProgramResult r = Tarnc(c.args);
        EXPECT_EQ(r.status, 3) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST(TarncCommandLine, TextLimitsAreCheckedAsTheWorkbenchChecksThem) {
    TempFolder folder;
    std::string tooWide = "PROGRAM P;\nBEGIN\n" + std::string(81, 'X') + "\nEND.\n";
    ProgramResult r = TarncOn(folder, tooWide, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "3:1: too long string\n" + std::string(81, 'X') +
                         "\n^\nhint: a line has at most 80 characters\n");

    std::string tooLong;
    for (int i = 0; i < 21; ++i) tooLong += "{ line }\r\n";
    r = TarncOn(folder, tooLong, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.err,
        "20:1: decrease number of lines\n{ line }\n^\nhint: a program has at most 20 lines\n");

    // Twenty full lines and a final line break pass the check.
    std::string full = EmptyProgram;
    for (int i = 4; i < 20; ++i) full += "{" + std::string(78, '-') + "}\n";
    r = TarncOn(folder, full, {});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(TarncCommandLine, CompileErrorsShowTheLineWithACaretOrMarkedWithMarked) {
    TempFolder folder;
    const char* const program = "PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  I := 1\n  I := 2\nEND.\n";
    ProgramResult r = TarncOn(folder, program, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "5:3: error in constant\n  I := 2\n  ^\n"
              "hint: a ';' may be missing at the end of line 4\n");
    r = TarncOn(folder, program, {"--marked"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "5:3: error in constant\n  ?I\n");

    // No hint where the message says it all.
    r = TarncOn(folder, "PROGRAMME P;\nBEGIN MY PROC END.\n", {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "1:1: PROGRAM expected\nPROGRAMME P;\n^\n");
}

// A file indented with tabs is read as the editor shows it with blanks, so
// it compiles, and the caret counts the expanded columns.
TEST(TarncCommandLine, TabsOfAFileAreExpandedToEightColumns) {
    TempFolder folder;
    ProgramResult r = Tarnc(
        {"--run", folder.Write("p.pas", "PROGRAM P;\nBEGIN\n\tWRITELN('hi')\nEND.\n").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hi\n");
    r = TarncOn(folder, "PROGRAM P;\nBEGIN\n\tI := 1\nEND.\n", {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "3:9: unknown variable\n        I := 1\n        ^\n"
              "hint: I is not declared: give it a type in a VAR section\n");
}

TEST(TarncCommandLine, TablePrintsRowsOneToTheLast) {
    TempFolder folder;
    ProgramResult r = TarncOn(folder, EmptyProgram, {"--table"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "0000\tE3 6E 000C\tSETL $6E, 000C\tset RTL addres to call subs\n"
              "0004\t9F 6F 6E 00\tGO $6F, $6E, 00\tcall initialization sub\n"
              "0008\tF0 00000B\tJMP ==> 0034\tto main program\n"
              "000C\t\t...\trun-time library\n"
              "0034\t00 00 00 00\tTRAP 0\texit to system\n"
              "0038\t\t...\tFREE MEMORY\n");
}

// The listing file is what --listing prints, with the workbench's CR LF.
TEST(TarncCommandLine, ListingFileIsTheListingWithCrLf) {
    TempFolder folder;
    std::string file = (folder / "p.lst").string();
    ProgramResult r = TarncOn(folder, EmptyProgram, {"--listing", "--listing-file", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n3: MY PROC\n  0034   00 00 00 00  TRAP 0"), std::string::npos) << r.out;
    std::string crlf;
    for (char c : r.out) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(folder.Read("p.lst"), crlf);
}

TEST(TarncCommandLine, CodeFileHoldsMainRamUpToTheEndOfTheCode) {
    TempFolder folder;
    std::string cod = (folder / "p.cod").string();
    ProgramResult r = TarncOn(folder, EmptyProgram, {"--cod", cod});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = folder.Read("p.cod");
    EXPECT_EQ(text.rfind("E36E 000C\r\n9F6F 6E00\r\nF000 000B\r\n9F00 6F00\r\n", 0), 0u) << text;
    EXPECT_EQ(text.size(), 14u * 11u) << "0000 to 0033 and the TRAP at 0034";
}

TEST(TarncCommandLine, RunEndsWithTheExitServiceOrAHaltMessage) {
    TempFolder folder;
    ProgramResult r = TarncOn(folder, EmptyProgram, {"--run"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    // Steps: SETL, GO into the library, its return, then the JMP of operator
    // 0008. The TRAP at 0034 is the END.'s, which holds the text MY PROC (a
    // statement without code and without an operator of its own).
    r = TarncOn(folder, EmptyProgram, {"--run", "--max-steps", "4"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "step limit reached\ncurrent IP=34, last operator 0008\n3: MY PROC\n");
    r = TarncOn(folder, EmptyProgram, {"--run", "--max-steps", "3"});
    EXPECT_EQ(r.err, "step limit reached\ncurrent IP=8, last operator \n");
}

// The trace goes to standard error with "-", the same on every run of the
// program; the limit cuts it and says so, and the run still goes on to its
// end. With the delivered library and ROM.
TEST(TarncCommandLine, TraceToStandardErrorWithItsLimit) {
    TempFolder folder;
    const char* const source =
        "PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  READLN(I);\n  I:=I+1;\n  WRITELN(I)\nEND.\n";
    const std::string program = folder.Write("p.pas", source).string();
    ProgramResult plain = Tarnc({"--run", program}, "41\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ProgramResult traced = Tarnc({"--run", "--trace", "-", program}, "41\n");
    EXPECT_EQ(traced.status, 0);
    EXPECT_EQ(traced.out, plain.out);
    EXPECT_EQ(traced.out, "42\n");
    EXPECT_EQ(traced.err.rfind("      1  0000  E36E 000C  SETL    $6E,  000C", 0), 0u)
        << traced.err;
    EXPECT_NE(traced.err.find("TRAP    5/0A, $"), std::string::npos) << "the line read";
    EXPECT_EQ(Tarnc({"--run", "--trace", "-", program}, "41\n").err, traced.err);

    ProgramResult limited = Tarnc({"--run", "--trace", "-", "--trace-limit", "3", program}, "41\n");
    EXPECT_EQ(limited.status, 0);
    EXPECT_EQ(limited.out, "42\n");
    size_t threeLines = 0;
    for (int line = 0; line < 3; ++line) threeLines = traced.err.find('\n', threeLines) + 1;
    EXPECT_EQ(limited.err, traced.err.substr(0, threeLines) + "trace limit of 3 lines reached\n");
}

TEST(TarncCommandLine, ATraceFileThatCannotBeWrittenIsStatus3) {
    TempFolder folder;
    ProgramResult r = TarncOn(folder, EmptyProgram,
                              {"--run", "--trace", (folder / "no" / "such" / "t.txt").string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// "-" as FILE: the program text is standard input, read to its end, so the
// run finds no input left. With the delivered library and ROM.
TEST(TarncCommandLine, DashReadsTheProgramFromStandardInput) {
    ProgramResult r = Tarnc({"--data", Fixtures, "--table", "-"}, EmptyProgram);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0034\t00 00 00 00\tTRAP 0\texit to system\n"), std::string::npos);

    r = Tarnc({"--run", "-"}, "PROGRAM P;\nBEGIN\n  WRITELN('hi')\nEND.\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hi\n");

    r = Tarnc({"--run", "-"}, "PROGRAM P;\nVAR A:INTEGER;\nBEGIN\n  READLN(A)\nEND.\n7\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("end of input\n", 0), 0u) << r.err;

    r = Tarnc({"--data", Fixtures, "-"}, "BEGIN");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "1:1: PROGRAM expected\nBEGIN\n^\n");
}

// A script that grades the output must learn when it was lost.
TEST(TarncCommandLine, AFailedWriteOfStandardOutputOrErrorIsStatus3) {
    const std::filesystem::path full = "/dev/full";
    if (!std::filesystem::exists(full)) GTEST_SKIP() << "no device that refuses writes";
    TempFolder folder;
    const std::string hello =
        folder.Write("hello.pas", "PROGRAM P;\nBEGIN\n  WRITELN('hi')\nEND.\n").string();
    const std::string wrong = folder.Write("wrong.pas", "BEGIN").string();
    const std::vector<std::string> toStdout[] = {{"--run", hello}, {"--table", hello}, {"--help"}};
    for (const auto& args : toStdout) {
        ProgramResult r =
            mmix::test::RunProgram(TARNC_PROGRAM, args, {}, {}, {.out = full, .err = {}});
        EXPECT_EQ(r.status, 3) << args[0];
        EXPECT_EQ(r.err, "tarnc: cannot write standard output\n") << args[0];
    }
    ProgramResult r =
        mmix::test::RunProgram(TARNC_PROGRAM, {wrong}, {}, {}, {.out = {}, .err = full});
    EXPECT_EQ(r.status, 3) << "the compile error could not be reported";
}

// Source text is read as the workbench reads it: a UTF-8 file is decoded,
// anything else is Latin-1, and what tarnc writes is in the file's encoding.
TEST(TarncCommandLine, AUtf8FileIsCountedInCharacters) {
    TempFolder folder;
    std::string accents;  // 78 characters, 156 bytes
    for (int i = 0; i < 78; ++i) accents += "\xC3\xA9";
    const std::string program =
        "PROGRAM P;\nBEGIN\n  WRITELN('h\xC3\xA9llo w\xC3\xB6rld')\n{" + accents + "}\nEND.\n";
    ProgramResult r = TarncOn(folder, program, {"--table"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\t0B68E96C6C6F2077F6726C64\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(11 sym.) \"h\xC3\xA9llo w\xC3\xB6rld\""), std::string::npos) << r.out;

    r = Tarnc({"--run", folder.Write("p.pas", program).string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "h\xC3\xA9llo w\xC3\xB6rld\n");

    r = Tarnc(
        {"--run", folder.Write("latin.pas", "PROGRAM P;\nBEGIN WRITELN('h\xE9') END.").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "h\xE9\n");
}

TEST(TarncCommandLine, ACharacterOutsideTheMachineSetIsACompileError) {
    TempFolder folder;
    ProgramResult r = TarncOn(
        folder, "PROGRAM P;\nBEGIN\n  WRITELN('h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC')\nEND.\n",
        {});
    EXPECT_EQ(r.status, 1);
    // The caret counts characters, not the bytes of their UTF-8.
    EXPECT_EQ(r.err,
              "3:24: character not in 8-bit set\n"
              "  WRITELN('h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC')\n" +
                  std::string(23, ' ') +
                  "^\nhint: the machine knows only the 256 characters of Latin-1\n");
    r = TarncOn(folder,
                "PROGRAM P;\nBEGIN\n  WRITELN('h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC')\nEND.\n",
                {"--marked"});
    EXPECT_EQ(
        r.err,
        "3:24: character not in 8-bit set\n  WRITELN('h\xC3\xA9llo w\xC3\xB6rld ?\xE2\x82\xAC\n");
}

}  // namespace
