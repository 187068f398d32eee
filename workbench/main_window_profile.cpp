// The main window's profile: Run with profile counts the instructions of a
// run by address; afterwards the Profile window shows them per statement and
// the editor's margin per line. After a halt the editor marks the statement
// the run stopped in.

#include <QAction>
#include <QPlainTextEdit>

#include "workbench/editor_margin.h"
#include "workbench/editor_widgets.h"
#include "workbench/key_text.h"
#include "workbench/main_window.h"
#include "workbench/profile_window.h"
#include "workbench/window_placement.h"

namespace tarn {

namespace {
const QColor HaltMark(0xFF, 0x60, 0x60, 110);  // light red under the halted statement
}

void MainWindow::BuildProfileViews() {
    profileWindow = new ProfileWindow(this);
    editorMargin = new EditorMargin(programEditor);
    // The counts belong to the text that ran.
    connect(programEditor, &QPlainTextEdit::textChanged, editorMargin,
            [this] { editorMargin->SetTexts({}); });
}

void MainWindow::onProfileRun() {
    RunCompiledCode(true);
}

void MainWindow::onShowProfile() {
    if (lastProfile_) ShowInFront(profileWindow, this, Placement::Beside);
}

void MainWindow::onMarginCounts() {
    ShowMarginCounts();
}

void MainWindow::ShowRunProfile() {
    if (!instructionCounts_) return;
    lastProfile_ = pascal::MakeRunProfile(Compiled, *instructionCounts_);
    instructionCounts_.reset();
    const std::string& halt = Machine.State.HaltMessage;
    profileWindow->ShowProfile(*lastProfile_, halt.empty() ? "Program ended" : FromLatin(halt));
    profileAction->setEnabled(true);
    ShowInFront(profileWindow, this, Placement::Beside);
    ShowMarginCounts();
}

// Beside each line the instructions its statements executed.
void MainWindow::ShowMarginCounts() {
    if (!marginCountsAction->isChecked() || !lastProfile_ || !OperatorsMatchText()) {
        editorMargin->SetTexts({});
        return;
    }
    std::vector<uint64_t> perLine(pascal::SourceLines + 1, 0);
    std::vector<bool> counted(pascal::SourceLines + 1, false);
    for (const pascal::ProfileRow& row : lastProfile_->Rows) {
        if (row.Line < 1 || row.Line > pascal::SourceLines) continue;
        perLine[static_cast<size_t>(row.Line)] += row.Instructions;
        counted[static_cast<size_t>(row.Line)] = true;
    }
    QStringList texts;
    for (int line = 1; line < programEditor->blockCount() + 1 && line <= pascal::SourceLines;
         ++line)
        texts << (counted[static_cast<size_t>(line)]
                      ? QString::number(perLine[static_cast<size_t>(line)])
                      : QString());
    editorMargin->SetTexts(texts);
}

// A statement without a text of its own (the end of a FOR, an UNTIL) is
// marked by its whole line.
void MainWindow::MarkHaltedStatement() {
    if (!OperatorsMatchText()) return;
    const std::vector<pascal::OperatorStatement> statements = pascal::OperatorStatements(Compiled);
    const int64_t haltedAt = pascal::HaltedInstructionAddress(Machine.State, Machine.Memory);
    const int k = pascal::HaltedStatement(Compiled, statements, haltedAt, lastOperatorAddress_);
    if (k < 0) return;
    const pascal::OperatorStatement& statement = statements[static_cast<size_t>(k)];
    const pascal::SourceSpan span =
        statement.HasText()
            ? pascal::SourceSpan{statement.From, statement.To}
            : pascal::SourceSpan{{statement.Line, 1}, {statement.Line, pascal::SourceColumns + 1}};
    MarkSource(span, HaltMark);
}

}  // namespace tarn
