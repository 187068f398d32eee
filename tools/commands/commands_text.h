#pragma once
// The monitor's instruction table as a text: one line per operation code, its
// mnemonic, a comment and the operand form code as the last character.

#include <string>

namespace commands {

std::string CommandsText();

}  // namespace commands
