// The source text of an operator as the Current operator window shows it.

#include "workbench/editor_text.h"

#include <QtTest>
#include <sstream>

#include "typical_program.h"

using namespace tarn;

namespace {

// Lays lines out as the scanner's buffer has them, with rows and columns counted from 1: character
// c of line l goes to [l + 1][c + 1]. Text past column 80 is cut. The number of lines is not
// checked, so callers must pass no more than the buffer has room for.
pascal::TextBuffer Buffer(const std::vector<std::string>& lines) {
    pascal::TextBuffer buffer{};
    // The braces above leave zero characters, so the rows are filled with blanks to make the
    // unused columns read as blank source text.
    for (auto& line : buffer) line.fill(' ');
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t c = 0; c < lines[l].size() && c < 80; ++c) buffer[l + 1][c + 1] = lines[l][c];
    return buffer;
}

// Operator 1 of a list runs from (line, column) `from` to `to`.
pascal::OperatorList List(int fromLine, int fromColumn, int toLine, int toColumn) {
    // An entry stores where the following operator begins, not its own start. Operator 1 therefore
    // starts at the place in entry 0 and ends at the place in entry 1.
    pascal::OperatorList list;
    list.Entries.resize(2);
    list.Entries[0].SourceLine = fromLine;
    list.Entries[0].SourceColumn = fromColumn;
    list.Entries[1].SourceLine = toLine;
    list.Entries[1].SourceColumn = toColumn;
    return list;
}

// The lines of the typical program, and its operator list as the compiler
// makes it: each statement of the main program records where the next one's
// text begins.
std::vector<std::string> TypicalLines() {
    std::vector<std::string> lines;
    std::istringstream text(tarn::test::TypicalProgram);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}
// Line n of the program is at index n - 1, since these are counted from 0 and source places from
// 1.
const std::vector<std::string> Typical = TypicalLines();

// Read the table shifted by one: the {4, 3} at entry 2 is the start of operator 3, and the {5, 23}
// at entry 4 that of operator 5. A {0, 0} means that the next operator has no place of its own, as
// with operators 1, 2, 6 and 9.
pascal::OperatorList TypicalList() {
    const std::pair<int, int> places[] = {
        {0, 0},   // 0 Initialization
        {0, 0},   // 1 RTL with jump over it
        {4, 3},   // 2 BEGIN: S := 0 begins at 4,3
        {5, 3},   // 3 S := ...
        {5, 23},  // 4 FOR I := ...
        {0, 0},   // 5 DO S := ...
        {6, 3},   // 6 the end of FOR construction
        {6, 18},  // 7 IF ...
        {0, 0},   // 8 THEN WRITELN( )
        {0, 0},   // 9 END.
    };
    pascal::OperatorList list;
    for (const auto& [line, column] : places) {
        pascal::OperatorEntry entry;
        entry.SourceLine = line;
        entry.SourceColumn = column;
        list.Entries.push_back(entry);
    }
    return list;
}

}  // namespace

// Slots ending in _data fill a table, and the slot of the same name without the ending runs once
// per row, fetching the columns by name.
class EditorTextTest : public QObject {
    Q_OBJECT
  private slots:
    // The text starts at column 1 and stops at a semicolon, at the END. of the program or just
    // before column `end`, whichever comes first. In the last row `end` is 11, so columns 1 to 10
    // remain: "IF A THEN " with its blank.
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
        // The word goes but the blanks on both sides stay, which leaves two in a row even though
        // runs of blanks in the source shrink to one.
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

    // "A:" fills columns 79 and 80, and the text resumes in column 1 of the next line. Nothing is
    // put in between, so a symbol split by the line end comes out whole.
    void theTextGoesOnInTheNextLine() {
        const auto scan = Buffer({std::string(78, ' ') + "A:", "=1;"});
        QCOMPARE(OperatorSourceText(scan, List(1, 79, 2, 4), 1), std::string("A:=1"));
    }

    void theInitializationAndUnplacedOperatorsHaveNoText() {
        const auto scan = Buffer({"A:=1;"});
        QCOMPARE(OperatorSourceText(scan, List(1, 1, 1, 5), 0), std::string());
        QCOMPARE(OperatorSourceText(scan, List(0, 0, 1, 5), 1), std::string());
    }

    // The caret gets the last operator that starts at or before it, so 5,25 lies behind both 5,3
    // and 5,23 and gives 5. In front of the first operator of a line it gets that one: 4,1 gives
    // 3. Where no operator starts on the line, the one before counts, which is 8 for 7,1 and 0 for
    // 3,1.
    void theCaretsLineGivesItsOperator_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("item");
        QTest::newRow("declarations: the initialization") << 2 << 5 << 0;
        QTest::newRow("BEGIN before the first statement") << 3 << 1 << 0;
        QTest::newRow("the blanks before a statement") << 4 << 1 << 3;
        QTest::newRow("inside a statement") << 4 << 7 << 3;
        QTest::newRow("FOR at its start") << 5 << 3 << 4;
        QTest::newRow("the FOR's body") << 5 << 25 << 5;
        QTest::newRow("IF") << 6 << 4 << 7;
        QTest::newRow("THEN branch") << 6 << 20 << 8;
        QTest::newRow("END. after the last statement") << 7 << 1 << 8;
    }
    void theCaretsLineGivesItsOperator() {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, item);
        QCOMPARE(OperatorAtSource(TypicalList(), {line, column}), item);
    }

    // A span is trimmed at its end. Operator 4 runs from 5,3 to the next start at 5,23, but its
    // text covers columns 3 to 21, because the blank in column 22 is left out.
    void operatorSpans_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");  // the lines the span covers, "" for none
        QTest::newRow("the initialization has none") << 0 << "";
        QTest::newRow("without its semicolon") << 3 << "S := 0";
        QTest::newRow("without the blank at its end") << 4 << "FOR I := 1 TO 10 DO";
        QTest::newRow("the FOR's body") << 5 << "S := S + I";
        QTest::newRow("an operator inside another has none") << 6 << "";
        QTest::newRow("without the program's END") << 8 << "WRITELN(S)";
    }
    void operatorSpans() {
        QFETCH(int, item);
        QFETCH(QString, text);
        const auto scan = Buffer(Typical);
        const auto span = pascal::OperatorSourceSpan(scan, TypicalList(), item);
        // An empty expected text stands for no span at all. The slot has to return after this
        // check, since the lines below read through the span.
        QCOMPARE(span.has_value(), !text.isEmpty());
        if (!span) return;
        QCOMPARE(span->From.Line, span->To.Line);
        const std::string& line = Typical[static_cast<size_t>(span->From.Line) - 1];
        // To.Column is the column after the last character, so the difference is the length: 22 -
        // 3 = 19 for "FOR I := 1 TO 10 DO".
        QCOMPARE(QString::fromStdString(
                     line.substr(static_cast<size_t>(span->From.Column) - 1,
                                 static_cast<size_t>(span->To.Column - span->From.Column))),
                 text);
    }

    // The count is how far the caret moves back from the end of an inserted keyword text to where
    // typing goes on. "IF THEN " has 8 characters, and 5 back leaves the caret behind "IF ". In
    // the array text, 15 back from 23 is just behind the bracket. A count of 0 leaves it at the
    // end.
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
