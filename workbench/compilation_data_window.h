#pragma once
// The compilation data window: the variables and typed constants, and the
// untyped constants, of the last compiled program.

#include <QWidget>

#include "compiler/compile_result.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTableWidget;

namespace tarn {

class CompilationDataWindow : public QWidget {
    Q_OBJECT
  public:
    explicit CompilationDataWindow(QWidget* parent = nullptr);

    QLabel* variablesLabel;
    QTableWidget* variablesGrid;
    QLabel* arrayNoteLabel;
    QLabel* constantsLabel;
    QTableWidget* constantsGrid;
    QGroupBox* sortGroup;
    QButtonGroup* sortChoices;

    // Puts the entries (rows 1 on) of both tables into the grids.
    void ShowTables(const pascal::CompilationTable& variables,
                    const pascal::CompilationTable& constants);
    int SortChoice() const;
    void SetSortChoice(int choice);

  signals:
    // A sort choice was clicked (0 by name, 1 by type, 2 by address).
    void sortChosen(int choice);

  private:
    void ShowEmptyTables();
};

}  // namespace tarn
