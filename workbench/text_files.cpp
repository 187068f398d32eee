/*
 * Reads and writes the workbench's text files, reporting failures as error texts rather than
 * exceptions of its own. Whole files pass through ReadBytes() and are then split, for program
 * texts after decoding; the encoding found there is meant to go through SavingEncoding() when the
 * text is saved. Both saving functions end in SaveTextLines(), while ReadExample() reads its file
 * line by line.
 */
#include "workbench/text_files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/file_text.h"
#include "common/text_lines.h"

#include "machine/file_replacement.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxExampleLine = 255;
constexpr const char* ExampleSeparator = ".\f";

std::string OpenError(const fs::path& file, const std::error_code& reason) {
    return "Cannot open file " + file.string() + ": " + reason.message();
}

// Takes the reason from errno, so it must be called right after the open that failed.
std::string OpenError(const fs::path& file) {
    return OpenError(file, std::error_code(errno, std::generic_category()));
}

// The bytes of the file; nothing, with the error text in `error`, when it
// cannot be read.
std::optional<std::string> ReadBytes(const fs::path& file, std::string& error) {
    std::error_code reason;
    std::optional<std::string> bytes = common::ReadWholeFile(file, reason);
    if (!bytes) error = OpenError(file, reason);
    return bytes;
}

// Drops one carriage return at most: "END.\r\r" keeps the first. A last line without a line end is
// still delivered.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

TextLines ReadTextLines(const fs::path& file) {
    TextLines result;
    const std::optional<std::string> bytes = ReadBytes(file, result.error);
    if (!bytes) return result;
    for (std::string_view line : common::SplitLines(*bytes)) result.lines.emplace_back(line);
    return result;
}

ProgramText ReadProgramText(const fs::path& file) {
    ProgramText result;
    const std::optional<std::string> bytes = ReadBytes(file, result.error);
    if (!bytes) return result;
    pascal::DecodedText decoded = pascal::DecodeText(*bytes);
    result.lines = pascal::SplitTextLines(decoded.text);
    result.encoding = decoded.encoding;
    return result;
}

// A text without lines keeps the opened encoding, as all_of is true for an empty range. A single
// euro sign in a text opened as Latin-1 turns the whole file to UTF-8.
pascal::TextEncoding SavingEncoding(const std::vector<std::u32string>& lines,
                                    pascal::TextEncoding opened) {
    const bool fitsLatin1 = std::all_of(lines.begin(), lines.end(), [](const std::u32string& line) {
        return std::all_of(line.begin(), line.end(),
                           [](char32_t c) { return c <= pascal::LastMachineCharacter; });
    });
    return fitsLatin1 ? opened : pascal::TextEncoding::Utf8;
}

std::string SaveProgramText(const fs::path& target, const std::vector<std::u32string>& lines,
                            pascal::TextEncoding encoding) {
    std::vector<std::string> encoded;
    for (const std::u32string& line : lines) encoded.push_back(pascal::EncodeText(line, encoding));
    return SaveTextLines(target, encoded);
}

std::string CannotWriteFile(const fs::path& target) {
    return "Cannot write file " + target.string();
}

std::string SaveTextLines(const fs::path& target, const std::vector<std::string>& lines) {
    const bool saved = mmix::SaveReplacing(target, [&lines](const fs::path& file) {
        // Binary mode keeps the "\r\n" below as written; text mode on Windows would make it
        // "\r\r\n".
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        // Buffered bytes may be written only on closing, so the stream's state is tested after it;
        // a full disk might otherwise pass for success.
        out.close();
        return static_cast<bool>(out);
    });
    return saved ? std::string() : CannotWriteFile(target);
}

Example ReadExample(const fs::path& file, int number) {
    Example example;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        example.error = OpenError(file);
        return example;
    }
    std::string line;
    // Number 0 skips nothing and starts at the first line; number 2 starts after the second
    // separator. A file that ends sooner leaves both lines and error empty.
    for (int count = 0; count < number;) {
        if (!ReadLine(in, line)) return example;
        if (line == ExampleSeparator) ++count;
    }
    std::vector<std::string> lines;
    while (ReadLine(in, line) && line != ExampleSeparator) {
        if (line.size() > MaxExampleLine) line.resize(MaxExampleLine);
        lines.push_back(line);
    }
    // Set even when no line was read, so an empty example differs from one that does not exist.
    example.lines = std::move(lines);
    return example;
}

}  // namespace tarn
