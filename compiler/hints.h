#pragma once
// Hints: one short line that tells a student what an error most likely is.
// A message names what the one-pass scanner expected where it stopped, which
// is not always the slip: a ";" missing at the end of a line shows as
// "error in constant" at the start of the next. The hint names the slip,
// read from the text around the error: the symbols at and before it, the
// statement it stands in, the declared types. It says only what the text
// makes certain; where no rule applies there is no hint.

#include <string>
#include <string_view>
#include <vector>

namespace pascal {

struct CompileResult;

// What the front ends write before a hint, on the line after the message.
inline constexpr const char* HintLabel = "hint: ";

// The hint for `message` at `line`, `column` of `lines`, the program's lines
// as they were compiled; empty when no rule applies. Like the messages, a
// hint is Latin-1 text.
std::string CompileHint(const std::vector<std::u32string>& lines, std::string_view message,
                        int line, int column);

// The hint for the error of `result`, the compilation of `text`; empty after
// a successful one.
std::string CompileHint(std::u32string_view text, const CompileResult& result);

}  // namespace pascal
