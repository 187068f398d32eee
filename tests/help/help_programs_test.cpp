// The programs that the help quotes: each compiles, or stops with the message
// the help names, and each output the help shows is what the program writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_bench.h"
#include "tests/help/delivered_help.h"
#include "tests/help/quoted_programs.h"
#include "workbench/help/help_links.h"

namespace {

using help_test::QuotedOutcome;
using help_test::QuotedProgram;

// Sends the text through the real help parser first, so a test text needs a valid topic line and
// sound links. A fault in the parse is reported here; a fault in the quoted programs is left in
// the result for the caller to check.
help_test::QuotedPrograms Find(const std::string& text) {
    const help::HelpResult help = help::ParseHelpText(text);
    EXPECT_EQ(help.error, "");
    return help_test::FindQuotedPrograms(help.file);
}

// Each call builds a new bench with its own options. The caller owns it, and giving the pointer a
// new bench ends the old one.
std::unique_ptr<examples::ProgramBench> Bench(const pascal::CompilerOptions& options = {}) {
    return std::make_unique<examples::ProgramBench>(TARN_BIN_DIR, options);
}

// The sample is one topic with three programs, and its blanks matter. Programs stand at indent 4,
// outcome lines at 2 and screen lines at 4 again, which is the outcome's indent plus 2.
TEST(QuotedPrograms, AProgramIsReadWithTheOutcomesThatFollowIt) {
    const auto found = Find(
        "@topic 1 Contents\n"
        "Text before.\n"
        "    PROGRAM Count;\n"
        "    VAR N:INTEGER;\n"
        "\n"
        "    BEGIN N := N + 1; WRITELN(N) END.\n"
        "  Error in line 4: \"invalid value\" (a remark)\n"
        "  Output with \"try to store variables in registers\" and\n"
        "    \"array index check\":\n"
        "    1\n"
        "\n"
        "     two blanks\n"
        "  Next run:\n"
        "    2\n"
        "\n"
        "Output: after a blank line this is text again.\n"
        "    PROGRAM Open; VAR I:INTEGER; BEGIN\n"
        "      I := 1\n"
        "\n"
        "  Error in line 2: \"symbol not found\"\n"
        "    PROGRAM Short; BEGIN WRITELN(1) END.\n");
    ASSERT_EQ(found.error, "");
    ASSERT_EQ(found.programs.size(), 3u);
    // Without END. a program ends at its last line indented as its first.
    EXPECT_EQ(found.programs[1].lines,
              (std::vector<std::string>{"PROGRAM Open; VAR I:INTEGER; BEGIN", "  I := 1"}));
    EXPECT_TRUE(found.programs[1].outcomes.empty());
    EXPECT_EQ(found.programs[2].lines,
              std::vector<std::string>{"PROGRAM Short; BEGIN WRITELN(1) END."});
    const QuotedProgram& program = found.programs[0];
    EXPECT_EQ(program.lines, (std::vector<std::string>{"PROGRAM Count;", "VAR N:INTEGER;", "",
                                                       "BEGIN N := N + 1; WRITELN(N) END."}));
    ASSERT_EQ(program.outcomes.size(), 3u);
    EXPECT_EQ(program.outcomes[0].kind, QuotedOutcome::Error);
    // Blank lines within a program count. The BEGIN line is the fourth because the empty line
    // before it is the third. The remark in parentheses is not part of the message.
    EXPECT_EQ(program.outcomes[0].line, 4);
    EXPECT_EQ(program.outcomes[0].message, "invalid value");
    EXPECT_EQ(program.outcomes[1].kind, QuotedOutcome::Output);
    EXPECT_TRUE(program.outcomes[1].options.varInReg && program.outcomes[1].options.CB3);
    EXPECT_FALSE(program.outcomes[1].options.CB4);
    // Two blanks beyond the outcome line's indent are cut from each screen line, so five blanks
    // before "two blanks" leave one. The empty line between two output lines belongs to the
    // screen; the one after the last output line does not.
    EXPECT_EQ(program.outcomes[1].screen, (std::vector<std::string>{"1", "", " two blanks"}));
    EXPECT_EQ(program.outcomes[2].kind, QuotedOutcome::NextRun);
    EXPECT_EQ(program.outcomes[2].screen, std::vector<std::string>{"2"});
}

TEST(QuotedPrograms, AnOutcomeThatCannotBeCheckedIsAFault) {
    // Each case is appended to this program, whose lines and outcome lines both stand at indent 2.
    // That works because END. closes the program, so the indent is not needed to find its end.
    const char* heading = "@topic 7 Running\n  PROGRAM P;\n  BEGIN WRITELN(1) END.\n";
    // The fault may be given in part, since it is searched for within the whole message. "Next
    // run:" is refused when no output came before it, as there is no run to repeat. In "Output:"
    // followed by "   1" the line stands at 3, deeper than the outcome's 2 but short of the
    // required 4.
    const struct {
        const char* after;
        const char* fault;
    } cases[] = {
        {"  Output with \"no such option\":\n    1\n", "is no outcome that can be checked"},
        {"  Output with \"array index check\" \"check float numbers for NAN\":\n    1\n",
         "is no outcome that can be checked"},
        {"  Error in line two: \"x\"\n", "topic 7: PROGRAM P;: \"Error in line two"},
        {"  Next run:\n    1\n", "is no outcome that can be checked"},
        {"  Output:\n   1\n", "is not indented 2 blanks deeper"},
        {"  Output:\nno output\n", "shows no output"},
    };
    for (const auto& c : cases) {
        const std::string text = heading + std::string(c.after);
        const auto found = Find(text);
        EXPECT_NE(found.error.find(c.fault), std::string::npos) << c.after << "\n" << found.error;
    }
}

// The search is made once. Pointers into the list stay valid until the program ends.
const help_test::QuotedPrograms& HelpPrograms() {
    static const help_test::QuotedPrograms found =
        help_test::FindQuotedPrograms(help_test::DeliveredHelp().file);
    return found;
}

TEST(HelpPrograms, TheTopicsThatTeachByProgramsQuoteThem) {
    ASSERT_EQ(help_test::DeliveredHelp().error, "");
    // The search stops at its first fault, so the list would lack the programs after it; checking
    // topics against such a list would only hide the real message.
    ASSERT_EQ(HelpPrograms().error, "");
    std::set<int> topics;
    for (const QuotedProgram& program : HelpPrograms().programs) topics.insert(program.context);
    // These topics must quote at least one program. Others may do so too and are checked by the
    // tests below all the same.
    for (int context : {13, 20, 24, 31, 35, 37, 38})
        EXPECT_EQ(topics.count(context), 1u) << "topic " << context << " quotes no program";
}

// A program without an outcome line compiles with the options unchecked; an
// error line names the message and the line of the "?".
TEST(HelpPrograms, EachQuotedProgramCompilesOrStopsWhereTheHelpSays) {
    for (const QuotedProgram& program : HelpPrograms().programs) {
        const std::string where =
            "topic " + std::to_string(program.context) + ": " + program.Heading();
        EXPECT_LE(program.lines.size(), 20u) << where << ": more lines than the editor takes";
        // Becomes true when the help says what happens to the program. An output line counts as
        // well: that program is compiled with the options of the line in the next test, so
        // compiling it here without them would ask for something the help does not claim.
        bool stated = false;
        for (const QuotedOutcome& outcome : program.outcomes) {
            if (outcome.kind != QuotedOutcome::Error) continue;
            stated = true;
            auto bench = Bench();
            // Compile returns an empty text on success. The message and line are then compared
            // separately, so a program that stops for another reason shows both differences.
            EXPECT_NE(bench->Compile(program.lines), "") << where << " compiles";
            EXPECT_EQ(bench->Result().Message, outcome.message) << where;
            EXPECT_EQ(bench->Result().Line, outcome.line) << where;
        }
        // "Next run" needs no question of its own, because the reader accepts it only after an
        // output line.
        for (const QuotedOutcome& outcome : program.outcomes)
            stated = stated || outcome.kind == QuotedOutcome::Output;
        if (!stated) {
            EXPECT_EQ(Bench()->Compile(program.lines), "") << where;
        }
    }
}

// Each output runs on a workbench of its own; "Next run" runs the same
// compiled program again.
TEST(HelpPrograms, EachOutputShownIsWhatTheProgramWrites) {
    for (const QuotedProgram& program : HelpPrograms().programs) {
        const std::string where =
            "topic " + std::to_string(program.context) + ": " + program.Heading();
        // Declared outside the loop over the outcomes so that "Next run" finds the bench of the
        // output before it, with whatever the first run left there. The reader's rule that an
        // output comes first means the pointer is set by then.
        std::unique_ptr<examples::ProgramBench> bench;
        for (const QuotedOutcome& outcome : program.outcomes) {
            if (outcome.kind == QuotedOutcome::Error) continue;
            if (outcome.kind == QuotedOutcome::Output) {
                bench = Bench(outcome.options);
                const std::string error = bench->Compile(program.lines);
                EXPECT_EQ(error, "") << where;
                // A program that did not compile cannot be run. The break skips its remaining
                // outcomes, later "Next run" lines included, and the outer loop goes on with the
                // next program.
                if (!error.empty()) break;
            }
            const examples::RunOutcome run = bench->Run();
            EXPECT_TRUE(run.ended) << where << " does not end";
            EXPECT_EQ(run.screen, outcome.screen) << where;
        }
    }
}

// The line of a topic with its runs of blanks made one, trimmed.
std::vector<std::string> WordLines(int context) {
    std::vector<std::string> lines;
    const help::HelpTopic* topic = help_test::DeliveredHelp().file.Find(context);
    // An unknown topic gives no lines, so a search in the result fails with its own message
    // instead of using a null pointer.
    if (topic == nullptr) return lines;
    for (const std::string& line : topic->lines) {
        std::istringstream words(help::PlainLine(line));
        std::string joined;
        // Table columns can thus be aligned freely in the help: "as it is    12   0100" is
        // compared as "as it is 12 0100".
        for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
        lines.push_back(joined);
    }
    return lines;
}

// The whole line must be equal. A search within the line would accept the figure 12 where the help
// says 112.
bool HasLine(int context, const std::string& line) {
    const std::vector<std::string> lines = WordLines(context);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The exercise "Registers against memory" gives the rows of the main
// program, the address of TRAP 0 and the instructions a run takes, with the
// variables in memory and in registers: the figures are measured.
TEST(HelpPrograms, TheRegistersExerciseGivesMeasuredFigures) {
    // Points into the list kept by HelpPrograms(), so it outlives the loop. The heading must match
    // exactly, the semicolon included.
    const QuotedProgram* sum = nullptr;
    for (const QuotedProgram& program : HelpPrograms().programs) {
        if (program.Heading() == "PROGRAM Sum;") sum = &program;
    }
    ASSERT_NE(sum, nullptr) << "no PROGRAM Sum; in the help";
    // The first column is the text that begins the table row in the help; the options beside it
    // produce that row's figures.
    const struct {
        const char* compiled;
        pascal::CompilerOptions options;
    } ways[] = {{"as it is", {}}, {"with variables in registers", {.varInReg = true}}};
    for (const auto& way : ways) {
        auto bench = Bench(way.options);
        ASSERT_EQ(bench->Compile(sum->lines), "");
        // The main program's rows: from the one after the library to TRAP 0.
        std::string trap;
        int rows = 0;
        const pascal::CompileResult& result = bench->Result();
        bool afterLibrary = false;
        // Listing rows are numbered from 1 up to and including LastRow.
        for (int r = 1; r <= result.LastRow && trap.empty(); ++r) {
            const pascal::ListingRow& row = result.Code.Rows[r];
            // The count comes before the flag is set, so the row with the library's comment is not
            // counted, while the row of TRAP 0 is. With the library at row 10 and TRAP 0 at row
            // 14, rows 11 to 14 give 4.
            if (afterLibrary) ++rows;
            afterLibrary = afterLibrary || row.CommentText == "run-time library";
            if (row.AsmText == "TRAP 0") trap = row.AddressText;
        }
        const examples::RunOutcome run = bench->Run();
        // A run that stopped with a message would give a step count that does not measure the
        // whole program.
        ASSERT_TRUE(run.ended && run.haltMessage.empty()) << run.haltMessage;
        // The order is the column order of the help's table: name, rows, address of TRAP 0, steps.
        // Any change in the generated code that moves one of these figures requires new figures in
        // the help.
        const std::string line = std::string(way.compiled) + " " + std::to_string(rows) + " " +
                                 trap + " " + std::to_string(run.steps);
        EXPECT_TRUE(HasLine(sum->context, line)) << "the help lacks the line \"" << line << "\"";
    }
}

// The note of the compilation data: an array's address is that of its
// element 0, and its first element lies the lower bound times the element
// size above it.
TEST(HelpPrograms, TheFirstElementOfAnArrayLiesWhereTheHelpSays) {
    // The distance expected is the lower bound times the size of an element: 5 times 2 is 10 for
    // INTEGER, 5 times 1 is 5 for CHAR, and 1 times 8 is 8 for DOUBLE.
    const struct {
        const char* type;
        const char* first;  // the first element's index
        const char* value;  // one of its type
        int bytes;
    } arrays[] = {{"ARRAY[5..10] OF INTEGER", "5", "1", 10},
                  {"ARRAY[5..10] OF CHAR", "5", "'x'", 5},
                  {"ARRAY[1..3] OF DOUBLE", "1", "1.5", 8}};
    // All lines of topic 28 are joined by single blanks, so a phrase that the help breaks over two
    // lines is still found.
    const std::string note = [] {
        std::string text;
        for (const std::string& line : WordLines(28)) text += line + " ";
        return text;
    }();
    for (const auto& array : arrays) {
        auto bench = Bench();
        const std::string element = std::string("A[") + array.first + "]";
        ASSERT_EQ(bench->Compile({"PROGRAM P;", std::string("VAR A:") + array.type + ";", "BEGIN",
                                  element + " := " + array.value, "END."}),
                  "")
            << array.type;
        // If neither address is found, the difference is 0, which equals none of the expected
        // distances, so the check below fails.
        int arrayAddress = -1;
        int elementAddress = -1;
        const pascal::CompileResult& result = bench->Result();
        for (int r = 1; r <= result.LastRow; ++r) {
            const pascal::ListingRow& row = result.Code.Rows[r];
            // The array's row is known by its comment, and its address column is read as
            // hexadecimal.
            if (row.CommentText.find("variable") != std::string::npos &&
                row.CommentText.find(" A") != std::string::npos)
                arrayAddress = std::stoi(row.AddressText, nullptr, 16);
            // Finding the text at position 0 means that the comment starts with the assignment.
            // The address is taken from the last four characters of the instruction, read as
            // hexadecimal, so this row's text must have at least four: an ending of 001A gives 26.
            if (row.CommentText.rfind(element + " := ", 0) == 0)
                elementAddress = std::stoi(row.AsmText.substr(row.AsmText.size() - 4), nullptr, 16);
        }
        EXPECT_EQ(elementAddress - arrayAddress, array.bytes) << array.type;
        const std::string said = std::to_string(array.bytes) + " bytes for " + array.type;
        EXPECT_NE(note.find(said), std::string::npos) << "the help does not say \"" << said << "\"";
    }
}

}  // namespace
