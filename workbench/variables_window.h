#pragma once
// The variables window: every variable and typed constant of the program
// with its type and value as the program would write it, an array with its
// elements under it; a value not yet written shows as not set, and the
// values the last step or run changed are marked.

#include <QWidget>
#include <vector>

#include "workbench/debugger/variable_values.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tarn {

class VariablesWindow : public QWidget {
    Q_OBJECT
  public:
    explicit VariablesWindow(QWidget* parent = nullptr);

    QTreeWidget* variableTree;

    // Shows the rows; an array the student has folded stays folded while
    // the program is the same.
    void ShowRows(const std::vector<VariableRow>& rows);
    // The item that shows the variable or element `name` ("A", "A[3]").
    QTreeWidgetItem* ItemOf(const QString& name) const;
    // Whether an item is marked as changed.
    static bool Marked(const QTreeWidgetItem* item);

  signals:
    // The window is being shown: its rows must be filled.
    void rowsWanted();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Rebuild(const std::vector<VariableRow>& rows);

    std::vector<VariableRow> shown_;
};

}  // namespace tarn
