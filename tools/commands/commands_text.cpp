// "commands.txt" from the opcode table, so the monitor, the assembler and the
// machine name every operation code alike.

#include "tools/commands/commands_text.h"

#include "machine/opcodes.h"

namespace commands {

std::string CommandsText() {
    std::string text;
    for (const mmix::OpcodeInfo& info : mmix::Opcodes) {
        text += std::string(info.mnemonic) + ' ' + std::string(info.comment) + ' ' +
                static_cast<char>(info.form) + "\r\n";
    }
    return text;
}

}  // namespace commands
