// The main window: start-up, the text check and error marking of Compile,
// the enabled states, keyword insertion, Paste, the file commands, the exit
// question and the navigation over the code table.

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "compiler/hex.h"
#include "compiler/source_text.h"
#include "workbench/Uivar.h"
#include "workbench/Uoper1.h"
#include "workbench/Uopt.h"
#include "workbench/Uprimer.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

QString Lines(int count, const QString& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << line;
    return lines.join('\n');
}

// A program whose compilation fails in its statements whatever the compiler
// can do: the error marking and the tables before the error are what counts.
const char* const FailingProgram = "PROGRAM P;\nVAR C,A,B:INTEGER;\nBEGIN\n?\nEND.";

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // ---- Start-up --------------------------------------------------------
    void startsNotCompiledWithNothingToSave() {
        Workbench bench;
        TMain& main = *bench.main;
        QVERIFY(bench.dialogs.boxes.empty());
        QVERIFY(main.RomLoaded && main.ExamplesPresent);
        QVERIFY(main.ProgramSaved);
        QVERIFY(main.TextModified && main.CompileNeeded);
        QVERIFY(main.BitBtn1->isEnabled() && main.Intel1->isEnabled());
        QVERIFY(main.BitBtn5->isEnabled());
        for (QAction* item : test::CompiledItems(main))
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        QVERIFY(!main.StopWren->isEnabled());
        QVERIFY(!main.BitBtn4->isEnabled() && !main.BStop->isEnabled());
        QVERIFY(!main.compdata->isEnabled() && !main.lupa->isEnabled());
        QVERIFY(main.Selectexample1->isEnabled());
        QCOMPARE(main.KeyWords1->currentText(), QString("PROGRAM ;"));
        QCOMPARE(main.KeyWords2->count(), 13);
        QCOMPARE(main.KeyWords3->count(), 14);
        QCOMPARE(main.centralWidget()->size(), QSize(792, 554));
        QCOMPARE(main.ICode->columnWidth(3), 212);
        QCOMPARE(main.ICode->horizontalHeaderItem(0)->text(), QString("Addr."));
        QCOMPARE(main.ICode->horizontalHeaderItem(2)->text(), QString("Assembler"));
        // Closing a fresh workbench asks the short question.
        main.close();
        QCOMPARE(bench.dialogs.questions, QStringList{"Do you really want to exit?"});
        QVERIFY(main.isVisible());
    }

    void missingRomAndExamplesAreReported() {
        Workbench bench(Workbench::Files{.rom = false, .examples = false});
        TMain& main = *bench.main;
        QCOMPARE(bench.dialogs.boxes.size(), size_t(2));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Plain);
        QVERIFY(bench.dialogs.boxes[0].text.contains("ROM.cod"));
        QCOMPARE(bench.dialogs.boxes[1].kind, BoxKind::Warning);
        QCOMPARE(bench.dialogs.boxes[1].text,
                 QString("File EXAMPLE.TXT not found!\rUsing of examles is impossible!"));
        QVERIFY(!main.RomLoaded && !main.BitBtn5->isEnabled());
        QVERIFY(!main.Selectexample1->isEnabled() && !main.Aboutexamples1->isEnabled());
        main.SetCompiledState(true);
        QVERIFY(!main.BitBtn4->isEnabled() && !main.Wren2->isEnabled() &&
                !main.Debug1->isEnabled());
        QVERIFY(main.compdata->isEnabled());
    }

    // ---- Text check and error marking ------------------------------------
    void aTwentyFirstLineIsTooMany() {
        Workbench bench;
        bench.SetText(Lines(20, "A") + "\nB");
        bench.main->BitBtn1Click();
        QCOMPARE(bench.ErrX(), (QStringList{"Compiling...", "?A", "decrease number of lines"}));
        QStringList strip = QString(" ").repeated(19).split("", Qt::SkipEmptyParts);
        strip << "?";
        QCOMPARE(bench.ErrY(), strip);
        QCOMPARE(bench.CaretLine(), 20);
        QCOMPARE(bench.CaretColumn(), 1);
        QVERIFY(bench.main->CompileNeeded);
    }

    void limitsThatPassTheTextCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("20 lines of 80") << Lines(20, QString(80, 'X'));
        QTest::newRow("line break after the 20th line") << Lines(20, "X") + "\n";
    }
    void limitsThatPassTheTextCheck() {
        QFETCH(QString, text);
        Workbench bench;
        bench.SetText(text);
        bench.main->BitBtn1Click();
        const QString message = bench.ErrX().value(2);
        QVERIFY2(message != "decrease number of lines" && message != "too long string",
                 qPrintable(message));
    }

    void aLongLineIsMarkedBesideIt() {
        Workbench bench;
        bench.SetText("PROGRAM A;\nBEGIN\n" + QString(81, 'Z') + "\nEND.");
        bench.main->BitBtn1Click();
        QCOMPARE(bench.ErrX(), (QStringList{"Compiling...", "?Z", "too long string"}));
        // The area shows all three lines at once.
        QCOMPARE(bench.main->ErrX->verticalScrollBar()->maximum(), 0);
        QCOMPARE(bench.ErrY(), (QStringList{" ", " ", "?"}));
        QCOMPARE(bench.CaretLine(), 3);
        QCOMPARE(bench.CaretColumn(), 1);
    }

    void aCompilerErrorIsMarkedAtItsPosition() {
        Workbench bench;
        bench.SetText(FailingProgram);
        bench.main->BitBtn1Click();
        const pascal::CompileResult& compiled = bench.main->Compiled;
        QVERIFY(!compiled.Success);
        const QStringList errx = bench.ErrX();
        QCOMPARE(errx.size(), 3);
        QCOMPARE(errx[0], QString("Compiling..."));
        QCOMPARE(errx[1].toStdU32String(),
                 pascal::MarkedLine(bench.Text().toStdU32String(), compiled.Line, compiled.Column));
        QCOMPARE(errx[2].toStdString(), compiled.Message);
        QCOMPARE(bench.ErrY().size(), compiled.Line);
        QCOMPARE(bench.ErrY().last(), QString("?"));
        QCOMPARE(bench.CaretLine(), compiled.Line);
        QCOMPARE(bench.CaretColumn(), compiled.Column);
        QVERIFY(bench.main->BitBtn1->isEnabled());
        QVERIFY(!bench.main->BitBtn4->isEnabled());
    }

    void shiftEnterStartsALineOfItsOwn() {
        // A line break inside an editor line would put the error mark and the
        // caret a line above the error the compiler reports.
        Workbench bench;
        TMain& main = *bench.main;
        main.ProgPas->setFocus();
        QTest::keyClicks(main.ProgPas, "PROGRAM A;");
        QTest::keyClick(main.ProgPas, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(main.ProgPas, "BEGIN");
        QTest::keyClick(main.ProgPas, Qt::Key_Return);
        QTest::keyClicks(main.ProgPas, "?");
        QTest::keyClick(main.ProgPas, Qt::Key_Return);
        QTest::keyClicks(main.ProgPas, "END.");
        main.BitBtn1Click();
        QCOMPARE(main.Compiled.Line, 3);
        QCOMPARE(main.ProgPas->textCursor().block().text(), QString("?"));
        QCOMPARE(main.ProgPas->document()->blockCount(), 4);
    }

    void theErrorStripScrollsWithTheEditor() {
        Workbench bench;
        bench.SetText(Lines(40, "A"));
        bench.main->BitBtn1Click();
        PascalEditor* editor = bench.main->ProgPas;
        const int before = editor->LineTop(19);
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
        QVERIFY(editor->LineTop(19) < before);  // the strip paints "?" at this height
        QCOMPARE(bench.ErrY().size(), 20);
    }

    void aBrokenLibraryAbandonsTheCompilationOnly() {
        Workbench::Files files;
        files.library = {"9F006F"};  // three bytes: not whole words
        Workbench bench(files);
        bench.SetText("PROGRAM A;\nBEGIN\nEND.");
        bench.main->BitBtn1Click();
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Error);
        QCOMPARE(bench.dialogs.LastText(), QString("Error in LIB.COD file"));
        QVERIFY(bench.main->isVisible());
        QVERIFY(bench.main->CompileNeeded && !bench.main->BitBtn4->isEnabled());
        QCOMPARE(bench.Text(), QString("PROGRAM A;\nBEGIN\nEND."));
    }

    void compileWhenNotNeeded() {
        Workbench bench;
        bench.main->SetCompiledState(true);
        bench.main->BitBtn1Click();
        QCOMPARE(bench.dialogs.LastText(), QString("Compilation is not necessary."));
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Information);
    }

    // ---- Enabled states --------------------------------------------------
    void typingAfterACompilationNeedsAnotherOne() {
        Workbench bench;
        TMain& main = *bench.main;
        main.SetCompiledState(true);
        main.ProgramSaved = true;
        QVERIFY(!main.BitBtn1->isEnabled() && main.BitBtn4->isEnabled());
        bench.Type("x");
        auto notCompiled = [&main] {
            QVERIFY(main.BitBtn1->isEnabled() && main.Intel1->isEnabled());
            for (QAction* item : test::CompiledItems(main))
                QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
            QVERIFY(!main.BitBtn4->isEnabled() && !main.compdata->isEnabled() &&
                    !main.lupa->isEnabled());
        };
        notCompiled();
        QVERIFY(!main.ProgramSaved);
        bench.Type("y");
        notCompiled();
        QVERIFY(!main.ProgramSaved && main.TextModified);
    }

    void changedOptionsAskForACompilationButKeepTheRun() {
        Workbench bench;
        TMain& main = *bench.main;
        main.SetCompiledState(true);
        main.OptForm->show();
        main.OptForm->CB3->click();
        main.OptForm->BitBtn1->click();
        QVERIFY(main.CompileNeeded);
        QVERIFY(main.BitBtn1->isEnabled() && main.Intel1->isEnabled());
        QVERIFY(main.BitBtn4->isEnabled() && main.compdata->isEnabled());
        // A text change here leaves the controls, but Run refuses.
        bench.Type("z");
        QVERIFY(main.BitBtn4->isEnabled());
        main.BitBtn4Click();
        QCOMPARE(bench.dialogs.LastText(), QString("Program is not compiled."));
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Warning);
    }

    void cancelledOptionsLeaveTheCompiledState() {
        Workbench bench;
        TMain& main = *bench.main;
        main.SetCompiledState(true);
        main.OptForm->show();
        main.OptForm->CB1->click();
        main.OptForm->BitBtn2->click();
        QVERIFY(!main.CompileNeeded && !main.BitBtn1->isEnabled());
        QVERIFY(!main.OptForm->Options().CB1);
    }

    void hintsFollowTheMenuItem() {
        Workbench bench;
        TMain& main = *bench.main;
        QCOMPARE(main.ProgPas->toolTip(), QString("Pascal program area"));
        QVERIFY(main.compdata->toolTip().isEmpty());  // disabled: no hint
        main.SetCompiledState(true);
        QCOMPARE(main.compdata->toolTip(), QString("Table of constants and variables"));
        QCOMPARE(main.lupa->toolTip(), QString("Select current operator"));
        main.Showhints1->trigger();
        QVERIFY(!main.Showhints1->isChecked());
        QVERIFY(main.ProgPas->toolTip().isEmpty() && main.compdata->toolTip().isEmpty());
        main.Showhints1->trigger();
        QCOMPARE(main.ioperators->toolTip(), QString("Operators \"navigation\""));
    }

    // ---- Keyword insertion and Paste -------------------------------------
    void keywordsAreInsertedWithTheCaretInside_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");  // offset in the inserted text
        QTest::newRow("REAL becomes DOUBLE") << 1 << ":REAL;"
                                             << ":DOUBLE;" << 8;
        QTest::newRow("array of REAL") << 1 << ":ARRAY [..] OF REAL;"
                                       << ":ARRAY [..] OF DOUBLE;" << 8;
        QTest::newRow("PROGRAM at the end") << 1 << "PROGRAM ;"
                                            << "PROGRAM ;" << 9;
        QTest::newRow("before END") << 1 << "BEGIN END."
                                    << "BEGIN END." << 6;
        QTest::newRow("before THEN") << 2 << "IF THEN "
                                     << "IF THEN " << 3;
        QTest::newRow("IF THEN ELSE") << 2 << "IF THEN ELSE "
                                      << "IF THEN ELSE " << 3;
        QTest::newRow("before TO") << 2 << "FOR TO DO "
                                   << "FOR TO DO " << 4;
        QTest::newRow("before DOWNTO") << 2 << "FOR DOWNTO DO "
                                       << "FOR DOWNTO DO " << 4;
        QTest::newRow("before UNTIL") << 2 << "REPEAT UNTIL "
                                      << "REPEAT UNTIL " << 7;
        QTest::newRow("after the parenthesis") << 2 << "WRITELN();"
                                               << "WRITELN();" << 8;
        QTest::newRow("DIV at the end") << 3 << "DIV "
                                        << "DIV " << 4;
        QTest::newRow("ROUND") << 3 << "ROUND()"
                               << "ROUND()" << 6;
    }
    void keywordsAreInsertedWithTheCaretInside() {
        QFETCH(int, list);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, caret);
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText("ab");
        QTextCursor at = main.ProgPas->textCursor();
        at.setPosition(1);
        main.ProgPas->setTextCursor(at);
        QComboBox* lists[] = {main.KeyWords1, main.KeyWords2, main.KeyWords3};
        QComboBox* box = lists[list - 1];
        box->setCurrentIndex(box->findText(item));
        QVERIFY(box->currentIndex() >= 0);
        main.KeyWords1Click(box);
        QCOMPARE(bench.Text(), "a" + text + "b");
        QCOMPARE(main.ProgPas->textCursor().position(), 1 + caret);
        QCOMPARE(QApplication::clipboard()->text(), text);
        QVERIFY(!main.ProgramSaved);
    }

    void enterAndArrowKeysInAClosedListInsert() {
        Workbench bench;
        TMain& main = *bench.main;
        main.KeyWords3->setFocus();
        QTest::keyClick(main.KeyWords3, Qt::Key_Down);  // a new selection: "MOD "
        QCOMPARE(bench.Text(), QString("MOD "));
        QTest::keyClick(main.KeyWords3, Qt::Key_Return);  // the same item once more
        QCOMPARE(bench.Text(), QString("MOD MOD "));
    }

    void theWheelOverAListThatWasNotClickedInsertsNothing() {
        Workbench bench;
        TMain& main = *bench.main;
        main.ProgPas->setFocus();
        QWheelEvent wheel(QPointF(10, 10), main.KeyWords1->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(main.KeyWords1, &wheel);
        QCOMPARE(bench.Text(), QString());
        QCOMPARE(main.KeyWords1->currentIndex(), 0);
    }

    void tabLeavesTheEditorInsteadOfTypingATab() {
        // The compiler takes a tab for a stray character the user cannot see.
        Workbench bench;
        bench.Type("BEGIN");
        QTest::keyClick(bench.main->ProgPas, Qt::Key_Tab);
        QCOMPARE(bench.Text(), QString("BEGIN"));
    }

    void pasteDeletesEveryEmptyLine_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Paste item") << "menu";
        QTest::newRow("Ctrl+V") << "ctrl";
        QTest::newRow("Shift+Insert") << "shift";
    }
    void pasteDeletesEveryEmptyLine() {
        QFETCH(QString, how);
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText("PROGRAM A;\n\nBEGIN");
        main.ProgPas->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText("\n\nWRITE(1);\n\n\nEND.\n");
        main.ProgPas->setFocus();
        if (how == "menu") main.MEdit3->trigger();
        if (how == "ctrl") QTest::keyClick(main.ProgPas, Qt::Key_V, Qt::ControlModifier);
        if (how == "shift") QTest::keyClick(main.ProgPas, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(bench.Text(), QString("PROGRAM A;\nBEGIN\nWRITE(1);\nEND."));
        QCOMPARE(main.ProgPas->textCursor().position(), 0);
    }

    // ---- Files -----------------------------------------------------------
    void savingTheText() {
        Workbench bench;
        TMain& main = *bench.main;
        main.File4Click();
        QCOMPARE(bench.dialogs.LastText(), QString("Attempt to write empty or incorrect file!"));
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Error);
        QVERIFY(bench.dialogs.fileDialogs.empty());

        bench.SetText("BEGIN\nEND.\n");
        bench.dialogs.files = {
            QString::fromStdString((bench.folder / "missing" / "a.trn").string())};
        main.File4Click();
        QVERIFY(bench.dialogs.LastText().contains("a.trn"));
        QVERIFY(!main.ProgramSaved);

        bench.dialogs.files = {QString::fromStdString((bench.folder / "a.trn").string())};
        main.File4Click();
        QCOMPARE(bench.folder.Read("a.trn"), std::string("BEGIN\r\nEND.\r\n"));
        QCOMPARE(bench.dialogs.fileDialogs.back().defaultSuffix, QString("lth"));
        QVERIFY(main.ProgramSaved);
        bench.dialogs.answers = {false};
        main.file7Click();
        QCOMPARE(bench.dialogs.questions.last(), QString("Do you really want to exit?"));
        bench.Type("x");
        main.file7Click();
        QCOMPARE(bench.dialogs.questions.last(),
                 QString("Program is not saved!\rDo you really want to exit?"));
        QVERIFY(main.isVisible());
    }

    void openingAFile() {
        Workbench bench;
        TMain& main = *bench.main;
        const auto file = bench.folder.Write("p.pas", "PROGRAM X;\r\nBEGIN\r\nEND.\r\n");
        bench.Type("old");
        bench.dialogs.answers = {false};
        main.File3Click();
        QCOMPARE(bench.dialogs.questions, QStringList{"Erase program?"});
        QCOMPARE(bench.Text(), QString("old"));

        bench.dialogs.answers = {true};
        bench.dialogs.files = {QString::fromStdString(file.string())};
        main.File3Click();
        QCOMPARE(bench.Text(), QString("PROGRAM X;\nBEGIN\nEND."));
        QVERIFY(main.ProgramSaved && main.TextModified && main.CompileNeeded);
        // Saved text: New asks nothing.
        main.file1Click();
        QCOMPARE(bench.dialogs.questions.size(), 2);
        QVERIFY(bench.Text().isEmpty());
    }

    void readingTheTemplate() {
        Workbench bench;
        bench.main->File2Click();
        QCOMPARE(
            bench.Text(),
            QString("PROGRAM  my_sample;\nVAR :INT64;\n    :DOUBLE;\nBEGIN\n\nWRITELN()\nEND."));
        QVERIFY(bench.main->ProgramSaved);
    }

    void choosingAnExampleAsksBeforeErasing() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.Type("mine");
        bench.dialogs.answers = {false};
        main.Selectexample1Click();
        QCOMPARE(bench.dialogs.questions, QStringList{"Erase program?"});
        QVERIFY(!main.Primer->isVisible());

        bench.dialogs.answers = {true};
        QTimer::singleShot(0, main.Primer, [&main] { main.Primer->ExaListClick(1); });
        main.Selectexample1Click();
        QCOMPARE(bench.Text(), QString("PROGRAM TWO;"));
        QVERIFY(!main.ProgramSaved && main.TextModified && main.CompileNeeded);
        QVERIFY(!main.Primer->isVisible());
    }

    void savingCodeWhenTheWriteFails() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.folder.Write("old.cod", "kept");
        bench.dialogs.files = {
            QString::fromStdString((bench.folder / "nowhere" / "x.cod").string())};
        main.File5Click();
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Error);
        QCOMPARE(bench.folder.Read("old.cod"), std::string("kept"));
        main.saveassembler1Click();  // not compiled
        QCOMPARE(bench.dialogs.LastText(), QString("Attempt to write empty or incorrect file!"));
    }

    void theDebugBoxNamesTheMonitor() {
        Workbench bench;
        bench.main->SetCompiledState(true);
        bench.main->Debug1->trigger();
        QCOMPARE(bench.dialogs.LastText(),
                 QString("To debug the result MMIX program:\r\r1. Save MMIX code file "
                         "(<F2>)\r2. Run quern debugger"));
    }

    // ---- Navigation ------------------------------------------------------
    void operatorSelectionShowsItsAddressesAndRows() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText(FailingProgram);
        main.BitBtn1Click();
        const auto& entries = main.Compiled.Operators.Entries;
        QVERIFY(entries.size() >= 2);
        QCOMPARE(main.ioperators->count(), int(entries.size()));
        QCOMPARE(main.ioperators->currentIndex(), 0);
        QCOMPARE(main.ICode->TopRow(), 1);
        QCOMPARE(main.LabBeg->text(), QString("0000"));
        QCOMPARE(main.LabEnd->text(),
                 QString::fromStdString(pascal::Hex4(entries[1].StartAddress - 1)));

        main.ioperators->setCurrentIndex(1);
        main.ioperatorsChange();
        QCOMPARE(main.ICode->TopRow(), entries[1].FirstRow);
        QCOMPARE(main.LabBeg->text(),
                 QString::fromStdString(pascal::Hex4(entries[1].StartAddress)));

        // Scrolling by one row inside the operator changes nothing...
        const int first = entries[1].FirstRow;
        main.ICode->SetTopRow(first + 1);
        QCOMPARE(main.ioperators->currentIndex(), 1);
        QCOMPARE(main.ICode->TopRow(), first + 1);
        // ...scrolling back to the initialization selects it and snaps.
        main.ICode->SetTopRow(2);
        QCOMPARE(main.ioperators->currentIndex(), 0);
        QCOMPARE(main.ICode->TopRow(), 1);
    }

    void anyOperatorCanBeBroughtToTheTop() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText(FailingProgram);
        main.BitBtn1Click();
        const int last = main.ioperators->count() - 1;
        main.ioperators->setCurrentIndex(last);
        main.ioperatorsChange();
        QCOMPARE(main.ICode->TopRow(), main.Compiled.Operators.Entries.back().FirstRow);
        QCOMPARE(main.ioperators->currentIndex(), last);
    }

    void currentOperatorWindowShowsTheOperatorsRows() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText(FailingProgram);
        main.BitBtn1Click();
        const auto& entries = main.Compiled.Operators.Entries;
        main.ioperators->setCurrentIndex(0);
        main.lupaClick();
        QVERIFY(main.OperatorForm->isVisible());
        QTableWidget* grid = main.OperatorForm->OpGrid;
        QVERIFY(main.OperatorForm->opLab->text().isEmpty());
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("Assembler"));
        const int rows = entries[1].FirstRow - entries[0].FirstRow;
        for (int t = 0; t < rows; ++t)
            QCOMPARE(grid->item(t, 2)->text(), main.ICode->item(t, 2)->text());
        QCOMPARE(grid->rowCount(), 8);  // never fewer than the nine rows at start
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);  // all of them in view
        QVERIFY(!grid->item(rows, 0) || grid->item(rows, 0)->text().isEmpty());
    }

    void findSelectsTheOperatorHoldingTheAddress() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText(FailingProgram);
        main.BitBtn1Click();
        const auto& entries = main.Compiled.Operators.Entries;
        const int address = entries[1].StartAddress + 1;  // inside operator 1
        main.FindAddress(QString::fromStdString(pascal::Hex4(address)));
        QCOMPARE(main.ioperators->currentIndex(), 1);
        QCOMPARE(main.ICode->TopRow(), entries[1].FirstRow);
        QCOMPARE(main.LabBeg->text(),
                 QString::fromStdString(pascal::Hex4(entries[1].StartAddress)));
    }

    void compilationDataSorts() {
        Workbench bench;
        TMain& main = *bench.main;
        bench.SetText(FailingProgram);
        main.BitBtn1Click();
        main.compdataClick();
        TIVarConstForm& data = *main.IVarConstForm;
        QVERIFY(data.isVisible());
        auto column = [](QTableWidget* grid, int c, int rows) {
            QStringList texts;
            for (int r = 0; r < rows; ++r)
                texts << (grid->item(r, c) ? grid->item(r, c)->text() : "");
            return texts;
        };
        data.SortChoices->button(0)->click();
        QCOMPARE(column(data.IVarList, 0, 4), (QStringList{"  A", "  B", "  C", ""}));
        QCOMPARE(data.IVarList->horizontalHeaderItem(1)->text(), QString("         type"));
        // Moving a column is a matter of the view: the names stay column 0.
        data.IVarList->horizontalHeader()->moveSection(0, 5);
        data.SortChoices->button(2)->click();
        QCOMPARE(data.IVarList->item(0, 0)->text().size(), 3);
        data.SortChoices->button(0)->click();
        QCOMPARE(column(data.IVarList, 0, 3), (QStringList{"  A", "  B", "  C"}));
        // No constants: the table stays empty in every sort.
        for (int choice : {0, 1, 2}) {
            data.SortChoices->button(choice)->click();
            QCOMPARE(column(data.IConstList, 0, 2), (QStringList{"", ""}));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
