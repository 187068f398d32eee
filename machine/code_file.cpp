// Code files: one memory unit per line as hexadecimal digits, blanks allowed
// anywhere, no header and no comments. The caller chooses the start address.

#include "machine/code_file.h"

#include <algorithm>
#include <fstream>

#include "common/file_text.h"
#include "common/hex_digit.h"

#include "machine/file_replacement.h"

namespace mmix {

namespace {

// Reads the next line without its line end (LF, or CR LF), keeping at most
// CodeFileLineLimit characters. False at the end of the file; a final line end does
// not start another line.
bool ReadRawLine(std::streambuf& in, std::string& line) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    int c = in.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) return false;
    size_t length = 0;  // of the whole line, beyond the kept part as well
    bool lastWasCR = false;
    for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = in.sbumpc()) {
        if (line.size() <= CodeFileLineLimit) line += Traits::to_char_type(c);
        lastWasCR = c == '\r';
        ++length;
    }
    if (lastWasCR && length <= CodeFileLineLimit + 1) line.pop_back();
    if (line.size() > CodeFileLineLimit) line.resize(CodeFileLineLimit);
    return true;
}

void SetMessage(MemoryBlock& block, std::string text) {
    if (text.size() > MaxMessageLength) text.resize(MaxMessageLength);
    block.Message = std::move(text);
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void LoadCodeFile(const std::filesystem::path& fileName, int64_t& address, bool dataMode,
                  MemoryBlock& block) {
    std::ifstream file;
    if (common::OpenForReading(fileName, file)) {
        SetMessage(block, MemoryMessages[CodeFileNotFound] + fileName.string());
        return;
    }
    block.Message.clear();
    const int unit = dataMode ? block.DataBytes : block.CodeBytes;
    std::string raw;
    std::string digits;
    while (block.Message.empty() && ReadRawLine(*file.rdbuf(), raw)) {
        digits.clear();
        bool valid = true;
        for (char c : raw) {
            if (c == ' ') continue;
            c = Upper(c);
            valid = valid && common::HexDigitValue(c).has_value();
            digits += c;
        }
        if (!valid) SetMessage(block, MemoryMessages[CodeFileNotHex] + raw);
        if (valid && digits.size() > static_cast<size_t>(2 * unit)) {
            valid = false;
            SetMessage(block, MemoryMessages[CodeFileLongLine] + raw);
        }
        if (valid) {
            BlockWrite(block, address, unit, HexToOcta(digits));
            // The unit counts as stored only when the whole of it was written.
            if (block.Message.empty()) {
                address = static_cast<int64_t>(static_cast<uint64_t>(address) +
                                               static_cast<uint64_t>(unit));
            }
        }
    }
}

bool WriteCodeFile(const std::filesystem::path& fileName, MachineMemory& memory, int64_t end) {
    return SaveReplacing(fileName, [&](const std::filesystem::path& path) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        for (int64_t a = 0; a < end; a += 4) {
            OctaBytes unit{};
            for (int i = 0; i < 4; ++i) unit[3 - i] = memory.MemoryReadByte(a + i);
            file << HexText(unit, 4, KeepZeros) << "\r\n";
        }
        file.close();
        return !file.fail();
    });
}

bool WriteUnitFile(const std::filesystem::path& fileName, MachineMemory& memory, int64_t count,
                   int unitBytes, int64_t& stoppedAt) {
    stoppedAt = 0;
    if (unitBytes < 1 || unitBytes > 8) return false;
    return SaveReplacing(fileName, [&](const std::filesystem::path& path) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        for (; stoppedAt < count; stoppedAt += unitBytes) {
            OctaBytes unit{};
            memory.MemoryRead(stoppedAt, unitBytes, unit);
            if (!memory.MemoryMessage.empty()) break;
            file << HexText(unit, unitBytes, KeepZeros) << "\r\n";
        }
        stoppedAt = std::min(stoppedAt, count);
        file.close();
        return !file.fail();
    });
}

}  // namespace mmix
