#pragma once
// The MMIX instruction set as this machine knows it: one entry per operation
// code with its published mnemonic, whether the machine realizes it, the form
// of its operands and a short description.

#include <array>
#include <cstdint>
#include <string_view>

namespace mmix {

// Operand forms, as the monitor's instruction table writes them.
enum class OperandForm : char {
    None = '0',       // no operands (TRAP gets its own text)
    RegRegReg = '1',  // $X, $Y, $Z
    RegRegImm = '2',  // $X, $Y, Z
    RegWyde = '3',    // $X, YZ (SETH and the like, branches)
    Tribyte = '4',    // XYZ (JMP)
};

struct OpcodeInfo {
    std::string_view mnemonic;
    bool realized;
    bool immediateZ;  // Z is a byte operand rather than register $Z
    OperandForm form;
    std::string_view comment;
};

extern const std::array<OpcodeInfo, 256> Opcodes;

inline bool Realized(uint8_t op) {
    return Opcodes[op].realized;
}

// The opcode of a mnemonic, or -1.
int FindOpcode(std::string_view mnemonic);

}  // namespace mmix
