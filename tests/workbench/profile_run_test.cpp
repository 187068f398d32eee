// The workbench's tools for reading a run: Save listing, Run with profile
// with its Profile window and the counts in the editor's margin, and the
// mark on the statement a halted run stopped in. With the delivered files.

#include <QAction>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>
#include <QtTest>

#include "delivered_workbench.h"
#include "tests/support/temp_folder.h"
#include "workbench/editor_margin.h"
#include "workbench/profile_window.h"

using namespace tarn;
using tarn::test::Delivered;

namespace {

const char* const Loop =
    "PROGRAM L;\n"
    "VAR I,S:INTEGER;\n"
    "BEGIN\n"
    "  S:=0;\n"
    "  FOR I:=1 TO 12 DO S:=S+I;\n"
    "  WRITELN(S)\n"
    "END.";

const char* const Divide =
    "PROGRAM D;\n"
    "VAR X,Y:INTEGER;\n"
    "BEGIN\n"
    "  X:=0; Y:=5;\n"
    "  Y := Y DIV X;\n"
    "  WRITELN(Y)\n"
    "END.";

// The text under the editor's marks.
QStringList MarkedTexts(const QPlainTextEdit* editor) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection& mark : editor->extraSelections())
        texts << mark.cursor.selectedText();
    return texts;
}

}  // namespace

class ProfileRunTest : public QObject {
    Q_OBJECT
  private slots:
    void saveListingWritesEachStatementWithItsRows() {
        Delivered bench;
        MainWindow& main = *bench.main;
        main.onSaveListing();  // not compiled yet
        QCOMPARE(bench.dialogs.LastText(), QString("Attempt to write empty or incorrect file!"));
        QVERIFY(bench.dialogs.fileDialogs.empty());

        mmix::test::TempFolder folder;
        bench.Compile(Loop);
        QVERIFY(main.saveListingAction->isEnabled());
        bench.dialogs.files = {QString::fromStdString((folder / "l.lst").string())};
        main.onSaveListing();
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.fileDialogs.back().defaultSuffix, QString("lst"));
        const QStringList lines =
            QString::fromStdString(folder.Read("l.lst")).split("\r\n", Qt::KeepEmptyParts);
        QCOMPARE(lines.front().simplified(), QString("Addr. Code Assembler Comments"));
        QVERIFY2(lines.back().isEmpty(), "every line ends with CR LF");
        QVERIFY(lines.contains("{Initialization}"));
        const int header = lines.indexOf("5: FOR I:=1 TO 12 DO");
        QVERIFY(header > 0);
        QCOMPARE(lines[header + 1].simplified(),
                 QString("00D4 E3 00 03FE SETL $00, 03FE FOR I:= ... "
                         "address of result"));
        QVERIFY(lines.contains("5: S:=S+I"));
        QVERIFY(lines.contains("{FREE MEMORY}"));
    }

    void runWithProfileShowsTheProfileAndTheMarginCounts() {
        Delivered bench;
        MainWindow& main = *bench.main;
        bench.Compile(Loop);
        QVERIFY(main.profileRunAction->isEnabled());
        QVERIFY(!main.profileAction->isEnabled());
        main.onProfileRun();
        QCOMPARE(bench.Screen()[2], std::string(" 78"));
        QVERIFY(main.LastProfile());
        QVERIFY(main.profileWindow->isVisible());
        QVERIFY(main.profileAction->isEnabled());
        QTableWidget* table = main.profileWindow->profileTable;
        const int body = main.profileWindow->CostliestRow();
        QCOMPARE(table->item(body, ProfileWindow::StatementColumn)->text(), QString("S:=S+I"));
        QCOMPARE(table->item(body, ProfileWindow::EnteredColumn)->text(), QString("12"));

        // Line 5 holds the FOR, its body and the end of the loop.
        uint64_t line5 = 0;
        for (const pascal::ProfileRow& row : main.LastProfile()->Rows)
            if (row.Line == 5) line5 += row.Instructions;
        const QStringList margin = main.editorMargin->Texts();
        QCOMPARE(margin.size(), 7);
        QCOMPARE(margin[4], QString::number(line5));
        QVERIFY2(margin[0].isEmpty(), "no statement on line 1");
        QVERIFY(main.editorMargin->isVisible());

        main.marginCountsAction->trigger();  // off
        QVERIFY(main.editorMargin->Texts().isEmpty());
        QVERIFY(!main.editorMargin->isVisible());
        main.marginCountsAction->trigger();  // on again
        QCOMPARE(main.editorMargin->Texts(), margin);
        // A change of the text takes the counts away: they belong to the text that ran.
        bench.main->programEditor->textCursor().insertText(" ");
        QVERIFY(main.editorMargin->Texts().isEmpty());
    }

    // A plain run counts nothing and keeps the last profile as it was.
    void plainRunLeavesTheProfile() {
        Delivered bench;
        MainWindow& main = *bench.main;
        bench.Compile(Loop);
        main.onRun();
        QVERIFY(!main.LastProfile());
        QVERIFY(!main.profileWindow->isVisible());
        main.onProfileRun();
        const uint64_t total = main.LastProfile()->Total;
        main.profileWindow->hide();
        main.onRun();
        QCOMPARE(main.LastProfile()->Total, total);
        QVERIFY(!main.profileWindow->isVisible());
        main.onShowProfile();
        QVERIFY(main.profileWindow->isVisible());
    }

    void aHaltMarksTheStatementItStoppedIn() {
        Delivered bench;
        MainWindow& main = *bench.main;
        bench.Compile(Divide);
        main.onRun();
        QCOMPARE(main.Machine.State.HaltMessage, std::string("Divizion by 0"));
        QCOMPARE(MarkedTexts(main.programEditor), QStringList{"Y := Y DIV X"});
        // The display screen keeps its text.
        QVERIFY(std::find(bench.Screen().begin(), bench.Screen().end(), " Divizion by 0") !=
                bench.Screen().end());
        // A run that ends normally marks nothing.
        bench.Compile(Loop);
        main.onRun();
        QVERIFY(MarkedTexts(main.programEditor).isEmpty());
    }
};

QTEST_MAIN(ProfileRunTest)
#include "profile_run_test.moc"
