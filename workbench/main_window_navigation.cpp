// The code table navigation: the operator list with its address labels, the
// code table's top row, the Current operator window and Find by address.

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "compiler/hex.h"
#include "workbench/compilation_data_window.h"
#include "workbench/current_operator_window.h"
#include "workbench/editor_text.h"
#include "workbench/editor_widgets.h"
#include "workbench/find_operator_dialog.h"
#include "workbench/key_text.h"
#include "workbench/main_window.h"
#include "workbench/window_placement.h"

namespace tarn {

namespace {

QString Hex4Text(int value) {
    // onCodeTableScrolled compares these texts with the table's address texts as strings, so both
    // need the same width and letter case for text order to be address order.
    return QString::fromStdString(pascal::Hex4(value));
}

}  // namespace

// Scrolls the code table for the navigation itself, which must not take the
// scrolling for a user's.
void MainWindow::ScrollCodeTableSelf(int row) {
    // While this is set onCodeTableScrolled returns at once, so the move cannot select another
    // operator than the one being shown.
    scrollingSelf_ = true;
    codeTable->SetTopRow(row);
    scrollingSelf_ = false;
}

void MainWindow::ShowSelectedOperator() {
    // The index is -1 while nothing is selected; that counts as the first entry.
    const int k = std::max(operatorList->currentIndex(), 0);
    ScrollCodeTableSelf(Compiled.Operators.EntryOrEnd(k).FirstRow);
    ShowOperatorAddresses();
}

void MainWindow::ShowOperatorAddresses() {
    const int k = std::max(operatorList->currentIndex(), 0);
    const auto& list = Compiled.Operators;
    const pascal::OperatorEntry& entry = list.EntryOrEnd(k);
    beginAddressLabel->setText(Hex4Text(entry.StartAddress));
    // The last address is one below the next operator's start: 0100 followed by 010C shows 010B.
    // Where both starts are equal there is no code between them, and the start itself is shown.
    int end = list.EntryOrEnd(k + 1).StartAddress;
    if (end != entry.StartAddress) end -= 1;
    endAddressLabel->setText(Hex4Text(end));
}

void MainWindow::onOperatorChosen() {
    ShowSelectedOperator();
    FillOperatorWindow();
}

void MainWindow::FillOperatorWindow() {
    const int k = std::max(operatorList->currentIndex(), 0);
    const auto& list = Compiled.Operators;
    currentOperatorWindow->operatorText->setText(
        FromLatin(OperatorSourceText(Compiled.ScanText, list, k)));
    QTableWidget* grid = currentOperatorWindow->codeRows;
    grid->clearContents();
    const int first = list.EntryOrEnd(k).FirstRow;
    const int next = list.EntryOrEnd(k + 1).FirstRow;
    // Compiler rows count from 1, table items from 0: with first 5 and next 8, table items 4 to 6
    // fill grid items 0 to 2. The grid grows but never shrinks here, so rows left from a longer
    // operator stay, emptied by clearContents.
    for (int r = first; r < next && r < codeTable->rowCount() + 1; ++r) {
        const int t = r - first + 1;  // grid row from 1, below the titles
        if (grid->rowCount() < t) grid->setRowCount(t);
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* cell = codeTable->item(r - 1, c);
            grid->setItem(t - 1, c, new QTableWidgetItem(cell ? cell->text() : QString()));
        }
    }
    FitColumnsToTexts(grid, CurrentOperatorWindow::ColumnWidths);
}

void MainWindow::onCodeTableScrolled() {
    if (scrollingSelf_) return;
    const auto& entries = Compiled.Operators.Entries;
    if (entries.empty()) return;
    const QString p = codeTable->AddressText(codeTable->TopRow());
    if (p.isEmpty()) return;
    const int selected = std::max(operatorList->currentIndex(), 0);
    const auto& list = Compiled.Operators;
    if (p >= Hex4Text(list.EntryOrEnd(selected).StartAddress) &&
        p < Hex4Text(list.EntryOrEnd(selected + 1).StartAddress))
        return;
    // Ends at the last operator starting at or below the top row's address, given ascending
    // starts: for starts 0000, 0010, 0010, 0020 the address 0010 gives entry 2.
    int k = 0;
    while (k + 1 < static_cast<int>(entries.size()) &&
           p >= Hex4Text(entries[static_cast<size_t>(k) + 1].StartAddress))
        ++k;
    operatorList->setCurrentIndex(k);
    // This scrolls on to the operator's first row, so the row the user reached need not stay on
    // top.
    ShowSelectedOperator();
}

void MainWindow::onCurrentOperator() {
    ShowInFront(currentOperatorWindow, this, Placement::CentredOver);
    FillOperatorWindow();
}

void MainWindow::onOperatorByAddress() {
    findOperatorDialog->exec();
}

void MainWindow::FindAddress(const QString& address) {
    // Counts the leading rows up to the address: with rows at 0100, 0104 and 0108, looking for
    // 0106 ends at 2, the row of 0104. An address below the first row gives 0, raised to row 1.
    int i = 0;
    // Rows without an address count as not above the one looked for.
    while (i + 1 <= codeTable->rowCount() && codeTable->AddressText(i + 1) <= address) ++i;
    codeTable->SetTopRow(std::max(i, 1));
    // Selects the operator holding the found row; if the selected one already holds it, the table
    // stays at that row.
    onCodeTableScrolled();
    FillOperatorWindow();
}

void MainWindow::onCompilationData() {
    pascal::FillCompilationData(Compiled.Symbols, Compiled.Data);
    compilationDataWindow->SetSortChoice(static_cast<int>(Compiled.Data.SortChoice));
    compilationDataWindow->ShowTables(Compiled.Data.Variables, Compiled.Data.Constants);
    ShowInFront(compilationDataWindow, this, Placement::CentredOver);
}

}  // namespace tarn
