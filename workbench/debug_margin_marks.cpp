/*
 * Draws the breakpoint dot and the execution arrow for one line of the editor's margin. The dot is
 * found by binary search, so the stored lines must be in ascending order.
 */
#include "workbench/debug_margin_marks.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "workbench/debug_colours.h"

namespace tarn {

void DebugMarginMarks::PaintLine(QPainter& painter, const QRect& cell, int line) const {
    // The mark leaves 6 pixels of the shorter side free but keeps at least 4: a 20 by 16 cell
    // gives 10.
    const int size = std::max(std::min(cell.width(), cell.height()) - 6, 4);
    const QRect mark(cell.center().x() - size / 2, cell.center().y() - size / 2, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (std::binary_search(breakpointLines_.begin(), breakpointLines_.end(), line)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(debug_colours::Breakpoint);
        painter.drawEllipse(mark);
    }
    // The arrow is drawn after the dot, so both show when the paused line has a breakpoint.
    if (line == executionLine_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(debug_colours::ExecutionPoint);
        painter.drawPolygon(
            QPolygon({mark.topLeft(), QPoint(mark.right(), mark.center().y()), mark.bottomLeft()}));
    }
    painter.restore();
}

}  // namespace tarn
