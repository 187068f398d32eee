// The code table navigation: the operator list with its address labels, the
// code table's top row, the Current operator window and Find by address.

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "compiler/hex.h"
#include "workbench/Findop.h"
#include "workbench/Uivar.h"
#include "workbench/Umain.h"
#include "workbench/Uoper1.h"
#include "workbench/editor_text.h"
#include "workbench/editor_widgets.h"
#include "workbench/key_text.h"

namespace tarn {

namespace {

// Addresses are compared as these texts further down, which agrees with their numeric order as
// long as both texts have the same width and digit case.
QString Hex4Text(int value) {
    return QString::fromStdString(pascal::Hex4(value));
}

}  // namespace

// Scrolls the code table for the navigation itself, which must not take the
// scrolling for a user's.
void TMain::ScrollCodeTableSelf(int row) {
    // The flag has to cover the whole call: while it is set ICodeTopLeftChanged returns at once,
    // so the scroll cannot choose another operator.
    scrollingSelf_ = true;
    ICode->SetTopRow(row);
    scrollingSelf_ = false;
}

void TMain::ShowSelectedOperator() {
    // An empty list has the index -1, which becomes 0 here; EntryOrEnd then supplies the entry.
    const int k = std::max(ioperators->currentIndex(), 0);
    const auto& list = Compiled.Operators;
    const pascal::OperatorEntry& entry = list.EntryOrEnd(k);
    ScrollCodeTableSelf(entry.FirstRow);
    LabBeg->setText(Hex4Text(entry.StartAddress));
    // The end is one below the next operator's start: starts of 0010 and 0018 show 0017. An
    // operator without code starts where the next one does, and then shows its own start instead
    // of the address before it.
    int end = list.EntryOrEnd(k + 1).StartAddress;
    if (end != entry.StartAddress) end -= 1;
    LabEnd->setText(Hex4Text(end));
}

void TMain::ioperatorsChange() {
    ShowSelectedOperator();
    FillOperatorWindow();
}

void TMain::FillOperatorWindow() {
    const int k = std::max(ioperators->currentIndex(), 0);
    const auto& list = Compiled.Operators;
    OperatorForm->opLab->setText(FromLatin(OperatorSourceText(Compiled.ScanText, list, k)));
    QTableWidget* grid = OperatorForm->OpGrid;
    grid->clearContents();
    const int first = list.EntryOrEnd(k).FirstRow;
    const int next = list.EntryOrEnd(k + 1).FirstRow;
    // Listing rows count from 1 and table items from 0. With first 5 and next 8, rows 5 to 7 are
    // read from items 4 to 6 and go to grid items 0 to 2.
    for (int r = first; r < next && r < ICode->rowCount() + 1; ++r) {
        const int t = r - first + 1;  // grid row from 1, below the titles
        // The grid only grows here. Rows left from a longer operator stay, emptied by
        // clearContents above.
        if (grid->rowCount() < t) grid->setRowCount(t);
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* cell = ICode->item(r - 1, c);
            grid->setItem(t - 1, c, new QTableWidgetItem(cell ? cell->text() : QString()));
        }
    }
}

void TMain::ICodeTopLeftChanged() {
    if (scrollingSelf_) return;
    const auto& entries = Compiled.Operators.Entries;
    if (entries.empty()) return;
    const QString p = ICode->AddressText(ICode->TopRow());
    if (p.isEmpty()) return;
    const int selected = std::max(ioperators->currentIndex(), 0);
    const auto& list = Compiled.Operators;
    if (p >= Hex4Text(list.EntryOrEnd(selected).StartAddress) &&
        p < Hex4Text(list.EntryOrEnd(selected + 1).StartAddress))
        return;
    // Finds the last operator starting at or before the top address, stopping at the first one
    // above it. Where several start at the same address, the last of them is taken.
    int k = 0;
    while (k + 1 < static_cast<int>(entries.size()) &&
           p >= Hex4Text(entries[static_cast<size_t>(k) + 1].StartAddress))
        ++k;
    ioperators->setCurrentIndex(k);
    ShowSelectedOperator();
}

void TMain::lupaClick() {
    OperatorForm->show();
    OperatorForm->raise();
    OperatorForm->activateWindow();
    FillOperatorWindow();
}

void TMain::Operator1Click() {
    FindForm->exec();
}

void TMain::FindAddress(const QString& address) {
    // Ends as the number of the last row before the first higher address, or 0 if there is none.
    // With rows 0000, 0004 and 0008, looking for 0006 gives 2.
    int i = 0;
    // Rows without an address count as not above the one looked for.
    while (i + 1 <= ICode->rowCount() && ICode->AddressText(i + 1) <= address) ++i;
    ICode->SetTopRow(std::max(i, 1));
    ICodeTopLeftChanged();
    FillOperatorWindow();
}

void TMain::compdataClick() {
    // The tables are filled anew from the last compilation at each call, and the form learns the
    // sort choice before it gets the rows.
    pascal::FillCompilationData(Compiled.Symbols, Compiled.Data);
    IVarConstForm->SetSortChoice(static_cast<int>(Compiled.Data.SortChoice));
    IVarConstForm->ShowTables(Compiled.Data.Variables, Compiled.Data.Constants);
    IVarConstForm->show();
    IVarConstForm->raise();
    IVarConstForm->activateWindow();
}

}  // namespace tarn
