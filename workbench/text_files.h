#pragma once
// Text files of the workbench: lines of Latin-1 bytes, read with LF or CRLF
// line ends; program texts read and saved in their own encoding, so that a
// failed save never destroys the file that was there before.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/source_text.h"

namespace tarn {

struct TextLines {
    std::vector<std::string> lines;
    std::string error;  // empty when the file was read
};

// All lines of the file, one trailing carriage return dropped from each.
TextLines ReadTextLines(const std::filesystem::path& file);

// A program text file, decoded as the compiler decodes a source file: UTF-8
// when it is valid UTF-8, Latin-1 otherwise.
struct ProgramText {
    std::vector<std::u32string> lines;
    pascal::TextEncoding encoding = pascal::TextEncoding::Utf8;
    std::string error;  // empty when the file was read
};
ProgramText ReadProgramText(const std::filesystem::path& file);

// The encoding a program text is saved in: the one its file was opened in,
// except that a text holding a character Latin-1 has no code for is saved as
// UTF-8 rather than lose that character.
pascal::TextEncoding SavingEncoding(const std::vector<std::u32string>& lines,
                                    pascal::TextEncoding opened);

// The lines in `encoding` with CRLF line ends, saved through a temporary file
// (mmix::FileReplacement). The result is an error text, empty on success.
std::string SaveProgramText(const std::filesystem::path& target,
                            const std::vector<std::u32string>& lines,
                            pascal::TextEncoding encoding);

// The lines with CRLF line ends, saved the same way.
std::string SaveTextLines(const std::filesystem::path& target,
                          const std::vector<std::string>& lines);

// The error text of a save that failed.
std::string CannotWriteFile(const std::filesystem::path& target);

// Example `number` (from 0) of the collection: the lines after the number-th
// separator line (a full stop and a form feed) up to the next one. Nothing
// when the file has fewer examples or cannot be read (then `error` is set).
struct Example {
    std::optional<std::vector<std::string>> lines;
    std::string error;
};
Example ReadExample(const std::filesystem::path& file, int number);

}  // namespace tarn
