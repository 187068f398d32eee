#pragma once
// TRAP, the machine's way out to its surroundings: X = 0 is the exit
// service, X = 5 the console service numbered Y with register $Z; any other
// X does nothing.

#include <cstdint>

namespace mmix {

class Machine;

// Console service numbers (the byte Y of TRAP 5,Y,Z).
enum ConsoleService : uint8_t {
    ReadKeyWithEcho = 1,
    WriteCharacter = 2,
    DirectConsole = 6,
    WriteString = 9,
    ReadLineIntoBuffer = 10,
    KeyCheck = 11,
    WriteSignature = 12,
};

void ExecuteTrap(Machine& machine, uint8_t x, uint8_t y, uint8_t z);

}  // namespace mmix
