// The secondary windows: options, template, examples, text viewer, find, and
// the text files behind them.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "recording_dialogs.h"
#include "tests/support/temp_folder.h"
#include "workbench/examples_window.h"
#include "workbench/find_operator_dialog.h"
#include "workbench/options_window.h"
#include "workbench/template_window.h"
#include "workbench/text_files.h"
#include "workbench/text_viewer.h"
#include "workbench/user_dialogs.h"

using namespace tarn;
using Lines = std::vector<std::string>;

// Tests the secondary windows one by one without a main window, and the functions that read and
// write their text files. Each window is built inside its test, operated through its own widgets
// and judged by its signals, its visibility and the text it holds. Slots ending in _data fill a
// table, and QtTest runs the slot of the same name once per row, where QFETCH reads the columns by
// name. Tests that need files write them to a temporary folder of their own.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // ---- Options ---------------------------------------------------------
    void optionsStartUncheckedWithOverflowDisabled() {
        OptionsWindow form;
        for (QCheckBox* box : {form.registerVariablesBox, form.nanCheckBox, form.overflowControlBox,
                               form.indexCheckBox, form.int64ToIntegerBox})
            QVERIFY(!box->isChecked());
        // Overflow control depends on the register variables and the conversion boxes; with both
        // unchecked it can't be used.
        QVERIFY(!form.overflowControlBox->isEnabled());
        QCOMPARE(form.overflowControlBox->text(), QString(" overflow control for 2-byte integer"));
    }

    void overflowControlFollowsRegistersOrConversion() {
        OptionsWindow form;
        form.show();
        form.int64ToIntegerBox->click();
        QVERIFY(form.overflowControlBox->isEnabled());
        form.overflowControlBox->click();
        // Registers are checked before the conversion is unchecked, so one of the two conditions
        // holds throughout. This shows that either is enough, and that unchecking one doesn't
        // disable the box while the other is still checked.
        form.registerVariablesBox->click();
        form.int64ToIntegerBox->click();
        QVERIFY(form.overflowControlBox->isEnabled());  // registers still checked
        form.registerVariablesBox->click();
        QVERIFY(!form.overflowControlBox->isEnabled());
        QVERIFY(form.overflowControlBox->isChecked());  // disabled, mark kept
    }

    void closingTheOptionsReportsChangesOnly_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("changed");
        // The state of the index check after closing. It differs from the initial unchecked state
        // in one row, where OK confirms a real change.
        QTest::addColumn<bool>("markAfter");
        QTest::newRow("OK after one change") << "ok" << 1 << true << true;
        // Two clicks lead back to the initial state. What counts is the difference between opening
        // and closing, not the number of clicks, so OK reports nothing here.
        QTest::newRow("OK after toggling twice") << "ok" << 2 << false << false;
        QTest::newRow("Cancel after a change") << "cancel" << 1 << false << false;
        QTest::newRow("Esc after a change") << "esc" << 1 << false << false;
        QTest::newRow("close box after a change") << "close" << 1 << false << false;
    }
    void closingTheOptionsReportsChangesOnly() {
        QFETCH(QString, how);
        QFETCH(int, clicks);
        QFETCH(bool, changed);
        QFETCH(bool, markAfter);
        OptionsWindow form;
        // Connected before the first click, so a signal sent too early, on a click instead of on
        // closing, would be counted too.
        QSignalSpy spy(&form, &OptionsWindow::optionsChanged);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < clicks; ++i) form.indexCheckBox->click();
        // Exactly one of the four conditions holds per row, as each row names one way to close.
        if (how == "ok") form.okButton->click();
        if (how == "cancel") form.cancelButton->click();
        if (how == "esc") QTest::keyClick(&form, Qt::Key_Escape);
        if (how == "close") form.close();
        QVERIFY(!form.isVisible());
        // Cancel, Esc and the close box behave alike: no signal, and the mark goes back to what it
        // was.
        QCOMPARE(spy.count(), changed ? 1 : 0);
        QCOMPARE(form.indexCheckBox->isChecked(), markAfter);
    }

    void cancelRestoresTheEnabledStateOfOverflowControl() {
        OptionsWindow form;
        form.show();
        form.registerVariablesBox->click();
        QVERIFY(form.overflowControlBox->isEnabled());
        // Restoring the marks is not enough: the enabled state derived from them has to follow, or
        // overflow control would stay usable with both its conditions unchecked.
        form.cancelButton->click();
        QVERIFY(!form.registerVariablesBox->isChecked());
        QVERIFY(!form.overflowControlBox->isEnabled());
    }

    // ---- Template --------------------------------------------------------
    void templateHoldsTheSevenLines() {
        TemplateWindow form;
        // The empty line between BEGIN and WRITELN() is kept as an entry of its own.
        QCOMPARE(form.TemplateLines(), (Lines{"PROGRAM  my_sample;", "VAR :INT64;", "    :DOUBLE;",
                                              "BEGIN", "", "WRITELN()", "END."}));
        // The lines are taken from the text as it stands in the window, so an edited template
        // replaces the original one.
        form.templateText->setPlainText("BEGIN\nEND.");
        QCOMPARE(form.TemplateLines(), (Lines{"BEGIN", "END."}));
    }

    // ---- Examples --------------------------------------------------------
    void examplesAreCutAtTheSeparators_data() {
        // Counts from 0 and equals the number of separators to skip.
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first: before the first separator")
            << 0 << true << QStringList{"BEGIN", "END."};
        QTest::newRow("second, CRLF lines") << 1 << true << QStringList{"PROGRAM B;", "END."};
        QTest::newRow("after the last separator") << 2 << true << QStringList{"last"};
        QTest::newRow("beyond the file") << 3 << false << QStringList{};
    }
    void examplesAreCutAtTheSeparators() {
        QFETCH(int, number);
        QFETCH(bool, found);
        QFETCH(QStringList, lines);
        mmix::test::TempFolder folder;
        // A separator is a line of a full stop and a form feed. The sample ends one with LF and
        // the other with CRLF, and has no separator after the last example. Number 1 skips the
        // first separator and gives "PROGRAM B;" and "END." with their carriage returns removed.
        const auto file =
            folder.Write("examples.txt", "BEGIN\nEND.\n.\f\nPROGRAM B;\r\nEND.\r\n.\f\r\nlast\n");
        const Example example = ReadExample(file, number);
        // A number beyond the file is not an error: the message stays empty and only the lines are
        // missing.
        QVERIFY(example.error.empty());
        QCOMPARE(example.lines.has_value(), found);
        // In that row there is no value to dereference below.
        if (!found) return;
        QStringList got;
        for (const auto& line : *example.lines) got << QString::fromStdString(line);
        QCOMPARE(got, lines);
    }

    void theFiftyThirdTitleLoadsTheTextAfterThe52ndSeparator() {
        mmix::test::TempFolder folder;
        std::string collection;
        // Each of the 53 texts is followed by a separator, so the text at index 52 stands between
        // the 52nd and the 53rd.
        for (int i = 0; i < 53; ++i) collection += "example " + std::to_string(i) + "\n.\f\n";
        const auto file = folder.Write("examples.txt", collection);
        ExamplesWindow primer;
        QCOMPARE(primer.titleList->count(), 53);
        QCOMPARE(primer.titleList->item(0)->text(), QString("Example 1: \"Hello world!\""));
        // The first title is Example 1 at index 0, yet the last is Example 52 at index 52. The
        // number in a title therefore can't be turned into a position by subtracting 1; the row in
        // the list decides which text is loaded.
        QCOMPARE(primer.titleList->item(52)->text(),
                 QString("Example 52: example of input/output decor"));
        primer.ExamplesFile = file;
        QSignalSpy chosen(&primer, &ExamplesWindow::exampleChosen);
        primer.show();
        primer.onTitleClicked(52);
        QCOMPARE(chosen.count(), 1);
        // The signal carries the lines themselves, without the separator.
        QCOMPARE(chosen[0][0].value<Lines>(), (Lines{"example 52"}));
        QVERIFY(!primer.isVisible());
    }

    void aMissingCollectionIsReportedAndChangesNothing() {
        mmix::test::TempFolder folder;
        ExamplesWindow primer;
        // The folder is empty, so the path names a file that doesn't exist.
        primer.ExamplesFile = folder / "examples.txt";
        QSignalSpy chosen(&primer, &ExamplesWindow::exampleChosen);
        QSignalSpy failed(&primer, &ExamplesWindow::exampleFailed);
        primer.onTitleClicked(0);
        QCOMPARE(chosen.count(), 0);
        // The window passes the failure on as a signal with the file's name in its text, and sends
        // no lines that could replace a program.
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed[0][0].toString().contains("examples.txt"));
    }

    // ---- Text viewer -----------------------------------------------------
    void viewerShowsTheFileOrTellsWhyNot() {
        mmix::test::TempFolder folder;
        const auto file = folder.Write("lib.txt", "line 1\r\nline 2\r\n");
        TextViewer viewer;
        // An empty result means success; otherwise it is the message to show.
        QVERIFY(viewer.ShowFile(file, "  Run-time library text").empty());
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QString("  Run-time library text"));
        // The line end after the last line doesn't add an empty line to the text.
        QCOMPARE(viewer.textArea->toPlainText(), QString("line 1\nline 2"));
        QVERIFY(viewer.textArea->isReadOnly());

        TextViewer hidden;
        const std::string error = hidden.ShowFile(folder / "WrenROM.txt", "  MMIX ROM text");
        QVERIFY(error.find("WrenROM.txt") != std::string::npos);
        // The file is read before the window is shown, so a failure leaves no empty viewer on the
        // desktop.
        QVERIFY(!hidden.isVisible());
    }

    // ---- Find operator by address ----------------------------------------
    void findAddressIsPaddedOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");  // empty: invalid
        QTest::newRow("padded") << "1A0"
                                << "01A0";
        QTest::newRow("lower case") << "ff"
                                    << "00FF";
        QTest::newRow("four digits") << "03fC"
                                     << "03FC";
        // No input is accepted as zero and padded like any other number, so it belongs to the
        // valid rows.
        QTest::newRow("empty") << ""
                               << "0000";
        QTest::newRow("too long") << "12345"
                                  << "";
        QTest::newRow("not hexadecimal") << "G1"
                                         << "";
        QTest::newRow("blank inside") << "1 2"
                                      << "";
    }
    void findAddressIsPaddedOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        test::RecordingDialogs dialogs;
        FindOperatorDialog form(dialogs);
        QSignalSpy found(&form, &FindOperatorDialog::addressFound);
        form.show();
        form.addressField->setText(typed);
        form.findButton->click();
        // An empty expected address marks the rows that must be refused.
        if (address.isEmpty()) {
            QCOMPARE(found.count(), 0);
            QCOMPARE(dialogs.boxes.size(), size_t(1));
            QCOMPARE(dialogs.boxes[0].kind, BoxKind::Error);
            QCOMPARE(dialogs.LastText(), QString("Invalid address!"));
            // The dialog stays open after a refusal, so the input can be corrected.
            QVERIFY(form.isVisible());
        } else {
            QCOMPARE(found.count(), 1);
            QCOMPARE(found[0][0].toString(), address);
            // The field itself takes the padded upper-case form, so "1A0" reads "01A0" afterwards,
            // the same text the signal carried.
            QCOMPARE(form.addressField->text(), address);
            QVERIFY(!form.isVisible());
        }
    }

    // ---- Files -----------------------------------------------------------
    void savingWritesCrlfLines() {
        mmix::test::TempFolder folder;
        QVERIFY(SaveTextLines(folder / "a.trn", {"BEGIN", "END."}).empty());
        QCOMPARE(folder.Read("a.trn"), std::string("BEGIN\r\nEND.\r\n"));
        // Reading removes both characters of the line end, so the lines come back as they were
        // given.
        QCOMPARE(ReadTextLines(folder / "a.trn").lines, (Lines{"BEGIN", "END."}));
        // The saved file is the only entry in the folder: saving leaves no temporary or backup
        // file beside it.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }

    void aFailedSaveNamesTheFile() {
        mmix::test::TempFolder folder;
        const auto target = folder / "no-such-folder" / "x.trn";
        // Saving doesn't create the missing folder; it returns a message with the full path.
        QCOMPARE(SaveTextLines(target, {"A"}), "Cannot write file " + target.string());
    }

    void messageTextsBreakAtCarriageReturns() {
        // Message texts use a carriage return as line break, which becomes a line feed for
        // display.
        QCOMPARE(BoxText("Program is not saved!\rDo you really want to exit?"),
                 QString("Program is not saved!\nDo you really want to exit?"));
        // Descriptions and patterns alternate between the bars. Each pair becomes one filter in
        // the form Qt's file dialogs expect, with ";;" between the filters.
        QCOMPARE(NameFilters("Program texts|*.trn|all files|*.*"),
                 QString("Program texts (*.trn);;all files (*.*)"));
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
