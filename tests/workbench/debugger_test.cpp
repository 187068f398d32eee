// The debugger in the workbench with its delivered data files: an example
// debugged statement by statement through a FOR loop with the line, the
// code rows and the values of each pause, breakpoints set beside the lines
// and in the code table, run to the caret, the registers window's marks,
// Stop while a debugged READ waits, and the items enabled as they can act.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "compiler/hex.h"
#include "delivered_workbench.h"
#include "workbench/code_table_marks.h"
#include "workbench/debug_colours.h"
#include "workbench/debug_margin_marks.h"
#include "workbench/examples_window.h"
#include "workbench/help_viewer.h"
#include "workbench/registers_window.h"
#include "workbench/variables_window.h"

using namespace tarn;
using Lines = std::vector<std::string>;

namespace {

// Drives a complete workbench window through debugging sessions and compares what its editor,
// margin, code table, variables, registers and screen show at each pause. Each test builds its own
// Debugging fixture, so no window state passes from one test to the next. A step, continue or
// run-to-cursor call returns once the program has paused or ended, which is why results are
// compared on the very next lines. Input for a waiting READ therefore has to be queued with a
// timer before the call that runs into it. The helpers read the state back from the widgets, as a
// user would see it.
struct Debugging : tarn::test::Delivered {
    // Loads the example whose title begins with `title` and compiles it.
    void Example(const QString& title) {
        QListWidget* titles = main->examplesWindow->titleList;
        // The loop doesn't end at the first match, so the prefix has to be unique. The callers
        // include the colon for this: "Example 2" would match the titles 20 to 29 as well, while
        // "Example 29:" matches one.
        for (int k = 0; k < titles->count(); ++k)
            if (titles->item(k)->text().startsWith(title)) main->examplesWindow->onTitleClicked(k);
        main->onCompile();
        // A failed QVERIFY returns from this helper, not from the test that called it. The test is
        // marked as failed but goes on with its next line.
        QVERIFY(main->Compiled.Success);
    }
    void Program(const char* text) {
        Compile(text);
        QVERIFY(main->Compiled.Success);
    }
    // Needed before Key: the application has a focus widget only while one of its windows is
    // active, and Key sends its events to that widget.
    void Activate() {
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        // The key goes to whichever widget has the focus, so the shortcut takes the same way
        // through the window as a typed one.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // The editor's line (from 1) that holds `text`.
    int LineOf(const QString& text) const {
        const QTextDocument& document = *main->programEditor->document();
        // The first line that contains the text wins, so a text that occurs more than once gives
        // its topmost line. Block numbers start at 0, hence the + 1.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (block.text().contains(text)) return block.blockNumber() + 1;
        // 0 can't be confused with a line, as lines count from 1.
        return 0;
    }
    void PutCaret(const QString& text) {
        const QTextDocument& document = *main->programEditor->document();
        QTextCursor caret = document.find(text);
        // find() returns a cursor with the match selected. Setting the position to its start drops
        // the selection, so that text inserted afterwards goes in front of the match instead of
        // replacing it.
        caret.setPosition(caret.selectionStart());
        main->programEditor->setTextCursor(caret);
    }
    // The text the editor marks as the paused statement.
    QString PausedText() const {
        // The editor can hold other extra selections too, so the paused statement is recognised by
        // its background colour. Without such a mark the result is empty, which the tests use to
        // see that no pause is shown.
        for (const QTextEdit::ExtraSelection& mark : main->programEditor->extraSelections())
            if (mark.format.background().color() == debug_colours::ExecutionPoint)
                return mark.cursor.selectedText();
        return {};
    }
    QString Value(const QString& name) const {
        const QTreeWidgetItem* item = main->variablesWindow->ItemOf(name);
        // A variable missing from the window gives a text such as "no Q", so a failed comparison
        // names it instead of reading through a null item.
        return item ? item->text(2) : QString("no ") + name;
    }
    bool ValueMarked(const QString& name) const {
        return VariablesWindow::Marked(main->variablesWindow->ItemOf(name));
    }
    QString Address(int row) const { return main->codeTable->AddressText(row); }
    // Formatted as four hexadecimal digits, to be comparable with the address text of a code table
    // row.
    QString Pc() const { return QString::fromStdString(pascal::Hex4(int(main->Machine.State.PC))); }
    // The screen's lines below the banner and its empty line.
    Lines Output() const {
        const Lines screen = Screen();
        // Needs a screen of at least two lines, as the range starts two past the beginning.
        return Lines(screen.begin() + 2, screen.end());
    }
    // Compares whole lines, including the blank each screen line starts with; "Program ended"
    // without it would not be found.
    bool ScreenHas(const std::string& line) const {
        const Lines screen = Screen();
        return std::find(screen.begin(), screen.end(), line) != screen.end();
    }
    // Stops a run that does not pause or end within a few seconds.
    void Guard() {
        // Has to be called before the call that may not return: the timer fires from the events
        // handled while the program runs. One call covers the five seconds from then on, however
        // many continues follow, and a session that is paused or over at that moment is left
        // alone. With the window as context object, the timer is dropped when the window is
        // destroyed.
        QTimer::singleShot(5000, main.get(), [this] {
            if (main->Debugger().State() == DebugState::Running) main->onStop();
        });
    }
};

}  // namespace

// QtTest runs each private slot as a test of its own.
class DebuggerTest : public QObject {
    Q_OBJECT
  private slots:
    void stepsThroughAForLoopWithTheLineRowsAndValuesOfEachStatement() {
        Debugging bench;
        bench.Example("Example 29:");
        MainWindow& main = *bench.main;
        main.debugButton->click();
        QCOMPARE(main.Debugger().State(), DebugState::Paused);
        QVERIFY(main.variablesWindow->isVisible());
        bench.Activate();
        struct Pause {
            const char* text;
            const char* i;
            const char* q;
        };
        const Pause pauses[] = {
            {"FOR I := 1 TO 10 DO", "not set", "not set"},
            {"Q := I * I", "1", "not set"},
            {"WRITE(Q)", "1", "1"},
            {"WRITE(' ')", "1", "1"},
            {"Q := I * I", "2", "1"},  // the loop's body once per turn
            {"WRITE(Q)", "2", "4"},
            {"WRITE(' ')", "2", "4"},
            {"Q := I * I", "3", "4"},
            {"WRITE(Q)", "3", "9"},
            {"WRITE(' ')", "3", "9"},
        };
        for (const Pause& p : pauses) {
            // The first entry is the pause that the click on the debug button made, so only the
            // later ones need a step.
            if (&p != pauses) bench.Key(Qt::Key_F8);
            QCOMPARE(bench.PausedText(), QString(p.text));
            QCOMPARE(main.MarginMarks().ExecutionLine(), bench.LineOf(p.text));
            QCOMPARE(bench.Value("I"), QString(p.i));
            QCOMPARE(bench.Value("Q"), QString(p.q));
            // The statement's rows, the next instruction's row among them
            // at PC, and the operator list on the statement.
            const CodeTableMarks& rows = *main.codeMarks;
            QCOMPARE(bench.Address(rows.NextRow()), bench.Pc());
            // A pause after a statement step is at the start of a statement, so the next
            // instruction is also the statement's first row.
            QCOMPARE(rows.FirstStatementRow(), rows.NextRow());
            QVERIFY(rows.EndStatementRow() > rows.NextRow());
            // The operator list and the compiled entries have the same order, so the list's
            // current index finds the entry whose first row must be the paused one.
            const pascal::OperatorEntry& entry =
                main.Compiled.Operators.Entries[size_t(main.operatorList->currentIndex())];
            QCOMPARE(entry.FirstRow, rows.FirstStatementRow());
        }
        // The last step ran WRITE(Q), which changes neither variable, so no mark may be left from
        // the assignment before it.
        QVERIFY(!bench.ValueMarked("Q") && !bench.ValueMarked("I"));
        // The pause is in front of the third WRITE(' '), so the line ends with the 9 and has no
        // trailing blank yet.
        QCOMPARE(bench.Screen()[2], std::string(" 1 4 9"));
        bench.Key(Qt::Key_F8);
        QCOMPARE(bench.Value("I"), QString("4"));
        QVERIFY(bench.ValueMarked("I") && !bench.ValueMarked("Q"));
    }

