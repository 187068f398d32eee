/*
 * Turns the bytes of a program file into lines the compiler can take and reports the first reason
 * to refuse them. DecodeText tries UTF-8 sequence by sequence through ReadUtf8Sequence and falls
 * back to one character per byte; either way tabs are expanded before lines are split, so lengths
 * and error columns count the blanks. CheckSourceLines relies on the one line beyond the limit
 * that SourceTextLines keeps to tell that a text is too long. MarkedLine splits with that same
 * function, so its line numbers agree with the check's. Nothing is remembered between calls.
 */
#include "compiler/source_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/text_lines.h"
#include "common/utf8.h"
#include "compiler/compile_result.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

// The well-formed UTF-8 sequences by their first byte: how many continuation
// bytes follow, the range the second byte must lie in (which rules out
// overlong forms, surrogates and codes above U+10FFFF), and the bits of the
// first byte that belong to the character. Every further byte is 80..BF.
struct LeadByte {
    uint8_t first, last;
    int continuations;
    uint8_t secondLow, secondHigh;
    uint8_t valueBits;
};
// Bytes 80..C1 and F5..FF stand in no row, so a sequence beginning with one is found invalid by
// the failed lookup alone. The first row has no continuation bytes, so its second-byte range is
// never looked at.
constexpr std::array<LeadByte, 9> LeadBytes = {{
    {0x00, 0x7F, 0, 0x00, 0x00, 0x7F},
    {0xC2, 0xDF, 1, 0x80, 0xBF, 0x1F},
    {0xE0, 0xE0, 2, 0xA0, 0xBF, 0x0F},
    {0xE1, 0xEC, 2, 0x80, 0xBF, 0x0F},
    {0xED, 0xED, 2, 0x80, 0x9F, 0x0F},
    {0xEE, 0xEF, 2, 0x80, 0xBF, 0x0F},
    {0xF0, 0xF0, 3, 0x90, 0xBF, 0x07},
    {0xF1, 0xF3, 3, 0x80, 0xBF, 0x07},
    {0xF4, 0xF4, 3, 0x80, 0x8F, 0x07},
}};
constexpr uint8_t ContinuationLow = 0x80;
constexpr uint8_t ContinuationHigh = 0xBF;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The first position of a character outside the machine's set, line and
// column from 1; {0, 0} when there is none.
struct LinePosition {
    int line = 0, column = 0;
};
LinePosition FirstForeignCharacter(const std::vector<std::u32string>& lines) {
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::u32string& line = lines[k];
        auto foreign = std::find_if(line.begin(), line.end(),
                                    [](char32_t c) { return c > LastMachineCharacter; });
        if (foreign != line.end())
            return {static_cast<int>(k) + 1, static_cast<int>(foreign - line.begin()) + 1};
    }
    return {};
}

}  // namespace

// Each continuation byte adds six bits below those gathered so far: C3 A9 starts with 03, then (03
// << 6) | 29 gives E9 with length 2.
Utf8Sequence ReadUtf8Sequence(std::string_view bytes) {
    if (bytes.empty()) return {SequenceStatus::Incomplete};
    // Where char is signed, bytes from 80 up would be negative and match no row without this cast.
    const auto byte = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const auto lead = std::find_if(LeadBytes.begin(), LeadBytes.end(), [&](const LeadByte& l) {
        return byte(0) >= l.first && byte(0) <= l.last;
    });
    if (lead == LeadBytes.end()) return {SequenceStatus::Invalid};
    char32_t character = byte(0) & lead->valueBits;
    for (int k = 1; k <= lead->continuations; ++k) {
        // Bytes are judged in order, so a wrong byte that has arrived gives Invalid even when
        // later ones are still missing: E0 80 is Invalid, E0 A0 Incomplete.
        if (static_cast<size_t>(k) >= bytes.size()) return {SequenceStatus::Incomplete};
        const uint8_t low = k == 1 ? lead->secondLow : ContinuationLow;
        const uint8_t high = k == 1 ? lead->secondHigh : ContinuationHigh;
        if (byte(k) < low || byte(k) > high) return {SequenceStatus::Invalid};
        character = (character << 6) | (byte(k) & 0x3F);
    }
    return {SequenceStatus::Complete, character, static_cast<size_t>(lead->continuations) + 1};
}

