#include "tools/tarnc/error_report.h"

#include <algorithm>
#include <vector>

#include "compiler/hints.h"
#include "tools/tarnc/stream_console.h"

namespace tarnc {

namespace {

// The error line as it was compiled; empty for a line after the text.
std::u32string ErrorLine(std::u32string_view text, const pascal::Compiler& compiler) {
    const std::vector<std::u32string> lines =
        pascal::SplitTextLines(text, static_cast<size_t>(compiler.ScanLine));
    return compiler.ScanLine >= 1 && static_cast<size_t>(compiler.ScanLine) <= lines.size()
               ? lines[static_cast<size_t>(compiler.ScanLine) - 1]
               : std::u32string();
}

// Blanks up to the error column, one for each character before it, then "^".
std::u32string CaretLine(const pascal::Compiler& compiler) {
    return std::u32string(static_cast<size_t>(std::max(compiler.ScanColumn, 1)) - 1, U' ') + U'^';
}

}  // namespace

std::string CompileErrorReport(std::u32string_view text, const pascal::Compiler& compiler,
                               ErrorForm form, pascal::TextEncoding encoding) {
    auto line = [encoding](std::u32string_view characters) {
        return pascal::EncodeText(characters, encoding) + '\n';
    };
    std::string report = std::to_string(compiler.ScanLine) + ':' +
                         std::to_string(compiler.ScanColumn) + ": " +
                         TerminalText(compiler.ErrorMessage, encoding) + '\n';
    if (form == ErrorForm::Marked) return report + line(pascal::MarkedLine(text, compiler));
    report += line(ErrorLine(text, compiler)) + line(CaretLine(compiler));
    const std::string hint = pascal::CompileHint(text, compiler);
    if (!hint.empty()) report += TerminalText(pascal::HintLabel + hint, encoding) + '\n';
    return report;
}

}  // namespace tarnc
