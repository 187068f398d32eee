// Runs a long loop program twice through the workbench's own Run command on
// the offscreen platform, and on the bare machine model, and reports the
// instructions per second of each and the longest gap between two event
// deliveries during the workbench's runs. The last line of the output is
// "workbench/machine: R", the first workbench run's speed divided by the
// bare machine model's.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "compiler/operator_starts.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"

namespace {

// Thirteen instructions a pass, fifty million passes: long enough that the
// first showing of the display screen weighs little beside the run.
const char* const LoopProgram =
    "PROGRAM LOOP;\n"
    "VAR I,S:INT64;\n"
    "BEGIN\n"
    "  S := 0;\n"
    "  FOR I := 1 TO 50000000 DO S := S + I;\n"
    "  WRITELN(S)\n"
    "END.\n";

// The longest time between two ticks of a timer that asks to run every
// millisecond: how long the window system waits at worst for a delivery.
class DeliveryGaps : public QObject {
  public:
    DeliveryGaps() {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (last_.isValid()) longest_ = std::max(longest_, last_.nsecsElapsed());
            last_.start();
        });
    }
    void Start() {
        longest_ = 0;
        last_.invalidate();
        timer_.start(1);
    }
    double StopMilliseconds() {
        timer_.stop();
        return static_cast<double>(longest_) / 1e6;
    }

  private:
    QTimer timer_;
    QElapsedTimer last_;
    qint64 longest_ = 0;
};

struct Rate {
    uint64_t steps = 0;
    double seconds = 0;
    double PerSecond() const { return seconds > 0 ? static_cast<double>(steps) / seconds : 0; }
};

Rate WorkbenchRun(tarn::MainWindow& main, DeliveryGaps& gaps, double& gapMilliseconds) {
    gaps.Start();
    QElapsedTimer clock;
    clock.start();
    main.onRun();
    Rate rate{main.LastRunCounts().Steps, static_cast<double>(clock.nsecsElapsed()) / 1e9};
    gapMilliseconds = gaps.StopMilliseconds();
    return rate;
}

// The compiled image on a machine of its own, run as fast as the model goes;
// with `watched`, noting the operators it enters as the workbench's run does.
Rate MachineRun(tarn::MainWindow& main, const std::filesystem::path& folder, bool watched) {
    mmix::Machine machine;
    machine.Memory.InitMachineMemory(folder);
    for (int64_t a = 0; a < 1024; ++a)
        machine.Memory.MemoryWriteByte(a, main.Machine.Memory.MemoryReadByte(a));
    const pascal::OperatorStarts starts(main.Compiled.Operators);
    mmix::RunWatch watch{starts.Marks()};
    machine.StartRun(0, mmix::ClearedTexts::AllMemoryTexts);
    Rate rate;
    QElapsedTimer clock;
    clock.start();
    while (!machine.RunEnded())
        rate.steps += machine.RunSlice(mmix::NoStepLimit, watched ? &watch : nullptr);
    rate.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return rate;
}

void Report(const char* name, const Rate& rate) {
    std::printf("%s: %llu instructions in %.3f s, %.0f instructions/s\n", name,
                static_cast<unsigned long long>(rate.steps), rate.seconds, rate.PerSecond());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::filesystem::path folder = std::filesystem::path(argv[0]).parent_path();

    tarn::UnattendedDialogs dialogs("box: ", true);
    tarn::WorkbenchSetup setup;
    setup.ProgramFolder = folder;
    setup.Dialogs = &dialogs;
    tarn::MainWindow main(setup);
    main.show();
    main.programEditor->setPlainText(LoopProgram);
    main.onCompile();
    if (!main.Compiled.Success || !main.RomLoaded) {
        std::printf("the loop program cannot run: %s\n", main.Compiled.Message.c_str());
        return 1;
    }

    // The window is up and painted before anyone presses Run.
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();

    DeliveryGaps gaps;
    double gap1 = 0, gap2 = 0;
    const Rate first = WorkbenchRun(main, gaps, gap1);
    const Rate second = WorkbenchRun(main, gaps, gap2);
    const Rate machine = MachineRun(main, folder, false);
    Report("machine", machine);
    Report("machine noting operators", MachineRun(main, folder, true));
    Report("workbench run 1", first);
    Report("workbench run 2", second);
    std::printf("longest gap between event deliveries: run 1 %.1f ms, run 2 %.1f ms\n", gap1, gap2);
    std::printf("workbench/machine: %.2f\n", first.PerSecond() / machine.PerSecond());
    return 0;
}
