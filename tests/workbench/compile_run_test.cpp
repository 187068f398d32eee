// The workbench with its delivered data files: programs compiled into the
// code table, run with output and typed input on the display screen, the
// last operator of a run, navigation over real code and the saved files.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "compiler/hex.h"
#include "delivered_workbench.h"
#include "machine/code_file.h"
#include "workbench/current_operator_window.h"
#include "workbench/examples_window.h"
#include "workbench/screen_view.h"

using namespace tarn;
using tarn::test::Delivered;
using tarn::test::RecordingDialogs;
using Lines = std::vector<std::string>;

namespace {

// WRITE leaves the prompt line open, so a typed 21 gives "N=21" and then "42" on the next line.
// The tests below rely on the exact code of this text: its first instruction, the operator M:=N*2
// and the TRAP 0 at 0100. A change here moves those expectations.
const char* const Doubler =
    "PROGRAM A;\n"
    "VAR N,M:INTEGER;\n"
    "BEGIN\n"
    "  WRITE('N=');\n"
    "  READLN(N);\n"
    "  M:=N*2;\n"
    "  WRITELN(M)\n"
    "END.";

}  // namespace

// Each slot builds its own Delivered bench, so nothing passes from one test to the next. onRun
// returns when the run is over, yet events are handled while it lasts. Whatever must happen during
// a run is therefore queued with a timer before onRun, and the screen is read after it.
class CompileRunTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithTheDeliveredFiles() {
        Delivered bench;
        QVERIFY2(bench.dialogs.boxes.empty(), qPrintable(bench.dialogs.LastText()));
        QVERIFY(bench.main->RomLoaded && bench.main->ExamplesPresent);
    }

    void aCompilationFillsTheCodeTable() {
        Delivered bench;
        bench.Compile(Doubler);
        MainWindow& main = *bench.main;
        QCOMPARE(main.errorMessages->toPlainText(), QString("Successful compilation"));
        QVERIFY(bench.main->errorStrip->Lines().isEmpty());
        QCOMPARE(main.codeTable->horizontalHeaderItem(0)->text(), QString("Addr."));
        QCOMPARE(main.codeTable->horizontalHeaderItem(3)->text(), QString("Comments"));
        // Cell counts rows from 1, as the compiler's row numbers do, so row 1 is the first
        // instruction, at address 0000.
        QCOMPARE(bench.Cell(1, 0), QString("0000"));
        QCOMPARE(bench.Cell(1, 1), QString("E3 6E 000C"));
        QCOMPARE(bench.Cell(1, 2), QString("SETL $6E, 000C"));
        QCOMPARE(bench.Cell(1, 3), QString("set RTL addres to call subs"));
        // Every row as the compiler wrote it.
        const auto& rows = main.Compiled.Code.Rows;
        // Entry 0 of Rows has no row in the table, hence one row fewer. The loop starts at 1 and
        // its last r equals rowCount.
        QCOMPARE(main.codeTable->rowCount(), int(rows.size()) - 1);
        for (size_t r = 1; r < rows.size(); ++r) {
            QCOMPARE(bench.Cell(int(r), 0).toStdString(), rows[r].AddressText);
            QCOMPARE(bench.Cell(int(r), 2).toStdString(), rows[r].AsmText);
        }
        // The compiled state.
        QVERIFY(!main.compileButton->isEnabled() && !main.compileAction->isEnabled());
        for (QAction* item : tarn::test::CompiledItems(main))
            QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        QVERIFY(main.runButton->isEnabled() && main.compilationDataButton->isEnabled() &&
                main.currentOperatorButton->isEnabled());
        QVERIFY(!main.stopButton->isEnabled() && !main.stopAction->isEnabled());
        QVERIFY(!main.TextModified);

        // With the text unchanged since the compilation, a second one is answered by a box.
        main.onCompile();
        QCOMPARE(bench.dialogs.LastText(), QString("Compilation is not necessary."));
    }

    void readlnIsAnsweredByTypingAfterThePrompt() {
        Delivered bench;
        bench.Compile(Doubler);
        MainWindow& main = *bench.main;
        DisplayScreen& display = *main.displayScreen;
        int fieldLeft = -1;
        // The timer fires once the run handles events, when READLN has its input field on the
        // screen. The field's place is noted here because it belongs to this moment of the run.
        QTimer::singleShot(0, &display, [&] {
            fieldLeft = display.lineField->geometry().left();
            QTest::keyClicks(display.lineField, "21");
            QTest::keyClick(display.lineField, Qt::Key_Return);
        });
        // Ends the run should the typed answer not reach READLN, which would otherwise wait for
        // ever. The timer is bound to main, so Qt drops it if the window goes first.
        QTimer::singleShot(5000, &main, [&main] { main.onStop(); });
        main.onRun();
        const Lines screen = bench.Screen();
        // The program's output begins at index 2 of the screen, and its lines start with a blank.
        QCOMPARE(screen[2], std::string(" N=21"));
        QCOMPARE(screen[3], std::string(" 42"));
        QCOMPARE(fieldLeft, display.screenView->TextWidth(" N=") + 2);
        // The last operator is the program's end, TRAP 0.
        const auto& entries = main.Compiled.Operators.Entries;
        const auto end = std::find_if(entries.begin(), entries.end(),
                                      [](const auto& entry) { return entry.Name == "END."; });
        QVERIFY(end != entries.end());
        const std::string endAddress = pascal::Hex4(end->StartAddress);
        // An instruction takes four bytes, so after the TRAP 0 at 0100 the IP stands at 0104,
        // which is StartAddress + 4. This closing line is the last but one on the screen.
        QCOMPARE(
            screen[screen.size() - 2],
            " current IP=" + mmix::HexText(uint64_t(end->StartAddress + 4), 8, mmix::DropZeros) +
                ", last operator " + endAddress);
        QCOMPARE(main.LastOperator, endAddress);
    }

    void theCurrentOperatorWindowShowsTheAssignment() {
        Delivered bench;
        bench.Compile(Doubler);
        MainWindow& main = *bench.main;
        const auto& entries = main.Compiled.Operators.Entries;
        // Stays -1 when no name matches, which the check after the loop reports.
        int assignment = -1;
        for (size_t k = 0; k < entries.size(); ++k)
            if (main.operatorList->itemText(int(k)).startsWith("M:=")) assignment = int(k);
        QVERIFY2(assignment > 0, "no operator named M:=");
        main.operatorList->setCurrentIndex(assignment);
        // The handler is called directly, so the test doesn't depend on which signal the list
        // sends when its index is set by code.
        main.onOperatorChosen();
        main.onCurrentOperator();
        QCOMPARE(main.currentOperatorWindow->operatorText->text(), QString("M:=N*2"));
        // An operator's rows reach up to the first row of the next entry, so the difference is its
        // number of instructions.
        const int rows =
            entries[size_t(assignment) + 1].FirstRow - entries[size_t(assignment)].FirstRow;
        QCOMPARE(main.currentOperatorWindow->codeRows->item(0, 2)->text(),
                 bench.Cell(entries[size_t(assignment)].FirstRow, 2));
        QVERIFY(rows >= 5);
        QCOMPARE(main.codeTable->TopRow(), entries[size_t(assignment)].FirstRow);
    }

    void findSelectsTheOperatorAtAnyAddress() {
        Delivered bench;
        bench.Compile(Doubler);  // its TRAP 0 stands at 0100
        MainWindow& main = *bench.main;
        const auto& entries = main.Compiled.Operators.Entries;
        for (size_t k = 1; k < entries.size(); ++k) {
            // An entry that starts where its predecessor does adds no new address, so each run of
            // equal addresses is looked up once.
            if (entries[k].StartAddress == entries[k - 1].StartAddress) continue;
            main.FindAddress(QString::fromStdString(pascal::Hex4(entries[k].StartAddress)));
            QCOMPARE(main.beginAddressLabel->text().toStdString(),
                     pascal::Hex4(entries[k].StartAddress));
        }
        main.FindAddress("0100");
        QCOMPARE(main.operatorList->currentText(), QString("END."));
    }

    void savedCodeAndAssemblerFiles() {
        Delivered bench;
        mmix::test::TempFolder folder;
        bench.Compile(Doubler);
        MainWindow& main = *bench.main;
        // The two names are used in this order, so the code has to be saved before the assembler
        // text.
        bench.dialogs.files = {QString::fromStdString((folder / "a.cod").string()),
                               QString::fromStdString((folder / "a.asm").string())};
        main.onSaveCode();
        main.onSaveAssembler();
        QVERIFY2(bench.dialogs.boxes.empty(), qPrintable(bench.dialogs.LastText()));
        const std::string code = folder.Read("a.cod");
        QVERIFY(code.starts_with("E36E 000C\r\n"));
        // The code ends with the program's TRAP 0 at 0100.
        QCOMPARE(code.size(), size_t(0x104 / 4 * 11));
        QVERIFY(folder.Read("a.asm").find("SETL $6E, 000C") != std::string::npos);
    }

    void aCompilationDuringARunIsTheCodeOfTheNextRun() {
        Delivered bench;
        bench.Compile(Doubler);
        MainWindow& main = *bench.main;
        // While the first program waits in READLN, another is compiled.
        QTimer::singleShot(0, &main, [&bench, &main] {
            // The stop is needed because nobody answers the first program's READLN. Without it the
            // first onRun would not return.
            bench.Compile("PROGRAM B;\nBEGIN\n  WRITELN('B')\nEND.");
            main.onStop();
        });
        main.onRun();
        QCOMPARE(main.errorMessages->toPlainText(), QString("Successful compilation"));
        QTimer::singleShot(5000, &main, [&main] {
            if (main.Running()) main.onStop();
        });
        main.onRun();
        // The second run shows B where the first had its prompt, so it took the new code and a
        // fresh screen.
        QCOMPARE(bench.Screen()[2], std::string(" B"));
    }

    void theFirstExampleCompilesAndRuns() {
        Delivered bench;
        MainWindow& main = *bench.main;
        main.examplesWindow->onTitleClicked(0);
        QVERIFY(main.programEditor->toPlainText().contains("Hello world!"));
        // Text loaded from an example counts as not saved.
        QVERIFY(!main.ProgramSaved);
        main.onCompile();
        QCOMPARE(main.errorMessages->toPlainText(), QString("Successful compilation"));
        main.onRun();
        QCOMPARE(bench.Screen()[2], std::string(" Hello world!"));
    }
};

QTEST_MAIN(CompileRunTest)
#include "compile_run_test.moc"
