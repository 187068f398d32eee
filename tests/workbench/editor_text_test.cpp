// The source text of an operator as the Current operator window shows it.

#include "workbench/editor_text.h"

#include <QtTest>

using namespace tarn;

namespace {

pascal::TextBuffer Buffer(const std::vector<std::string>& lines) {
    pascal::TextBuffer buffer{};
    for (auto& line : buffer) line.fill(' ');
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t c = 0; c < lines[l].size() && c < 80; ++c) buffer[l + 1][c + 1] = lines[l][c];
    return buffer;
}

// Operator 1 of a list runs from (line, column) `from` to `to`.
pascal::OperatorList List(int fromLine, int fromColumn, int toLine, int toColumn) {
    pascal::OperatorList list;
    list.Entries.resize(2);
    list.Entries[0].SourceLine = fromLine;
    list.Entries[0].SourceColumn = fromColumn;
    list.Entries[1].SourceLine = toLine;
    list.Entries[1].SourceColumn = toColumn;
    return list;
}

}  // namespace

class EditorTextTest : public QObject {
    Q_OBJECT
  private slots:
    void operatorTexts_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("end");  // column of the next operator on the same line
        QTest::addColumn<QString>("text");
        QTest::newRow("cut at the semicolon") << "A:=1; B:=2;" << 7 << "A:=1";
        QTest::newRow("runs of blanks become one") << "A :=   1;" << 11 << "A := 1";
        QTest::newRow("a decimal point is no end") << "X:=3.25; Y:=1;" << 10 << "X:=3.25";
        QTest::newRow("quoted ; and . are no end") << "WRITE('A;B.');" << 15 << "WRITE('A;B.')";
        QTest::newRow("END. ends it") << "A:=B END." << 20 << "A:=B ";
        QTest::newRow("BEGIN taken out") << "BEGIN A:=1;" << 12 << " A:=1";
        QTest::newRow("UNTIL taken out")
            << "REPEAT A:=A+1 UNTIL A>5;" << 25 << "REPEAT A:=A+1  A>5";
        QTest::newRow("stops at the next operator") << "IF A THEN B:=1" << 11 << "IF A THEN ";
    }
    void operatorTexts() {
        QFETCH(QString, line);
        QFETCH(int, end);
        QFETCH(QString, text);
        const auto scan = Buffer({line.toStdString()});
        QCOMPARE(QString::fromStdString(OperatorSourceText(scan, List(1, 1, 1, end), 1)), text);
    }

    void theTextGoesOnInTheNextLine() {
        const auto scan = Buffer({std::string(78, ' ') + "A:", "=1;"});
        QCOMPARE(OperatorSourceText(scan, List(1, 79, 2, 4), 1), std::string("A:=1"));
    }

    void theInitializationAndUnplacedOperatorsHaveNoText() {
        const auto scan = Buffer({"A:=1;"});
        QCOMPARE(OperatorSourceText(scan, List(1, 1, 1, 5), 0), std::string());
        QCOMPARE(OperatorSourceText(scan, List(0, 0, 1, 5), 1), std::string());
    }

    void caretBackCounts() {
        QCOMPARE(CaretBackCount("IF THEN "), 5);
        QCOMPARE(CaretBackCount("FOR DOWNTO DO "), 10);
        QCOMPARE(CaretBackCount("WRITELN();"), 2);
        QCOMPARE(CaretBackCount(":ARRAY [..] OF INTEGER;"), 15);
        QCOMPARE(CaretBackCount("PROGRAM ;"), 0);
        QCOMPARE(KeywordText(":ARRAY [..] OF REAL;"), std::string(":ARRAY [..] OF DOUBLE;"));
    }
};

QTEST_MAIN(EditorTextTest)
#include "editor_text_test.moc"
