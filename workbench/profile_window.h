#pragma once
// The Profile window: where the last profiled run spent its instructions. A
// row per statement in source order with its line, the times it was
// entered, its instructions and a bar for their share of the total, the
// costliest statement's bar and text marked; then the total, the run-time
// library and the ROM routine by routine.

#include <QStyledItemDelegate>
#include <QWidget>

#include "compiler/run_profile.h"

class QLabel;
class QTableWidget;

namespace tarn {

// Paints a cell's share (a number from 0 to 1 under ShareRole) as a bar with
// the percentage on it; a cell whose MarkRole is set gets the marked colour.
class ShareBarDelegate : public QStyledItemDelegate {
  public:
    static constexpr int ShareRole = Qt::UserRole;
    static constexpr int MarkRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class ProfileWindow : public QWidget {
    Q_OBJECT
  public:
    enum Column { LineColumn, EnteredColumn, InstructionsColumn, ShareColumn, StatementColumn };

    explicit ProfileWindow(QWidget* parent = nullptr);

    QLabel* summaryLabel;  // the run's total and where it ended
    QTableWidget* profileTable;

    // Fills the table: a row per statement of the profile, then the rows of
    // the total, the library, the ROM and its routines. `ending` is the
    // run's last words ("Program ended", a halt message).
    void ShowProfile(const pascal::RunProfile& profile, const QString& ending);
    // The table row of the statement with the most instructions; -1 when no
    // statement ran.
    int CostliestRow() const { return costliestRow_; }
    // The statement rows, the first of them 0.
    int StatementRows() const { return statementRows_; }

  private:
    void AddRow(const QString& line, const QString& entered, uint64_t instructions, uint64_t total,
                const QString& statement);

    int costliestRow_ = -1;
    int statementRows_ = 0;
};

}  // namespace tarn
