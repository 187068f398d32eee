/*
 * Tests the way from the bytes of a source file to the lines the compiler takes. The bytes are
 * decoded to characters with their tabs expanded, the text is split into lines, and these are
 * checked for number, length and character set; an error is then shown by marking its position in
 * the text. The first tests call these functions one at a time. The last three use the
 * CompilerTest fixture, whose compiler, setup, memory and result carry a text through a whole
 * compilation.
 */
#include <gtest/gtest.h>

#include <optional>

#include "codegen_fixture.h"
#include "compiler/compile.h"
#include "compiler/source_text.h"

namespace pascal {
namespace {

using Lines = std::vector<std::u32string>;

// For failure messages: a character text as UTF-8.
std::string Shown(std::u32string_view text) {
    return EncodeText(text, TextEncoding::Utf8);
}

// The whole input is either valid UTF-8 or read as one character per byte, so every input yields a
// text. A leading byte order mark is dropped only in the first case: EF BB BF 50 gives "P", but EF
// BB BF FF gives four characters.
TEST(SourceText, ValidUtf8IsDecodedAndAnythingElseIsLatin1) {
    struct Case {
        // In a new case, note that a \x escape takes in all hexadecimal digits that follow it, so
        // a text going on with 0-9 or A-F needs a split literal.
        std::string bytes;
        std::u32string text;
        TextEncoding encoding;
    } cases[] = {
        {"", U"", TextEncoding::Utf8},
        {"PROGRAM P;\r\n", U"PROGRAM P;\r\n", TextEncoding::Utf8},
        {"h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC", U"h\u00E9llo w\u00F6rld \u20AC",
         TextEncoding::Utf8},
        {"\xF0\x9F\x98\x80", U"\U0001F600", TextEncoding::Utf8},
        {"\xEF\xBB\xBFP", U"P", TextEncoding::Utf8},
        {"h\xE9llo", U"h\u00E9llo", TextEncoding::Latin1},
        // One bad sequence makes the whole file Latin-1, the valid pairs too.
        {"\xC3\xA9 \xE9", U"\u00C3\u00A9 \u00E9", TextEncoding::Latin1},
        {"\xC0\xAF", U"\u00C0\u00AF", TextEncoding::Latin1},                      // overlong "/"
        {"\xED\xA0\x80", U"\u00ED\u00A0\u0080", TextEncoding::Latin1},            // a surrogate
        {"\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080", TextEncoding::Latin1},  // > U+10FFFF
        {"A\xE2\x82", U"A\u00E2\u0082", TextEncoding::Latin1},                    // cut short
        {"\xEF\xBB\xBF\xFF", U"\u00EF\u00BB\u00BF\u00FF", TextEncoding::Latin1},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
    }
}

// Incomplete means that more bytes could still finish the character, as a third byte would after
// E2 82. Invalid means that none could: 41 does not continue a sequence, and 80 cannot begin one.
TEST(SourceText, ASequenceCutShortIsToldFromABadOne) {
    EXPECT_EQ(ReadUtf8Sequence("\xE2\x82").status, SequenceStatus::Incomplete);
    EXPECT_EQ(ReadUtf8Sequence("\xF0").status, SequenceStatus::Incomplete);
    EXPECT_EQ(ReadUtf8Sequence("\xE2\x41").status, SequenceStatus::Invalid);
    EXPECT_EQ(ReadUtf8Sequence("\x80").status, SequenceStatus::Invalid);
    // The "!" behind the sequence is left alone: length is 3, not the 4 bytes given.
    const Utf8Sequence euro = ReadUtf8Sequence("\xE2\x82\xAC!");
    EXPECT_EQ(euro.status, SequenceStatus::Complete);
    EXPECT_EQ(euro.character, U'\u20AC');
    EXPECT_EQ(euro.length, 3u);
}

// Neither sample holds a tab or a leading byte order mark, since decoding changes both and text
// and encoding alone cannot bring them back.
TEST(SourceText, EncodingGivesBackTheBytesThatWereDecoded) {
    for (const std::string bytes : {"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80", "h\xE9llo\xFF"}) {
        const DecodedText decoded = DecodeText(bytes);
        EXPECT_EQ(EncodeText(decoded.text, decoded.encoding), bytes);
    }
    // A character the encoding cannot hold is replaced, not refused: the euro sign becomes "?" in
    // Latin-1, and a lone surrogate becomes U+FFFD in UTF-8.
    EXPECT_EQ(EncodeText(U"\u00E9\u20AC", TextEncoding::Latin1), "\xE9?");
    EXPECT_EQ(EncodeText(std::u32string(1, char32_t{0xD800}), TextEncoding::Utf8), "\xEF\xBF\xBD");
    EXPECT_EQ(FromMachineText("A\xE9"), U"A\u00E9");
}

// A tab always gives at least one blank: 8 - 3 = 5 after ABC, but a full 8 after ABCDEFGH, which
// already ends on a multiple of eight.
TEST(SourceText, TabsAreExpandedToTheNextMultipleOfEightColumns) {
    struct Case {
        std::u32string text, expanded;
    } cases[] = {
        {U"\tI", U"        I"},
        {U"ABC\tD", U"ABC     D"},
        {U"ABCDEFGH\tI", U"ABCDEFGH        I"},
        {U"A\t\tB", U"A               B"},
        // Each line counts its columns from its own start.
        {U"ABC\n\tX\r\n  \tY", U"ABC\n        X\r\n        Y"},
        // A character is one column, however many bytes it took.
        {U"\u00E9\u20AC\tZ", U"\u00E9\u20AC      Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandTabs(c.text), c.expanded) << Shown(c.text);
    // Both decodings expand them, a tab inside a text as well.
    const std::u32string eight(8, U' ');
    // The inner tab gives 8 blanks too: 8 blanks, the 7 characters of WRITE(' and the accented
    // letter make 16 columns. Counting that letter's two UTF-8 bytes would make 17 and leave only
    // 7 blanks.
    EXPECT_EQ(DecodeText("\tWRITE('\xC3\xA9\t')").text, eight + U"WRITE('\u00E9" + eight + U"')");
    EXPECT_EQ(DecodeText("\tWRITE('\xE9\t')").text, eight + U"WRITE('\u00E9" + eight + U"')");
}

// A line end closes its line and does not open another, so a text of one CRLF is a single empty
// line and the empty text has no lines.
TEST(SourceText, SplitsAtLfAndCrlfWithoutATrailingEmptyLine) {
    EXPECT_EQ(SplitTextLines(U""), Lines{});
    EXPECT_EQ(SplitTextLines(U"A"), Lines{U"A"});
    EXPECT_EQ(SplitTextLines(U"A\r\nB\n"), (Lines{U"A", U"B"}));
    EXPECT_EQ(SplitTextLines(U"A\n\n"), (Lines{U"A", U""}));
    EXPECT_EQ(SplitTextLines(U"\r\n"), Lines{U""});
    // The second argument bounds the lines returned. With a limit of 20 lines, 21 are enough for
    // the check to refuse a text, however long it is.
    EXPECT_EQ(SplitTextLines(std::u32string(100000, U'\n'), 21).size(), 21u);
}

// A check's verdict as the Compile command reports it.
std::optional<CompileError> Refused(const Lines& lines) {
    const std::optional<TextError> error = CheckSourceLines(lines);
    if (!error) return std::nullopt;
    return CompileError{error->message, error->line, error->column};
}

TEST(SourceText, LimitsOfTwentyLinesAndEightyCharacters) {
    // 80 characters are 160 bytes of UTF-8: the limit counts characters.
    Lines lines(20, std::u32string(80, U'\u00E9'));
    EXPECT_EQ(Refused(lines), std::nullopt);

    lines[2] += U'y';
    EXPECT_EQ(Refused(lines), (CompileError{"too long string", 3, 1}));

    lines.push_back(U"");
    EXPECT_EQ(Refused(lines), (CompileError{"decrease number of lines", 20, 1}));
}

TEST(SourceText, ACharacterOutsideTheMachineSetIsAnErrorAtItsPosition) {
    struct Case {
        Lines lines;
        int line, column;
    } cases[] = {
        {{U"PROGRAM P;", U"  WRITE('h\u00E9llo w\u00F6rld \u20AC')"}, 2, 22},
        {{U"\U0001F600"}, 1, 1},
        {{U"{ \u0100 }", U"\u20AC"}, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refused(c.lines), (CompileError{"character not in 8-bit set", c.line, c.column}))
            << Shown(c.lines[0]);
    // U+00FF is the highest character accepted, and a tab that was not expanded passes as well.
    EXPECT_EQ(Refused({U"\u00FF\u00A0\t"}), std::nullopt);
}

// The mark goes before the character at the error, and the text ends behind that character. Past
// the end of a line blanks fill in: BEGIN X has 7 characters, so column 9 gives a blank for column
// 8, the mark, and a blank for column 9.
TEST(SourceText, MarkedLineShowsTheTextBeforeTheErrorAndItsCharacter) {
    // Exactly 80 characters: with the mark at column 80 the result is 79 characters and the mark,
    // and the Z no longer fits.
    const std::u32string wide = U"A" + std::u32string(78, U'.') + U"Z";
    const std::u32string text = U"BEGIN X\r\n" + wide + U"\n \u00E9\u20AC\n";
    struct Case {
        int line, column;
        std::u32string expected;
    } cases[] = {
        {1, 1, U"?B"},
        {1, 7, U"BEGIN ?X"},
        {1, 9, U"BEGIN X ? "},
        {2, 80, U"A" + std::u32string(78, U'.') + U"?"},
        {3, 3, U" \u00E9?\u20AC"},
        {4, 1, U"? "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkedLine(text, c.line, c.column), c.expected) << c.line << ":" << c.column;
}

class SourceTextCompile : public CompilerTest {};

TEST_F(SourceTextCompile, LatinCharactersOfAUtf8FileReachTheProgramAsOneByteEach) {
    const DecodedText source = DecodeText("PROGRAM P;\nBEGIN\n  WRITE('h\xC3\xA9')\nEND.\n");
    ASSERT_TRUE(compiler.CompileText(source.text)) << result.Message;
    // Both indexes count from 1: two blanks, the seven characters of WRITE(' and the h put the
    // accented letter at 11.
    EXPECT_EQ(compiler.SourceBuffer[3][11], '\xE9');
    bool found = false;
    for (const ListingRow& row : result.Code.Rows)
        found = found || row.CommentText.find("(2 sym.) \"h\xE9\"") != std::string::npos;
    EXPECT_TRUE(found) << "the text is two characters, h and e acute";
}

// DecodeText has already turned the tabs into blanks, so the compiler meets none here.
TEST_F(SourceTextCompile, AFileIndentedWithTabsCompiles) {
    const DecodedText source =
        DecodeText("PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n\tI := 1;\n\tWRITELN(I)\nEND.\n");
    EXPECT_TRUE(pascal::Compile(source.text, setup, memory, result)) << result.Message;
}

TEST_F(SourceTextCompile, ACharacterOutsideTheSetStopsBeforeTheCompilation) {
    const std::u32string text = U"PROGRAM P;\nBEGIN\n  WRITE('\u20AC')\nEND.\n";
    EXPECT_FALSE(pascal::Compile(text, setup, memory, result));
    EXPECT_EQ(result.Message, "character not in 8-bit set");
    EXPECT_EQ(result.Line, 3);
    EXPECT_EQ(result.Column, 10);
    // Compile reports positions in the same count that MarkedLine takes, so they pass straight on;
    // nine characters stand before the euro sign at column 10.
    EXPECT_EQ(MarkedLine(text, result.Line, result.Column), U"  WRITE('?\u20AC");
    EXPECT_EQ(result.LastRow, 0) << "nothing was compiled";
}

}  // namespace
}  // namespace pascal
