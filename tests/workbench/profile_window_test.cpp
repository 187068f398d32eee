// The Profile window on the profile of a real run: a row per statement, the
// costliest one's bar in the marked colour, then the totals.

#include "workbench/profile_window.h"

#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include "compiler/compile.h"
#include "compiler/run_profile.h"
#include "machine/instruction_counts.h"
#include "tests/support/program_text.h"
#include "tests/support/scripted_console.h"

using tarn::ProfileWindow;

namespace {

// The FOR loop's body costs the most.
pascal::RunProfile LoopProfile() {
    // Machine, console and compile result are locals; the profile is returned by value, so a test
    // needs no machine of its own.
    mmix::Machine machine;
    mmix::test::ScriptedConsole console;
    machine.SetConsole(&console);
    // An empty profile stands for failure, here when the machine's data does not load and below
    // when the text does not compile.
    if (!machine.Memory.InitMachineMemory(TARN_DATA_DIR).message.empty()) return {};
    const pascal::CompileSetup setup{{}, std::filesystem::path(TARN_DATA_DIR) / "lib.cod", nullptr};
    pascal::CompileResult compiled;
    const auto text =
        pascal::test::ProgramText({"PROGRAM F;", "VAR I,S:INTEGER;", "BEGIN", "  S:=0;",
                                   "  FOR I:=1 TO 20 DO S:=S+I;", "  WRITELN(S)", "END."});
    // The compiler gets the memory of the machine that runs next, so the memory must be
    // initialised before this call and the run must use this same machine.
    if (!pascal::Compile(text, setup, machine.Memory, compiled)) return {};
    // Declared outside the loop so that every slice gets the same counts and the profile covers
    // the run up to its end.
    mmix::InstructionCounts counts;
    machine.StartRun(0, mmix::ClearedTexts::MemoryMessage, 100000);
    while (!machine.RunEnded()) mmix::CountedRunSlice(machine, mmix::NoStepLimit, nullptr, counts);
    return pascal::MakeRunProfile(compiled, counts);
}

// Whether the cell's picture holds a pixel of the colour.
bool CellShows(QTableWidget* table, int row, int column, QColor colour) {
    // visualItemRect answers in viewport coordinates, so the viewport is grabbed and not the
    // table, whose origin differs by the headers.
    const QImage image =
        table->viewport()->grab(table->visualItemRect(table->item(row, column))).toImage();
    // The bounds come from the image, which on a scaled display has more pixels than the cell's
    // rectangle. Only an exact match counts, so a blended edge pixel does not.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

}  // namespace

class ProfileWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Reads the cells' texts and data only, so the window need not be shown.
    void rowsPerStatementThenTheTotals() {
        const pascal::RunProfile profile = LoopProfile();
        // LoopProfile may have failed. Without this stop the lines below could ask for cells that
        // do not exist, for which item() returns null.
        QVERIFY(!profile.Rows.empty());
        ProfileWindow window;
        window.ShowProfile(profile, "Program ended");
        QTableWidget* table = window.profileTable;
        QCOMPARE(window.StatementRows(), static_cast<int>(profile.Rows.size()));
        // total, library, ROM and its two routines: integer output, end of line.
        QCOMPARE(table->rowCount(), window.StatementRows() + 5);
        const int body = window.CostliestRow();
        QCOMPARE(table->item(body, ProfileWindow::StatementColumn)->text(), QString("S:=S+I"));
        QCOMPARE(table->item(body, ProfileWindow::LineColumn)->text(), QString("5"));
        // The loop runs from 1 to 20, so its body is entered 20 times; the FOR is the fifth line
        // of the text.
        QCOMPARE(table->item(body, ProfileWindow::EnteredColumn)->text(), QString("20"));
        // Rows count from 0, so the number of statement rows is also the index of the first row
        // after them, the total.
        const int totalRow = window.StatementRows();
        QCOMPARE(table->item(totalRow, ProfileWindow::StatementColumn)->text(), QString("total"));
        QCOMPARE(table->item(totalRow, ProfileWindow::InstructionsColumn)->text(),
                 QString::number(profile.Total));
        // The share is a fraction and not a percentage: the total's share of itself is 1.0. It is
        // read as a number under the delegate's role, not from the cell's text.
        QCOMPARE(table->item(totalRow, ProfileWindow::ShareColumn)
                     ->data(tarn::ShareBarDelegate::ShareRole)
                     .toDouble(),
                 1.0);
        // The last of the five extra rows. The two leading blanks belong to the expected text.
        QCOMPARE(table->item(table->rowCount() - 1, ProfileWindow::StatementColumn)->text(),
                 QString("  end of line"));
        QVERIFY(window.summaryLabel->text().startsWith(QString::number(profile.Total) +
                                                       " instructions."));
    }

    // The costliest statement stands out: its bar alone has the marked
    // colour, and its bar is the longest of the statements'.
    void costliestStatementStandsOut() {
        ProfileWindow window;
        window.ShowProfile(LoopProfile(), "Program ended");
        window.show();
        // Pixels are compared below, so the window has to be on the screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* table = window.profileTable;
        // CellShows compares for equality, so these must be the very colours the bars are painted
        // in.
        const QColor marked(0xC8, 0x32, 0x32), bar(0x4A, 0x7F, 0xC1);
        const int costliest = window.CostliestRow();
        QVERIFY(CellShows(table, costliest, ProfileWindow::ShareColumn, marked));
        double longest = 0;
        for (int row = 0; row < window.StatementRows(); ++row) {
            const double share = table->item(row, ProfileWindow::ShareColumn)
                                     ->data(tarn::ShareBarDelegate::ShareRole)
                                     .toDouble();
            // The costliest row is left out of the maximum, or the strict comparison after the
            // loop would compare it with itself and fail.
            if (row == costliest) continue;
            longest = std::max(longest, share);
            QVERIFY2(!CellShows(table, row, ProfileWindow::ShareColumn, marked),
                     qPrintable(QString("row %1").arg(row)));
        }
        // Strictly less: a second statement with the same share would fail here.
        QVERIFY(longest < table->item(costliest, ProfileWindow::ShareColumn)
                              ->data(tarn::ShareBarDelegate::ShareRole)
                              .toDouble());
        // The total's share is larger than any statement's, yet its bar has the plain colour: the
        // mark is for statements.
        QVERIFY(CellShows(table, window.StatementRows(), ProfileWindow::ShareColumn, bar));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included below it, or
// the test does not link.
QTEST_MAIN(ProfileWindowTest)
#include "profile_window_test.moc"
