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
    displayScreen->DisplayClear();
    displayScreen->DisplayWriteLine(RunBanner);
    displayScreen->DisplayWriteLine(" ");

    Machine.StartRun(0, mmix::ClearedTexts::AllMemoryTexts);
    StopRequested = false;
    displayScreen->KeyBuffer.clear();
    LastOperator.clear();
    lastOperatorAddress_ = -1;
    programEditor->setExtraSelections({});  // the mark of an earlier halt
    if (counted)
        instructionCounts_.emplace();
    else
        instructionCounts_.reset();
    SaveMainRam();

    ShowDisplayScreen();
    running_ = true;
    ShowRunControls();
    RunSlices();
    EndRun();
}

// Executes instructions in slices and lets the window system deliver its
// events between them. Between two deliveries only the machine and its
// console services can change the run flags, and a machine run ends after
// every service, so the run ends exactly where a delivery after every
// instruction would have ended it.
void MainWindow::RunSlices() {
    mmix::MachineState& state = Machine.State;
    int version = operatorsVersion_;
    pascal::OperatorStarts starts(Compiled.Operators);
    mmix::RunWatch watch{starts.Marks()};
    QElapsedTimer clock;
    runCounts_ = {};
    while (!StopRequested && state.HaltMessage.empty()) {
        clock.start();
        while (!StopRequested && state.HaltMessage.empty() &&
               !clock.hasExpired(SliceMilliseconds)) {
            runCounts_.Steps +=
                instructionCounts_
                    ? mmix::CountedRunSlice(Machine, ClockInterval, &watch, *instructionCounts_)
                    : Machine.RunSlice(ClockInterval, &watch);
            ++runCounts_.MachineRuns;
        }
        LastOperator = pascal::LastOperatorText(watch.Last);
        lastOperatorAddress_ = watch.Last;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ++runCounts_.Deliveries;
        if (version != operatorsVersion_) {  // compiled again during the run
            version = operatorsVersion_;
            // The counts so far belong to code that is gone.
            instructionCounts_.reset();
            starts = pascal::OperatorStarts(Compiled.Operators);
            watch.Marks = starts.Marks();
        }
    }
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
