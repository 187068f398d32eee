// The main window's Run and Stop commands: the run loop on the machine model
// with the display screen as its console.

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include "compiler/operator_starts.h"
#include "machine/instruction_counts.h"
#include "workbench/about_box.h"
#include "workbench/display_screen.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"
#include "workbench/window_placement.h"

namespace tarn {

namespace {

// Window events are delivered at least this often during a run; between
// deliveries the machine runs at its own speed.
constexpr qint64 SliceMilliseconds = 10;
// Instructions between two looks at the clock.
constexpr uint64_t ClockInterval = 1 << 14;

}  // namespace

void MainWindow::onRun() {
    RunCompiledCode(false);
}

void MainWindow::RunCompiledCode(bool counted) {
    if (running_) return;  // a run never nests inside another; Run is disabled meanwhile
    if (TextModified) {
        Box(BoxKind::Warning, "Program is not compiled.");
        return;
    }
    if (counted)
        instructionCounts_.emplace();
    else
        instructionCounts_.reset();
    BeginRun();
    int version = operatorsVersion_;
    pascal::OperatorStarts starts(Compiled.Operators);
    mmix::RunWatch watch{starts.Marks()};
    RunSlices(watch, [&](uint64_t maxSteps) {
        if (version != operatorsVersion_) {  // compiled again during the run
            version = operatorsVersion_;
            // The counts so far belong to code that is gone.
            instructionCounts_.reset();
            starts = pascal::OperatorStarts(Compiled.Operators);
            watch.Marks = starts.Marks();
        }
        return SliceOutcome{instructionCounts_ ? mmix::CountedRunSlice(Machine, maxSteps, &watch,
                                                                       *instructionCounts_)
                                               : Machine.RunSlice(maxSteps, &watch)};
    });
    EndRun();
}

void MainWindow::BeginRun() {
    displayScreen->DisplayClear();
    displayScreen->DisplayWriteLine(RunBanner);
    displayScreen->DisplayWriteLine(" ");

    Machine.StartRun(0, mmix::ClearedTexts::AllMemoryTexts);
    StopRequested = false;
    displayScreen->KeyBuffer.clear();
    LastOperator.clear();
    lastOperatorAddress_ = -1;
    programEditor->SetMarks(EditorMarks::Statement, {});  // the mark of an earlier halt
    SaveMainRam();

    ShowDisplayScreen();
    running_ = true;
    ShowRunControls();
}

// Executes instructions in slices and lets the window system deliver its
// events between them. Between two deliveries only the machine and its
// console services can change the run flags, and a machine run ends after
// every service, so the run ends exactly where a delivery after every
// instruction would have ended it.
void MainWindow::RunSlices(const mmix::RunWatch& watch, const RunSlice& slice) {
    const mmix::MachineState& state = Machine.State;
    bool paused = false;
    auto going = [&] { return !paused && !StopRequested && state.HaltMessage.empty(); };
    QElapsedTimer clock;
    runCounts_ = {};
    while (going()) {
        clock.start();
        while (going() && !clock.hasExpired(SliceMilliseconds)) {
            const SliceOutcome outcome = slice(ClockInterval);
            runCounts_.Steps += outcome.Steps;
            ++runCounts_.MachineRuns;
            paused = outcome.Paused;
        }
        NoteLastOperator(watch);
        if (paused) break;  // the pause is shown before any event is delivered
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ++runCounts_.Deliveries;
    }
}

void MainWindow::NoteLastOperator(const mmix::RunWatch& watch) {
    LastOperator = pascal::LastOperatorText(watch.Last);
    lastOperatorAddress_ = watch.Last;
}

void MainWindow::SaveMainRam() {
    for (size_t a = 0; a < SavedMainRam.size(); ++a)
        SavedMainRam[a] = Machine.Memory.MemoryReadByte(static_cast<int64_t>(a));
}

void MainWindow::EndRun() {
    mmix::MachineState& state = Machine.State;
    if (!state.HaltMessage.empty()) {
        // Never at the end of the program's unfinished output line.
        if (!displayScreen->AtLineStart()) displayScreen->DisplayNewLine();
        displayScreen->DisplayWriteLine(state.HaltMessage);
    }
    displayScreen->DisplayWriteLine(" ");
    displayScreen->DisplayWriteLine("Program ended");
    displayScreen->DisplayWriteLine(pascal::CurrentIpLine(state.PC, LastOperator));
    if (!state.HaltMessage.empty()) MarkHaltedStatement();
    ShowRunProfile();
    for (size_t a = 0; a < SavedMainRam.size(); ++a)
        Machine.Memory.MemoryWriteByte(static_cast<int64_t>(a), SavedMainRam[a]);
    running_ = false;
    ShowRunControls();
    if (exitAfterRun_) close();
}

void MainWindow::onStop() {
    displayScreen->CancelInput();
    StopRequested = true;
    Machine.Halt("Halt at user request.");
    ShowDisplayScreen();
    // A paused program has no run loop that would end it.
    if (debugSession_.State() == DebugState::Paused) EndDebugging();
}

void MainWindow::onScreen() {
    ShowDisplayScreen();
}

// Beside the main window, so that a run leaves the editor and the code table
// in view.
void MainWindow::ShowDisplayScreen() {
    ShowInFront(displayScreen, this, Placement::Beside);
}

}  // namespace tarn
