/*
 * Fixes the format of the help text by example: topic lines, the links within a line, and the
 * wording of each fault. Short texts go straight into the parser or the link splitter, and the
 * parsed topics, pieces or error are compared; one test goes through a real file. The rule behind
 * the fault cases is that a result carries either an empty error and its topics, or the first
 * fault and no topics.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "workbench/help/help_file.h"
#include "workbench/help/help_links.h"

namespace {

using help::HelpResult;
using help::ParseHelpText;

// The text before the first topic line is dropped, and so are the blank lines at both ends of a
// topic: topic 1 keeps one of its three lines. Titles lose their outer blanks, while text lines
// keep their indentation, which quoted programs depend on.
TEST(HelpParser, ReadsTopicsInOrderWithTheFirstAsContents) {
    HelpResult r = ParseHelpText(
        "Header notes are ignored\n"
        "@topic 1 Contents\n"
        "\n"
        "See [[2|the editor]].\n"
        "\n"
        "@topic 2   The program editor  \n"
        "Type here.\n"
        "  indented line\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.file.topics.size(), 2u);
    EXPECT_EQ(r.file.Contents()->context, 1);
    EXPECT_EQ(r.file.Contents()->title, "Contents");
    EXPECT_EQ(r.file.Contents()->lines, std::vector<std::string>{"See [[2|the editor]]."});
    const help::HelpTopic* editor = r.file.Find(2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title, "The program editor");
    // Lines count from 1 over the whole text, header included, and firstLine is that of the topic
    // line itself: "@topic 2" is the sixth line.
    EXPECT_EQ(editor->firstLine, 6);
    EXPECT_EQ(editor->lines, (std::vector<std::string>{"Type here.", "  indented line"}));
    EXPECT_EQ(r.file.Find(3), nullptr);
}

// The carriage return must not stay at the end of a title or line. A blank line between two text
// lines is kept, unlike those at the ends.
TEST(HelpParser, AcceptsCrLfAndAMissingLastLineEnd) {
    HelpResult r = ParseHelpText("@topic 7 Run\r\nfirst\r\n\r\nsecond\r\nlast");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.file.Find(7)->title, "Run");
    EXPECT_EQ(r.file.Find(7)->lines, (std::vector<std::string>{"first", "", "second", "last"}));
}

TEST(HelpParser, ReportsTheFirstFaultWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the help text has no topic (\"@topic N Title\")"},
        {"only a header\n", "the help text has no topic (\"@topic N Title\")"},
        {"@topic 1 A\n@topic 1 B\n", "line 2: help context 1 appears twice"},
        {"@topic x Title\n", "line 1: topic line must read \"@topic N Title\""},
        {"@topic 4\n", "line 1: topic line must read \"@topic N Title\""},
        {"@topic 123456 Big\n", "line 1: topic line must read \"@topic N Title\""},
        {"@topic 1 A\n@topik 2 B\n", "line 2: unknown directive \"@topik 2 B\""},
        {"@topic 1 A\ntext [[2|open\n", "line 2: link not closed by ]]"},
        {"@topic 1 A\n[[|no number]]\n",
         "line 2: link needs a context number and \"|\": [[N|text]]"},
        {"@topic 1 A\n[[2 no bar]]\n", "line 2: link needs a context number and \"|\": [[N|text]]"},
        {"@topic 1 A\n[[2| ]]\n", "line 2: link without shown text"},
        {"@topic 1 A\n[[2|a [[3|b]]\n", "line 2: link inside a link"},
        {"@topic 1 A\n\nsee [[9|nine]]\n@topic 2 B\n",
         "line 3: link to help context 9, which has no topic"},
    };
    for (const Case& c : cases) {
        HelpResult r = ParseHelpText(c.text);
        EXPECT_EQ(r.error, c.error) << "input: " << c.text;
        EXPECT_TRUE(r.file.topics.empty()) << "input: " << c.text;
    }
}

// Topic 2 is not yet read when its link appears, so targets can be checked only after the last
// topic.
TEST(HelpParser, LinksMayPointForwardAndToTheTopicItself) {
    HelpResult r = ParseHelpText("@topic 1 A\n[[1|here]] and [[2|there]]\n@topic 2 B\nx\n");
    EXPECT_EQ(r.error, "");
}

TEST(HelpLinks, SplitsPlainTextAndLinks) {
    // The first "]]" closes a link. In "[[7|Run]]]" the third bracket is therefore plain text and
    // makes a fifth piece of its own.
    help::SplitResult s = help::SplitLinks("Press [[6|Compile]] or F9, then [[7|Run]]]");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.pieces.size(), 5u);
    EXPECT_EQ(s.pieces[0].text, "Press ");
    EXPECT_EQ(s.pieces[0].link, -1);
    EXPECT_EQ(s.pieces[1].text, "Compile");
    EXPECT_EQ(s.pieces[1].link, 6);
    EXPECT_EQ(s.pieces[2].text, " or F9, then ");
    EXPECT_EQ(s.pieces[3].text, "Run");
    EXPECT_EQ(s.pieces[3].link, 7);
    EXPECT_EQ(s.pieces[4].text, "]");
    EXPECT_EQ(s.pieces[4].link, -1);
    EXPECT_TRUE(help::SplitLinks("").pieces.empty());
    // Single brackets, as in an array index, open no link. "A[I] := 1; " is piece 0, and the link
    // to context 0 is piece 1.
    EXPECT_EQ(help::SplitLinks("A[I] := 1; [[0|zero]]").pieces[1].link, 0);
}

TEST(HelpLinks, PlainLineShowsTheLinkTexts) {
    EXPECT_EQ(help::PlainLine("see [[13|the options]] first"), "see the options first");
    EXPECT_EQ(help::PlainLine("no links"), "no links");
    // A line with a faulty link comes back unchanged, so a caller that only shows text needs no
    // error handling.
    EXPECT_EQ(help::PlainLine("broken [[1|link"), "broken [[1|link");
}

TEST(HelpFileLoad, ReadsAFileAndReportsAMissingOne) {
    // The inner block closes the stream, so the file is complete before it is loaded. Binary mode
    // keeps the line ends exactly as written on every platform.
    const std::string path = testing::TempDir() + "help_load_test.hlp";
    {
        std::ofstream out(path, std::ios::binary);
        out << "@topic 3 Hints\r\nShow hints.\r\n";
    }
    HelpResult r = help::LoadHelpFile(path);
    EXPECT_EQ(r.error, "");
    ASSERT_NE(r.file.Find(3), nullptr);
    EXPECT_EQ(r.file.Find(3)->lines, std::vector<std::string>{"Show hints."});
    std::remove(path.c_str());

    // The file just removed serves as the missing one, so the path is known not to exist.
    HelpResult missing = help::LoadHelpFile(path);
    EXPECT_EQ(missing.error, "cannot open the help file " + path);
    EXPECT_TRUE(missing.file.topics.empty());
}

}  // namespace
