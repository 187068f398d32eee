#pragma once
// How tarnc writes a compile error to standard error.

#include <string>
#include <string_view>

#include "compiler/compile_result.h"
#include "compiler/source_text.h"

namespace tarnc {

enum class ErrorForm {
    // As compilers write on a terminal: "LINE:COLUMN: MESSAGE", the source
    // line, a caret under the error column, then "hint: " and the hint when
    // there is one.
    Caret,
    // "LINE:COLUMN: MESSAGE" and the workbench's marked line: the line up to
    // the error, "?" and the character there. Kept for scripts that read it.
    Marked,
};

// "LINE:COLUMN: MESSAGE" of the error of `result`, without a line end.
std::string CompileErrorLine(const pascal::CompileResult& result, pascal::TextEncoding encoding);

// The error on one line for a report: CompileErrorLine, then "; hint: " and
// the hint when there is one.
std::string CompileErrorSummary(std::u32string_view text, const pascal::CompileResult& result,
                                pascal::TextEncoding encoding);

// The report of the error of `result`, the compilation of the program `text`,
// line by line, in `encoding`.
std::string CompileErrorReport(std::u32string_view text, const pascal::CompileResult& result,
                               ErrorForm form, pascal::TextEncoding encoding);

}  // namespace tarnc
