// Source and code linked both ways: the caret on a line of the editor
// selects that statement's operator, as choosing it in the operator list
// does; a click on a code row selects the operator that holds the row and
// marks its statement in the editor. Both hold only while the editor shows
// the text of the last compilation.

#include <QComboBox>

#include "workbench/editor_text.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"

namespace tarn {

bool MainWindow::OperatorsMatchText() const {
    return operatorsVersion_ != operatorsVersionAtEdit_ && !Compiled.Operators.Entries.empty();
}

int MainWindow::OperatorAtCaret() const {
    const QTextCursor caret = programEditor->textCursor();
    return OperatorAtSource(Compiled.Operators,
                            {caret.blockNumber() + 1, caret.positionInBlock() + 1});
}

void MainWindow::onCaretMoved() {
    if (!OperatorsMatchText()) return;
    const int item = OperatorAtCaret();
    if (item == operatorList->currentIndex()) return;
    operatorList->setCurrentIndex(item);
    onOperatorChosen();
}

void MainWindow::onCodeRowClicked(int row) {
    if (!OperatorsMatchText()) return;
    const auto& entries = Compiled.Operators.Entries;
    // Table row `row` is the compiler's row row + 1.
    int item = 0;
    while (item + 1 < static_cast<int>(entries.size()) &&
           entries[static_cast<size_t>(item) + 1].FirstRow <= row + 1)
        ++item;
    operatorList->setCurrentIndex(item);
    ShowOperatorAddresses();
    FillOperatorWindow();
    MarkOperatorSource(item);
}

void MainWindow::MarkOperatorSource(int item) {
    QColor colour = programEditor->palette().color(QPalette::Highlight);
    colour.setAlpha(70);
    if (const auto span = pascal::OperatorSourceSpan(Compiled.ScanText, Compiled.Operators, item))
        MarkSource(*span, colour);
    else
        programEditor->SetMarks(EditorMarks::Statement, {});
}

void MainWindow::MarkSource(const pascal::SourceSpan& span, QColor colour) {
    programEditor->SetMarks(EditorMarks::Statement, {programEditor->Mark(span, colour)});
    // The statement comes into view; the caret stays where it was.
    programEditor->BringLinesIntoView(span.From.Line - 1, span.To.Line - 1);
}

}  // namespace tarn
