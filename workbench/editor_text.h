#pragma once
// Rules of the main window about the editor's text that need no window: the
// caret after a keyword and the source text of an operator. Texts are Latin-1 bytes, lines without
// line ends.

#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_result.h"

namespace tarn {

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
