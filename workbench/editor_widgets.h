#pragma once
// The program editor, the error-row strip that stands beside its lines, and
// the code table that can bring any row to its top.

#include <QFrame>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <array>
#include <span>
#include <vector>

#include "compiler/operator_text.h"

namespace tarn {

class MarginPainter;

// The kinds of marks the editor lays over its text, each set on its own.
enum class EditorMarks {
    Statement,       // the statement of a clicked code row, or the one a run halted in
    ExecutionPoint,  // the statement a debugged program is paused at
};
inline constexpr int EditorMarkKinds = 2;

// The program editor. Every paste (keys, menus, dropping text) goes through
// the workbench's Paste rule, which `pasted` carries out afterwards.
class PascalEditor : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit PascalEditor(QWidget* parent = nullptr);

    // Top of line `line` (from 0) in the viewport's coordinates; the editor's
    // own lines scroll, so this changes with the scroll position.
    int LineTop(int line) const;
    int LineHeight() const;
    // The width at which `columns` characters of a line show without
    // scrolling, the frame and the vertical scroll bar included.
    int WidthForColumns(int columns) const;
    // Inserts text as if pasted but without the Paste rule.
    void InsertRaw(const QString& text) { insertPlainText(text); }
    // Scrolls, if need be, so that lines `first` to `last` (from 0) show.
    void BringLinesIntoView(int first, int last);
    // The editor's position of a place in the compiler's source buffer.
    int PositionOf(const pascal::SourcePosition& place) const;
    // A mark over a place of the text, in `colour`.
    QTextEdit::ExtraSelection Mark(const pascal::SourceSpan& span, const QColor& colour) const;
    // The marks of one kind; the editor shows those of every kind.
    void SetMarks(EditorMarks kind, const QList<QTextEdit::ExtraSelection>& marks);
    // Room left of the lines for a margin (EditorMargin); 0 for none.
    void ReserveLeftMargin(int width) { setViewportMargins(width, 0, 0, 0); }
    int LeftMargin() const { return viewportMargins().left(); }

  signals:
    void pasted();
    // A key or a click of the user's has put the caret elsewhere.
    void userMovedCaret();

  protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void KeyPress(QKeyEvent* event);

    std::array<QList<QTextEdit::ExtraSelection>, EditorMarkKinds> marks_;
};

// The strip left of the editor: line k of the strip stands beside line k of
// the editor, however the editor scrolls. Beside the error mark it shows the
// marks of its painters, and tells of a click beside a line.
class ErrorStrip : public QFrame {
    Q_OBJECT
  public:
    ErrorStrip(PascalEditor* editor, QWidget* parent);
    void SetLines(const QStringList& lines);
    void Clear() { SetLines({}); }
    const QStringList& Lines() const { return lines_; }
    // The painter draws beside every line, under the error mark.
    void AddPainter(const MarginPainter* painter);
    // The line (from 1) that stands at height y of the strip; 0 for none.
    int LineAt(int y) const;

  signals:
    void lineClicked(int line);  // from 1

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    PascalEditor* editor_;
    QStringList lines_;
    std::vector<const MarginPainter*> painters_;
};

// The code table. Its row r (from 1) is the compiler's row r; the header row
// holds the titles. It may scroll past its last row so that any row can
// stand at the top.
class CodeTableView : public QTableWidget {
    Q_OBJECT
  public:
    // The columns are never narrower than these.
    static constexpr std::array<int, 4> ColumnWidths = {50, 93, 129, 212};
    static constexpr int CommentsColumn = 3;
    static constexpr int RowHeight = 24;  // at the normal font size

    explicit CodeTableView(QWidget* parent = nullptr);
    // Widens every column to its texts (FitColumnsToTexts); the comments
    // column also takes whatever room the table has beyond its columns.
    void FitColumns();
    int TopRow() const;                  // from 1
    void SetTopRow(int row);             // from 1
    QString AddressText(int row) const;  // column 0 of row r (from 1)
    // Every row `height` pixels high, the top row kept.
    void SetRowHeight(int height);

  signals:
    void topRowChanged();

  protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void StretchComments();

    bool adjusting_ = false;
    int fittedComments_ = ColumnWidths[CommentsColumn];
};

// Widens every column to its longest text, its title included, at the
// table's font, so that no text is cut; no column becomes narrower than its
// width in `least`.
void FitColumnsToTexts(QTableWidget* table, std::span<const int> least);

}  // namespace tarn
