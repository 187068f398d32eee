/*
 * Turns a failed compilation's line, column, message and hint into text for the user.
 * CompileErrorLine gives the part that both longer forms start with. CompileErrorSummary keeps
 * everything on one line, while CompileErrorReport adds the source line with a caret below it or,
 * in the marked form, the line from MarkedLine.
 */
#include "tools/tarnc/error_report.h"

#include <algorithm>
#include <vector>

#include "compiler/hints.h"
#include "tools/tarnc/stream_console.h"

namespace tarnc {

namespace {

// The error line as it was compiled; empty for a line after the text.
std::u32string ErrorLine(std::u32string_view text, const pascal::CompileResult& result) {
    // result.Line counts from 1: with three lines, 3 reads lines[2], while 0 or 4 gives an empty
    // line instead of reading out of bounds.
    const std::vector<std::u32string> lines = pascal::SourceTextLines(text);
    return result.Line >= 1 && static_cast<size_t>(result.Line) <= lines.size()
               ? lines[static_cast<size_t>(result.Line) - 1]
               : std::u32string();
}

// Blanks up to the error column, one for each character before it, then "^".
std::u32string CaretLine(const pascal::CompileResult& result) {
    // Column 5 gives four blanks and the caret; a column below 1 is taken as 1, since the unsigned
    // count would wrap.
    return std::u32string(static_cast<size_t>(std::max(result.Column, 1)) - 1, U' ') + U'^';
}

}  // namespace

std::string CompileErrorLine(const pascal::CompileResult& result, pascal::TextEncoding encoding) {
    return std::to_string(result.Line) + ':' + std::to_string(result.Column) + ": " +
           TerminalText(result.Message, encoding);
}

std::string CompileErrorSummary(std::u32string_view text, const pascal::CompileResult& result,
                                pascal::TextEncoding encoding) {
    const std::string hint = pascal::CompileHint(text, result);
    const std::string line = CompileErrorLine(result, encoding);
    return hint.empty() ? line : line + "; " + TerminalText(pascal::HintLabel + hint, encoding);
}

std::string CompileErrorReport(std::u32string_view text, const pascal::CompileResult& result,
                               ErrorForm form, pascal::TextEncoding encoding) {
    auto line = [encoding](std::u32string_view characters) {
        return pascal::EncodeText(characters, encoding) + '\n';
    };
    std::string report = CompileErrorLine(result, encoding) + '\n';
    // This form ends here, without a hint.
    if (form == ErrorForm::Marked)
        return report + line(pascal::MarkedLine(text, result.Line, result.Column));
    report += line(ErrorLine(text, result)) + line(CaretLine(result));
    const std::string hint = pascal::CompileHint(text, result);
    if (!hint.empty()) report += TerminalText(pascal::HintLabel + hint, encoding) + '\n';
    return report;
}

}  // namespace tarnc
