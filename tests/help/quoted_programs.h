#pragma once

// The programs that the help quotes, and what the help says they do.
//
// A program is a block of a topic from a line that begins "PROGRAM name;" to
// the first line that ends in "END.", or, without one, to its last line
// indented as far as the first. The lines right after it, up to a blank
// line, may state its outcome:
//   Error in line N: "message"      compiling stops in line N with the message
//   Output:                         the lines the display screen shows when it
//   Output with "option" and ...:   runs (compiled with those options; a long
//                                   list goes on in the next line), each
//                                   indented two blanks deeper; an empty line
//                                   belongs to the output when more follows
//   Next run:                       the lines shown when Run is pressed again
// A program with no outcome line compiles with the options unchecked.

#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "workbench/help/help_file.h"

namespace help_test {

struct QuotedOutcome {
    enum Kind { Error, Output, NextRun };
    Kind kind = Error;
    int line = 0;                     // Error: the line of the "?"
    std::string message;              // Error: the compiler's message
    pascal::CompilerOptions options;  // Output: the options checked
    std::vector<std::string> screen;  // Output, NextRun: the lines shown
};

struct QuotedProgram {
    int context = 0;                 // the topic that quotes it
    std::vector<std::string> lines;  // the program text, without the block's indentation
    std::vector<QuotedOutcome> outcomes;

    const std::string& Heading() const { return lines.front(); }
};

struct QuotedPrograms {
    std::vector<QuotedProgram> programs;
    std::string error;  // "topic N: what is wrong" for the first fault found
};

QuotedPrograms FindQuotedPrograms(const help::HelpFile& file);

}  // namespace help_test
