#pragma once
// The listing of a compiled program: each operator's statement (its line
// number and source text, or its name in braces) followed by its rows of
// the code table, from the prologue through the library, the statements and
// the free memory to the variables.

#include <string>

#include "compiler/compile_result.h"

namespace pascal {

// The listing, lines ended by line feeds: a title line, then per operator
// its statement line and its rows, indented, with address, code, assembler
// text and comment in columns as wide as their longest cell.
std::string ListingText(const CompileResult& result);

}  // namespace pascal
