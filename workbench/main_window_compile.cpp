// The main window's Compile command, its error marking, the code table and
// operator list it shows, and the editor commands that insert text.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <cmath>

#include "compiler/hints.h"
#include "compiler/source_text.h"
#include "workbench/editor_text.h"
#include "workbench/editor_widgets.h"
#include "workbench/key_text.h"
#include "workbench/main_window.h"
#include "workbench/options_window.h"

namespace tarn {

namespace {

void SetTextColour(QPlainTextEdit* area, const QColor& colour) {
    QPalette colours = area->palette();
    colours.setColor(QPalette::Text, colour);
    area->setPalette(colours);
}

const QColor Maroon(0x80, 0, 0);
const QColor Green(0, 0x80, 0);

}  // namespace

// ---- Compile --------------------------------------------------------------------

void MainWindow::onCompile() {
    if (!CompileNeeded) {
        Box(BoxKind::Information, "Compilation is not necessary.");
        return;
    }
    // New code under a paused program would leave it nowhere.
    if (Debugger().State() != DebugState::Idle) onStop();
    ClearErrorArea();
    SetTextColour(errorMessages, Qt::black);
    errorMessages->appendPlainText("Compiling...");

    CompilerSetup.Options = optionsWindow->Options();
    pascal::Compile(programEditor->toPlainText().toStdU32String(), CompilerSetup, Machine.Memory,
                    Compiled);
    SetCompiledState(Compiled.Success);
    ShowCodeTable();
    ShowOperators();
    ++operatorsVersion_;

    if (!Compiled.Success) {
        ShowCompileError();
    } else {
        TextModified = false;
        codeEnd_ = (Compiled.CodeAddress + 3) / 4 * 4;
        // A run in progress restores main RAM when it ends: the new image,
        // which the next run must start from.
        if (running_) SaveMainRam();
        SetTextColour(errorMessages, Green);
        errorMessages->clear();
        errorMessages->appendPlainText("Successful compilation");
    }
    ShowSelectedOperator();
    AfterCompilationForDebugger();
    if (!compilingAsYouType_) programEditor->setFocus();
}

void MainWindow::ShowCompileError() {
    SetTextColour(errorMessages, Maroon);
    const int line = Compiled.Line;
    const int column = Compiled.Column;
    const std::u32string text = programEditor->toPlainText().toStdU32String();
    errorMessages->appendPlainText(
        QString::fromStdU32String(pascal::MarkedLine(text, line, column)));
    errorMessages->appendPlainText(FromLatin(Compiled.Message));
    const std::string hint = pascal::CompileHint(text, Compiled);
    if (!hint.empty()) errorMessages->appendPlainText(FromLatin(pascal::HintLabel + hint));
    SetErrorAreaHelp(FromLatin(Compiled.Message));

    QStringList strip;
    for (int k = 1; k < line; ++k) strip << " ";
    strip << "?";
    errorStrip->SetLines(strip);
    if (compilingAsYouType_) return;  // the caret stays where the typing is

    // The caret before the error character; Qt counts one character per line
    // break, so the position is taken by line and column.
    const QTextBlock block = programEditor->document()->findBlockByNumber(line - 1);
    QTextCursor caret(programEditor->document());
    if (block.isValid())
        caret.setPosition(block.position() + std::min(std::max(column - 1, 0), block.length() - 1));
    else
        caret.movePosition(QTextCursor::End);
    programEditor->setTextCursor(caret);
    programEditor->ensureCursorVisible();
}

void MainWindow::ClearErrorArea() {
    errorStrip->Clear();
    errorMessages->clear();
    SetErrorAreaHelp({});
}

// The area's height for text `textHeight` pixels high: the document's
// margins and the frame around it, and the pixel the view keeps free below.
int MainWindow::ErrorAreaHeightFor(qreal textHeight) const {
    const qreal margins = 2 * errorMessages->document()->documentMargin();
    return static_cast<int>(std::ceil(textHeight + margins)) + 2 * errorMessages->frameWidth() + 1;
}

void MainWindow::FitErrorArea() {
    // The height of the text as it is laid out, each line of a wrapped
    // paragraph too, in whole pixels per paragraph.
    const QTextDocument& text = *errorMessages->document();
    qreal height = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        height += text.documentLayout()->blockBoundingRect(block).height();
    // The pane may not have taken its least height yet.
    const int room = std::max(errorRow_->height(), errorRow_->minimumHeight());
    errorMessages->setFixedHeight(
        std::max(errorAreaLeast_, std::min(ErrorAreaHeightFor(height), room)));
}

void MainWindow::ShowCodeTable() {
    const auto& rows = Compiled.Code.Rows;
    codeTable->setHorizontalHeaderLabels(CodeTableTitles());
    codeTable->setRowCount(static_cast<int>(rows.size()) - 1);
    for (size_t r = 1; r < rows.size(); ++r) {
        const pascal::ListingRow& row = rows[r];
        const std::string* cells[] = {&row.AddressText, &row.CodeText, &row.AsmText,
                                      &row.CommentText};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(FromLatin(*cells[c]));
            if (c == 0) item->setBackground(codeTable->palette().button());
            codeTable->setItem(static_cast<int>(r) - 1, c, item);
        }
    }
    codeTable->FitColumns();
}

void MainWindow::ShowOperators() {
    operatorList->clear();
    for (const pascal::OperatorEntry& entry : Compiled.Operators.Entries)
        operatorList->addItem(FromLatin(entry.Name));
    operatorList->setCurrentIndex(0);
}

// The compiler reports its progress; the views are brought up to date when it
// has finished.
void MainWindow::SelectOperator(int item) {
    if (item < operatorList->count()) operatorList->setCurrentIndex(item);
}

void MainWindow::ScrollCodeTable(int row) {
    ScrollCodeTableSelf(row);
}

// ---- Keyword lists --------------------------------------------------------------

void MainWindow::onKeywordChosen(QComboBox* list) {
    keywordField->setText(FromLatin(KeywordText(LatinText(list->currentText()))));
    keywordField->selectAll();
    keywordField->copy();
    InsertKeyword();
}

void MainWindow::InsertKeyword() {
    const QString text = keywordField->text();
    programEditor->InsertRaw(text);
    QTextCursor caret = programEditor->textCursor();
    caret.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, CaretBackCount(LatinText(text)));
    programEditor->setTextCursor(caret);
    programEditor->setFocus();
}

// ---- Paste ----------------------------------------------------------------------

void MainWindow::onPaste() {
    programEditor->setFocus();
    programEditor->paste();  // the editor applies the Paste rule afterwards
}

void MainWindow::ApplyPasteRule() {
    const QString text = programEditor->toPlainText();
    QStringList kept;
    for (const QString& line : text.split('\n'))
        if (!line.isEmpty()) kept << line;
    const QString cleaned = kept.join('\n');
    if (cleaned != text) {
        QTextCursor all(programEditor->document());
        all.select(QTextCursor::Document);
        all.insertText(cleaned);
    }
    QTextCursor start(programEditor->document());
    start.movePosition(QTextCursor::Start);
    programEditor->setTextCursor(start);
}

}  // namespace tarn
