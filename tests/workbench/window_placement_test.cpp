// Where the windows open, on an offscreen screen of 1280 by 1024 pixels with
// window frames: every window inside the screen wherever the main window
// stands, the display screen a window of its own beside the main window.

#include "workbench/window_placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "workbench/compilation_data_window.h"
#include "workbench/current_operator_window.h"
#include "workbench/examples_window.h"
#include "workbench/find_operator_dialog.h"
#include "workbench/help_viewer.h"
#include "workbench/options_window.h"
#include "workbench/template_window.h"
#include "workbench/text_viewer.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// Every expected place in the tables below is worked out from this size; initTestCase checks that
// the platform really offers it.
const QRect Screen(0, 0, 1280, 1024);

QString Text(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The workbench with its main window's frame at `at`, shown and settled.
void MoveMainWindow(Workbench& bench, const QPoint& at) {
    // QWidget::move sets the corner of the frame, not of the client area, which is why the check
    // below reads frameGeometry.
    bench.main->move(at);
    QVERIFY(QTest::qWaitForWindowExposed(bench.main.get()));
    QCOMPARE(bench.main->frameGeometry().topLeft(), at);
}

}  // namespace

// Qt Test runs initTestCase first and skips the tests if it fails. A slot whose name ends in _data
// fills the table for the slot of the same name without the ending, which then runs once for each
// row.
class WindowPlacementTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The screen comes from the platform's configuration file.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), Screen);
    }

    void keptInside_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        // The screen less a strip of 40 pixels at the bottom: 1024 - 40 = 984.
        const QRect panelBelow(0, 0, 1280, 984);
        QTest::newRow("inside stays")
            << QRect(100, 200, 300, 300) << Screen << QRect(100, 200, 300, 300);
        // 738 + 330 = 1068 passes the bottom at 1024, so the top moves up to 1024 - 330 = 694; x
        // and the size stay.
        QTest::newRow("below the bottom moves up")
            << QRect(400, 738, 600, 330) << Screen << QRect(400, 694, 600, 330);
        // Both axes are corrected independently: x becomes 1280 - 640 = 640, and y rises from -20
        // to 0.
        QTest::newRow("beyond the right and above the top")
            << QRect(1100, -20, 640, 480) << Screen << QRect(640, 0, 640, 480);
        // Measured against the available area, not the whole screen: 700 + 300 passes 984, so the
        // top becomes 684.
        QTest::newRow("a panel takes the bottom")
            << QRect(0, 700, 400, 300) << panelBelow << QRect(0, 684, 400, 300);
        QTest::newRow("too large is cut") << QRect(50, 50, 1400, 1100) << Screen << Screen;
    }
    void keptInside() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(KeptInside(frame, available), placed);
    }

    void besideOf_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("placed");
        const QSize size(431, 200);
        // 800 + 431 = 1231 still fits within 1280, so the right side is taken.
        QTest::newRow("room on the right")
            << QRect(0, 100, 800, 600) << QRect(QPoint(800, 100), size);
        // The anchor ends at 1280, leaving nothing on the right; on the left the place starts at
        // 480 - 431 = 49.
        QTest::newRow("room on the left only")
            << QRect(480, 100, 800, 600) << QRect(QPoint(49, 100), size);
        // Right would need 1040 + 431 and left would start at 240 - 431, both off the screen;
        // below, 700 + 200 = 900 fits.
        QTest::newRow("room below only")
            << QRect(240, 100, 800, 600) << QRect(QPoint(240, 700), size);
        // The sides touch at x = 800, but 900 + 200 passes the bottom, so the top moves up to 1024
        // - 200 = 824.
        QTest::newRow("on the right, kept level inside the screen")
            << QRect(0, 900, 800, 124) << QRect(QPoint(800, 824), size);
        // No room anywhere: the place that covers least of the main window.
        QTest::newRow("no room: the least covering place")
            << QRect(300, 0, 900, 1000) << QRect(QPoint(0, 0), size);
    }
    void besideOf() {
        QFETCH(QRect, anchor);
        QFETCH(QRect, placed);
        // In the last row the left place, pushed in to x = 0, covers 431 - 300 = 131 columns of
        // the anchor. The right one, pushed back to 849, would cover 351, and the one below,
        // pushed up to 824, a strip of 431 by 176.
        const QRect beside = BesideOf(QSize(431, 200), anchor, Screen);
        QCOMPARE(beside, placed);
        QVERIFY(Screen.contains(beside));
    }

    void everyWindowOpensInsideTheScreen_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("centre") << QPoint(240, 220);
        QTest::newRow("bottom right") << QPoint(480, 420);
    }
    void everyWindowOpensInsideTheScreen() {
        QFETCH(QPoint, mainAt);
        Workbench bench;
        bench.folder.Write("WrenROM.txt", "ROM listing\r\n");
        MainWindow& main = *bench.main;
        MoveMainWindow(bench, mainAt);
        QVERIFY(Screen.contains(main.frameGeometry()));

        main.onScreen();
        // Nothing is compiled in this test, so the state that the operator and compilation data
        // items follow is set by hand.
        main.SetCompiledState(true);
        main.onCurrentOperator();
        main.onCompilationData();
        main.romTextAction->trigger();
        main.helpViewer->ShowTopic(0);
        const QList<QWidget*> views = {main.currentOperatorWindow, main.compilationDataWindow,
                                       main.textViewer, main.helpViewer};
        // The dialogs open modally; shown here, they are placed alike.
        const QList<QWidget*> dialogs = {main.optionsWindow, main.templateWindow,
                                         main.examplesWindow, main.findOperatorDialog};
        // show() returns at once, so all the windows can be open together for the checks below.
        for (QWidget* dialog : dialogs) dialog->show();
        for (QWidget* window : QList<QWidget*>{main.displayScreen} + views + dialogs) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY2(Screen.contains(window->frameGeometry()),
                     qPrintable(window->windowTitle() + " at " + Text(window->frameGeometry())));
        }
        // The views open centred over the main window as far as the screen
        // lets them.
        for (QWidget* view : views) {
            // The expected place is built from the view's own size, centred on the main window's
            // frame, then passed through KeptInside, whose results keptInside checks with plain
            // numbers.
            QRect centred(QPoint(), view->frameGeometry().size());
            centred.moveCenter(main.frameGeometry().center());
            QCOMPARE(view->frameGeometry(), KeptInside(centred, Screen));
        }
    }

    void theDisplayScreenIsAWindowOfItsOwn() {
        Workbench bench;
        DisplayScreen& display = *bench.main->displayScreen;
        // Not tied to the main window: it neither stays above it nor goes
        // down with it, and it never holds up the main window.
        QVERIFY(display.parentWidget() == nullptr);
        QCOMPARE(display.windowType(), Qt::Window);
        QVERIFY(!display.isModal());
        // The workbench's end closes it.
        bench.main->onScreen();
        QVERIFY(display.isVisible());
        bench.dialogs.answers = {true};
        bench.main->onExit();
        // Qt hides child windows along with their parent, but this one has no parent, so it
        // disappears only if the exit closes it.
        QVERIFY(!display.isVisible());
    }

    void theDisplayScreenOpensBesideTheMainWindow_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<bool>("onTheRight");
        QTest::newRow("room on the right") << QPoint(0, 100) << true;
        QTest::newRow("room on the left") << QPoint(480, 100) << false;
    }
    void theDisplayScreenOpensBesideTheMainWindow() {
        QFETCH(QPoint, mainAt);
        QFETCH(bool, onTheRight);
        Workbench bench;
        MainWindow& main = *bench.main;
        MoveMainWindow(bench, mainAt);
        main.onScreen();
        QVERIFY(QTest::qWaitForWindowExposed(main.displayScreen));
        const QRect display = main.displayScreen->frameGeometry();
        const QRect frame = main.frameGeometry();
        QVERIFY2(!display.intersects(frame), qPrintable(Text(display) + " over " + Text(frame)));
        QCOMPARE(display.top(), frame.top());
        // QRect::right() is left + width - 1, so frames that touch differ by one: a frame from 0
        // with width 800 has right() 799, and its neighbour starts at 800.
        if (onTheRight)
            QCOMPARE(display.left(), frame.right() + 1);
        else
            QCOMPARE(display.right(), frame.left() - 1);
        // Each run brings it up where it was left.
        const QPoint moved = display.topLeft() + QPoint(0, 40);
        // 40 pixels lower than the automatic place, so a second placement by onScreen would show
        // in the comparison.
        main.displayScreen->move(moved);
        main.displayScreen->hide();
        main.onScreen();
        QCOMPARE(main.displayScreen->frameGeometry().topLeft(), moved);
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
