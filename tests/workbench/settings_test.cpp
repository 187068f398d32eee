// Settings from one start to the next, in a scratch settings file, on an
// offscreen screen of 1280 by 1024 pixels with window frames: what one
// workbench writes the next one reads; a damaged or foreign file gives the
// defaults and stays as it was.

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "workbench/options_window.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// Ends the workbench as the user does: Exit, answered Yes.
void Exit(Workbench& bench) {
    // One answer is queued for the one question that Exit is expected to ask.
    bench.dialogs.answers = {true};
    bench.main->onExit();
    QVERIFY(!bench.main->isVisible());
}

// The Workbench object stays the same, so its folder does too, and Start writes the ROM, example
// and library files again without touching tarn.conf.
void StartAgain(Workbench& bench) {
    // Destroyed before Start runs: there make_unique builds the new window before the assignment
    // would release an old one, and two windows would share the settings file for a while.
    bench.main.reset();
    // Clears what the first start recorded, so that later counts of boxes and file dialogs cover
    // the second start alone.
    bench.dialogs = {};
    bench.Start(Workbench::Files{});
    QVERIFY(QTest::qWaitForWindowExposed(bench.main.get()));
}

// The options window, changed by `change` and closed with OK, as the
// Options... item opens it.
void ChangeOptions(MainWindow& main, std::function<void(OptionsWindow&)> change) {
    // Queued before the trigger below, because the window opens modally: the timer fires while it
    // is open, makes the change and presses OK. A timer set after the trigger would come too late
    // to close it.
    QTimer::singleShot(0, main.optionsWindow, [&main, change] {
        change(*main.optionsWindow);
        main.optionsWindow->okButton->click();
    });
    main.optionsAction->trigger();
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
  private slots:
    // Changes options, font size, last folder and both window places in one start, then compares
    // each with what a second start shows.
    void whatOneStartWritesTheNextReads() {
        Workbench bench;
        MainWindow& main = *bench.main;
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        ChangeOptions(main, [](OptionsWindow& options) {
            options.int64ToIntegerBox->click();
            // click() does nothing on a disabled button, so this box has to be enabled by now; the
            // second start is checked for that as well.
            options.overflowControlBox->click();
            options.indexCheckBox->click();
            options.compileAsYouTypeBox->click();
        });
        main.fontLargerAction->trigger();
        main.fontLargerAction->trigger();
        // A folder of its own makes the remembered path differ from the program folder.
        std::filesystem::create_directory(bench.folder / "texts");
        bench.folder.Write("texts/p.trn", "BEGIN\r\nEND.\r\n");
        const QString texts = QString::fromStdString((bench.folder / "texts").string());
        bench.dialogs.files = {texts + "/p.trn"};
        main.openFileAction->trigger();
        main.resize(900, 640);
        main.move(120, 80);
        main.onScreen();
        // The frame is known only once the window is exposed, and move() and pos() count from the
        // frame's corner.
        QVERIFY(QTest::qWaitForWindowExposed(main.displayScreen));
        main.displayScreen->move(300, 500);
        QTRY_COMPARE(main.displayScreen->pos(), QPoint(300, 500));
        // Copied as values before Exit: StartAgain destroys the window that `main` refers to, so
        // from there on only `again` may be used.
        const QRect mainArea = main.geometry();
        const QPoint screenAt = main.displayScreen->geometry().topLeft();
        Exit(bench);

        StartAgain(bench);
        MainWindow& again = *bench.main;
        const pascal::CompilerOptions options = again.optionsWindow->Options();
        QVERIFY(options.CB4 && options.CB2 && options.CB3);
        QVERIFY(!options.varInReg && !options.CB1);
        QVERIFY(again.optionsWindow->overflowControlBox->isEnabled());
        QVERIFY(again.optionsWindow->CompileAsYouType());
        QCOMPARE(again.FontSize(), 125);
        QCOMPARE(again.geometry(), mainArea);
        again.onScreen();
        QCOMPARE(again.displayScreen->geometry().topLeft(), screenAt);
        // Each file dialog opens in its own last folder.
        again.openFileAction->trigger();
        bench.SetText("BEGIN\nEND.");
        again.savePascalTextAction->trigger();
        QCOMPARE(bench.dialogs.fileDialogs.size(), size_t(2));
        QCOMPARE(bench.dialogs.fileDialogs[0].folder, texts);
        // The first start opened a text but never triggered this save item, so there is no folder
        // to offer.
        QVERIFY(bench.dialogs.fileDialogs[1].folder.isEmpty());
        QVERIFY(bench.dialogs.boxes.empty());
    }

    void aMaximizedWindowOpensMaximized() {
        Workbench bench;
        bench.main->showMaximized();
        // Polled, since the platform may apply the new window state only after events have been
        // handled.
        QTRY_VERIFY(bench.main->isMaximized());
        Exit(bench);
        StartAgain(bench);
        QVERIFY(bench.main->isMaximized());
        // Its normal size is the first one still.
        bench.main->showNormal();
        QTRY_COMPARE(bench.main->centralWidget()->size(),
                     QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));
    }

    void aPlaceOutsideEveryScreenIsNotTaken() {
        // The main window would start at x = 3000 on a screen 1280 wide, and the display screen
        // would end left of x = 0. The saved 900 by 640 is dropped along with the place: the
        // default client size is expected below.
        Workbench bench(
            "[windows]\nmain=@Rect(3000 2000 900 640)\n"
            "displayScreen=@Rect(-900 10 427 200)\n");
        QVERIFY(QTest::qWaitForWindowExposed(bench.main.get()));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            bench.main->frameGeometry()));
        QCOMPARE(bench.main->centralWidget()->size(),
                 QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));
        bench.main->onScreen();
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            bench.main->displayScreen->frameGeometry()));
    }

    void valuesThatMakeNoSenseGiveTheDefaults() {
        Workbench bench(
            "[options]\nindexCheck=perhaps\nnanCheck=1\n"
            "[view]\nfontSize=banana\n"
            "[windows]\nmain=@Rect(a b c)\ntextViewer=12\n"
            "[folders]\nopenText=/no/such/folder\n");
        MainWindow& main = *bench.main;
        // Single bad values are passed over silently, unlike the foreign file of the next test,
        // which brings up one warning.
        QVERIFY(bench.dialogs.boxes.empty());
        const pascal::CompilerOptions options = main.optionsWindow->Options();
        QVERIFY(!options.CB1 && !options.CB3);
        QCOMPARE(main.FontSize(), NormalFontSize);
        QCOMPARE(main.centralWidget()->size(),
                 QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));
        main.openFileAction->trigger();
        QVERIFY(bench.dialogs.fileDialogs.back().folder.isEmpty());
    }

    void aFileThatIsNoSettingsFileIsLeftAsItWas() {
        const std::string foreign("\x89PNG\r\n\x1a\nnot a settings file\n");
        Workbench bench(foreign);
        MainWindow& main = *bench.main;
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Warning);
        QVERIFY(bench.dialogs.LastText().contains(bench.SettingsFile()));
        QCOMPARE(main.FontSize(), NormalFontSize);
        // Gives the workbench a changed setting that it could want to save on exit.
        main.fontLargerAction->trigger();
        Exit(bench);
        // The window is gone before the file is read, so a write from its destructor would be
        // noticed too.
        bench.main.reset();
        QCOMPARE(bench.folder.Read("tarn.conf"), foreign);
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
