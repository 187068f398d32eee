#pragma once
// Whether a table shows all of its texts.

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace tarn::test {

// The first text of the table, titles included, that its column cuts, with
// its place; empty when every text shows whole.
inline QString FirstCutText(const QTableWidget& table) {
    const QFontMetrics metrics(table.font());
    // An item view keeps this much room beside a cell's text.
    const int margins =
        2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    for (int c = 0; c < table.columnCount(); ++c) {
        const int width = table.columnWidth(c);
        if (table.horizontalHeader()->sectionSizeHint(c) > width)
            return QString("title of column %1").arg(c);
        for (int r = 0; r < table.rowCount(); ++r) {
            const QTableWidgetItem* cell = table.item(r, c);
            if (cell && metrics.horizontalAdvance(cell->text()) + margins > width)
                return QString("\"%1\" in row %2, column %3 of width %4")
                    .arg(cell->text())
                    .arg(r)
                    .arg(c)
                    .arg(width);
        }
    }
    return {};
}

}  // namespace tarn::test
