#pragma once
// A small MMIX assembler for the instructions the machine realizes. It turns
// a source text into the bytes of a code file and a listing, or into the list
// of every error with its line; a source with errors produces no output.
//
// Line form:  [label:] [operation operands] [; comment]
//             name IS expression
// Operations: the mnemonics of the opcode table (the register form takes an
// immediate Z and becomes the immediate form; branches and jumps choose their
// direction from the target), and the directives
//   LOC expr          continue at this address (never backwards)
//   BYTE/WYDE/TETRA/OCTA list   data, each aligned to its size; BYTE takes
//                     "texts" too, OCTA takes floating literals (1.5E-3)
//   TEXT list         a length byte, the bytes of the list as BYTE takes them,
//                     zeros up to a multiple of 4 (the inline text form)
//   ALIGN n           continue at the next multiple of n (zeros between)
// Registers are "$" and two hexadecimal digits; numbers are decimal, "#hex"
// or a character in single quotes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mmixasm {

struct AsmError {
    int line = 0;      // 1-based
    std::string text;  // the source line as written
    std::string message;
};

struct Assembly {
    int64_t origin = 0;                // address of bytes[0]
    std::vector<uint8_t> bytes;        // from origin, padded with zeros to a multiple of 4
    std::vector<std::string> listing;  // one line per source line (and data continuation)
    std::vector<AsmError> errors;      // empty when the source assembled
    bool ok() const { return errors.empty(); }
};

Assembly Assemble(std::string_view source);

// The code file: one 4-byte unit per line, "E3FF 0001", each line ended by CR LF.
std::string CodeFileText(const Assembly& assembly);

// The listing lines, each ended by CR LF.
std::string ListingText(const Assembly& assembly);

// "line 12: message: text"
std::string ErrorText(const AsmError& error);

}  // namespace mmixasm
