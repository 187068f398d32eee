// Program text files in the main window: a file is read as the compiler reads
// a source file (UTF-8 when it is valid UTF-8, Latin-1 otherwise), saved back
// in the encoding it came in, and a character outside the machine's 8-bit set
// is a compile error at its position; the Open dialog shows saved programs.

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// The same text in two encodings: é is C3 A9 in UTF-8 and E9 in Latin-1. In the second text E9 is
// followed by a plain "l", which no UTF-8 sequence allows, so it can only be read as Latin-1.
const char* const Utf8Program = "PROGRAM P;\r\n{ h\xC3\xA9llo w\xC3\xB6rld }\r\nBEGIN END.\r\n";
const char* const Latin1Program = "PROGRAM P;\r\n{ h\xE9llo w\xF6rld }\r\nBEGIN END.\r\n";
// Both files as the editor holds them: line ends are single \n, and the CR LF that ends the file
// adds no empty line.
const QString ShownProgram = QString::fromUtf8("PROGRAM P;\n{ héllo wörld }\nBEGIN END.");

QString FileName(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// The patterns of the first filter of a file dialog, "Name (*.a *.b)".
QStringList FirstFilterPatterns(const QString& filter) {
    // Qt separates filters by ";;". From "Name (*.a *.b);;Other (*)" this takes "Name (*.a *.b)",
    // then what is between the brackets, giving "*.a" and "*.b".
    const QString first = filter.split(";;").first();
    const qsizetype open = first.indexOf('(');
    return first.mid(open + 1, first.indexOf(')') - open - 1).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

class ProgramFilesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs the function of the same name without _data once for each row here.
    void aFileIsSavedInTheEncodingItWasOpenedIn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray(Utf8Program);
        QTest::newRow("Latin-1") << QByteArray(Latin1Program);
    }
    void aFileIsSavedInTheEncodingItWasOpenedIn() {
        QFETCH(QByteArray, bytes);
        Workbench bench;
        MainWindow& main = *bench.main;
        const auto file = bench.folder.Write("p.pas", bytes.toStdString());
        // The names are used up in order: the first answers Open, the second Save. Saving to
        // another name leaves the opened file out of the comparison.
        bench.dialogs.files = {FileName(file), FileName(bench.folder / "copy.lth")};
        main.onOpenFile();
        QCOMPARE(bench.Text(), ShownProgram);
        main.onSavePascalText();
        // Compared byte for byte, so the CR LF line ends, the last one included, must come back
        // too.
        QCOMPARE(bench.folder.Read("copy.lth"), bytes.toStdString());
    }

    void aNewTextAndALatin1TextThatNoLongerFitsAreSavedAsUtf8() {
        Workbench bench;
        MainWindow& main = *bench.main;
        // é would fit Latin-1, but a text that came from no file is saved as UTF-8.
        bench.SetText(QString::fromUtf8("{ é }"));
        bench.dialogs.files = {FileName(bench.folder / "new.lth")};
        main.onSavePascalText();
        QCOMPARE(bench.folder.Read("new.lth"), std::string("{ \xC3\xA9 }\r\n"));

        const auto file = bench.folder.Write("old.pas", Latin1Program);
        bench.dialogs.files = {FileName(file), FileName(file)};
        main.onOpenFile();
        // The euro sign is U+20AC, above 255, so the text opened as Latin-1 can no longer be saved
        // that way.
        bench.Type(QString::fromUtf8("€"));
        main.onSavePascalText();
        // fromStdString decodes UTF-8, so an é still written as the single byte E9 would not
        // compare equal.
        QCOMPARE(QString::fromStdString(bench.folder.Read("old.pas")),
                 QString::fromUtf8("€") + ShownProgram.split('\n').join("\r\n") + "\r\n");
    }

    void aCharacterAbove255IsACompileErrorAtItsPosition() {
        Workbench bench;
        MainWindow& main = *bench.main;
        // é is 233 and passes; only the euro sign is outside the set.
        bench.SetText(QString::fromUtf8("PROGRAM P;\nBEGIN\n  WRITE('héllo €')\nEND."));
        main.onCompile();
        QCOMPARE(bench.MessageLines(),
                 (QStringList{"Compiling...", QString::fromUtf8("  WRITE('héllo ?€"),
                              "character not in 8-bit set",
                              "hint: the machine knows only the 256 characters of Latin-1"}));
        QCOMPARE(bench.StripLines(), (QStringList{" ", " ", "?"}));
        QCOMPARE(bench.CaretLine(), 3);
        // Counted from 1 in characters: two blanks, WRITE('  to column 9, "héllo " to column 15,
        // then the euro sign at 16. Counted in UTF-8 bytes, é would push it to 17.
        QCOMPARE(bench.CaretColumn(), 16);
        QVERIFY(!main.runButton->isEnabled());
    }

    void theOpenDialogShowsAProgramJustSaved() {
        Workbench bench;
        MainWindow& main = *bench.main;
        bench.SetText("BEGIN END.");
        // No file name is prepared, so this dialog is cancelled, but its request is recorded and
        // that is all the test needs.
        main.onSavePascalText();
        // The text is still unsaved, so Open asks before erasing it; a question without a prepared
        // answer counts as Cancel.
        bench.dialogs.answers = {true};
        main.onOpenFile();
        QCOMPARE(bench.dialogs.fileDialogs.size(), size_t(2));
        const FileDialogRequest& save = bench.dialogs.fileDialogs[0];
        const QStringList patterns = FirstFilterPatterns(bench.dialogs.fileDialogs[1].filter);
        // Checks the two dialogs against each other: a name with Save's default suffix must pass
        // Open's first filter, whatever that suffix is.
        QVERIFY2(QDir::match(patterns, "prog." + save.defaultSuffix),
                 qPrintable(patterns.join(' ')));
        QVERIFY(QDir::match(patterns, "prog.trn"));
    }
};

QTEST_MAIN(ProgramFilesTest)
#include "program_files_test.moc"
