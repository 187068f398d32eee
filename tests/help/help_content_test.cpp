/*
 * Holds the delivered help text to the programs it explains. Every test works on one shared,
 * already parsed copy of the help, either topic by topic through its links and line widths, or as
 * one long plain text in which quoted messages are searched for. The messages come from three
 * sources: lists written out here, the machine's and memory's tables, and the source of the
 * run-time library. A message counts as explained when it stands in double quotes, character for
 * character, within a single help line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "machine/machine_messages.h"
#include "machine/memory.h"
#include "tests/help/delivered_help.h"
#include "workbench/help/help_file.h"
#include "workbench/help/help_links.h"

namespace {

// The first call loads the file and later calls return the same object, so pointers to its topics
// stay valid across tests. When the load fails, look at ReadsWithoutFault first: it prints the
// reason, while the other tests fail for lack of topics or have nothing to loop over.
const help::HelpResult& Help() {
    return help_test::DeliveredHelp();
}

// The context numbers that a topic links to. A number linked twice is kept once, so counting it in
// the result gives 0 or 1.
std::set<int> LinksOf(const help::HelpTopic& topic) {
    std::set<int> links;
    for (const std::string& line : topic.lines) {
        for (const help::HelpPiece& piece : help::SplitLinks(line).pieces) {
            // Plain text pieces carry -1. Context 0 is a possible link target, hence the
            // comparison with 0 included.
            if (piece.link >= 0) links.insert(piece.link);
        }
    }
    return links;
}

// A text as the help quotes it, in double quotes. (Built by appending:
// GCC 12 warns falsely about operator+ on strings at -O2.)
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// All text of the help as a reader sees it, topics one after another.
std::string AllText() {
    // The line end added after each line keeps a quoted message from matching across two lines, so
    // the help must not wrap a message. Link marks are gone by then: a message quoted with a link
    // inside it is still found by its shown text.
    std::string text;
    for (const help::HelpTopic& topic : Help().file.topics) {
        for (const std::string& line : topic.lines) text += help::PlainLine(line) + "\n";
    }
    return text;
}

// The help contexts that the controls and menu items of the main window name.
const int kControlContexts[] = {2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 39};

// Comparing with the empty string, instead of asking whether it is empty, makes a failure print
// the fault and its line.
TEST(HelpContent, ReadsWithoutFault) {
    EXPECT_EQ(Help().error, "");
}

TEST(HelpContent, EveryControlContextHasATopic) {
    for (int context : kControlContexts) {
        const help::HelpTopic* topic = Help().file.Find(context);
        // This has to be an ASSERT because the next line uses the pointer; the test therefore
        // stops at the first context without a topic. An empty topic is reported and the loop goes
        // on.
        ASSERT_NE(topic, nullptr) << "no topic for help context " << context;
        EXPECT_FALSE(topic->lines.empty()) << "topic " << context << " is empty";
    }
}

// A new topic must be linked from the contents page as well, or this test names it.
TEST(HelpContent, TheContentsPageLinksEveryOtherTopic) {
    const help::HelpTopic* contents = Help().file.Contents();
    ASSERT_NE(contents, nullptr);
    std::set<int> links = LinksOf(*contents);
    for (const help::HelpTopic& topic : Help().file.topics) {
        // The contents page is recognised by its address, which works because Contents() points
        // into the same list of topics that the loop walks. It need not link itself.
        if (&topic == contents) continue;
        EXPECT_EQ(links.count(topic.context), 1u) << "the contents page does not link topic "
                                                  << topic.context << " \"" << topic.title << "\"";
    }
}

// The width is that of the shown line, after links are reduced to their text: "[[13|the options]]"
// takes 18 characters in the file but counts as 11. The size is in bytes, so a character stored in
// several bytes counts several times.
TEST(HelpContent, LinesFitAnEightyColumnViewer) {
    for (const help::HelpTopic& topic : Help().file.topics) {
        for (const std::string& line : topic.lines) {
            EXPECT_LE(help::PlainLine(line).size(), 80u)
                << "topic " << topic.context << ": " << line;
        }
    }
}

// Every message the compiler can report, as it is stored: cut to 30 characters.
TEST(HelpContent, ExplainsEveryCompilerMessage) {
    // The spelling is compared exactly, so the two blanks in "syntax  error" count. The list is
    // written out by hand: a message added to the compiler must be added here too, or nothing asks
    // the help for it.
    const char* messages[] = {"decrease number of lines",
                              "too long string",
                              "character not in 8-bit set",
                              "} expected",
                              "symbol } not found",
                              "symbol not found",
                              "syntax  error",
                              "expected ;",
                              "expected =",
                              "expected [",
                              "expected ]",
                              "expected )",
                              "expected '",
                              "not enough memory",
                              "too many operators",
                              "PROGRAM expected",
                              "; expected",
                              "declaration error",
                              "not realized",
                              "variable expected",
                              "END without BEGIN",
                              "constant name expected",
                              "variable name expected",
                              "duplicate identifier",
                              "= or : expected",
                              "primary type expected",
                              ", or : expected",
                              "variable list error",
                              "type expected",
                              "too long construction",
                              "incorrect index",
                              ".. expected",
                              "range error",
                              "OF expected",
                              "invalid value",
                              "TRUE or FALSE expected",
                              "incorrect exponent",
                              "too long exponent",
                              "constant out of range",
                              "error in constant",
                              "constant overflow",
                              "unknown variable",
                              "unknown identifier",
                              ":= expected",
                              "invalid construction",
                              "incorrect argument type",
                              "type mismatch",
                              "operation do not match type",
                              "incorrect condition",
                              "no operations between BEGIN and END",
                              "END expected",
                              "; or END. expected",
                              "; END or ELSE expected",
                              "THEN expected",
                              "DO expected",
                              "ELSE expected",
                              ". expected",
                              "index type mismatch",
                              "index type mysmatch",
                              "index range error",
                              "( expected",
                              "too long text",
                              "' or variable expected",
                              ") expected",
                              "READLN expected",
                              "READ expected",
                              "cannot Read this type",
                              "File LIB.COD not found",
                              "Error in LIB.COD file"};
    const std::string text = AllText();
    for (std::string message : messages) {
        // The cut comes before the quotes are added, so the help must close the quote right after
        // the 30th character. "no operations between BEGIN and END" has 35 characters and is
        // looked for as "no operations between BEGIN an". The loop takes each message by value
        // because of this change.
        if (message.size() > 30) message.resize(30);
        EXPECT_NE(text.find(Quoted(message)), std::string::npos)
            << "the help does not explain \"" << message << "\"";
    }
}

// The machine's and the memory's texts come from their tables, so a text
// added there must be explained too.
TEST(HelpContent, ExplainsEveryRunTimeAndWorkbenchMessage) {
    // These texts are named constants outside the numbered tables, so each has to be listed by
    // name.
    std::vector<std::string> messages = {mmix::IntegerOverflow,   mmix::DivisionByZero,
                                         mmix::FloatOverflow,     mmix::NaNToInteger,
                                         mmix::TerminateQuestion, mmix::ProgramTerminated};
    // Entry 0 is left out; the search begins with message 1. The bound is the table's own size, so
    // a longer table is covered without a change here.
    for (size_t k = 1; k < mmix::MachineMessages.size(); ++k)
        messages.emplace_back(mmix::MachineMessages[k]);
    for (size_t k = 1; k < mmix::MemoryMessages.size(); ++k)
        messages.emplace_back(mmix::MemoryMessages[k]);
    // The workbench's texts are repeated here as literals. Unlike the table entries above, they do
    // not follow a change in the workbench by themselves.
    for (const char* workbench :
         {"Halt at user request.", "Program ended", "Compilation is not necessary.",
          "Program is not compiled.", "Attempt to write empty or incorrect file!", "Erase program?",
          "Program is not saved!", "Do you really want to exit?", "Invalid address!",
          "File EXAMPLE.TXT not found!", "Using of examles is impossible!",
          "Successful compilation", "Compiling..."})
        messages.emplace_back(workbench);
    const std::string text = AllText();
    for (const std::string& message : messages) {
        EXPECT_NE(text.find(Quoted(message)), std::string::npos)
            << "the help does not mention \"" << message << "\"";
    }
}

// The run-time library writes its messages as TEXT lines of its source; the
// help must quote each of them.
TEST(HelpContent, ExplainsEveryMessageOfTheRunTimeLibrary) {
    std::ifstream source(std::string(TARN_DATA_DIR) + "/lib.mms");
    ASSERT_TRUE(source) << "no lib.mms beside the help text";
    // Group 1 is an optional label and group 2 the message: from a line such as Msg: TEXT "abc"
    // the second group takes abc. The greedy .* before the quote means that a line with several
    // quoted pieces yields the last one. The raw string needs its re delimiter because the pattern
    // itself contains a closing parenthesis followed by a quote.
    const std::regex textLine(R"re(^\s*(\w+:)?\s*TEXT\b.*"([^"]+)")re");
    const std::string text = AllText();
    int messages = 0;
    for (std::string line; std::getline(source, line);) {
        // The match refers to the characters of the current line, so its groups must be used
        // before the next line is read.
        std::smatch match;
        if (!std::regex_search(line, match, textLine)) continue;
        ++messages;
        EXPECT_NE(text.find(Quoted(match[2])), std::string::npos)
            << "the help does not explain \"" << match[2] << "\"";
    }
    // Without this count, a pattern that no longer fits the library's source would match nothing
    // and the test would pass without checking a single message.
    EXPECT_GT(messages, 0) << "no TEXT line found in lib.mms";
}

}  // namespace
