// "commands.txt", the monitor's instruction table.

#include "monitor/instruction_table.h"

#include <fstream>
#include <string>

namespace quern {

namespace {

constexpr std::size_t MaxLineLength = 255;

}  // namespace

// The entry's position in the file is its operation code, so blank lines are skipped without using
// up an entry. A file with fewer lines still yields a table.
std::optional<InstructionTable> LoadInstructionTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    InstructionTable table;
    std::size_t next = 0;
    std::string line;
    while (next < table.size() && std::getline(in, line)) {
        // Binary mode keeps the CR of a CR LF ending, which would otherwise become the format
        // code.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MaxLineLength) line.resize(MaxLineLength);
        if (line.empty()) continue;
        InstructionEntry& entry = table[next++];
        std::size_t blank = line.find(' ');
        // "AB 7" gives mnemonic "AB" and format code '7'.
        if (blank != std::string::npos) entry.Mnemonic = line.substr(0, blank);
        if (entry.Mnemonic.size() > mmix::MaxMnemonicLength)
            entry.Mnemonic.resize(mmix::MaxMnemonicLength);
        entry.FormatCode = line.back();
    }
    return table;
}

}  // namespace quern
