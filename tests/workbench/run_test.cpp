// Runs on the machine model: output on the display screen, line and key
// input answered by simulated typing, Stop during a wait and during a long
// run, main RAM restored after every run, and the exit during a run. The
// code under test is put into the library, which every compilation copies
// to 000C and calls first.

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "workbench/about_box.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;
using Lines = std::vector<std::string>;

namespace {

// Machine words of the library programs.
const char* const Trap0 = "00000000";        // TRAP 0: the program's end
const char* const SetBuffer = "E3020300";    // SETL $2, #300
const char* const SetLength5 = "E3030005";   // SETL $3, 5
const char* const StoreLength = "A1030200";  // STB $3, $2, 0
const char* const ReadLine = "00050A02";     // TRAP 5, 10, $2
const char* const ReadKeyEcho = "00050104";  // TRAP 5, 1, $4
const char* const WriteChar1 = "00050201";   // TRAP 5, 2, $1
const char* const LoopForEver = "F0000000";  // JMP to itself

Workbench::Files Library(std::vector<std::string> words) {
    Workbench::Files files;
    files.library = std::move(words);
    return files;
}

// A screen line: the margin blank, then the text.
std::string ScreenLine(std::string_view text) {
    std::string line = " ";
    line.append(text);
    return line;
}

}  // namespace

class RunTest : public QObject {
    Q_OBJECT
  private slots:
    void aRunShowsItsOutputAndTheEndLines() {
        Workbench bench(Library({"E3010048", WriteChar1, "E3010069", WriteChar1, Trap0}));
        bench.ReadyToRun();
        bench.main->onRun();
        const Lines screen = bench.Screen();
        QCOMPARE(screen.size(), size_t(6));
        QCOMPARE(screen[0], ScreenLine(RunBanner));
        QCOMPARE(screen[1], std::string("  "));
        QCOMPARE(screen[2], std::string(" Hi "));
        QCOMPARE(screen[3], std::string(" Program ended"));
        QVERIFY(screen[4].starts_with(" current IP=20, last operator "));
        QVERIFY(!bench.main->Running());
        QVERIFY(!bench.main->stopButton->isEnabled());
        QVERIFY(bench.main->displayScreen->isVisible());
    }

    void mainRamIsRestoredAfterEveryRun() {
        // Writes the byte at #300 plus #41, then stores what it wrote there.
        Workbench bench(
            Library({SetBuffer, "83010200", "E7010041", WriteChar1, "A1010200", Trap0}));
        bench.ReadyToRun();
        bench.main->onRun();
        const std::string first = bench.Screen()[2];
        bench.main->onRun();
        QCOMPARE(bench.Screen()[2], first);
        QCOMPARE(first, std::string(" D "));  // the fill pattern holds 3 at #300
    }

    void readlnIsAnsweredByTyping() {
        Workbench bench(
            Library({SetBuffer, SetLength5, StoreLength, ReadLine, ReadKeyEcho, Trap0}));
        bench.ReadyToRun();
        DisplayScreen& display = *bench.main->displayScreen;
        bench.DuringRun([&display] {
            QTest::keyClicks(display.lineField, "abc");
            QTest::keyClick(display.lineField, Qt::Key_Return);
            QTest::keyClick(&display, 'z');  // typed ahead of the key read
        });
        bench.main->onRun();
        const Lines screen = bench.Screen();
        QCOMPARE(Lines(screen.begin() + 2, screen.end() - 2),
                 (Lines{" abc", " z ", " Program ended"}));
        QVERIFY(screen[screen.size() - 2].starts_with(" current IP=24, last operator"));
    }

    void stopDuringAReadEndsTheRun() {
        Workbench bench(Library({SetBuffer, SetLength5, StoreLength, ReadLine, Trap0}));
        bench.ReadyToRun();
        MainWindow& main = *bench.main;
        bool stopEnabled = false;
        bench.DuringRun([&] {
            stopEnabled = main.stopButton->isEnabled() && main.stopAction->isEnabled();
            QTest::keyClicks(main.displayScreen->lineField, "12");
            main.stopButton->click();
        });
        main.onRun();
        QVERIFY(stopEnabled);
        const Lines screen = bench.Screen();
        QCOMPARE(Lines(screen.begin() + 2, screen.end() - 2),
                 (Lines{" 12", " Halt at user request.", "  ", " Program ended"}));
        QVERIFY(screen[screen.size() - 2].starts_with(" current IP=1C, last operator"));
        QVERIFY(!main.stopButton->isEnabled() && !main.stopAction->isEnabled());
    }

    void stopEndsALongRun() {
        Workbench bench(Library({LoopForEver}));
        bench.ReadyToRun();
        MainWindow& main = *bench.main;
        bench.DuringRun([&main] { QTimer::singleShot(50, &main, [&main] { main.onStop(); }); });
        main.LastOperator = "0123";  // left from an earlier run: a new run starts empty
        main.onRun();
        const Lines screen = bench.Screen();
        QCOMPARE(screen[2], std::string(" Halt at user request."));
        QCOMPARE(screen[5], std::string(" current IP=C, last operator "));
    }

