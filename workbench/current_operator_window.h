#pragma once
// The Current operator window: the selected operator's source text and its
// rows of the code table.

#include <QWidget>
#include <array>

class QLabel;
class QTableWidget;

namespace tarn {

class CurrentOperatorWindow : public QWidget {
    Q_OBJECT
  public:
    // The grid's columns are never narrower than these.
    static constexpr std::array<int, 4> ColumnWidths = {50, 92, 138, 288};

    explicit CurrentOperatorWindow(QWidget* parent = nullptr);

    QLabel* operatorText;
    QTableWidget* codeRows;  // its header row holds the titles

  signals:
    // The window is being shown: its content must be filled.
    void shown();

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tarn
