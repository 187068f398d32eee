// The main window's Compile command, its error marking, the code table and
// operator list it shows, and the editor commands that insert text.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>

#include "compiler/source_text.h"
#include "workbench/Umain.h"
#include "workbench/Uopt.h"
#include "workbench/editor_text.h"
#include "workbench/editor_widgets.h"
#include "workbench/key_text.h"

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

void TMain::BitBtn1Click() {
    if (!CompileNeeded) {
        Box(BoxKind::Information, "Compilation is not necessary.");
        return;
    }
    ErrY->Clear();
    ErrX->clear();
    SetTextColour(ErrX, Qt::black);
    ErrX->appendPlainText("Compiling...");

    CompilerSetup.Options = OptForm->Options();
    pascal::Compile(ProgPas->toPlainText().toStdU32String(), CompilerSetup, Machine.Memory,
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
        SetTextColour(ErrX, Green);
        ErrX->clear();
        ErrX->appendPlainText("Successful compilation");
    }
    ShowSelectedOperator();
    ProgPas->setFocus();
}

void TMain::ShowCompileError() {
    SetTextColour(ErrX, Maroon);
    const int line = Compiled.Line;
    const int column = Compiled.Column;
    const std::u32string text = ProgPas->toPlainText().toStdU32String();
    ErrX->appendPlainText(QString::fromStdU32String(pascal::MarkedLine(text, line, column)));
    ErrX->appendPlainText(FromLatin(Compiled.Message));

    QStringList strip;
    for (int k = 1; k < line; ++k) strip << " ";
    strip << "?";
    ErrY->SetLines(strip);

    // The caret before the error character; Qt counts one character per line
    // break, so the position is taken by line and column.
    const QTextBlock block = ProgPas->document()->findBlockByNumber(line - 1);
    QTextCursor caret(ProgPas->document());
    if (block.isValid())
        caret.setPosition(block.position() + std::min(std::max(column - 1, 0), block.length() - 1));
    else
        caret.movePosition(QTextCursor::End);
    ProgPas->setTextCursor(caret);
    ProgPas->ensureCursorVisible();
}

void TMain::ShowCodeTable() {
    const auto& rows = Compiled.Code.Rows;
    ICode->setHorizontalHeaderLabels(CodeTableTitles());
    ICode->setRowCount(static_cast<int>(rows.size()) - 1);
    for (size_t r = 1; r < rows.size(); ++r) {
        const pascal::ListingRow& row = rows[r];
        const std::string* cells[] = {&row.AddressText, &row.CodeText, &row.AsmText,
                                      &row.CommentText};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(FromLatin(*cells[c]));
            if (c == 0) item->setBackground(ICode->palette().button());
            ICode->setItem(static_cast<int>(r) - 1, c, item);
        }
    }
}

void TMain::ShowOperators() {
    ioperators->clear();
    for (const pascal::OperatorEntry& entry : Compiled.Operators.Entries)
        ioperators->addItem(FromLatin(entry.Name));
    ioperators->setCurrentIndex(0);
}

// The compiler reports its progress; the views are brought up to date when it
// has finished.
void TMain::SelectOperator(int item) {
    if (item < ioperators->count()) ioperators->setCurrentIndex(item);
}

void TMain::ScrollCodeTable(int row) {
    ScrollCodeTableSelf(row);
}

// ---- Keyword lists --------------------------------------------------------------

void TMain::KeyWords1Click(QComboBox* list) {
    Edit1->setText(FromLatin(KeywordText(LatinText(list->currentText()))));
    Edit1->selectAll();
    Edit1->copy();
    InsertKeyword();
}

void TMain::InsertKeyword() {
    const QString text = Edit1->text();
    ProgPas->InsertRaw(text);
    QTextCursor caret = ProgPas->textCursor();
    caret.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, CaretBackCount(LatinText(text)));
    ProgPas->setTextCursor(caret);
    ProgPas->setFocus();
}

// ---- Paste ----------------------------------------------------------------------

void TMain::MEdit3Click() {
    ProgPas->setFocus();
    ProgPas->paste();  // the editor applies the Paste rule afterwards
}

void TMain::ApplyPasteRule() {
    const QString text = ProgPas->toPlainText();
    QStringList kept;
    for (const QString& line : text.split('\n'))
        if (!line.isEmpty()) kept << line;
    const QString cleaned = kept.join('\n');
    if (cleaned != text) {
        QTextCursor all(ProgPas->document());
        all.select(QTextCursor::Document);
        all.insertText(cleaned);
    }
    QTextCursor start(ProgPas->document());
    start.movePosition(QTextCursor::Start);
    ProgPas->setTextCursor(start);
}

}  // namespace tarn
