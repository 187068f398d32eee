#pragma once
// The registers window: the registers the compiled code uses and those the
// student adds, and PC, each as hexadecimal, signed integer and double, the
// values the last step or run changed marked.

#include <QWidget>
#include <vector>

#include "workbench/debugger/register_values.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tarn {

class RegistersWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RegistersWindow(QWidget* parent = nullptr);

    QTableWidget* registerTable;
    QLineEdit* addField;  // a register number, "$F1" or "F1"
    QPushButton* addButton;

    // The registers to show: the standard ones, then the added ones.
    std::vector<int> Registers() const;
    void ShowRows(const std::vector<RegisterRow>& rows);
    // Whether row `row` (from 0) is marked as changed.
    bool RowMarked(int row) const;

  signals:
    // The window is being shown, or a register was added: its rows must be
    // filled.
    void rowsWanted();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AddRegister();

    std::vector<int> added_;
};

}  // namespace tarn
