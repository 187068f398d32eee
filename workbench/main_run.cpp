// The main window's Run and Stop commands: the run loop on the machine model
// with the display screen as its console.

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include "compiler/operator_starts.h"
#include "workbench/About.h"
#include "workbench/Udisplay.h"
#include "workbench/Umain.h"

namespace tarn {

namespace {

// Window events are delivered at least this often during a run; between
// deliveries the machine runs at its own speed.
constexpr qint64 SliceMilliseconds = 10;
// Instructions between two looks at the clock.
constexpr uint64_t ClockInterval = 1 << 14;

}  // namespace

void TMain::BitBtn4Click() {
    if (running_) return;  // a run never nests inside another
    if (TextModified) {
        Box(BoxKind::Warning, "Program is not compiled.");
        return;
    }
    Display->DisplayClear();
    Display->DisplayWriteLine(RunBanner);
    Display->DisplayWriteLine(" ");

    mmix::MachineState& state = Machine.State;
    state.PC = 0;
    StopRequested = false;
    Display->KeyBuffer.clear();
    state.HaltMessage.clear();
    Machine.Memory.ClearMessages();
    LastOperator.clear();
    SaveMainRam();

    Display->ShowInFront();
    BStop->setEnabled(true);
    StopWren->setEnabled(true);
    running_ = true;
    RunSlices();
    EndRun();
}

// Executes instructions in slices and lets the window system deliver its
// events between them. Between two deliveries only the machine and its
// console services can change the run flags, and a machine run ends after
// every service, so the run ends exactly where a delivery after every
// instruction would have ended it.
void TMain::RunSlices() {
    mmix::MachineState& state = Machine.State;
    int version = operatorsVersion_;
    pascal::OperatorStarts starts(Compiled.Operators);
    mmix::RunWatch watch{starts.Marks()};
    QElapsedTimer clock;
    while (!StopRequested && state.HaltMessage.empty()) {
        clock.start();
        while (!StopRequested && state.HaltMessage.empty() && !clock.hasExpired(SliceMilliseconds))
            Machine.Run(ClockInterval, &watch);
        LastOperator = pascal::LastOperatorText(watch.Last);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (version != operatorsVersion_) {  // compiled again during the run
            version = operatorsVersion_;
            starts = pascal::OperatorStarts(Compiled.Operators);
            watch.Marks = starts.Marks();
        }
    }
}

void TMain::SaveMainRam() {
    for (size_t a = 0; a < SavedMainRam.size(); ++a)
        SavedMainRam[a] = Machine.Memory.MemoryReadByte(static_cast<int64_t>(a));
}

void TMain::EndRun() {
    mmix::MachineState& state = Machine.State;
    if (!state.HaltMessage.empty()) Display->DisplayWriteLine(state.HaltMessage);
    BStop->setEnabled(false);
    StopWren->setEnabled(false);
    Display->DisplayWriteLine(" ");
    Display->DisplayWriteLine("Program ended");
    Display->DisplayWriteLine(pascal::CurrentIpLine(state.PC, LastOperator));
    for (size_t a = 0; a < SavedMainRam.size(); ++a)
        Machine.Memory.MemoryWriteByte(static_cast<int64_t>(a), SavedMainRam[a]);
    running_ = false;
    if (exitAfterRun_) close();
}

void TMain::BStopClick() {
    Display->CancelInput();
    StopRequested = true;
    Machine.Halt("Halt at user request.");
    Display->ShowInFront();
}

void TMain::BitBtn5Click() {
    Display->ShowInFront();
}

}  // namespace tarn
