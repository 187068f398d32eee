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
#include "cut_texts.h"
#include "typical_program.h"
#include "workbench/compilation_data_window.h"
#include "workbench/current_operator_window.h"
#include "workbench/examples_window.h"
#include "workbench/options_window.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::TypicalProgram;
using tarn::test::Workbench;

namespace {

// Joins the copies with breaks between them and none after the last, so Lines(20, "A") holds 19
// breaks and exactly 20 lines. A test that wants a trailing break or one more line appends it
// itself.
QString Lines(int count, const QString& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << line;
    return lines.join('\n');
}

// A program whose compilation fails in its statements whatever the compiler
// can do: the error marking and the tables before the error are what counts.
const char* const FailingProgram = "PROGRAM P;\nVAR C,A,B:INTEGER;\nBEGIN\n?\nEND.";

}  // namespace

// Qt Test runs the private slots as test functions, and a slot named like another one with "_data"
// added supplies that test's rows. Each test builds a Workbench of its own, so window state,
// queued dialog answers and files do not pass from one to the next. The clipboard belongs to the
// application and does outlive a test, so a test that pastes has to fill it first.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // ---- Start-up --------------------------------------------------------
    void startsNotCompiledWithNothingToSave() {
        Workbench bench;
        MainWindow& main = *bench.main;
        QVERIFY(bench.dialogs.boxes.empty());
        QVERIFY(main.RomLoaded && main.ExamplesPresent);
        QVERIFY(main.ProgramSaved);
        // A fresh window counts as saved yet still as needing a compilation. The two flags are
        // independent: ProgramSaved decides which exit question is asked, CompileNeeded whether
        // Compile is offered.
        QVERIFY(main.TextModified && main.CompileNeeded);
        QVERIFY(main.compileButton->isEnabled() && main.compileAction->isEnabled());
        QVERIFY(main.screenButton->isEnabled());
        for (QAction* item : test::CompiledItems(main))
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        QVERIFY(!main.stopAction->isEnabled());
        QVERIFY(!main.runButton->isEnabled() && !main.stopButton->isEnabled());
        QVERIFY(!main.compilationDataButton->isEnabled() &&
                !main.currentOperatorButton->isEnabled());
        QVERIFY(main.selectExampleAction->isEnabled());
        QCOMPARE(main.keywordLists[0]->currentText(), QString("PROGRAM ;"));
        QCOMPARE(main.keywordLists[1]->count(), 13);
        QCOMPARE(main.keywordLists[2]->count(), 14);
        QCOMPARE(main.centralWidget()->size(), QSize(792, 554));
        QCOMPARE(main.codeTable->columnWidth(3), 212);
        QCOMPARE(main.codeTable->horizontalHeaderItem(0)->text(), QString("Addr."));
        QCOMPARE(main.codeTable->horizontalHeaderItem(2)->text(), QString("Assembler"));
        // Closing a fresh workbench asks the short question.
        main.close();
        // The short wording belongs to a saved program. No answer was queued for this question,
        // and the window is still visible afterwards, so an unanswered question must count as a
        // refusal and close() must respect it.
        QCOMPARE(bench.dialogs.questions, QStringList{"Do you really want to exit?"});
        QVERIFY(main.isVisible());
    }

    // Leaves out both start-up files. The order of the boxes is part of the check: the ROM is
    // reported first as a plain box, the examples second as a warning, and the window still comes
    // up after both.
    void missingRomAndExamplesAreReported() {
        Workbench bench(Workbench::Files{.rom = false, .examples = false});
        MainWindow& main = *bench.main;
        QCOMPARE(bench.dialogs.boxes.size(), size_t(2));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Plain);
        QVERIFY(bench.dialogs.boxes[0].text.contains("ROM.cod"));
        QCOMPARE(bench.dialogs.boxes[1].kind, BoxKind::Warning);
        QCOMPARE(bench.dialogs.boxes[1].text,
                 QString("File EXAMPLE.TXT not found!\rUsing of examles is impossible!"));
        QVERIFY(!main.RomLoaded && !main.screenButton->isEnabled());
        QVERIFY(!main.selectExampleAction->isEnabled() && !main.aboutExamplesAction->isEnabled());
        // Setting the compiled state by hand shows that a missing ROM outweighs it: Run and Debug
        // stay disabled even now, while the compilation data, which needs no ROM, becomes
        // available.
        main.SetCompiledState(true);
        QVERIFY(!main.runButton->isEnabled() && !main.runAction->isEnabled() &&
                !main.debugAction->isEnabled());
        QVERIFY(main.compilationDataButton->isEnabled());
    }

    // ---- Text check and error marking ------------------------------------
    void aTwentyFirstLineIsTooMany() {
        Workbench bench;
        bench.SetText(Lines(20, "A") + "\nB");
        bench.main->onCompile();
        QCOMPARE(bench.MessageLines(),
                 (QStringList{"Compiling...", "?A", "decrease number of lines",
                              "hint: a program has at most 20 lines"}));
        // Splitting at an empty separator cuts between the characters, and SkipEmptyParts drops
        // the empty pieces at both ends, which leaves 19 entries of one blank each. With the "?"
        // added the strip has 20 entries, one for each line down to the marked one.
        QStringList strip = QString(" ").repeated(19).split("", Qt::SkipEmptyParts);
        strip << "?";
        QCOMPARE(bench.StripLines(), strip);
        QCOMPARE(bench.CaretLine(), 20);
        QCOMPARE(bench.CaretColumn(), 1);
        QVERIFY(bench.main->CompileNeeded);
    }

    // Both rows sit exactly on a limit. The first has the full 20 lines of 80 characters; the
    // second ends in a break, which gives the editor a 21st but empty line that must not be
    // counted as too many.
    void limitsThatPassTheTextCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("20 lines of 80") << Lines(20, QString(80, 'X'));
        QTest::newRow("line break after the 20th line") << Lines(20, "X") + "\n";
    }
    void limitsThatPassTheTextCheck() {
        QFETCH(QString, text);
        Workbench bench;
        bench.SetText(text);
        bench.main->onCompile();
        // These texts are not valid programs, so the compiler may well complain about them; the
        // test rules out just the two messages of the text check. value(2) gives an empty string
        // when there are fewer than three lines, where an index of 2 would be out of range.
        const QString message = bench.MessageLines().value(2);
        QVERIFY2(message != "decrease number of lines" && message != "too long string",
                 qPrintable(message));
    }

    // The line of 81 characters is one over the limit and stands third. The strip therefore gets
    // two blanks and a "?", and the caret goes to the start of that line, not to the 81st
    // character.
    void aLongLineIsMarkedBesideIt() {
        Workbench bench;
        bench.SetText("PROGRAM A;\nBEGIN\n" + QString(81, 'Z') + "\nEND.");
        bench.main->onCompile();
        QCOMPARE(bench.MessageLines(), (QStringList{"Compiling...", "?Z", "too long string",
                                                    "hint: a line has at most 80 characters"}));
        // The area shows all its lines at once.
        QCOMPARE(bench.main->errorMessages->verticalScrollBar()->maximum(), 0);
        QCOMPARE(bench.StripLines(), (QStringList{" ", " ", "?"}));
        QCOMPARE(bench.CaretLine(), 3);
        QCOMPARE(bench.CaretColumn(), 1);
    }

    // The expected position is taken from the compile result and not written out as numbers. The
    // test thus checks that message, strip and caret agree with what the compiler reported, and it
    // keeps working if the compiler starts to report another place for this program.
    void aCompilerErrorIsMarkedAtItsPosition() {
        Workbench bench;
        bench.SetText(FailingProgram);
        bench.main->onCompile();
        const pascal::CompileResult& compiled = bench.main->Compiled;
        QVERIFY(!compiled.Success);
        const QStringList errx = bench.MessageLines();
        // Three lines mean that this error brings no hint; a hint would be a fourth line.
        QCOMPARE(errx.size(), 3);
        QCOMPARE(errx[0], QString("Compiling..."));
        // The second message line is the source line with a "?" put in at the error column. It is
        // rebuilt here from the editor's text with the compiler's own MarkedLine, in UTF-32 so
        // that a column counts whole characters.
        QCOMPARE(errx[1].toStdU32String(),
                 pascal::MarkedLine(bench.Text().toStdU32String(), compiled.Line, compiled.Column));
        QCOMPARE(errx[2].toStdString(), compiled.Message);
        QCOMPARE(bench.StripLines().size(), compiled.Line);
        QCOMPARE(bench.StripLines().last(), QString("?"));
        QCOMPARE(bench.CaretLine(), compiled.Line);
        QCOMPARE(bench.CaretColumn(), compiled.Column);
        QVERIFY(bench.main->compileButton->isEnabled());
        QVERIFY(!bench.main->runButton->isEnabled());
    }

    // Compiles first a program whose error carries a long hint and then a correct one in the same
    // window, because the area has to shrink back as well as grow.
    void aHintStandsUnderTheMessageInAnAreaThatGrowsToHoldIt() {
        Workbench bench;
        MainWindow& main = *bench.main;
        QPlainTextEdit* area = main.errorMessages;
        QCOMPARE(area->height(), MainWindow::ErrorAreaHeight);
        // The mark stands directly before the operand at fault, so "  J := L" is shown as "  J :=
        // ?L".
        bench.SetText("PROGRAM P;\nVAR I,L:INT64;\nVAR J:INTEGER;\nBEGIN\n  J := L\nEND.");
        main.onCompile();
        QCOMPARE(bench.MessageLines(),
                 (QStringList{"Compiling...", "  J := ?L", "type mismatch",
                              "hint: an INT64 fits an INTEGER only with \"convert INT64 to "
                              "INTEGER\""}));
        // The hint wraps; every line is in sight, none below the code table.
        QVERIFY(area->height() > MainWindow::ErrorAreaHeight);
        // A scroll bar maximum of 0 means there is nothing to scroll to, so the whole wrapped text
        // is in view. Height alone would not prove that, since the area could have grown by too
        // little.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QVERIFY(area->geometry().bottom() <= main.codeTable->geometry().bottom());

        // A success replaces the whole message, "Compiling..." included, by a single line. The
        // height must return to its first value, or the editor would keep the smaller room after
        // the error is gone.
        bench.SetText("PROGRAM P;\nVAR J:INTEGER;\nBEGIN\n  J := 1\nEND.");
        main.onCompile();
        QCOMPARE(bench.MessageLines(), QStringList{"Successful compilation"});
        QCOMPARE(area->height(), MainWindow::ErrorAreaHeight);
    }

    void shiftEnterStartsALineOfItsOwn() {
        // A line break inside an editor line would put the error mark and the
        // caret a line above the error the compiler reports.
        Workbench bench;
        MainWindow& main = *bench.main;
        main.programEditor->setFocus();
        QTest::keyClicks(main.programEditor, "PROGRAM A;");
        QTest::keyClick(main.programEditor, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(main.programEditor, "BEGIN");
        QTest::keyClick(main.programEditor, Qt::Key_Return);
        QTest::keyClicks(main.programEditor, "?");
        QTest::keyClick(main.programEditor, Qt::Key_Return);
        QTest::keyClicks(main.programEditor, "END.");
        main.onCompile();
        QCOMPARE(main.Compiled.Line, 3);
        QCOMPARE(main.programEditor->textCursor().block().text(), QString("?"));
        QCOMPARE(main.programEditor->document()->blockCount(), 4);
    }

    void theErrorStripScrollsWithTheEditor() {
        Workbench bench;
        bench.SetText(Lines(40, "A"));
        bench.main->onCompile();
        PascalEditor* editor = bench.main->programEditor;
        const int before = editor->LineTop(19);
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
        QVERIFY(editor->LineTop(19) < before);  // the strip paints "?" at this height
        QCOMPARE(bench.StripLines().size(), 20);
    }

    // A library that cannot be read is an error of the installation and not of the program. It is
    // therefore reported in a box, after which the window stays open, the text is untouched and a
    // compilation is still needed.
    void aBrokenLibraryAbandonsTheCompilationOnly() {
        Workbench::Files files;
        // Only the library is replaced; the ROM and the examples keep their defaults, so the
        // single box counted below can come from nothing but the library.
        files.library = {"9F006F"};  // three bytes: not whole words
        Workbench bench(files);
        bench.SetText("PROGRAM A;\nBEGIN\nEND.");
        bench.main->onCompile();
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Error);
        QCOMPARE(bench.dialogs.LastText(), QString("Error in LIB.COD file"));
        QVERIFY(bench.main->isVisible());
        QVERIFY(bench.main->CompileNeeded && !bench.main->runButton->isEnabled());
        QCOMPARE(bench.Text(), QString("PROGRAM A;\nBEGIN\nEND."));
    }

    void compileWhenNotNeeded() {
        Workbench bench;
        // Sets the flags and controls as a compilation would, without running the compiler.
        // Several tests use this where the enabled states matter and the generated code does not.
        bench.main->SetCompiledState(true);
        bench.main->onCompile();
        QCOMPARE(bench.dialogs.LastText(), QString("Compilation is not necessary."));
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Information);
    }

    // ---- Enabled states --------------------------------------------------
    void typingAfterACompilationNeedsAnotherOne() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.SetCompiledState(true);
        // Set by hand so that the later check of ProgramSaved proves something: the flag has to be
        // cleared by the typing itself.
        main.ProgramSaved = true;
        QVERIFY(!main.compileButton->isEnabled() && main.runButton->isEnabled());
        bench.Type("x");
        // Run after the first and after the second character, since the second one arrives when
        // the state is already "not compiled" and must not disturb it. A failing QVERIFY returns
        // from the lambda and not from the test, so the lines after the call still run.
        auto notCompiled = [&main] {
            QVERIFY(main.compileButton->isEnabled() && main.compileAction->isEnabled());
            for (QAction* item : test::CompiledItems(main))
                QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
            QVERIFY(!main.runButton->isEnabled() && !main.compilationDataButton->isEnabled() &&
                    !main.currentOperatorButton->isEnabled());
        };
        notCompiled();
        QVERIFY(!main.ProgramSaved);
        bench.Type("y");
        notCompiled();
        QVERIFY(!main.ProgramSaved && main.TextModified);
    }

    // Changed options make the code outdated but not unusable: Compile is offered again while Run
    // and the data window stay enabled. This differs from a text change on a compiled program,
    // which disables them at once.
    void changedOptionsAskForACompilationButKeepTheRun() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.SetCompiledState(true);
        main.optionsWindow->show();
        main.optionsWindow->indexCheckBox->click();
        main.optionsWindow->okButton->click();
        QVERIFY(main.CompileNeeded);
        QVERIFY(main.compileButton->isEnabled() && main.compileAction->isEnabled());
        QVERIFY(main.runButton->isEnabled() && main.compilationDataButton->isEnabled());
        // A text change here leaves the controls, but Run refuses.
        bench.Type("z");
        QVERIFY(main.runButton->isEnabled());
        // After the options change CompileNeeded was already set, so typing did not go through the
        // step that disables the controls. The button is still enabled, and onRun itself has to
        // refuse.
        main.onRun();
        QCOMPARE(bench.dialogs.LastText(), QString("Program is not compiled."));
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Warning);
    }

    // The counterpart of the test above: a box is clicked here too, but Cancel must drop the
    // change, so neither the flag nor the Compile button reacts.
    void cancelledOptionsLeaveTheCompiledState() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.SetCompiledState(true);
        main.optionsWindow->show();
        main.optionsWindow->nanCheckBox->click();
        main.optionsWindow->cancelButton->click();
        QVERIFY(!main.CompileNeeded && !main.compileButton->isEnabled());
        QVERIFY(!main.optionsWindow->Options().CB1);
    }

    void hintsFollowTheMenuItem() {
        Workbench bench;
        MainWindow& main = *bench.main;
        QCOMPARE(main.programEditor->toolTip(), QString("Pascal program area"));
        QVERIFY(main.compilationDataButton->toolTip().isEmpty());  // disabled: no hint
        // Enabling the buttons has to bring their hints with it, as a disabled button has an empty
        // one.
        main.SetCompiledState(true);
        QCOMPARE(main.compilationDataButton->toolTip(),
                 QString("Table of constants and variables"));
        QCOMPARE(main.currentOperatorButton->toolTip(), QString("Select current operator"));
        // The item is checkable and starts checked, so the first trigger switches the hints off
        // and the second one on again. The hints have to be restored from somewhere other than the
        // controls, whose texts are empty in between.
        main.showHintsAction->trigger();
        QVERIFY(!main.showHintsAction->isChecked());
        QVERIFY(main.programEditor->toolTip().isEmpty() &&
                main.compilationDataButton->toolTip().isEmpty());
        main.showHintsAction->trigger();
        QCOMPARE(main.operatorList->toolTip(), QString("Operators \"navigation\""));
    }

    // ---- Keyword insertion and Paste -------------------------------------
    void keywordsAreInsertedWithTheCaretInside_data() {
        // Counts the lists from 1, while the window's array starts at 0; the test subtracts one
        // when it picks the box.
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        // For ":ARRAY [..] OF DOUBLE;" an offset of 8 is just behind the opening bracket, and for
        // "BEGIN END." an offset of 6 is just before END. Where nothing has to be filled in inside
        // the text, as with "DIV ", the offset equals its length and the caret ends up behind it.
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
        MainWindow& main = *bench.main;
        bench.SetText("ab");
        QTextCursor at = main.programEditor->textCursor();
        // Puts the caret between "a" and "b". An insertion at the start or the end of the text
        // would thus show up, and the caret expected later is this 1 plus the offset in the row: 1
        // + 6 = 7 for "ROUND()".
        at.setPosition(1);
        main.programEditor->setTextCursor(at);
        QComboBox* lists[] = {main.keywordLists[0], main.keywordLists[1], main.keywordLists[2]};
        QComboBox* box = lists[list - 1];
        // Selecting an item from code does not count as the user's choice, so the handler is
        // called by hand below. findText gives -1 for an item that is not in the list; the check
        // after it catches a misspelt row before the handler runs.
        box->setCurrentIndex(box->findText(item));
        QVERIFY(box->currentIndex() >= 0);
        main.onKeywordChosen(box);
        QCOMPARE(bench.Text(), "a" + text + "b");
        QCOMPARE(main.programEditor->textCursor().position(), 1 + caret);
        // The inserted text is also left on the clipboard, in its final form: choosing ":REAL;"
        // leaves ":DOUBLE;" there.
        QCOMPARE(QApplication::clipboard()->text(), text);
        QVERIFY(!main.ProgramSaved);
    }

    // Keys work on the closed list without its popup. Down moves to the next item and inserts it;
    // Return inserts the current item again although the selection has not changed, so reacting to
    // a changed index alone would not be enough.
    void enterAndArrowKeysInAClosedListInsert() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.keywordLists[2]->setFocus();
        QTest::keyClick(main.keywordLists[2], Qt::Key_Down);  // a new selection: "MOD "
        QCOMPARE(bench.Text(), QString("MOD "));
        QTest::keyClick(main.keywordLists[2], Qt::Key_Return);  // the same item once more
        QCOMPARE(bench.Text(), QString("MOD MOD "));
    }

    // A combo box normally steps to its next item when the wheel turns over it. As a new selection
    // inserts a keyword here, scrolling past the list would change the program unnoticed.
    void theWheelOverAListThatWasNotClickedInsertsNothing() {
        Workbench bench;
        MainWindow& main = *bench.main;
        // The focus has to be in the editor and not in the list, because that is the case being
        // tested: the pointer is over a list the user has not clicked.
        main.programEditor->setFocus();
        // An angle of -120 is one notch of an ordinary wheel towards the user, which would
        // otherwise select the item at index 1.
        QWheelEvent wheel(QPointF(10, 10), main.keywordLists[0]->mapToGlobal(QPointF(10, 10)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(main.keywordLists[0], &wheel);
        QCOMPARE(bench.Text(), QString());
        QCOMPARE(main.keywordLists[0]->currentIndex(), 0);
    }

    void tabLeavesTheEditorInsteadOfTypingATab() {
        // The compiler takes a tab for a stray character the user cannot see.
        Workbench bench;
        bench.Type("BEGIN");
        QTest::keyClick(bench.main->programEditor, Qt::Key_Tab);
        QCOMPARE(bench.Text(), QString("BEGIN"));
    }

    // The three rows name three ways to paste, which must give the same result. The keys reach the
    // editor directly, so cleaning up in the menu item alone would miss them.
    void pasteDeletesEveryEmptyLine_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Paste item") << "menu";
        QTest::newRow("Ctrl+V") << "ctrl";
        QTest::newRow("Shift+Insert") << "shift";
    }
    void pasteDeletesEveryEmptyLine() {
        QFETCH(QString, how);
        Workbench bench;
        MainWindow& main = *bench.main;
        // The text already has an empty line before anything is pasted. It must disappear too: the
        // clean-up covers the whole program and not just the pasted part.
        bench.SetText("PROGRAM A;\n\nBEGIN");
        main.programEditor->moveCursor(QTextCursor::End);
        // The leading breaks end the BEGIN line, and the remaining empty lines go. Of the joined
        // text four lines are left, without a break after END. The caret then returns to the
        // start, since its old offset no longer fits the shortened text.
        QApplication::clipboard()->setText("\n\nWRITE(1);\n\n\nEND.\n");
        main.programEditor->setFocus();
        if (how == "menu") main.pasteAction->trigger();
        if (how == "ctrl") QTest::keyClick(main.programEditor, Qt::Key_V, Qt::ControlModifier);
        if (how == "shift") QTest::keyClick(main.programEditor, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(bench.Text(), QString("PROGRAM A;\nBEGIN\nWRITE(1);\nEND."));
        QCOMPARE(main.programEditor->textCursor().position(), 0);
    }

    // ---- Files -----------------------------------------------------------
    void savingTheText() {
        Workbench bench;
        MainWindow& main = *bench.main;
        // An empty program is refused before a file name is asked for, which is why no file dialog
        // is recorded.
        main.onSavePascalText();
        QCOMPARE(bench.dialogs.LastText(), QString("Attempt to write empty or incorrect file!"));
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Error);
        QVERIFY(bench.dialogs.fileDialogs.empty());

        bench.SetText("BEGIN\nEND.\n");
        // The folder "missing" does not exist, so the file cannot be created. The message has to
        // name the file, and the program must still count as unsaved, or the exit question would
        // lose its warning.
        bench.dialogs.files = {
            QString::fromStdString((bench.folder / "missing" / "a.trn").string())};
        main.onSavePascalText();
        QVERIFY(bench.dialogs.LastText().contains("a.trn"));
        QVERIFY(!main.ProgramSaved);

        bench.dialogs.files = {QString::fromStdString((bench.folder / "a.trn").string())};
        main.onSavePascalText();
        // The editor separates lines with a single line feed, but the file gets a carriage return
        // before each. Two breaks in the text become two pairs in the file.
        QCOMPARE(bench.folder.Read("a.trn"), std::string("BEGIN\r\nEND.\r\n"));
        QCOMPARE(bench.dialogs.fileDialogs.back().defaultSuffix, QString("lth"));
        QVERIFY(main.ProgramSaved);
        bench.dialogs.answers = {false};
        main.onExit();
        QCOMPARE(bench.dialogs.questions.last(), QString("Do you really want to exit?"));
        // One more character after the save is enough to bring back the longer exit question.
        bench.Type("x");
        main.onExit();
        QCOMPARE(bench.dialogs.questions.last(),
                 QString("Program is not saved!\rDo you really want to exit?"));
        QVERIFY(main.isVisible());
    }

    // Goes through the same command twice: with the question refused, when the typed text must
    // survive, and with it accepted, when the file replaces the text.
    void openingAFile() {
        Workbench bench;
        MainWindow& main = *bench.main;
        const auto file = bench.folder.Write("p.pas", "PROGRAM X;\r\nBEGIN\r\nEND.\r\n");
        bench.Type("old");
        bench.dialogs.answers = {false};
        main.onOpenFile();
        QCOMPARE(bench.dialogs.questions, QStringList{"Erase program?"});
        QCOMPARE(bench.Text(), QString("old"));

        bench.dialogs.answers = {true};
        bench.dialogs.files = {QString::fromStdString(file.string())};
        main.onOpenFile();
        // Opening turns the file's line ends into single line feeds and drops the break after the
        // last line, so no empty fourth line appears in the editor.
        QCOMPARE(bench.Text(), QString("PROGRAM X;\nBEGIN\nEND."));
        QVERIFY(main.ProgramSaved && main.TextModified && main.CompileNeeded);
        // Saved text: New asks nothing.
        main.onNewProgram();
        // Both questions come from the two attempts to open a file. A third would mean that New
        // asked about a program that is already saved.
        QCOMPARE(bench.dialogs.questions.size(), 2);
        QVERIFY(bench.Text().isEmpty());
    }

    // `tarn FILE` opens the file without a dialog; a file it cannot read
    // leaves the editor as it was and says why.
    void openingAFileByName() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.OpenProgramFile(bench.folder / "missing.trn");
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Error);
        QVERIFY(bench.dialogs.LastText().startsWith("Cannot open file "));
        QVERIFY(bench.dialogs.LastText().contains("missing.trn"));
        QVERIFY(bench.Text().isEmpty());

        // The line ends are mixed on purpose, with a bare line feed after BEGIN; both kinds have
        // to be read as one break.
        main.OpenProgramFile(bench.folder.Write("p.trn", "PROGRAM X;\r\nBEGIN\nEND.\r\n"));
        QCOMPARE(bench.Text(), QString("PROGRAM X;\nBEGIN\nEND."));
        QVERIFY(main.ProgramSaved && main.CompileNeeded);
        QVERIFY(bench.dialogs.questions.isEmpty() && bench.dialogs.fileDialogs.empty());
    }

    // Unlike pasted text, the template keeps its empty line. It counts as saved, as a file that
    // was opened does, whereas a chosen example counts as unsaved.
    void readingTheTemplate() {
        Workbench bench;
        bench.main->onReadTemplate();
        QCOMPARE(
            bench.Text(),
            QString("PROGRAM  my_sample;\nVAR :INT64;\n    :DOUBLE;\nBEGIN\n\nWRITELN()\nEND."));
        QVERIFY(bench.main->ProgramSaved);
    }

    void choosingAnExampleAsksBeforeErasing() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.Type("mine");
        bench.dialogs.answers = {false};
        main.onSelectExample();
        QCOMPARE(bench.dialogs.questions, QStringList{"Erase program?"});
        QVERIFY(!main.examplesWindow->isVisible());

        bench.dialogs.answers = {true};
        // onSelectExample returns only after a title has been chosen, so the click must be queued
        // beforehand. The timer fires once the event loop runs inside that call; queued after it,
        // the click would come too late and the test would hang.
        QTimer::singleShot(0, main.examplesWindow,
                           [&main] { main.examplesWindow->onTitleClicked(1); });
        main.onSelectExample();
        // Titles are counted from 0, so a click on title 1 loads the second example.
        QCOMPARE(bench.Text(), QString("PROGRAM TWO;"));
        QVERIFY(!main.ProgramSaved && main.TextModified && main.CompileNeeded);
        QVERIFY(!main.examplesWindow->isVisible());
    }

    void savingCodeWhenTheWriteFails() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.folder.Write("old.cod", "kept");
        bench.dialogs.files = {
            QString::fromStdString((bench.folder / "nowhere" / "x.cod").string())};
        main.onSaveCode();
        QCOMPARE(bench.dialogs.boxes.back().kind, BoxKind::Error);
        QCOMPARE(bench.folder.Read("old.cod"), std::string("kept"));
        main.onSaveAssembler();  // not compiled
        QCOMPARE(bench.dialogs.LastText(), QString("Attempt to write empty or incorrect file!"));
    }

    void theDebugBoxNamesTheMonitor() {
        Workbench bench;
        // A disabled action ignores trigger(), so the compiled state has to be set before Debug
        // can show its box.
        bench.main->SetCompiledState(true);
        bench.main->debugAction->trigger();
        QCOMPARE(bench.dialogs.LastText(),
                 QString("To debug the result MMIX program:\r\r1. Save MMIX code file "
                         "(<F2>)\r2. Run quern debugger"));
    }

    // ---- Navigation ------------------------------------------------------
    void operatorSelectionShowsItsAddressesAndRows() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText(FailingProgram);
        main.onCompile();
        const auto& entries = main.Compiled.Operators.Entries;
        // The compilation fails, yet the operators translated before the error stay listed. At
        // least two entries are needed: entry 0, the initialization, and entry 1, whose start
        // marks the end of entry 0.
        QVERIFY(entries.size() >= 2);
        QCOMPARE(main.operatorList->count(), int(entries.size()));
        QCOMPARE(main.operatorList->currentIndex(), 0);
        QCOMPARE(main.codeTable->TopRow(), 1);
        QCOMPARE(main.beginAddressLabel->text(), QString("0000"));
        // An operator ends one address before the next one starts: if entry 1 began at 0040, the
        // label would show 003F.
        QCOMPARE(main.endAddressLabel->text(),
                 QString::fromStdString(pascal::Hex4(entries[1].StartAddress - 1)));

        // Changing the index from code does not announce a user's choice, so the handler that
        // moves the table and sets the address labels is called explicitly.
        main.operatorList->setCurrentIndex(1);
        main.onOperatorChosen();
        QCOMPARE(main.codeTable->TopRow(), entries[1].FirstRow);
        QCOMPARE(main.beginAddressLabel->text(),
                 QString::fromStdString(pascal::Hex4(entries[1].StartAddress)));

        // Scrolling by one row inside the operator changes nothing...
        const int first = entries[1].FirstRow;
        // Table and list follow each other in both directions. Inside an operator the scroll
        // position must be left alone; if the table jumped back to the operator's first row each
        // time, its further rows could never be scrolled to the top.
        main.codeTable->SetTopRow(first + 1);
        QCOMPARE(main.operatorList->currentIndex(), 1);
        QCOMPARE(main.codeTable->TopRow(), first + 1);
        // ...scrolling back to the initialization selects it and snaps.
        main.codeTable->SetTopRow(2);
        QCOMPARE(main.operatorList->currentIndex(), 0);
        QCOMPARE(main.codeTable->TopRow(), 1);
    }

    // The last operator is the hard case: a table that stops scrolling once its last row is in
    // view might never bring this operator's first row to the top, and the list would then fall
    // back to an earlier one.
    void anyOperatorCanBeBroughtToTheTop() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText(FailingProgram);
        main.onCompile();
        const int last = main.operatorList->count() - 1;
        main.operatorList->setCurrentIndex(last);
        main.onOperatorChosen();
        QCOMPARE(main.codeTable->TopRow(), main.Compiled.Operators.Entries.back().FirstRow);
        QCOMPARE(main.operatorList->currentIndex(), last);
    }

    void currentOperatorWindowShowsTheOperatorsRows() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText(FailingProgram);
        main.onCompile();
        const auto& entries = main.Compiled.Operators.Entries;
        main.operatorList->setCurrentIndex(0);
        main.onCurrentOperator();
        QVERIFY(main.currentOperatorWindow->isVisible());
        QTableWidget* grid = main.currentOperatorWindow->codeRows;
        QVERIFY(main.currentOperatorWindow->operatorText->text().isEmpty());
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("Assembler"));
        // An operator's rows run up to the first row of the next entry, so the difference of the
        // two is their number. The grid counts from 0, and so does the comparison with the main
        // table, where row 0 is included.
        const int rows = entries[1].FirstRow - entries[0].FirstRow;
        for (int t = 0; t < rows; ++t)
            QCOMPARE(grid->item(t, 2)->text(), main.codeTable->item(t, 2)->text());
        QCOMPARE(grid->rowCount(), 8);  // never fewer than the nine rows at start
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);  // all of them in view
        // The row after the operator's last one must be blank, or code of the next operator would
        // show. A cell may have no item at all, which counts as blank too.
        QVERIFY(!grid->item(rows, 0) || grid->item(rows, 0)->text().isEmpty());
    }

    void theCodeTablesCutNoText_data() {
        QTest::addColumn<int>("pointSize");  // 0: the tables' own font
        QTest::newRow("the tables' font") << 0;
        QTest::newRow("a larger desktop font") << 12;
    }
    void theCodeTablesCutNoText() {
        QFETCH(int, pointSize);
        Workbench bench;
        MainWindow& main = *bench.main;
        QTableWidget* grid = main.currentOperatorWindow->codeRows;
        if (pointSize) {
            // The cast gives both tables one pointer type, which the braced list needs to be
            // looped over. The font is changed before the compilation, so the rows are filled in
            // with the larger font already set.
            for (QTableWidget* table : {static_cast<QTableWidget*>(main.codeTable), grid}) {
                QFont font = table->font();
                font.setPointSize(pointSize);
                table->setFont(font);
            }
        }
        bench.SetText(TypicalProgram);
        main.onCompile();
        QVERIFY(main.Compiled.Success);
        const QString inTable = test::FirstCutText(*main.codeTable);
        QVERIFY2(inTable.isEmpty(), qPrintable(inTable));
        main.onCurrentOperator();
        // The window is opened once, before the loop, and has to follow each choice in the list.
        // Every operator is looked at because a long text may occur in just one of them.
        for (int k = 0; k < main.operatorList->count(); ++k) {
            main.operatorList->setCurrentIndex(k);
            main.onOperatorChosen();
            const QString inGrid = test::FirstCutText(*grid);
            // The number is put in before the cut text is added, so a percent sign in that text
            // cannot be taken for a placeholder.
            QVERIFY2(inGrid.isEmpty(), qPrintable(QString("operator %1: ").arg(k) + inGrid));
        }
    }

    void findSelectsTheOperatorHoldingTheAddress() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText(FailingProgram);
        main.onCompile();
        const auto& entries = main.Compiled.Operators.Entries;
        // One past the start, so a search that matched start addresses alone would fail. The label
        // checked below shows where the operator begins and not the address that was looked for.
        const int address = entries[1].StartAddress + 1;  // inside operator 1
        main.FindAddress(QString::fromStdString(pascal::Hex4(address)));
        QCOMPARE(main.operatorList->currentIndex(), 1);
        QCOMPARE(main.codeTable->TopRow(), entries[1].FirstRow);
        QCOMPARE(main.beginAddressLabel->text(),
                 QString::fromStdString(pascal::Hex4(entries[1].StartAddress)));
    }

    void compilationDataSorts() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText(FailingProgram);
        main.onCompile();
        main.onCompilationData();
        CompilationDataWindow& data = *main.compilationDataWindow;
        QVERIFY(data.isVisible());
        // Reads the items by their logical column, whatever order the columns are shown in, and
        // turns a cell without an item into an empty text.
        auto column = [](QTableWidget* grid, int c, int rows) {
            QStringList texts;
            for (int r = 0; r < rows; ++r)
                texts << (grid->item(r, c) ? grid->item(r, c)->text() : "");
            return texts;
        };
        data.sortChoices->button(0)->click();
        // The program declares C, A, B, so this order can only come from sorting. Reading a fourth
        // row as well shows that nothing follows the three variables.
        QCOMPARE(column(data.variablesGrid, 0, 4), (QStringList{"  A", "  B", "  C", ""}));
        QCOMPARE(data.variablesGrid->horizontalHeaderItem(1)->text(), QString("         type"));
        // Moving a column is a matter of the view: the names stay column 0.
        data.variablesGrid->horizontalHeader()->moveSection(0, 5);
        data.sortChoices->button(2)->click();
        // The names here are one letter behind two blanks, so a length of 3 tells that column 0
        // still holds a name after the column was moved and the rows sorted anew.
        QCOMPARE(data.variablesGrid->item(0, 0)->text().size(), 3);
        data.sortChoices->button(0)->click();
        QCOMPARE(column(data.variablesGrid, 0, 3), (QStringList{"  A", "  B", "  C"}));
        // No constants: the table stays empty in every sort.
        for (int choice : {0, 1, 2}) {
            data.sortChoices->button(choice)->click();
            QCOMPARE(column(data.constantsGrid, 0, 2), (QStringList{"", ""}));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
