#pragma once
// What the strip beside the editor's lines draws besides the error mark:
// each painter marks the lines it knows something about (the debugger's
// breakpoints and paused statement). The strip asks every painter for every
// line in view, under the error mark.

class QPainter;
class QRect;

namespace tarn {

class MarginPainter {
  public:
    virtual ~MarginPainter() = default;
    // Draws the marks of line `line` (from 1) into `cell`, the strip's part
    // beside that line.
    virtual void PaintLine(QPainter& painter, const QRect& cell, int line) const = 0;
};

}  // namespace tarn
