// Compile as you type: off at first; when on, a pause in typing compiles the
// text without a box and without touching the caret, the selection, the
// scroll position or the undo history, the code table and the error mark
// follow the text, Run runs the new code, and a run in progress is left
// alone.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "workbench/options_window.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// Longer than the pause in typing that compiles; and how long a compilation
// that is due may take on a busy machine.
constexpr int LongerThanAPause = 1000;
constexpr int Patience = 10000;

const char* const LoopForEver = "F0000000";  // JMP to itself

void TurnOn(MainWindow& main) {
    main.optionsWindow->show();
    main.optionsWindow->compileAsYouTypeBox->click();
    main.optionsWindow->okButton->click();
    QVERIFY(main.optionsWindow->CompileAsYouType());
}

void TypeKeys(Workbench& bench, const QString& keys) {
    bench.main->programEditor->setFocus();
    QTest::keyClicks(bench.main->programEditor, keys);
}

}  // namespace

class CompileAsYouTypeTest : public QObject {
    Q_OBJECT
  private slots:
    void offAtFirst() {
        Workbench bench;
        QVERIFY(!bench.main->optionsWindow->CompileAsYouType());
        QCOMPARE(bench.main->optionsWindow->compileAsYouTypeBox->text(),
                 QString(" compile as you type"));
        bench.Type("PROGRAM A;\nBEGIN\nEND.");
        QTest::qWait(LongerThanAPause);
        QVERIFY(bench.main->CompileNeeded && bench.main->TextModified);
    }

    void aPauseInTypingCompilesWithoutABoxOrALostCaret() {
        Workbench bench;
        MainWindow& main = *bench.main;
        TurnOn(main);
        // Changing it is no change of the compiler's options.
        QVERIFY(bench.dialogs.boxes.empty());
        TypeKeys(bench, "PROGRAM A;\rVAR X:INTEGER;\rBEGIN\r  X := 1\rEND.");
        QTRY_VERIFY_WITH_TIMEOUT(!main.CompileNeeded, Patience);
        QVERIFY(main.Compiled.Success && !main.TextModified);
        QVERIFY(main.runButton->isEnabled());
        QVERIFY(main.codeTable->rowCount() > 1);
        QCOMPARE(bench.MessageLines(), QStringList{"Successful compilation"});
        // The caret stays at the end of the typing, and the table shows the
        // code of the statement the caret stands in.
        QCOMPARE(bench.CaretLine(), 5);
        QCOMPARE(bench.CaretColumn(), 5);
        QCOMPARE(main.operatorList->currentText(), QString("X := ... "));

        // A mistake: marked beside its line, the caret and the selection kept.
        QTest::keyClick(main.programEditor, Qt::Key_Up);
        QTest::keyClick(main.programEditor, Qt::Key_End);
        TypeKeys(bench, " +");
        QTest::keyClick(main.programEditor, Qt::Key_Left, Qt::ShiftModifier);
        const QTextCursor before = main.programEditor->textCursor();
        const int scrolled = main.programEditor->verticalScrollBar()->value();
        QTRY_VERIFY_WITH_TIMEOUT(!bench.StripLines().isEmpty(), Patience);
        QVERIFY(!main.Compiled.Success);
        QCOMPARE(bench.StripLines().size(), main.Compiled.Line);
        QCOMPARE(bench.StripLines().last(), QString("?"));
        QCOMPARE(bench.MessageLines().value(2).toStdString(), main.Compiled.Message);
        QCOMPARE(main.programEditor->textCursor(), before);
        QCOMPARE(main.programEditor->verticalScrollBar()->value(), scrolled);
        QVERIFY(main.CompileNeeded && !main.runButton->isEnabled());
        QVERIFY(bench.dialogs.boxes.empty());

        // The undo history is whole: the typing before both compilations is
        // taken back.
        main.programEditor->undo();
        QCOMPARE(bench.Text(), QString("PROGRAM A;\nVAR X:INTEGER;\nBEGIN\n  X := 1\nEND."));
        while (main.programEditor->document()->isUndoAvailable()) main.programEditor->undo();
        QCOMPARE(bench.Text(), QString());
    }

    void runRunsTheCodeCompiledAsYouTyped() {
        Workbench bench;
        MainWindow& main = *bench.main;
        TurnOn(main);
        bench.Type("PROGRAM A;\nVAR X:INTEGER;\nBEGIN\nX := 1\nEND.");
        QTRY_VERIFY_WITH_TIMEOUT(!main.CompileNeeded, Patience);
        main.onRun();
        QVERIFY(bench.dialogs.boxes.empty());  // not "Program is not compiled."
        const auto screen = bench.Screen();
        QVERIFY(std::find(screen.begin(), screen.end(), " Program ended") != screen.end());
    }

    void aMissingLibraryIsShownInTheErrorArea() {
        Workbench bench;
        MainWindow& main = *bench.main;
        TurnOn(main);
        std::filesystem::remove(bench.folder / "lib.cod");
        bench.Type("PROGRAM A;\nBEGIN\nEND.");
        QTRY_VERIFY_WITH_TIMEOUT(bench.MessageLines().contains("File LIB.COD not found"), Patience);
        QVERIFY(!main.Compiled.Success);
        QVERIFY(bench.dialogs.boxes.empty());
        // Compile itself still says so in its box.
        main.onCompile();
        QCOMPARE(bench.dialogs.LastText(), QString("File LIB.COD not found"));
    }

    void aRunInProgressIsLeftAlone() {
        Workbench bench({.library = {LoopForEver}});
        MainWindow& main = *bench.main;
        TurnOn(main);
        bench.ReadyToRun();
        const int rows = main.codeTable->rowCount();
        bool compiledDuringTheRun = true;
        bench.DuringRun([&] {
            bench.Type("PROGRAM A;\nVAR X:INTEGER;\nBEGIN\nX := 1;\nEND.");
            QTest::qWait(LongerThanAPause);
            compiledDuringTheRun = !main.CompileNeeded || main.codeTable->rowCount() != rows;
            main.onStop();
        });
        main.onRun();
        QVERIFY(!compiledDuringTheRun);
        QVERIFY(main.Running() == false);
        // After the run the pause in typing has its compilation.
        QTRY_VERIFY_WITH_TIMEOUT(!main.CompileNeeded, Patience);
    }
};

QTEST_MAIN(CompileAsYouTypeTest)
#include "compile_as_you_type_test.moc"
