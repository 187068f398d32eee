#pragma once
// The debugger's marks in the code table's rows: the rows of the statement
// the program is paused at in their own colour, the row of the next
// instruction in a stronger one, and a red dot in the address of a row with
// a breakpoint.

#include <QStyledItemDelegate>
#include <vector>

class QTableWidget;

namespace tarn {

class CodeTableMarks : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit CodeTableMarks(QTableWidget* table);

    // Rows from 1: the statement's rows `first` up to `end` (not included),
    // and the next instruction's row (0 for none).
    void SetPause(int first, int end, int next);
    void ClearPause() { SetPause(0, 0, 0); }
    void SetBreakpointRows(std::vector<int> rows);

    int FirstStatementRow() const { return first_; }
    int EndStatementRow() const { return end_; }
    int NextRow() const { return next_; }
    const std::vector<int>& BreakpointRows() const { return breakpointRows_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    QTableWidget* table_;
    int first_ = 0, end_ = 0, next_ = 0;
    std::vector<int> breakpointRows_;  // in order
};

}  // namespace tarn
