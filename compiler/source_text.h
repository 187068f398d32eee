#pragma once
// The program text as the user hands it over: the bytes of a file decoded
// into characters, split into editor lines, checked against the 20 x 80
// limits and the machine's 8-bit character set before a compilation, and the
// marked line that shows where an error stands. The workbench and tarnc read
// a program through these functions and compile it through pascal::Compile,
// so both count the same characters and report the same errors.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pascal {

// How the bytes of a text file stand for its characters. The machine's own
// characters are the 256 codes of Latin-1.
enum class TextEncoding { Utf8, Latin1 };

inline constexpr char32_t LastMachineCharacter = 255;

struct DecodedText {
    std::u32string text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Bytes that are valid UTF-8 (plain ASCII among them) are decoded as UTF-8,
// a byte order mark at the start dropped; any other bytes are Latin-1, one
// character each, so no file is refused. Tabs are expanded (ExpandTabs), so a
// file indented with tabs reads as the editor would show it with blanks.
DecodedText DecodeText(std::string_view bytes);

// Columns of a tab stop: a tab moves to the next multiple of 8 columns.
inline constexpr size_t TabWidth = 8;

// Every tab replaced by the blanks up to the next tab stop, columns counted in
// characters from the start of each line.
std::u32string ExpandTabs(std::u32string_view text);

// One UTF-8 sequence at the start of a text that arrives in pieces.
enum class SequenceStatus {
    Complete,    // `character` is decoded from the first `length` bytes
    Incomplete,  // the bytes so far begin a valid sequence that goes on
    Invalid,     // the first byte starts no valid sequence
};
struct Utf8Sequence {
    SequenceStatus status = SequenceStatus::Invalid;
    char32_t character = 0;
    size_t length = 0;
};
Utf8Sequence ReadUtf8Sequence(std::string_view bytes);

// The characters as bytes. Latin-1 has no code for a character above 255 and
// writes "?" for it; UTF-8 writes U+FFFD for a code that is no character.
std::string EncodeText(std::u32string_view text, TextEncoding encoding);

// Machine text (Latin-1 bytes) as characters.
std::u32string FromMachineText(std::string_view bytes);

// Splits a text into lines at LF or CRLF. A line break at the very end does
// not start another line, and an empty text has no lines. At most `maxLines`
// lines are kept.
std::vector<std::u32string> SplitTextLines(std::u32string_view text,
                                           size_t maxLines = std::u32string::npos);

// The lines of a program text as the compiler takes them. A text of more than
// 20 lines is refused whole, so the lines after the 21st are not kept, and a
// huge file costs no memory per line.
std::vector<std::u32string> SourceTextLines(std::u32string_view text);

// What the check before a compilation refuses, and where.
struct TextError {
    const char* message;
    int line, column;
};

// The check the Compile command makes before it compiles: more than 20 lines
// give "decrease number of lines" at line 20, column 1; otherwise the first
// line longer than 80 characters gives "too long string" at that line,
// column 1; otherwise the first character outside the machine's set is an
// error at its own position. Nothing when the lines pass.
std::optional<TextError> CheckSourceLines(const std::vector<std::u32string>& lines);

// Line `line` of the text up to column `column` - 1, then "?", then the
// character at `column` (a blank past the end of the line); cut to 80
// characters. Taken from the text rather than the source buffer so that a
// character outside the machine's set shows as itself.
std::u32string MarkedLine(std::u32string_view text, int line, int column);

}  // namespace pascal
