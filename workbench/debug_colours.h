#pragma once
// The colours of the debugger's marks, the same in all its windows.

#include <QColor>

namespace tarn::debug_colours {

inline const QColor ExecutionPoint(255, 238, 88);   // the paused statement in the editor
inline const QColor StatementRows(255, 245, 157);   // its rows in the code table
inline const QColor NextInstruction(255, 183, 77);  // the row PC points at
inline const QColor Breakpoint(211, 47, 47);        // a breakpoint's mark
inline const QColor Changed(255, 224, 130);         // a value the last step or run changed
inline const QColor NotSet(128, 128, 128);          // the text of a value not yet written

}  // namespace tarn::debug_colours
