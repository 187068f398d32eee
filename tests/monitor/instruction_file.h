#pragma once
// An instruction file for the monitor's tests, made from the machine's own
// opcode table: mnemonic, a blank, the description and the operand form.

#include <string>

#include "machine/opcodes.h"

namespace quern::test {

inline std::string InstructionFileText() {
    std::string text;
    for (const mmix::OpcodeInfo& info : mmix::Opcodes) {
        text += std::string(info.mnemonic) + " " + std::string(info.comment) + " " +
                static_cast<char>(info.form) + "\n";
    }
    return text;
}

}  // namespace quern::test
