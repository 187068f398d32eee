#pragma once
// The program text as the user hands it over: split into editor lines, checked
// against the 20 x 80 limits before a compilation, and the marked line that
// shows where an error stands.

#include <string>
#include <string_view>
#include <vector>

namespace pascal {

class Compiler;

// Splits a text into lines at LF or CRLF. A line break at the very end does
// not start another line, and an empty text has no lines. Only the first 21
// lines are kept: a text of more than 20 is refused whole, so the rest is
// never looked at, and a huge file costs no memory per line.
std::vector<std::string> SplitSourceLines(std::string_view text);

// The check the workbench makes before it compiles: more than 20 lines give
// "decrease number of lines" at line 20, column 1; otherwise the first line
// longer than 80 characters gives "too long string" at that line, column 1.
// Sets the compiler's error state and returns false on failure.
bool CheckSourceLines(const std::vector<std::string>& lines, Compiler& compiler);

// Line `line` of the source buffer up to column - 1, then "?", then the
// character at `column`; cut to 80 characters.
std::string MarkedLine(const Compiler& compiler);

}  // namespace pascal
