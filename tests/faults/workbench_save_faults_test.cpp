// The workbench saving its program text, code, assembler text and listing onto a
// device that runs full, into a read-only folder, over a folder and onto a
// full device: an error box names the file, and the folder holds exactly
// what it held before.

#include <QToolButton>
#include <QtTest>

#include "tests/faults/fault_folder.h"
#include "tests/faults/preload.h"
#include "tests/workbench/workbench_fixture.h"

using namespace tarn;
using faults::FaultFolder;
using tarn::test::Workbench;

namespace {

struct Saver {
    const char* name;
    const char* target;
    void (*save)(MainWindow& main);
};

const Saver Savers[] = {
    {"program text", "prog.lth", [](MainWindow& main) { main.onSavePascalText(); }},
    {"code", "prog.cod", [](MainWindow& main) { main.onSaveCode(); }},
    {"assembler text", "prog.asm", [](MainWindow& main) { main.onSaveAssembler(); }},
    {"listing", "prog.lst", [](MainWindow& main) { main.onSaveListing(); }},
};

// Compiled, so that every save command has something to save; the error
// lines when the program did not compile.
QString Compile(Workbench& bench) {
    bench.SetText("PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  I:=1\nEND.");
    bench.main->onCompile();
    return bench.main->compilationDataButton->isEnabled() ? QString() : bench.MessageLines().join('|');
}

}  // namespace

class WorkbenchSaveFaults : public QObject {
    Q_OBJECT
  private slots:
    void aFailedSaveLosesNothing_data() {
        QTest::addColumn<int>("saver");
        QTest::addColumn<int>("fault");
        for (int s = 0; s < int(std::size(Savers)); ++s) {
            for (int f = 0; f < int(std::size(faults::FaultCases)); ++f) {
                const std::string name =
                    std::string(Savers[s].name) + ", " + faults::FaultCases[f].name;
                QTest::newRow(name.c_str()) << s << f;
            }
        }
    }
    void aFailedSaveLosesNothing() {
        QFETCH(int, saver);
        QFETCH(int, fault);
        Workbench bench;
        QCOMPARE(Compile(bench), QString());
        FaultFolder folder;
        folder.Prepare(faults::FaultCases[fault].fault, {Savers[saver].target});
        const QString target = QString::fromStdString((folder / Savers[saver].target).string());
        bench.dialogs.files = {target};
        {
            FaultFolder::Armed armed(folder);
            Savers[saver].save(*bench.main);
        }
        QCOMPARE(bench.dialogs.boxes.size(), size_t(1));
        QCOMPARE(bench.dialogs.boxes[0].kind, BoxKind::Error);
        QCOMPARE(bench.dialogs.LastText(), "Cannot write file " + target);
        QVERIFY(folder.Snapshot() == folder.Before());
    }

    // Without a fault the same command replaces the old file.
    void withoutTheFaultTheSaveReplacesTheOldFile_data() {
        QTest::addColumn<int>("saver");
        for (int s = 0; s < int(std::size(Savers)); ++s) QTest::newRow(Savers[s].name) << s;
    }
    void withoutTheFaultTheSaveReplacesTheOldFile() {
        QFETCH(int, saver);
        Workbench bench;
        QCOMPARE(Compile(bench), QString());
        FaultFolder folder;
        folder.Prepare(faults::Fault::DeviceRunsFull, {Savers[saver].target});
        bench.dialogs.files = {QString::fromStdString((folder / Savers[saver].target).string())};
        Savers[saver].save(*bench.main);
        QCOMPARE(bench.dialogs.boxes.size(), size_t(0));
        const auto after = folder.Snapshot();
        QCOMPARE(after.size(), size_t(1));
        QVERIFY(after.at(Savers[saver].target) != folder.Before().at(Savers[saver].target));
    }
};

int main(int argc, char** argv) {
    faults::PreloadWriteFaults(argv);
    QApplication app(argc, argv);
    WorkbenchSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "workbench_save_faults_test.moc"
