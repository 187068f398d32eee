// The main window's room, on an offscreen screen of 1280 by 1024 pixels with
// window frames: the first size with every control in its old place, and a
// larger or maximized window whose room goes to the editor and the code table.

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QtTest>

#include "cut_texts.h"
#include "workbench/options_window.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// A program whose code table holds the compiler's longest comment ("extract
// operand 2 extract var from register", with variables in registers) and
// whose third line has all 80 columns.
const QString WideProgram =
    "PROGRAM W;\n"
    "VAR A,B,C:INTEGER;\n"
    "BEGIN {" +
    QString(72, 'x') +
    "}\n"
    "  A := 1; B := 2;\n"
    "  C := A + B;\n"
    "  WRITELN(C)\n"
    "END.";

// Where a control stands in the main window's client area.
QRect InClient(const MainWindow& main, const QWidget* control) {
    return QRect(control->mapTo(main.centralWidget(), QPoint(0, 0)), control->size());
}

void Settle(MainWindow& main) {
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();
}

void CompileWideProgram(Workbench& bench) {
    MainWindow& main = *bench.main;
    main.optionsWindow->registerVariablesBox->setChecked(true);
    bench.SetText(WideProgram);
    QCOMPARE(bench.Text().split('\n')[2].size(), 80);
    main.onCompile();
    QVERIFY2(main.Compiled.Success, main.Compiled.Message.c_str());
}

// Every text of the editor's longest line and of the code table shows
// without scrolling sideways.
void EverythingShowsWhole(MainWindow& main) {
    QCOMPARE(main.programEditor->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(main.codeTable->horizontalScrollBar()->maximum(), 0);
    const QString cut = test::FirstCutText(*main.codeTable);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

}  // namespace

class MainWindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void theFirstStartKeepsTheOldPlaces() {
        Workbench bench;
        MainWindow& main = *bench.main;
        Settle(main);
        QCOMPARE(main.centralWidget()->size(),
                 QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));
        QCOMPARE(InClient(main, main.programEditor), QRect(30, 120, 283, 321));
        QCOMPARE(InClient(main, main.errorStrip), QRect(13, 120, 17, 321));
        QCOMPARE(InClient(main, main.errorMessages), QRect(30, 441, 283, 57));
        QCOMPARE(InClient(main, main.codeTable), QRect(330, 130, 450, 416));
        QCOMPARE(InClient(main, main.compileButton).topLeft(), QPoint(330 + 8, 4 + 7));
        // It can grow and be maximized, but not shrink below its first size.
        QCOMPARE(main.minimumSize(), main.size());
        QVERIFY(main.windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    void aLargerWindowGivesItsRoomToTheEditorAndTheCodeTable() {
        Workbench bench;
        MainWindow& main = *bench.main;
        Settle(main);
        const QSize editor = main.programEditor->size();
        const QSize table = main.codeTable->size();
        const QSize errors = main.errorMessages->size();
        const QSize grown(480, 150);
        main.resize(main.size() + grown);
        QCoreApplication::processEvents();
        QCOMPARE(main.programEditor->height(), editor.height() + grown.height());
        QCOMPARE(main.codeTable->height(), table.height() + grown.height());
        QCOMPARE(main.errorMessages->height(), errors.height());
        QVERIFY(main.programEditor->width() > editor.width());
        QVERIFY(main.codeTable->width() >= table.width());
        QCOMPARE(main.programEditor->width() + main.codeTable->width(),
                 editor.width() + table.width() + grown.width());
        // The comments column fills the table.
        QCOMPARE(main.codeTable->columnWidth(CodeTableView::CommentsColumn) +
                     main.codeTable->columnWidth(0) + main.codeTable->columnWidth(1) +
                     main.codeTable->columnWidth(2),
                 main.codeTable->viewport()->width());

        // The user's split stays when the window grows once more.
        const int handle = main.halvesSplitter->handle(1)->x();
        QTest::mousePress(main.halvesSplitter->handle(1), Qt::LeftButton, {}, QPoint(2, 100));
        QTest::mouseMove(main.halvesSplitter->handle(1), QPoint(-58, 100));
        QTest::mouseRelease(main.halvesSplitter->handle(1), Qt::LeftButton, {}, QPoint(-58, 100));
        const QList<int> split = main.halvesSplitter->sizes();
        QVERIFY2(main.halvesSplitter->handle(1)->x() < handle, "the splitter did not move");
        main.resize(main.size() + QSize(0, 20));
        QCoreApplication::processEvents();
        QCOMPARE(main.halvesSplitter->sizes(), split);
    }

    void maximizedAWholeLineAndEveryCommentShow_data() {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("maximized") << true;
        // As the settings of an earlier start make it.
        QTest::newRow("enlarged before it is shown") << false;
    }
    void maximizedAWholeLineAndEveryCommentShow() {
        QFETCH(bool, maximized);
        Workbench bench;
        MainWindow& main = *bench.main;
        Settle(main);
        CompileWideProgram(bench);
        if (maximized) {
            main.showMaximized();
            QTRY_VERIFY(main.isMaximized());
        } else {
            main.hide();
            main.resize(1264, 800);
            main.show();
        }
        QTRY_VERIFY(main.width() > 1200);
        QCoreApplication::processEvents();
        EverythingShowsWhole(main);
        QVERIFY(main.codeTable->columnWidth(CodeTableView::CommentsColumn) >
                CodeTableView::ColumnWidths[CodeTableView::CommentsColumn]);
    }
};

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
