// Source and code linked both ways: the caret on a line selects its
// statement's operator; a click on a code row selects the operator that
// holds it and marks its statement in the editor, leaving the caret and the
// text alone. Neither holds once the text has changed since the compilation.

#include <QComboBox>
#include <QLabel>
#include <QTextBlock>
#include <QtTest>

#include "compiler/hex.h"
#include "typical_program.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::TypicalProgram;
using tarn::test::Workbench;

namespace {

// The item of the operator list whose name begins with `name`.
int Item(const MainWindow& main, const std::string& name) {
    const auto& entries = main.Compiled.Operators.Entries;
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].Name.starts_with(name)) return static_cast<int>(k);
    return -1;
}

void ClickLine(MainWindow& main, int line, int column) {
    PascalEditor* editor = main.programEditor;
    QTextCursor at(editor->document()->findBlockByNumber(line - 1));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column - 1);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect(at).center());
    QCOMPARE(editor->textCursor().blockNumber(), line - 1);
}

// Clicks the compiler's row `row` (from 1) once it is in view; the top row
// of the table before the click.
int ClickRow(MainWindow& main, int row) {
    CodeTableView* table = main.codeTable;
    table->scrollToItem(table->item(row - 1, 2));
    const int top = table->TopRow();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row - 1, 2)).center());
    return top;
}

QStringList MarkedTexts(const MainWindow& main) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection& mark : main.programEditor->extraSelections())
        texts << mark.cursor.selectedText();
    return texts;
}

struct Compiled : Workbench {
    Compiled() {
        SetText(TypicalProgram);
        main->onCompile();
        QVERIFY(main->Compiled.Success);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
};

}  // namespace

class SourceLinksTest : public QObject {
    Q_OBJECT
  private slots:
    void theCaretSelectsItsStatementsOperator() {
        Compiled bench;
        MainWindow& main = *bench.main;
        const auto& entries = main.Compiled.Operators.Entries;
        ClickLine(main, 5, 5);  // in "FOR I := 1 TO 10 DO"
        const int loop = Item(main, "FOR");
        QCOMPARE(main.operatorList->currentIndex(), loop);
        QCOMPARE(main.codeTable->TopRow(), entries[size_t(loop)].FirstRow);
        QCOMPARE(main.beginAddressLabel->text(),
                 QString::fromStdString(pascal::Hex4(entries[size_t(loop)].StartAddress)));
        QTest::keyClick(main.programEditor, Qt::Key_Down);  // the IF line
        QCOMPARE(main.operatorList->currentIndex(), Item(main, "IF"));
        QTest::keyClick(main.programEditor, Qt::Key_End);  // in WRITELN(S)
        QCOMPARE(main.operatorList->currentIndex(), Item(main, "THEN"));
        QCOMPARE(main.codeTable->TopRow(), entries[size_t(Item(main, "THEN"))].FirstRow);

        // Once the text has changed the list no longer belongs to it.
        bench.Type(" ");
        ClickLine(main, 4, 5);
        QCOMPARE(main.operatorList->currentIndex(), Item(main, "THEN"));
    }

    void aClickOnARowMarksItsStatement() {
        Compiled bench;
        MainWindow& main = *bench.main;
        const auto& entries = main.Compiled.Operators.Entries;
        ClickLine(main, 2, 1);
        const int caret = main.programEditor->textCursor().position();
        const int body = Item(main, "DO S");
        const int bodyRow = entries[size_t(body)].FirstRow + 1;  // not its first row
        const int top = ClickRow(main, bodyRow);
        QCOMPARE(main.operatorList->currentIndex(), body);
        QCOMPARE(MarkedTexts(main), QStringList{"S := S + I"});
        QCOMPARE(main.beginAddressLabel->text(),
                 QString::fromStdString(pascal::Hex4(entries[size_t(body)].StartAddress)));
        // The table stays where it was clicked, the caret and the text too.
        QCOMPARE(main.codeTable->TopRow(), top);
        QCOMPARE(main.programEditor->textCursor().position(), caret);
        QCOMPARE(bench.Text(), QString(TypicalProgram));
        QVERIFY(!main.TextModified && !main.CompileNeeded);

        ClickRow(main, 1);  // the initialization has no statement
        QCOMPARE(main.operatorList->currentIndex(), 0);
        QVERIFY(MarkedTexts(main).isEmpty());

        ClickRow(main, entries[size_t(Item(main, "S :="))].FirstRow);
        QCOMPARE(MarkedTexts(main), QStringList{"S := 0"});
        bench.Type("x");
        QVERIFY(MarkedTexts(main).isEmpty());
    }
};

QTEST_MAIN(SourceLinksTest)
#include "source_links_test.moc"
