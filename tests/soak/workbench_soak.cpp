// A long run of the workbench, offscreen: an endless program that writes to
// the display screen runs for the given time; the resident size is taken
// after a warm-up and at the end, then Stop is pressed and the time until the
// run has ended is measured. Prints the figures; the exit status is 1 when
// the memory grew or Stop took longer than it may.
//   tarn-soak [SECONDS]   (default 600; the data files lie beside the program)

#include <unistd.h>

#include <QApplication>
#include <QMetaObject>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* EndlessProgram =
    "PROGRAM SOAK;\nVAR I:INTEGER;\nBEGIN\n  I:=0;\n  WHILE I=0 DO\n    WRITE('*')\nEND.";
constexpr int DefaultSeconds = 600;
constexpr auto WarmUp = std::chrono::seconds(10);
constexpr double AllowedGrowthMb = 2.0;
constexpr double StopMilliseconds = 20.0;

double ResidentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : DefaultSeconds;
    if (seconds <= std::chrono::duration_cast<std::chrono::seconds>(WarmUp).count()) {
        std::fprintf(stderr, "usage: tarn-soak [SECONDS]   (more than the 10 s of warm-up)\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tarn::UnattendedDialogs noUser("tarn-soak: message box ", false);
    tarn::WorkbenchSetup setup;
    setup.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    setup.Dialogs = &noUser;
    tarn::MainWindow main(setup);
    main.show();
    main.programEditor->setPlainText(EndlessProgram);
    main.onCompile();
    if (main.TextModified || !main.RomLoaded) {
        std::fprintf(stderr, "tarn-soak: the program did not compile or the ROM is missing\n");
        return 2;
    }

    // The user's side: looks at the memory, then presses Stop; the press
    // arrives as a window event, as a click does.
    double startMb = 0, endMb = 0, highestMb = 0;
    Clock::time_point pressed;
    std::thread user([&] {
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_until(start + WarmUp);
        startMb = highestMb = ResidentMb();
        for (auto next = start + WarmUp; next < start + std::chrono::seconds(seconds);) {
            next = std::min(next + std::chrono::seconds(10), start + std::chrono::seconds(seconds));
            std::this_thread::sleep_until(next);
            endMb = ResidentMb();
            highestMb = std::max(highestMb, endMb);
        }
        pressed = Clock::now();
        QMetaObject::invokeMethod(
            &main, [&main] { main.onStop(); }, Qt::QueuedConnection);
    });
    main.onRun();  // returns when the run has ended
    const Clock::time_point ended = Clock::now();
    user.join();

    const double stopMs = std::chrono::duration<double, std::milli>(ended - pressed).count();
    const bool flat = endMb - startMb <= AllowedGrowthMb;
    const bool quick = stopMs <= StopMilliseconds;
    std::printf("endless run for %d s offscreen\n", seconds);
    std::printf(
        "resident size after %lld s: %.1f MB, at the end: %.1f MB (%+.1f MB), highest %.1f MB\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(WarmUp).count()),
        startMb, endMb, endMb - startMb, highestMb);
    std::printf("Stop answered in %.2f ms\n", stopMs);
    std::printf("memory flat (at most %+.1f MB): %s; Stop within %.0f ms: %s\n", AllowedGrowthMb,
                flat ? "yes" : "no", StopMilliseconds, quick ? "yes" : "no");
    return flat && quick ? 0 : 1;
}
