// The debugger in the main window: the Debug button and the Run menu's
// debugging commands, the paused statement shown in the editor, the code
// table and the operator list, the breakpoints set beside the editor's lines
// and in the code table, and the registers and variables windows. The
// session itself (debugger/debug_session.h) needs no window; a debugged run
// takes the run loop's slices as a free run does.

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTextBlock>

#include "compiler/operator_starts.h"
#include "workbench/code_table_marks.h"
#include "workbench/debug_colours.h"
#include "workbench/debug_margin_marks.h"
#include "workbench/debugged_console.h"
#include "workbench/debugger/register_values.h"
#include "workbench/debugger/rom_value_text.h"
#include "workbench/debugger/variable_values.h"
#include "workbench/display_console.h"
#include "workbench/display_screen.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"
#include "workbench/registers_window.h"
#include "workbench/variables_window.h"
#include "workbench/window_placement.h"

namespace tarn {

namespace {

// Rows of the code table that stay in view above the next instruction's
// when the table scrolls to it.
constexpr int RowsAboveNext = 2;

}  // namespace

void MainWindow::BuildDebugger() {
    marginMarks_ = std::make_unique<DebugMarginMarks>();
    errorStrip->AddPainter(marginMarks_.get());
    connect(errorStrip, &ErrorStrip::lineClicked, this, &MainWindow::onStripClicked);
    codeMarks = new CodeTableMarks(codeTable);
    codeTable->setItemDelegate(codeMarks);
    connect(codeTable, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { onCodeRowDoubleClicked(row); });
    connect(programEditor->document(), &QTextDocument::contentsChange, this,
            &MainWindow::onTextLinesChanged);

    debuggedConsole_ =
        std::make_unique<DebuggedConsole>(*console_, [this] { ShowDisplayScreen(); });
    registersWindow = new RegistersWindow(this);
    variablesWindow = new VariablesWindow(this);
    connect(registersWindow, &RegistersWindow::rowsWanted, this, &MainWindow::ShowDebugValues);
    connect(variablesWindow, &VariablesWindow::rowsWanted, this, &MainWindow::ShowDebugValues);

    connect(debugButton, &QPushButton::clicked, this, &MainWindow::onDebug);
    const std::pair<QAction*, void (MainWindow::*)()> commands[] = {
        {debugProgramAction, &MainWindow::onDebug},
        {continueAction, &MainWindow::onContinue},
        {stepStatementAction, &MainWindow::onStepStatement},
        {stepInstructionAction, &MainWindow::onStepInstruction},
        {runToCursorAction, &MainWindow::onRunToCursor},
        {stepBackStatementAction, &MainWindow::onStepBackStatement},
        {stepBackInstructionAction, &MainWindow::onStepBackInstruction},
        {toggleBreakpointAction, &MainWindow::onToggleBreakpoint},
        {registersAction, &MainWindow::onRegisters},
        {variablesAction, &MainWindow::onVariables},
    };
    for (const auto& [item, handler] : commands) connect(item, &QAction::triggered, this, handler);
    // The stepping keys work in the debugger's windows and on the display
    // screen as well, wherever the student looks.
    for (QWidget* window :
         {static_cast<QWidget*>(registersWindow), static_cast<QWidget*>(variablesWindow),
          static_cast<QWidget*>(displayScreen)})
        window->addActions({continueAction, stepStatementAction, stepInstructionAction,
                            runToCursorAction, stepBackStatementAction, stepBackInstructionAction,
                            stopAction});
}

// ---- States ---------------------------------------------------------------------

// Debug starts a session where Run would start a run; the stepping commands
// start one too, or go on from a pause; none of them while the program runs
// toward a goal.
void MainWindow::ShowDebugControls() {
    const bool startable = codeRunnable_ && !running_;
    const bool paused = debugSession_.State() == DebugState::Paused;
    debugButton->setEnabled(startable);
    debugProgramAction->setEnabled(startable);
    for (QAction* item :
         {continueAction, stepStatementAction, stepInstructionAction, runToCursorAction})
        item->setEnabled(startable || paused);
    stepBackStatementAction->setEnabled(paused && debugSession_.CanStepBackStatement());
    stepBackInstructionAction->setEnabled(paused && debugSession_.CanStepBackInstruction());
}

// ---- Commands -------------------------------------------------------------------

void MainWindow::onDebug() {
    DebugTo(DebugGoal::FirstStatement);
}

void MainWindow::onContinue() {
    DebugTo(DebugGoal::Breakpoint);
}

void MainWindow::onStepStatement() {
    DebugTo(DebugGoal::Statement);
}

void MainWindow::onStepInstruction() {
    DebugTo(DebugGoal::Instruction);
}

void MainWindow::onRunToCursor() {
    const QTextCursor caret = programEditor->textCursor();
    const ProgramStatements& statements =
        debugSession_.State() == DebugState::Idle ? statements_ : debugSession_.Statements();
    DebugTo(DebugGoal::Place,
            statements.StatementAtPlace({caret.blockNumber() + 1, caret.positionInBlock() + 1}));
}

void MainWindow::onStepBackStatement() {
    if (debugSession_.State() != DebugState::Paused) return;
    debugSession_.StepBackStatement();
    NoteLastOperator(debugSession_.Watch());
    ShowPause();
}

void MainWindow::onStepBackInstruction() {
    if (debugSession_.State() != DebugState::Paused) return;
    debugSession_.StepBackInstruction();
    NoteLastOperator(debugSession_.Watch());
    ShowPause();
}

void MainWindow::DebugTo(DebugGoal goal, int statement) {
    switch (debugSession_.State()) {
        case DebugState::Running: return;
        case DebugState::Idle:
            if (!StartDebugging()) return;
            // A step pauses before the first statement; Continue and Run
            // to cursor go on from the start.
            if (goal == DebugGoal::Breakpoint || goal == DebugGoal::Place)
                debugSession_.Aim(goal, statement);
            break;
        case DebugState::Paused:
            if (goal == DebugGoal::FirstStatement) return;
            debugSession_.Aim(goal, statement);
            break;
    }
    RunToGoal();
}

bool MainWindow::StartDebugging() {
    if (running_) return false;
    if (TextModified) {
        Box(BoxKind::Warning, "Program is not compiled.");
        return false;
    }
    instructionCounts_.reset();
    // The screen keeps what the run writes, so that a step taken back takes
    // its output back too; its reads bring it to the front.
    displayScreen->KeepTranscript(true);
    Machine.SetConsole(debuggedConsole_.get());
    BeginRun();
    debugSession_.Start(Compiled);
    ShowBreakpoints();
    if (!variablesWindow->isVisible() && !Compiled.Symbols.Variables.empty())
        ShowInFront(variablesWindow, displayScreen, Placement::Below);
    // The student steps on from the program's text; the display screen and
    // the variables window stand beside it.
    activateWindow();
    programEditor->setFocus();
    return true;
}

void MainWindow::RunToGoal() {
    ClearPause();
    ShowRunControls();
    RunSlices(debugSession_.Watch(), [this](uint64_t maxSteps) {
        const uint64_t before = debugSession_.Steps();
        const Progress progress = debugSession_.Advance(maxSteps);
        return SliceOutcome{debugSession_.Steps() - before, progress == Progress::GoalReached};
    });
    if (debugSession_.State() == DebugState::Paused)
        ShowPause();
    else
        EndDebugging();
}

// The values as the program left them, shown before main RAM gets the
// compiled image back.
void MainWindow::EndDebugging() {
    ShowDebugValues();
    debugSession_.End();
    Machine.SetConsole(console_.get());
    displayScreen->KeepTranscript(false);
    ClearPause();
    EndRun();
}

// ---- A pause --------------------------------------------------------------------

void MainWindow::ShowPause() {
    ShowRunControls();
    const ProgramStatements& statements = debugSession_.Statements();
    const int shown = debugSession_.CurrentStatement();
    const int current = debugSession_.CurrentOperator();
    // The rows of the operator that runs; in the library or the ROM, those
    // of the statement that called it.
    const int item = statements.ShownFor(current) != NoOperator ? current : shown;

    QList<QTextEdit::ExtraSelection> marks;
    int line = 0;
    if (const auto text = statements.Text(shown); text && OperatorsMatchText()) {
        marks << programEditor->Mark(*text, debug_colours::ExecutionPoint);
        line = text->From.Line;
        programEditor->BringLinesIntoView(text->From.Line - 1, text->To.Line - 1);
    }
    programEditor->SetMarks(EditorMarks::ExecutionPoint, marks);
    marginMarks_->SetExecutionLine(line);
    errorStrip->update();

    if (item != NoOperator) {
        const pascal::OperatorSpan& span = statements.Span(item);
        const int next = debugSession_.Rows().RowAt(Machine.State.PC);
        codeMarks->SetPause(span.FirstRow, span.EndRow, next);
        operatorList->setCurrentIndex(item);
        ShowSelectedOperator();
        const int lastShown = codeTable->rowAt(codeTable->viewport()->height() - 1) + 1;
        if (next > 0 && lastShown > 0 && next > lastShown)
            ScrollCodeTableSelf(next - RowsAboveNext);
        FillOperatorWindow();
    } else {
        codeMarks->ClearPause();
    }
    ShowDebugValues();
}

void MainWindow::ClearPause() {
    programEditor->SetMarks(EditorMarks::ExecutionPoint, {});
    marginMarks_->SetExecutionLine(0);
    errorStrip->update();
    codeMarks->ClearPause();
}

// Outside a session the windows show the machine as it stands and nothing
// written by the program.
void MainWindow::ShowDebugValues() {
    if (!valueText_) valueText_ = std::make_unique<RomValueText>(Machine.Memory);
    const bool active = debugSession_.State() != DebugState::Idle;
    const MachineMoment now = MachineMoment::Of(Machine, active ? debugSession_.Steps() : 0);
    const MachineMoment& before = active ? debugSession_.Before() : now;
    if (registersWindow->isVisible())
        registersWindow->ShowRows(
            RegisterRows(registersWindow->Registers(), now, before, *valueText_));
    if (variablesWindow->isVisible()) {
        static const WriteMarks nothingWritten;
        variablesWindow->ShowRows(
            VariableRows(active ? debugSession_.Program().Symbols : Compiled.Symbols, now, before,
                         active ? debugSession_.Writes() : nothingWritten, *valueText_));
    }
}

void MainWindow::onRegisters() {
    ShowInFront(registersWindow, this, Placement::Beside);
}

void MainWindow::onVariables() {
    ShowInFront(variablesWindow, displayScreen, Placement::Below);
}

// ---- Breakpoints ----------------------------------------------------------------

const ProgramStatements* MainWindow::StatementsOfText() const {
    return OperatorsMatchText() && Compiled.Success ? &statements_ : nullptr;
}

void MainWindow::onToggleBreakpoint() {
    if (codeTable->hasFocus()) {
        onCodeRowDoubleClicked(codeTable->currentRow());
        return;
    }
    const QTextCursor caret = programEditor->textCursor();
    breakpoints_.ToggleStatement({caret.blockNumber() + 1, caret.positionInBlock() + 1},
                                 StatementsOfText());
    ShowBreakpoints();
}

void MainWindow::onStripClicked(int line) {
    breakpoints_.ToggleLine(line, StatementsOfText());
    ShowBreakpoints();
}

void MainWindow::onCodeRowDoubleClicked(int row) {
    if (!OperatorsMatchText() || row < 0) return;
    breakpoints_.ToggleRow(row + 1, Compiled.Code, CodeRows(Compiled.Code, Compiled.LastRow));
    ShowBreakpoints();
}

void MainWindow::ShowBreakpoints() {
    marginMarks_->SetBreakpointLines(breakpoints_.Lines());
    errorStrip->update();
    codeMarks->SetBreakpointRows(breakpoints_.Rows());
    if (debugSession_.State() != DebugState::Idle)
        debugSession_.SetBreakpoints(
            breakpoints_.Addresses(debugSession_.Statements(), debugSession_.Rows()));
}

void MainWindow::AfterCompilationForDebugger() {
    if (!Compiled.Success) return;
    statements_ = ProgramStatements(Compiled);
    breakpoints_.Compiled(statements_, Compiled.Code);
    ShowBreakpoints();
    ShowDebugValues();
}

// Lines added or removed take the breakpoints below them along; a text
// replaced as a whole (a new program, one opened or an example) has none.
void MainWindow::onTextLinesChanged(int position, int removed, int /*added*/) {
    const QTextDocument& text = *programEditor->document();
    const int lines = text.blockCount();
    if (position == 0 && removed > 0 && removed >= textCharacters_ - 1)
        breakpoints_ = Breakpoints();
    else if (lines != textLines_)
        breakpoints_.MoveLines(text.findBlock(position).blockNumber() + 1, lines - textLines_);
    textLines_ = lines;
    textCharacters_ = text.characterCount();
    ShowBreakpoints();
}

}  // namespace tarn
