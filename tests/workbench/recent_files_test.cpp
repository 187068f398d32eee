// File > Recent files: the texts opened and saved last, the latest first and
// at most eight; choosing one asks before erasing, as Open does; a file gone
// missing leaves the list with Open's error box; the list is kept to the
// next start.

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// The list holds absolute names in Qt's form, so expected names are put through the same
// conversion before they are compared.
QString NameOf(const std::filesystem::path& file) {
    return QFileInfo(QString::fromStdString(file.string())).absoluteFilePath();
}

// The program text "PROGRAM <name>;" in the workbench's folder.
std::filesystem::path ProgramFile(Workbench& bench, const std::string& name) {
    return bench.folder.Write(name + ".trn", "PROGRAM " + name + ";\r\n");
}

QStringList MenuCaptions(const MainWindow& main) {
    QStringList captions;
    for (const QAction* item : main.recentFilesMenu->actions()) captions << item->text();
    return captions;
}

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT
  private slots:
    // Opening and saving both put a file at the front. A file already in the list moves there and
    // is not entered twice.
    void openedAndSavedTextsComeFirst() {
        Workbench bench;
        MainWindow& main = *bench.main;
        QVERIFY(!main.recentFilesMenu->menuAction()->isEnabled());
        const auto a = ProgramFile(bench, "A");
        const auto b = ProgramFile(bench, "B");
        main.OpenProgramFile(a);
        main.OpenProgramFile(b);
        // The save dialog's answer; C.trn enters the list by being saved, not opened.
        bench.dialogs.files = {NameOf(bench.folder / "C.trn")};
        main.onSavePascalText();
        main.OpenProgramFile(a);
        // The list grows A, then B A, then C B A; opening A again moves it forward and gives A C
        // B.
        QCOMPARE(main.RecentFiles(),
                 (QStringList{NameOf(a), NameOf(bench.folder / "C.trn"), NameOf(b)}));
        QVERIFY(main.recentFilesMenu->menuAction()->isEnabled());
        // The & makes the digit the item's shortcut key in the menu; the digit is the place in the
        // list, from 1.
        QCOMPARE(MenuCaptions(main).first(), "&1 " + NameOf(a));
        QCOMPARE(MenuCaptions(main).last(), "&3 " + NameOf(b));

        // Seven more files would make ten. Eight stay, J down to D and then A, so C and B drop off
        // the end.
        for (const char* name : {"D", "E", "F", "G", "H", "I", "J"})
            main.OpenProgramFile(ProgramFile(bench, name));
        QCOMPARE(main.RecentFiles().size(), 8);
        QCOMPARE(main.RecentFiles().first(), NameOf(bench.folder / "J.trn"));
        QVERIFY(!main.RecentFiles().contains(NameOf(b)));  // the oldest went
    }

    void choosingOneOpensItAsOpenDoes() {
        Workbench bench;
        MainWindow& main = *bench.main;
        main.OpenProgramFile(ProgramFile(bench, "A"));
        main.OpenProgramFile(ProgramFile(bench, "B"));
        // Makes the text unsaved, so that choosing a file has something to ask about.
        bench.Type("changed ");
        // B was opened last and is item 0, so item 1 is A.
        QAction* second = main.recentFilesMenu->actions()[1];
        bench.dialogs.answers = {false};
        second->trigger();
        QCOMPARE(bench.dialogs.questions, QStringList{"Erase program?"});
        // After a No the text stays as typed, and the menu's item must still be there, since the
        // same pointer is triggered again below.
        QCOMPARE(bench.Text(), QString("changed PROGRAM B;"));
        bench.dialogs.answers = {true};
        second->trigger();
        QCOMPARE(bench.Text(), QString("PROGRAM A;"));
        // The opened text has no unsaved changes, but it has not been compiled yet.
        QVERIFY(main.ProgramSaved && main.CompileNeeded);
        QCOMPARE(main.RecentFiles().first(), NameOf(bench.folder / "A.trn"));
    }

    void aMissingFileLeavesTheList() {
        Workbench bench;
        MainWindow& main = *bench.main;
        const auto gone = ProgramFile(bench, "GONE");
        main.OpenProgramFile(gone);
        // Opened second, so KEPT is item 0, GONE is item 1, and KEPT's text is in the editor when
        // the open fails.
        main.OpenProgramFile(ProgramFile(bench, "KEPT"));
        std::filesystem::remove(gone);
        // The text is unchanged since it was opened, so no answer is prepared for a question.
        main.recentFilesMenu->actions()[1]->trigger();
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Error);
        QVERIFY(bench.dialogs.LastText().startsWith("Cannot open file "));
        QVERIFY(bench.dialogs.LastText().contains("GONE.trn"));
        // A failed open must not touch the text in the editor.
        QCOMPARE(bench.Text(), QString("PROGRAM KEPT;"));
        QCOMPARE(main.RecentFiles(), QStringList{NameOf(bench.folder / "KEPT.trn")});
        // The menu has to follow the list: an item left behind would offer the missing file again.
        QCOMPARE(main.recentFilesMenu->actions().size(), 1);
    }

    void theListIsKeptToTheNextStart() {
        Workbench bench;
        bench.main->OpenProgramFile(ProgramFile(bench, "A"));
        bench.main->OpenProgramFile(ProgramFile(bench, "B"));
        // Copied before the window goes, as there is nothing to ask after the reset.
        const QStringList files = bench.main->RecentFiles();
        // The old window is destroyed before the new one starts, so the list can only come from
        // what was stored outside it.
        bench.main.reset();
        bench.Start(Workbench::Files{});
        // Compares the order too, so the latest file must still come first.
        QCOMPARE(bench.main->RecentFiles(), files);
        QCOMPARE(bench.main->recentFilesMenu->actions().size(), 2);
    }
};

// QTEST_MAIN creates the application object before the tests run; Qt widgets cannot be built
// without one.
QTEST_MAIN(RecentFilesTest)
#include "recent_files_test.moc"
