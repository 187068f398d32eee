#pragma once
// Rules of the main window about the editor's text that need no window: the
// line count, the error marking, the caret after a keyword and the source
// text of an operator. Texts are Latin-1 bytes, lines without line ends.

#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"

namespace tarn {

// The editor's lines; a text that ends in a line break has no empty last
// line, and an empty text has no lines.
std::vector<std::string> CountedLines(std::string_view text);

// The error found before compiling: more than 20 lines or a line longer than
// 80 characters. Sets the compiler's error state when there is one.
bool CheckTextLimits(const std::vector<std::string>& lines, pascal::Compiler& compiler);

// "?" put before the character of the error column of the error line, the
// line cut to 80 characters.
std::string MarkedErrorLine(const pascal::TextBuffer& source, int line, int column);

// How far the caret goes back after the keyword text is inserted.
int CaretBackCount(std::string_view text);

// The keyword text inserted for a list item: its first "REAL" becomes "DOUBLE".
std::string KeywordText(std::string_view item);

// The source text of operator `item` of the list: from the source position of
// entry item - 1 to that of entry item, runs of blanks made one, ended early
// by a ";" or "." that is not inside a number or a quoted text, and with the
// first "BEGIN", "END" and "UNTIL" taken out.
std::string OperatorSourceText(const pascal::TextBuffer& scan, const pascal::OperatorList& list,
                               int item);

}  // namespace tarn