    void aBreakpointInAWhileBodyStopsOncePerTurn() {
        Debugging bench;
        bench.Example("Example 25:");
        MainWindow& main = *bench.main;
        const int line = bench.LineOf("I := I * 2");
        ErrorStrip* strip = main.errorStrip;
        // Looks for the first pixel row that the strip assigns to the line. This relies on the
        // line being in view, as the loop has no other end. The click goes two pixels below that
        // edge, to be inside the line.
        int y = 0;
        while (strip->LineAt(y) != line) ++y;
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, y + 2));
        QCOMPARE(main.MarginMarks().BreakpointLines(), std::vector<int>{line});
        QStringList values;
        bench.Guard();
        main.continueAction->trigger();
        // Each trigger returns at the next pause or at the program's end, so the loop leaves as
        // soon as the state is no longer Paused.
        while (main.Debugger().State() == DebugState::Paused) {
            QCOMPARE(main.MarginMarks().ExecutionLine(), line);
            values << bench.Value("I");
            main.continueAction->trigger();
        }
        // The breakpoint stops before the doubling, so the list starts with the initial 1 and ends
        // with 512. The tenth continue doubles that to 1024, which ends the loop and is the value
        // checked below.
        QCOMPARE(values, (QStringList{"1", "2", "4", "8", "16", "32", "64", "128", "256", "512"}));
        QVERIFY(bench.ScreenHas(" Program ended"));
        QVERIFY(!main.Running() && main.runButton->isEnabled());
        QCOMPARE(main.MarginMarks().ExecutionLine(), 0);
        QVERIFY(bench.PausedText().isEmpty());
        // The window shows what the program left, not the compiled image.
        QCOMPARE(bench.Value("I"), QString("1024"));
    }

    void runToCursorFromTheStartAndFromAPause() {
        Debugging bench;
        bench.Example("Example 19:");
        MainWindow& main = *bench.main;
        bench.Activate();
        bench.PutCaret("FOR I := N DOWNTO 1 DO");
        // No session exists yet, so F4 starts one and runs to the caret's statement. The second F4
        // below goes on from the pause instead of starting again.
        bench.Key(Qt::Key_F4);
        QCOMPARE(main.Debugger().State(), DebugState::Paused);
        QCOMPARE(bench.PausedText(), QString("FOR I := N DOWNTO 1 DO"));
        QStringList digits;
        for (const char* name : {"D[1]", "D[2]", "D[3]", "D[4]", "D[5]", "N", "X"})
            digits << bench.Value(name);
        // The digits are stored with the lowest first, D[1] = 7 up to D[5] = 3, and N counts them.
        // The loop runs from N down to 1, which is why the screen shows them reversed as 3 0 5 1
        // 7.
        QCOMPARE(digits, (QStringList{"7", "1", "5", "0", "3", "5", "0"}));
        bench.Activate();
        bench.PutCaret("WRITELN('')");
        bench.Key(Qt::Key_F4);
        QCOMPARE(bench.Screen()[2], std::string(" 3 0 5 1 7 "));
        QCOMPARE(bench.PausedText(), QString("WRITELN('')"));
    }

    void stepBackRestoresTheVariableTheScreenAndTheInput() {
        Debugging bench;
        bench.Program(
            "PROGRAM B;\nVAR A:INTEGER;\nBEGIN\n  WRITE('A=');\n  READLN(A);\n"
            "  A := A * 2;\n  WRITELN(A);\n  A := 0\nEND.");
        MainWindow& main = *bench.main;
        main.onDebug();
        main.onStepStatement();  // to READLN(A)
        // The step over READLN doesn't return before a line has been entered, so the typing is
        // queued first. It runs when the waiting READLN handles events.
        QTimer::singleShot(0, &main, [&main] {
            QTest::keyClicks(main.displayScreen->lineField, "21");
            QTest::keyClick(main.displayScreen->lineField, Qt::Key_Return);
        });
        bench.Guard();
        main.onStepStatement();
        main.onStepStatement();
        main.onStepStatement();  // paused at A := 0
        QCOMPARE(bench.Value("A"), QString("42"));
        // The typed 21 stands behind the prompt, WRITELN wrote 21 * 2 = 42, and its line end
        // opened the last, empty line.
        QCOMPARE(bench.Output(), (Lines{" A=21", " 42", " "}));

        bench.Activate();
        bench.Key(Qt::Key_F8, Qt::ShiftModifier);  // back to WRITELN(A)
        QCOMPARE(bench.PausedText(), QString("WRITELN(A)"));
        QCOMPARE(bench.Output(), (Lines{" A=21", " "}));
        // Undoing WRITELN takes its output back but leaves A at 42, so A is not marked.
        QVERIFY(!bench.ValueMarked("A"));
        bench.Key(Qt::Key_F8, Qt::ShiftModifier);  // back over the assignment
        QCOMPARE(bench.PausedText(), QString("A := A * 2"));
        QCOMPARE(bench.Value("A"), QString("21"));
        // Marks compare with the pause shown before, in whichever direction the step went: A went
        // back from 42 to 21.
        QVERIFY(bench.ValueMarked("A"));
        bench.Key(Qt::Key_F8, Qt::ShiftModifier);  // back over the READLN
        // Before the READLN nothing had been assigned to A, so stepping back restores the state
        // "not set" and not just a number.
        QCOMPARE(bench.Value("A"), QString("not set"));
        QCOMPARE(bench.Output(), (Lines{" A="}));
        // Forward again the READLN takes its line at once.
        main.onStepStatement();
        // No typing is queued this time. Stepping back has also returned the entered line to the
        // input, so the repeated READLN finds 21 without waiting.
        QCOMPARE(bench.Value("A"), QString("21"));
        QCOMPARE(bench.Output(), (Lines{" A=21", " "}));
        // One instruction back and forth.
        const QString pc = bench.Pc();
        main.onStepInstruction();
        QVERIFY(bench.Pc() != pc);
        bench.Key(Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(bench.Pc(), pc);
        main.onStop();
    }

    void theRegistersWindowMarksExactlyTheChangedRegisters() {
        Debugging bench;
        bench.Program("PROGRAM P;\nVAR A,B:INTEGER;\nBEGIN\n  A := 5;\n  B := A + 1\nEND.");
        MainWindow& main = *bench.main;
        main.registersAction->trigger();
        main.onDebug();
        // Collects the names of the marked rows in table order, so that a comparison also fails on
        // a register marked too many.
        auto marked = [&main] {
            QStringList names;
            QTableWidget* table = main.registersWindow->registerTable;
            for (int row = 0; row < table->rowCount(); ++row)
                if (main.registersWindow->RowMarked(row)) names << table->item(row, 0)->text();
            return names;
        };
        // The initialization set the library's registers.
        QCOMPARE(marked(), (QStringList{"$6D", "$6E", "$6F", "$70", "PC"}));
        main.onStepInstruction();  // SETL $00, 03FE
        QCOMPARE(marked(), (QStringList{"$00", "PC"}));
        main.onStepStatement();  // the rest of A := 5
        // $00 was marked at the pause before and has lost its mark, as the rest of the statement
        // changed $01 but not $00.
        QCOMPARE(marked(), (QStringList{"$01", "PC"}));
        main.registersWindow->addField->setText("$F1");
        main.registersWindow->addButton->click();
        QTableWidget* table = main.registersWindow->registerTable;
        // An added register is inserted above PC, which stays the last row.
        QCOMPARE(table->item(table->rowCount() - 2, 0)->text(), QString("$F1"));
        QCOMPARE(table->item(table->rowCount() - 1, 0)->text(), QString("PC"));
        // Column 0 holds the name, column 1 the 64 bits as four hexadecimal groups and column 2
        // the integer.
        QCOMPARE(table->item(1, 2)->text(), QString("5"));  // $01 as an integer
        QCOMPARE(table->item(1, 1)->text(), QString("0000 0000 0000 0005"));
        main.onStop();
    }

    void stopWhileADebuggedReadWaits() {
        Debugging bench;
        bench.Program("PROGRAM R;\nVAR N:INTEGER;\nBEGIN\n  READLN(N);\n  WRITELN(N)\nEND.");
        MainWindow& main = *bench.main;
        main.onDebug();
        QCOMPARE(bench.PausedText(), QString("READLN(N)"));
        // Each flag starts with the opposite of the value expected, so the check after the step
        // also fails if the queued code never ran.
        bool waiting = false, stepsOffered = true, stopOffered = false;
        // Runs inside the waiting READ and only records what it sees; a QVERIFY here would return
        // from the lambda and not from the test. The "12" is typed without Return, so the READ is
        // still waiting when Stop is clicked. Capturing by reference works because the step below
        // doesn't return before this has run.
        QTimer::singleShot(0, &main, [&] {
            waiting = main.displayScreen->LineInputPending;
            stepsOffered = main.stepStatementAction->isEnabled() ||
                           main.continueAction->isEnabled() || main.debugButton->isEnabled();
            stopOffered = main.stopButton->isEnabled();
            QTest::keyClicks(main.displayScreen->lineField, "12");
            main.stopButton->click();
        });
        bench.Guard();
        main.onStepStatement();
        QVERIFY(waiting && !stepsOffered && stopOffered);
        QCOMPARE(main.Debugger().State(), DebugState::Idle);
        QVERIFY(bench.ScreenHas(" Halt at user request."));
        QVERIFY(bench.ScreenHas(" Program ended"));
        QVERIFY(!main.stopButton->isEnabled() && main.runButton->isEnabled());

        // Stopped while paused, the program ends as well.
        main.onDebug();
        main.stopAction->trigger();
        QCOMPARE(main.Debugger().State(), DebugState::Idle);
        QVERIFY(bench.ScreenHas(" Halt at user request."));
        QCOMPARE(main.MarginMarks().ExecutionLine(), 0);
    }

    void aDebuggedRunEndsAsARunDoes() {
        Debugging bench;
        bench.Example("Example 19:");
        MainWindow& main = *bench.main;
        main.onRun();
        const Lines run = bench.Screen();
        main.onDebug();
        main.onContinue();
        // The whole screens are compared, so pausing at the first statement and going on may add
        // no line to what a plain run shows, nor lose one.
        QCOMPARE(bench.Screen(), run);
        main.onRun();  // main RAM has the compiled image back
        QCOMPARE(bench.Screen(), run);
    }

    void theItemsAreEnabledWhereTheyCanAct() {
        Debugging bench;
        MainWindow& main = *bench.main;
        // These four can start a session as well as move a paused one on, so they are enabled in
        // both states. The test follows them through an empty workbench, a compiled program, a
        // pause, the program's end and an edit.
        QList<QAction*> going = {main.continueAction, main.stepStatementAction,
                                 main.stepInstructionAction, main.runToCursorAction};
        auto enabled = [](const QList<QAction*>& items) {
            return std::all_of(items.begin(), items.end(),
                               [](QAction* a) { return a->isEnabled(); });
        };
        // Not the opposite of enabled: a list with some items on and some off fails both checks.
        auto disabled = [](const QList<QAction*>& items) {
            return std::none_of(items.begin(), items.end(),
                                [](QAction* a) { return a->isEnabled(); });
        };
        QVERIFY(disabled(going) && !main.debugProgramAction->isEnabled());
        QVERIFY(!main.debugButton->isEnabled());
        QVERIFY(!main.stepBackStatementAction->isEnabled() &&
                !main.stepBackInstructionAction->isEnabled());
        // Breakpoints belong to the editor's lines, so they can be set before anything is
        // compiled.
        QVERIFY(main.toggleBreakpointAction->isEnabled());
        bench.Program("PROGRAM P;\nVAR A:INTEGER;\nBEGIN\n  A := 1;\n  A := 2\nEND.");
        QVERIFY(enabled(going) && main.debugProgramAction->isEnabled() &&
                main.debugButton->isEnabled());
        main.onDebug();
        QVERIFY(enabled(going) && !main.debugProgramAction->isEnabled());
        // Nothing before the first statement but the initialization.
        QVERIFY(!main.stepBackStatementAction->isEnabled());
        QVERIFY(main.stepBackInstructionAction->isEnabled());
        QVERIFY(!main.runButton->isEnabled() && main.stopButton->isEnabled() &&
                main.stopAction->isEnabled());
        main.onStepStatement();
        QVERIFY(main.stepBackStatementAction->isEnabled());
        // The program has two statements, so the second step runs past the last one and ends the
        // session, and with it the steps that could be taken back.
        main.onStepStatement();  // the end
        QCOMPARE(main.Debugger().State(), DebugState::Idle);
        QVERIFY(!main.stepBackStatementAction->isEnabled() &&
                !main.stepBackInstructionAction->isEnabled());
        QVERIFY(enabled(going) && main.runButton->isEnabled() && !main.stopButton->isEnabled());
        // A single typed blank is enough: the text no longer is the one that was compiled, so
        // nothing can be debugged until the next compilation.
        main.programEditor->insertPlainText(" ");
        QVERIFY(disabled(going) && !main.debugButton->isEnabled());
        // The monitor's item keeps its box.
        main.debugAction->setEnabled(true);
        main.debugAction->trigger();
        QVERIFY(bench.dialogs.LastText().startsWith("To debug the result MMIX program:"));
    }

    // Each debugging item shows a hint and opens its own help topic, which
    // names it with its key.
    void theItemsHaveHintsAndHelpTopicsThatNameThem() {
        Debugging bench;
        MainWindow& main = *bench.main;
        QVERIFY(main.HelpPresent);
        const QList<QAction*> items = {main.debugProgramAction,        main.continueAction,
                                       main.stepStatementAction,       main.stepInstructionAction,
                                       main.runToCursorAction,         main.stepBackStatementAction,
                                       main.stepBackInstructionAction, main.toggleBreakpointAction,
                                       main.registersAction,           main.variablesAction};
        for (QAction* item : items) {
            // Without a hint of its own an action returns its text as tool tip, so a test for an
            // empty one would not notice a missing hint.
            QVERIFY2(!item->toolTip().isEmpty() && item->toolTip() != item->text(),
                     qPrintable(item->text()));
            const int context = item->property("helpContext").toInt();
            main.helpViewer->ShowTopic(context);
            QCOMPARE(main.helpViewer->CurrentContext(), context);
            const QString topic = main.helpViewer->topicText->toPlainText();
            QVERIFY2(topic.contains(item->text()), qPrintable(item->text()));
            const QString key = item->shortcut().toString(QKeySequence::NativeText);
            QVERIFY2(topic.contains(key), qPrintable(item->text() + " " + key));
        }
        main.showHintsAction->trigger();  // hints off
        // With hints off, the tool tip falls back to the item's text.
        QVERIFY(main.continueAction->toolTip() == main.continueAction->text());
    }

    void breakpointsFromTheKeyAndTheCodeTableKeptOverACompilation() {
        Debugging bench;
        bench.Example("Example 25:");
        MainWindow& main = *bench.main;
        bench.Activate();
        bench.PutCaret("WRITE(' ')");
        bench.Key(Qt::Key_F8, Qt::ControlModifier);
        const int line = bench.LineOf("WRITE(' ')");
        QCOMPARE(main.MarginMarks().BreakpointLines(), std::vector<int>{line});
        // A line typed above moves it along; a compilation keeps it.
        bench.PutCaret("PROGRAM");
        // The comment ends with a line break, so each line from PROGRAM on moves down by one, and
        // the breakpoint with it.
        main.programEditor->insertPlainText("{ powers of two }\n");
        QCOMPARE(main.MarginMarks().BreakpointLines(), std::vector<int>{line + 1});
        main.onCompile();
        QCOMPARE(main.MarginMarks().BreakpointLines(), std::vector<int>{line + 1});

        // A double click on the row of I := I * 2's multiplication.
        int row = 1;
        while (!main.codeTable->item(row - 1, 2)->text().startsWith("MUL")) ++row;
        main.codeTable->SetTopRow(row);  // the table shows its operator from the top
        // The view takes a double click as the second click on the same cell.
        const QPoint cell =
            main.codeTable->visualItemRect(main.codeTable->item(row - 1, 2)).center();
        QTest::mouseClick(main.codeTable->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(main.codeTable->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(main.codeMarks->BreakpointRows(), std::vector<int>{row});
        bench.Guard();
        main.onContinue();
        // Both breakpoints are in force. In a turn WRITE(' ') comes before the doubling, so the
        // line's breakpoint stops first and the code row's on the next continue.
        QCOMPARE(bench.PausedText(), QString("WRITE(' ')"));
        main.onContinue();
        // The row's breakpoint stops at exactly that instruction, while the editor marks the whole
        // statement it belongs to.
        QCOMPARE(main.codeMarks->NextRow(), row);
        QCOMPARE(bench.PausedText(), QString("I := I * 2"));
        main.onStop();
    }
};

// Supplies main() with the application object the widgets need. The class with Q_OBJECT is defined
// in this source file, so its moc output has to be included after it.
QTEST_MAIN(DebuggerTest)
#include "debugger_test.moc"
