/*
 * Shows two compiler tables in read-only grids, with a group of radio buttons for the sort order.
 * ShowTables takes the column titles from row 0 of each table and the entries from the rows after
 * it. The window does no sorting itself: a click on a choice is passed on as sortChosen, and a
 * newly ordered table has to come back through ShowTables.
 */
#include "workbench/compilation_data_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "workbench/key_text.h"

namespace tarn {

namespace {

// The number of widths sets the number of columns. The 25 rows are only a start, since FillGrid
// sets the count again for each table.
QTableWidget* MakeGrid(QWidget* parent, const std::vector<int>& widths, bool movableColumns) {
    auto* grid = new QTableWidget(25, static_cast<int>(widths.size()), parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Moving a column changes the view only; the sort still reads the
    // column by its meaning.
    grid->horizontalHeader()->setSectionsMovable(movableColumns);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    int total = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        grid->setColumnWidth(static_cast<int>(c), widths[c]);
        total += widths[c];
    }
    // The minimum width is the sum of the columns plus 24 pixels: the constants grid has 40 + 141
    // + 198 = 379, so it asks for at least 403.
    grid->setMinimumWidth(total + 24);
    return grid;
}

// Table row 1 goes to grid row 0, because the titles live in the grid's header. A table with
// titles alone has a RowCount of 1 and empties the grid. The grid owns the new items and deletes
// those they replace.
void FillGrid(QTableWidget* grid, const pascal::CompilationTable& table) {
    grid->setRowCount(table.RowCount() - 1);
    for (int row = 1; row < table.RowCount(); ++row)
        for (int column = 0; column < table.ColumnCount(); ++column)
            grid->setItem(row - 1, column,
                          new QTableWidgetItem(FromLatin(
                              table.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)])));
}

}  // namespace

CompilationDataWindow::CompilationDataWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle("  Variables,  constants");
    variablesLabel = new QLabel("Variables.  Typed  const.", this);
    variablesGrid = MakeGrid(this, {40, 135, 59, 74, 49, 47, 39, 99}, true);
    arrayNoteLabel = new QLabel(
        "Note:  array address is equal to zero elrement position, although it may not really "
        "exist",
        this);
    arrayNoteLabel->setStyleSheet("color: grey;");
    constantsLabel = new QLabel("Constants.", this);
    constantsGrid = MakeGrid(this, {40, 141, 198}, false);

    sortGroup = new QGroupBox(" Sort ", this);
    sortChoices = new QButtonGroup(this);
    auto* choices = new QVBoxLayout(sortGroup);
    const char* names[] = {" by  name", " by  type", " by  address"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(names[i], sortGroup);
        // The button's id is the choice number that sortChosen and SortChoice report, so the order
        // of the names fixes the meaning of 0, 1 and 2.
        sortChoices->addButton(button, i);
        choices->addWidget(button);
    }
    sortChoices->button(0)->setChecked(true);
    // idClicked answers a user's click only, so SetSortChoice can change the button without
    // emitting sortChosen.
    connect(sortChoices, &QButtonGroup::idClicked, this, &CompilationDataWindow::sortChosen);

    auto* lower = new QHBoxLayout;
    lower->addWidget(constantsGrid);
    lower->addWidget(sortGroup, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(variablesLabel);
    layout->addWidget(variablesGrid, 3);
    layout->addWidget(arrayNoteLabel);
    layout->addWidget(constantsLabel);
    layout->addLayout(lower, 2);
    resize(600, 640);
    // This comes last because ShowTables writes into both grids, which must exist by then.
    ShowEmptyTables();
}

void CompilationDataWindow::ShowEmptyTables() {
    ShowTables(pascal::MakeVariablesTable(), pascal::MakeConstantsTable());
}

void CompilationDataWindow::ShowTables(const pascal::CompilationTable& variables,
                                       const pascal::CompilationTable& constants) {
    auto titles = [](QTableWidget* grid, const pascal::CompilationTable& table) {
        QStringList names;
        for (const std::string& title : table.Cells[0]) names << FromLatin(title);
        grid->setHorizontalHeaderLabels(names);
    };
    titles(variablesGrid, variables);
    titles(constantsGrid, constants);
    FillGrid(variablesGrid, variables);
    FillGrid(constantsGrid, constants);
}

int CompilationDataWindow::SortChoice() const {
    return sortChoices->checkedId();
}

void CompilationDataWindow::SetSortChoice(int choice) {
    // A choice without a button, such as 3, gives a null pointer here and leaves the present
    // choice as it is.
    if (auto* button = sortChoices->button(choice)) button->setChecked(true);
}

}  // namespace tarn