    void aSecondRunTakesTheFastPathAsTheFirstDid() {
        // Counts $1 down from #FFFF: some 130000 steps, which the fast run
        // loop takes in a few calls of the machine's run.
        Workbench bench(Library({"E301FFFF", "27010101", "4B01FFFF", Trap0}));
        bench.ReadyToRun();
        bench.main->onRun();
        const MainWindow::RunCounts first = bench.main->LastRunCounts();
        bench.main->onRun();
        const MainWindow::RunCounts second = bench.main->LastRunCounts();
        QVERIFY(first.Steps > 130000);
        QVERIFY2(first.MachineRuns < first.Steps / 1000, "the first run went step by step");
        QCOMPARE(second.Steps, first.Steps);
        QCOMPARE(second.MachineRuns, first.MachineRuns);
    }

    void aRunDoesNotNest() {
        Workbench bench(Library({SetBuffer, SetLength5, StoreLength, ReadLine, Trap0}));
        bench.ReadyToRun();
        MainWindow& main = *bench.main;
        bench.DuringRun([&main] {
            main.onRun();  // refused: the first run goes on waiting
            QVERIFY(main.Running());
            QVERIFY(main.displayScreen->LineInputPending);
            main.onStop();
        });
        main.onRun();
        int banners = 0;
        for (const std::string& line : bench.Screen()) banners += line == ScreenLine(RunBanner);
        QCOMPARE(banners, 1);
    }

    void runIsDisabledWhileARunGoesOn() {
        Workbench bench(Library({SetBuffer, SetLength5, StoreLength, ReadLine, Trap0}));
        MainWindow& main = *bench.main;
        bench.SetText("PROGRAM P;\nVAR A:INTEGER;\nBEGIN\n  A := 1\nEND.");
        main.onCompile();
        QVERIFY(main.runButton->isEnabled() && main.runAction->isEnabled());
        bool offered = true, offeredAfterCompile = true;
        bench.DuringRun([&] {
            offered = main.runButton->isEnabled() || main.runAction->isEnabled();
            // The button, the item and its keys start nothing now.
            main.runButton->click();
            main.runAction->trigger();
            QTest::keyClick(&main, Qt::Key_F9, Qt::ControlModifier);
            // A compilation makes new code ready, yet Run waits for the end.
            bench.Type(" ");
            main.onCompile();
            offeredAfterCompile = main.runButton->isEnabled() || main.runAction->isEnabled();
            main.onStop();
        });
        main.runButton->click();
        QVERIFY(!offered);
        QVERIFY(!offeredAfterCompile);
        QVERIFY(main.Compiled.Success);
        int banners = 0;
        for (const std::string& line : bench.Screen()) banners += line == ScreenLine(RunBanner);
        QCOMPARE(banners, 1);
        QVERIFY(main.runButton->isEnabled() && main.runAction->isEnabled());
        QVERIFY(!main.stopButton->isEnabled() && !main.stopAction->isEnabled());
    }

    void exitDuringARunStopsItFirst() {
        Workbench bench(Library({SetBuffer, SetLength5, StoreLength, ReadLine, Trap0}));
        bench.ReadyToRun();
        MainWindow& main = *bench.main;
        QSignalSpy ended(&main, &MainWindow::workbenchEnded);
        bench.dialogs.answers = {true};
        bench.DuringRun([&main] { main.onExit(); });
        main.onRun();
        QCOMPARE(bench.Screen()[3], std::string(" Halt at user request."));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!main.isVisible());
    }

    void runRefusesAnUncompiledText() {
        Workbench bench;
        bench.main->onRun();
        QCOMPARE(bench.dialogs.LastText(), QString("Program is not compiled."));
        QVERIFY(!bench.main->Running());
    }

    void ctrlCAnsweredYesTerminatesTheRun() {
        // TRAP 5,1 waits; Ctrl+C asks whether to terminate, "y" ends the run.
        Workbench bench(Library({ReadKeyEcho, Trap0}));
        bench.ReadyToRun();
        DisplayScreen& display = *bench.main->displayScreen;
        bench.DuringRun([&display] {
            QTest::keyClick(&display, Qt::Key_C, Qt::ControlModifier);
            QTimer::singleShot(0, &display, [&display] { QTest::keyClick(&display, 'y'); });
        });
        bench.main->onRun();
        const Lines screen = bench.Screen();
        // The question ends no line; the halt message starts its own.
        QCOMPARE(
            Lines(screen.begin() + 3, screen.begin() + 7),
            (Lines{" Terminate program (y/n)? ", " Program terminated", "  ", " Program ended"}));
    }

    void stopAfterUnfinishedOutputPutsTheHaltOnALineOfItsOwn() {
        Workbench bench(Library({"E3010048", WriteChar1, LoopForEver}));
        bench.ReadyToRun();
        MainWindow& main = *bench.main;
        bench.DuringRun([&main] { main.onStop(); });
        main.onRun();
        const Lines screen = bench.Screen();
        QCOMPARE(Lines(screen.begin() + 2, screen.begin() + 5),
                 (Lines{" H", " Halt at user request.", "  "}));
    }
};

QTEST_MAIN(RunTest)
#include "run_test.moc"
