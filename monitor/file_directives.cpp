// The file directives R and W: memory from address 0 read from and written
// to code files (4-byte units, .COD) and data files (8-byte units, .DAT).

#include <algorithm>
#include <cctype>
#include <string_view>

#include "machine/code_file.h"
#include "machine/hex_text.h"
#include "monitor/monitor.h"
#include "monitor/text.h"

namespace quern {

namespace {

constexpr std::size_t MaxFileNameLine = 255;

constexpr const char* ControlCharacterInName =
    "control character in file name; operation was canceled";
constexpr const char* NotARegularFile = "reading code file: not a regular file ";
constexpr const char* FileTooLong = "reading code file: file too long for a memory block ";

// The longest file R reads: a line for each unit of a block and the one after
// them, where the loader stops, each of the characters the loader reads of a
// line and a CR LF. A longer file is refused before it is read, so that no
// file, however long, keeps R reading.
std::uintmax_t LongestUnitFile(int unitBytes) {
    auto lines = static_cast<std::uintmax_t>(mmix::MachineMemory::BlockSize / unitBytes) + 1;
    return lines * (mmix::CodeFileLineLimit + 2);
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string Monitor::UnitExtension() const {
    return UnitBytes == 4 ? "COD" : "DAT";
}

// The typed name and the unit's extension; empty when the user gives none.
std::string Monitor::AskFileName() {
    screen_.WriteLine("Input file name (without extension). Empty line - exit.");
    screen_.WriteLine("Please be careful! File name is not checked!!!");
    std::optional<std::string> line = screen_.ReadLine(MaxFileNameLine);
    if (!line) return {};
    screen_.EndLine();
    if (line->empty()) return {};
    // The system would cut the name at a NUL and take other controls as they are.
    if (HasControlCharacter(*line)) {
        screen_.WriteLine(ControlCharacterInName);
        return {};
    }
    std::string name = Join({*line, ".", UnitExtension()});
    screen_.WriteLine(Join({"File: ", name}));
    return name;
}

void Monitor::ReadFile() {
    std::string name = AskFileName();
    if (name.empty()) return;
    // A "name.cod" saved by the workbench is found as well: file names have a case here.
    std::filesystem::path file = name;
    std::error_code ignored;
    std::string lower = Join({name.substr(0, name.size() - 3), LowerCase(UnitExtension())});
    if (!std::filesystem::exists(file, ignored) && std::filesystem::exists(lower, ignored)) {
        file = lower;
    }
    // Only a regular file ends; a device or a pipe could be read for ever.
    std::filesystem::file_status status = std::filesystem::status(file, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        ShowFileMessage(Join({NotARegularFile, name}));
        return;
    }
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(file, ignored) > LongestUnitFile(UnitBytes)) {
        ShowFileMessage(Join({FileTooLong, name}));
        return;
    }
    int64_t address = 0;
    memory_.MemoryLoadCodeFile(file, address, UnitBytes == 8);
    if (!memory_.MemoryMessage.empty()) {
        ShowFileMessage(memory_.MemoryMessage);
        return;
    }
    screen_.Write(Join({"successful load: ", std::to_string(address), " bytes from addres ",
                        mmix::HexText(0, 8, mmix::DropZeros)}));
}

// A loader message quotes the offending line as read: on one screen line,
// with its control characters drawn rather than performed.
void Monitor::ShowFileMessage(std::string_view message) {
    screen_.Draw(message.substr(0, ScreenColumns));
    screen_.EndLine();
}

void Monitor::WriteFile() {
    int count = CountArgument;
    if (count == 0) {
        DirectiveError();
        return;
    }
    if (count % UnitBytes != 0) {
        screen_.WriteLine(
            Join({std::to_string(count), " mod ", std::to_string(UnitBytes), " <>0"}));
        DirectiveError();
        return;
    }
    std::string name = AskFileName();
    if (name.empty()) return;
    int64_t stoppedAt = 0;
    bool written = mmix::WriteUnitFile(name, memory_, count, UnitBytes, stoppedAt);
    // The file keeps the units before one that cannot be read.
    if (written && stoppedAt < count) {
        screen_.WriteLine(Join({"cannot read the unit at ",
                                mmix::HexText(static_cast<uint64_t>(stoppedAt), 8, mmix::DropZeros),
                                ": ", memory_.MemoryMessage}));
    }
    if (!written) screen_.WriteLine("Disk write error");
}

}  // namespace quern
