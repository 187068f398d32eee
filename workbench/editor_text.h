#pragma once
// Rules of the main window about the editor's text that need no window: the
// caret after a keyword, the source text of an operator and where it stands.
// Texts are Latin-1 bytes, lines without line ends; positions count lines
// and columns from 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_result.h"
#include "compiler/operator_text.h"

namespace tarn {

// How far the caret goes back after the keyword text is inserted.
int CaretBackCount(std::string_view text);

// The keyword text inserted for a list item: its first "REAL" becomes "DOUBLE".
std::string KeywordText(std::string_view item);

// The source text of operator `item` of the list: from the source position of
// entry item - 1 to that of entry item, runs of blanks made one, ended early
// by a ";" or "." that is not inside a number or a quoted text, and with the
// first "BEGIN", "END" and "UNTIL" taken out. Where it stands in the text
// is pascal::OperatorSourceSpan.
std::string OperatorSourceText(const pascal::TextBuffer& scan, const pascal::OperatorList& list,
                               int item);

// The text a statement shows while a debugged program is paused at it: its
// pascal::OperatorSourceSpan without the words of the statements around it
// that follow it: the BEGIN of a body, an IF's ELSE.
std::optional<pascal::SourceSpan> StatementSourceSpan(const pascal::TextBuffer& scan,
                                                      const pascal::OperatorList& list, int item);

// The operator whose text the caret's line holds: of several on the line the
// one the caret stands in (the first while the caret is before them all); on
// a line where none begins, the one whose text began above it; 0 (the
// initialization) above the first statement.
int OperatorAtSource(const pascal::OperatorList& list, pascal::SourcePosition caret);

}  // namespace tarn
