// "commands.txt" and the disassembler.

#include "monitor/instruction_table.h"

#include <fstream>

#include "machine/hex_text.h"
#include "monitor/text.h"

namespace quern {

namespace {

std::string Hex2(uint8_t byte) {
    return mmix::HexText(byte, 1, mmix::KeepZeros);
}

constexpr std::size_t MaxLineLength = 255;
constexpr std::size_t MaxMnemonicLength = 9;
constexpr std::size_t MnemonicColumn = 8;  // operands start here after a short mnemonic

// Operands of the TRAP instruction: the exit and the console services.
std::string TrapOperands(uint8_t x, uint8_t y, uint8_t z) {
    if (x == 0) return "0 (exit to system)";
    if (x == 5) return Join({"5/", Hex2(y), ", $", Hex2(z), " (I/O)"});
    return Join({Hex2(x), " (not supported)"});
}

}  // namespace

std::optional<InstructionTable> LoadInstructionTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    InstructionTable table;
    std::size_t next = 0;
    std::string line;
    while (next < table.size() && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MaxLineLength) line.resize(MaxLineLength);
        if (line.empty()) continue;
        InstructionEntry& entry = table[next++];
        std::size_t blank = line.find(' ');
        if (blank != std::string::npos) entry.Mnemonic = line.substr(0, blank);
        if (entry.Mnemonic.size() > MaxMnemonicLength) entry.Mnemonic.resize(MaxMnemonicLength);
        entry.FormatCode = line.back();
    }
    return table;
}

int64_t BranchTarget(uint8_t op, uint8_t x, uint8_t y, uint8_t z, int64_t address) {
    bool backward = (op & 1) != 0;
    int64_t offset;
    if (IsJump(op)) {
        offset = (int64_t{x} << 16) | (int64_t{y} << 8) | z;
        if (backward) offset -= int64_t{1} << 24;
    } else {
        offset = (int64_t{y} << 8) | z;
        if (backward) offset -= int64_t{1} << 16;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(address) + 4 * static_cast<uint64_t>(offset));
}

std::string Disassemble(const InstructionTable& table, uint8_t op, uint8_t x, uint8_t y, uint8_t z,
                        int64_t address) {
    const InstructionEntry& entry = table[op];
    std::string name = entry.Mnemonic;
    if (name.size() < MnemonicColumn) name.resize(MnemonicColumn, ' ');
    std::string operands;
    switch (entry.FormatCode) {
        case '0':
            if (name.starts_with("TRAP")) operands = TrapOperands(x, y, z);
            break;
        case '1': operands = Join({"$", Hex2(x), ",  $", Hex2(y), ", $", Hex2(z)}); break;
        case '2': operands = Join({"$", Hex2(x), ",  $", Hex2(y), ", ", Hex2(z)}); break;
        case '3': operands = Join({"$", Hex2(x), ",  ", Hex2(y), Hex2(z)}); break;
        case '4': operands = Join({Hex2(x), Hex2(y), Hex2(z)}); break;
        default: break;
    }
    std::string target;
    if (IsBranch(op) || IsJump(op)) {
        auto to = static_cast<uint64_t>(BranchTarget(op, x, y, z, address));
        target = Join({" ==> ", mmix::HexText(to, 8, mmix::DropZeros)});
    }
    return Join({name, operands, target});
}

}  // namespace quern