DecodedText DecodeText(std::string_view bytes) {
    DecodedText decoded;
    std::string_view rest = bytes;
    if (rest.starts_with(ByteOrderMark)) rest.remove_prefix(ByteOrderMark.size());
    while (!rest.empty()) {
        const Utf8Sequence sequence = ReadUtf8Sequence(rest);
        // A sequence cut off by the end of the text counts as a failure too, since no more bytes
        // will come.
        if (sequence.status != SequenceStatus::Complete) {
            // Starts again from all the bytes, not from the rest: characters decoded so far are
            // dropped, and a leading byte order mark comes back as three characters.
            decoded.text = ExpandTabs(FromMachineText(bytes));
            decoded.encoding = TextEncoding::Latin1;
            return decoded;
        }
        decoded.text += sequence.character;
        rest.remove_prefix(sequence.length);
    }
    decoded.text = ExpandTabs(decoded.text);
    return decoded;
}

std::u32string ExpandTabs(std::u32string_view text) {
    std::u32string expanded;
    expanded.reserve(text.size());
    size_t column = 0;  // characters since the start of the line
    for (char32_t c : text) {
        if (c == U'\t') {
            // Between 1 and 8 blanks: at column 3 a tab gives 5, at column 8 it gives a full 8.
            const size_t blanks = TabWidth - column % TabWidth;
            expanded.append(blanks, U' ');
            column += blanks;
            continue;
        }
        expanded += c;
        column = c == U'\n' ? 0 : column + 1;
    }
    return expanded;
}

std::string EncodeText(std::u32string_view text, TextEncoding encoding) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char32_t c : text) {
        if (encoding == TextEncoding::Utf8)
            common::AppendUtf8(bytes, c);
        else
            bytes += c <= LastMachineCharacter ? static_cast<char>(c) : '?';
    }
    return bytes;
}

std::u32string FromMachineText(std::string_view bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    // The unsigned loop variable keeps bytes 80..FF at codes 128..255; a signed char would be
    // sign-extended to a huge code.
    for (unsigned char c : bytes) text += static_cast<char32_t>(c);
    return text;
}

std::vector<std::u32string> SplitTextLines(std::u32string_view text, size_t maxLines) {
    const std::vector<std::u32string_view> lines = common::SplitLines(text, maxLines);
    // Copies the views into strings of their own, so the result may outlive the text.
    return {lines.begin(), lines.end()};
}

std::vector<std::u32string> SourceTextLines(std::u32string_view text) {
    return SplitTextLines(text, SourceLines + 1);
}

std::optional<TextError> CheckSourceLines(const std::vector<std::u32string>& lines) {
    if (lines.size() > SourceLines) return TextError{msg::TooManyLines, SourceLines, 1};
    auto tooLong = std::find_if(lines.begin(), lines.end(), [](const std::u32string& line) {
        return line.size() > SourceColumns;
    });
    if (tooLong != lines.end())
        return TextError{msg::LineTooLong, static_cast<int>(tooLong - lines.begin()) + 1, 1};
    const LinePosition foreign = FirstForeignCharacter(lines);
    if (foreign.line == 0) return std::nullopt;
    return TextError{msg::NotMachineCharacter, foreign.line, foreign.column};
}

std::u32string MarkedLine(std::u32string_view text, int errorLine, int errorColumn) {
    const std::vector<std::u32string> lines = SourceTextLines(text);
    const size_t line = static_cast<size_t>(std::clamp(errorLine, 1, SourceLines));
    const size_t column = static_cast<size_t>(std::clamp(errorColumn, 1, SourceColumns));
    std::u32string shown = line <= lines.size() ? lines[line - 1] : std::u32string();
    // Pads or cuts to exactly 80 characters, so that any clamped column can be indexed below, even
    // on an empty or absent line.
    shown.resize(SourceColumns, U' ');
    std::u32string marked = shown.substr(0, column - 1);
    marked += U'?';
    marked += shown[column - 1];
    // The inserted "?" makes 81 characters only at column 80; the cut then drops the character
    // there and the mark stays last.
    if (marked.size() > SourceColumns) marked.resize(SourceColumns);
    return marked;
}

}  // namespace pascal
