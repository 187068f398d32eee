/*
 * Paints the debugger's marks over a code table by acting as its item delegate. The setters store
 * row numbers and ask the viewport to repaint; Qt then calls paint for each visible cell, which
 * takes its background from initStyleOption and adds the breakpoint dot last. Rows count from 1
 * here, while model indexes count from 0.
 */
#include "workbench/code_table_marks.h"

#include <QPainter>
#include <QTableWidget>
#include <algorithm>

#include "workbench/debug_colours.h"

namespace tarn {

namespace {

constexpr int AddressColumn = 0;

}  // namespace

CodeTableMarks::CodeTableMarks(QTableWidget* table) : QStyledItemDelegate(table), table_(table) {}

void CodeTableMarks::SetPause(int first, int end, int next) {
    first_ = first;
    end_ = end;
    next_ = next;
    table_->viewport()->update();
}

// The rows must arrive in ascending order, because paint looks them up with a binary search.
void CodeTableMarks::SetBreakpointRows(std::vector<int> rows) {
    breakpointRows_ = std::move(rows);
    table_->viewport()->update();
}

// The marks take the place of the rows' own background.
void CodeTableMarks::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const int row = index.row() + 1;
    // The next instruction's row is tested first, since it usually lies inside the statement too.
    // After SetPause(5, 8, 5), row 5 gets the stronger colour and rows 6 and 7 the statement's;
    // with 0, 0, 0 nothing matches, as rows begin at 1.
    if (row == next_)
        option->backgroundBrush = debug_colours::NextInstruction;
    else if (row >= first_ && row < end_)
        option->backgroundBrush = debug_colours::StatementRows;
}

void CodeTableMarks::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const int row = index.row() + 1;
    if (index.column() == AddressColumn &&
        std::binary_search(breakpointRows_.begin(), breakpointRows_.end(), row)) {
        const int size = std::max(option.rect.height() / 3, 4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(debug_colours::Breakpoint);
        painter->drawEllipse(option.rect.right() - size - 3, option.rect.center().y() - size / 2,
                             size, size);
        painter->restore();
    }
}

}  // namespace tarn
