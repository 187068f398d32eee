#pragma once
// The debugger's marks beside the editor's lines: a red dot beside a line
// whose statement has a breakpoint, an arrow beside the line of the
// statement the program is paused at.

#include <vector>

#include "workbench/margin_painter.h"

namespace tarn {

class DebugMarginMarks : public MarginPainter {
  public:
    void SetBreakpointLines(std::vector<int> lines) { breakpointLines_ = std::move(lines); }
    // 0: not paused.
    void SetExecutionLine(int line) { executionLine_ = line; }
    const std::vector<int>& BreakpointLines() const { return breakpointLines_; }
    int ExecutionLine() const { return executionLine_; }

    void PaintLine(QPainter& painter, const QRect& cell, int line) const override;

  private:
    std::vector<int> breakpointLines_;  // from 1, in order
    int executionLine_ = 0;
};

}  // namespace tarn
