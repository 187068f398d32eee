// The font size for a projector: the steps of Larger and Smaller, the keys
// Ctrl++, Ctrl+- and Ctrl+0, and the views that follow them.

#include "workbench/font_size.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include "workbench/screen_view.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// What the three views show at the current size.
struct ViewSizes {
    // The order of the members matters: SizesOf fills them by position, and several neighbours
    // share a type, so a swap would compile unnoticed.
    qreal editorFont, tableFont, screenFont;
    int lineHeight, rowHeight, screenHeight, screenWidth;
    // Compares every member exactly, font sizes included, so a return to the normal size must
    // restore the same values and not merely close ones.
    bool operator==(const ViewSizes&) const = default;
};

// The row height is taken from row 0, so the code table needs at least one row for the number to
// mean anything. The test compiles a program before its first call for that reason.
ViewSizes SizesOf(const MainWindow& main) {
    const DisplayScreen& screen = *main.displayScreen;
    return {main.programEditor->font().pointSizeF(),
            main.codeTable->font().pointSizeF(),
            screen.screenView->font().pointSizeF(),
            main.programEditor->LineHeight(),
            main.codeTable->rowHeight(0),
            screen.height(),
            screen.width()};
}

// Walks submenus recursively. An item that opens a submenu is not listed itself, only what lies
// below it, and separators are left out.
void AllMenuItems(const QMenu* menu, QList<QAction*>& items) {
    for (QAction* item : menu->actions()) {
        if (item->menu())
            AllMenuItems(item->menu(), items);
        else if (!item->isSeparator())
            items << item;
    }
}

}  // namespace

class FontSizeTest : public QObject {
    Q_OBJECT
  private slots:
    // A size between two steps moves to the neighbour in the chosen direction: 105 goes to 110 or
    // 100. The end rows take their numbers from FontSizeSteps, so a longer or shorter list does
    // not break them.
    void stepsStopAtBothEnds_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<int>("to");
        QTest::newRow("normal, larger") << 100 << true << 110;
        QTest::newRow("normal, smaller") << 100 << false << 90;
        QTest::newRow("largest stays") << FontSizeSteps.back() << true << FontSizeSteps.back();
        QTest::newRow("smallest stays") << FontSizeSteps.front() << false << FontSizeSteps.front();
        QTest::newRow("between steps, larger") << 105 << true << 110;
        QTest::newRow("between steps, smaller") << 105 << false << 100;
    }
    void stepsStopAtBothEnds() {
        QFETCH(int, from);
        QFETCH(bool, larger);
        QFETCH(int, to);
        QCOMPARE(NextFontSize(from, larger ? FontSizeChange::Larger : FontSizeChange::Smaller), to);
    }

    void theKeysReachTheEditorTheCodeTableAndTheDisplayScreen() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText("PROGRAM A;\nBEGIN\n?\nEND.");
        main.onCompile();  // fails: the strip shows "?" and the table has rows
        main.displayScreen->DisplayWriteLine(" kept");
        // Shortcuts act in the active window, so the key presses below would do nothing without
        // this and the wait after it.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const ViewSizes normal = SizesOf(main);

        QTest::keyClick(main.programEditor, Qt::Key_Plus, Qt::ControlModifier);
        // Ctrl with the equals key works as Larger too, since plus is on that key in many layouts.
        // The two presses go from 100 to 110 and then to 125.
        QTest::keyClick(main.programEditor, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(main.FontSize(), 125);
        const ViewSizes larger = SizesOf(main);
        QVERIFY(larger.editorFont > normal.editorFont);
        // All three views must have the same point size, not just a larger one.
        QCOMPARE(larger.tableFont, larger.editorFont);
        QCOMPARE(larger.screenFont, larger.editorFont);
        QVERIFY(larger.lineHeight > normal.lineHeight);
        QVERIFY(larger.rowHeight > normal.rowHeight);
        QVERIFY(larger.screenHeight > normal.screenHeight);
        QVERIFY(larger.screenWidth > normal.screenWidth);
        QCOMPARE(bench.Text(), QString("PROGRAM A;\nBEGIN\n?\nEND."));  // nothing typed
        // One blank is the screen's margin and the other belongs to the text written, so the
        // resize kept the line as it was.
        QCOMPARE(main.displayScreen->Lines()[0], std::string("  kept"));
        // The strip's "?" and the error area's three lines still show.
        QVERIFY(main.errorStrip->width() >=
                QFontMetrics(main.programEditor->font()).horizontalAdvance('?'));
        QVERIFY(main.errorMessages->height() >=
                3 * QFontMetrics(main.errorMessages->font()).lineSpacing());
        // A message with its hint shows whole at the larger size too.
        bench.SetText("PROGRAM P;\nVAR I,L:INT64;\nVAR J:INTEGER;\nBEGIN\n  J := L\nEND.");
        main.onCompile();
        // Makes sure that the message is longer than the three lines checked above. Otherwise a
        // scroll range of 0, which means that nothing is hidden, would prove little.
        QVERIFY(bench.MessageLines().size() > 3);
        QCOMPARE(main.errorMessages->verticalScrollBar()->maximum(), 0);

        QTest::keyClick(main.programEditor, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(main.FontSize(), 110);
        QTest::keyClick(main.programEditor, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(main.FontSize(), NormalFontSize);
        // After two steps up, one down and the reset, all sizes must equal those at the start,
        // with no rounding left over.
        QCOMPARE(SizesOf(main), normal);
    }

    // The display screen is a window of its own, so the shortcut has to work there as well. It
    // also buffers control keys for the program, and this one must not end up among them.
    void theKeysWorkOnTheDisplayScreenToo() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.onScreen();
        QVERIFY(QTest::qWaitForWindowActive(main.displayScreen));
        QTest::keyClick(main.displayScreen, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(main.FontSize(), 110);
        QVERIFY(main.displayScreen->KeyBuffer.empty());
    }

    void noTwoMenuItemsShareAShortcut() {
        Workbench bench;
        QList<QAction*> items;
        for (QAction* menu : bench.main->menuBar()->actions())
            if (menu->menu()) AllMenuItems(menu->menu(), items);
        // Added by hand because the loop above collects just what hangs below the menus.
        items << bench.main->barExitAction;
        QMap<QString, QString> owners;
        for (const QAction* item : items) {
            // An action can have several shortcuts, and all of them are checked. The map keeps the
            // first owner of a key so that a clash names both items.
            for (const QKeySequence& keys : item->shortcuts()) {
                const QString key = keys.toString();
                QVERIFY2(!owners.contains(key),
                         qPrintable(key + ": " + owners.value(key) + " and " + item->text()));
                owners[key] = item->text();
            }
        }
        // Without this check, an empty list of items would pass the test, as no two of them could
        // clash.
        QVERIFY(owners.contains("Ctrl++") && owners.contains("Ctrl+-") &&
                owners.contains("Ctrl+0") && owners.contains("F9"));
    }
};

QTEST_MAIN(FontSizeTest)
#include "font_size_test.moc"
