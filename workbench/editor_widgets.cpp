/*
 * Provides the program editor, the strip that draws errors and marks beside its lines, and a code
 * table that can scroll any row to the top. The strip keeps no scroll position of its own: it asks
 * the editor where a line stands and repaints when the editor does. Qt counts lines, rows and
 * scroll values from 0, while source positions, clicked lines and table rows count from 1 here, so
 * the conversions sit at these borders. Signals about the caret and the top row are sent after the
 * base class has done its work and only on a real change.
 */
#include "workbench/editor_widgets.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "workbench/margin_painter.h"

namespace tarn {

// ---- PascalEditor -------------------------------------------------------------

PascalEditor::PascalEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control: the compiler reads no tab characters.
    setTabChangesFocus(true);
}

// Takes a line counted from 0 and gives its top in viewport coordinates, negative once it has
// scrolled off above.
int PascalEditor::LineTop(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (block.isValid() && block.isVisible())
        return static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Beyond the text: continue the rows of the last line.
    const QTextBlock last = document()->lastBlock();
    const int lastTop =
        static_cast<int>(blockBoundingGeometry(last).translated(contentOffset()).top());
    return lastTop + (line - last.blockNumber()) * LineHeight();
}

int PascalEditor::LineHeight() const {
    return fontMetrics().lineSpacing();
}

// Adds to the text everything else that takes up width: the document margin on both sides, the
// cursor, the frame, the scroll bar that always shows, and any room reserved on the left.
int PascalEditor::WidthForColumns(int columns) const {
    const int text = fontMetrics().horizontalAdvance(QString(columns, QChar('0')));
    const int margins = 2 * static_cast<int>(document()->documentMargin()) + cursorWidth();
    return text + margins + 2 * frameWidth() + verticalScrollBar()->sizeHint().width() +
           viewportMargins().left();
}

void PascalEditor::insertFromMimeData(const QMimeData* source) {
    QPlainTextEdit::insertFromMimeData(source);
    // Sent after the insertion, so receivers find the new text in the document. Dropped text
    // arrives through this method too.
    emit pasted();
}

void PascalEditor::BringLinesIntoView(int first, int last) {
    QScrollBar* bar = verticalScrollBar();  // counts lines
    const int shown = std::max(viewport()->height() / std::max(LineHeight(), 1), 1);
    if (first < bar->value())
        bar->setValue(first);
    else if (last >= bar->value() + shown)
        bar->setValue(std::min(first, last - shown + 1));
}

int PascalEditor::PositionOf(const pascal::SourcePosition& place) const {
    const QTextBlock line = document()->findBlockByNumber(place.Line - 1);
    // A place below the text becomes the document's last position, as the count includes the final
    // paragraph separator.
    if (!line.isValid()) return document()->characterCount() - 1;
    // The block's length includes its separator, so a column beyond the text stops at the line's
    // end: in a line of 5 characters, column 9 gives min(8, 5) = 5.
    return line.position() + std::min(place.Column - 1, line.length() - 1);
}

QTextEdit::ExtraSelection PascalEditor::Mark(const pascal::SourceSpan& span,
                                             const QColor& colour) const {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document());
    mark.cursor.setPosition(PositionOf(span.From));
    mark.cursor.setPosition(PositionOf(span.To), QTextCursor::KeepAnchor);
    mark.format.setBackground(colour);
    return mark;
}

void PascalEditor::SetMarks(EditorMarks kind, const QList<QTextEdit::ExtraSelection>& marks) {
    marks_[static_cast<size_t>(kind)] = marks;
    QList<QTextEdit::ExtraSelection> all;
    for (const auto& kindMarks : marks_) all << kindMarks;
    // This call replaces all extra selections of the editor, so the marks of the other kinds have
    // to be passed again with the new ones.
    setExtraSelections(all);
}

void PascalEditor::keyPressEvent(QKeyEvent* event) {
    const int before = textCursor().position();
    KeyPress(event);
    // Compares positions, so typing counts as moving the caret, while a key that leaves it in
    // place does not. A caret set by code does not pass through here and sends nothing.
    if (textCursor().position() != before) emit userMovedCaret();
}

// Shift+Enter would break the line inside one editor line, which the compiler
// counts as two lines and the error marking as one: it starts a new line too.
void PascalEditor::KeyPress(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // A copy without Shift goes to the base class, which then starts a new paragraph. The
        // other modifiers are kept.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PascalEditor::mousePressEvent(QMouseEvent* event) {
    const int before = textCursor().position();
    QPlainTextEdit::mousePressEvent(event);
    if (textCursor().position() != before) emit userMovedCaret();
}

// ---- ErrorStrip -----------------------------------------------------------------

ErrorStrip::ErrorStrip(PascalEditor* editor, QWidget* parent) : QFrame(parent), editor_(editor) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFont(editor->font());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0x80, 0, 0));  // maroon
    setPalette(colours);
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] { update(); });
}

void ErrorStrip::SetLines(const QStringList& lines) {
    lines_ = lines;
    update();
}

void ErrorStrip::AddPainter(const MarginPainter* painter) {
    // Only the pointer is stored and every repaint calls through it, so the painter must stay
    // alive as long as the strip can be drawn.
    painters_.push_back(painter);
    update();
}

// Finds the line counted from 1 at height y of the strip, or 0 below the text. A line covers its
// top pixel but not the one at top + height, so neighbouring lines do not both match.
int ErrorStrip::LineAt(int y) const {
    const int offset = editor_->viewport()->geometry().top();
    const int lines = editor_->document()->blockCount();
    for (int i = 0; i < lines; ++i) {
        const int top = offset + editor_->LineTop(i);
        if (y >= top && y < top + editor_->LineHeight()) return i + 1;
    }
    return 0;
}

void ErrorStrip::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (const int line = LineAt(event->position().toPoint().y())) emit lineClicked(line);
}

void ErrorStrip::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The editor's viewport starts below its frame; the strip shares its top.
    const int offset = editor_->viewport()->geometry().top();
    const int height = editor_->LineHeight();
    if (!painters_.empty()) {
        const int lines = editor_->document()->blockCount();
        for (int i = 0; i < lines; ++i) {
            const int top = offset + editor_->LineTop(i);
            if (top + height < 0 || top > this->height()) continue;
            // Painters run before the texts, so error texts stay readable on top of them. They get
            // the line counted from 1 and are called for lines of the document only, whereas the
            // texts below may go on past its end.
            for (const MarginPainter* margin : painters_)
                margin->PaintLine(painter, QRect(0, top, width(), height), i + 1);
        }
    }
    painter.setFont(editor_->font());
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < lines_.size(); ++i) {
        const int top = offset + editor_->LineTop(i);
        if (top + height < 0 || top > this->height()) continue;
        painter.drawText(QRect(0, top, width(), height), Qt::AlignHCenter | Qt::AlignTop,
                         lines_[i]);
    }
}

// ---- CodeTableView --------------------------------------------------------------

CodeTableView::CodeTableView(QWidget* parent) : QTableWidget(0, 4, parent) {
    // Makes the scroll bar count rows instead of pixels; TopRow, SetTopRow and the range set in
    // updateGeometries depend on that.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < 4; ++c) setColumnWidth(c, ColumnWidths[static_cast<size_t>(c)]);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!adjusting_) emit topRowChanged();
    });
}

void CodeTableView::updateGeometries() {
    // The table's own layout narrows the range for a moment; the top row
    // only counts as changed when it differs once the range is set again.
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    adjusting_ = true;
    QTableWidget::updateGeometries();
    // Let every row reach the top, the last one included.
    bar->setRange(0, std::max(rowCount() - 1, 0));
    // Restores the row that the base layout may have moved. If row 15 was on top and only 10 rows
    // are left, the bar stops at 9 and the signal below goes out once.
    bar->setValue(top);
    adjusting_ = false;
    if (bar->value() != top) emit topRowChanged();
    StretchComments();
}

void CodeTableView::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    StretchComments();
}

void CodeTableView::FitColumns() {
    FitColumnsToTexts(this, ColumnWidths);
    // Must be noted before stretching: it is the least width StretchComments goes back to when the
    // window narrows.
    fittedComments_ = columnWidth(CommentsColumn);
    StretchComments();
}

void CodeTableView::StretchComments() {
    int others = 0;
    for (int c = 0; c < CommentsColumn; ++c) others += columnWidth(c);
    // With 260 pixels taken by the other columns and a fitted width of 200, a viewport of 600
    // gives 340, and one of 400 gives 200 with the rest reached by scrolling.
    const int width = std::max(fittedComments_, viewport()->width() - others);
    // An unchanged width is not set again, since a column change can bring on another layout,
    // which leads back here.
    if (columnWidth(CommentsColumn) != width) setColumnWidth(CommentsColumn, width);
}

int CodeTableView::TopRow() const {
    return verticalScrollBar()->value() + 1;
}

void CodeTableView::SetTopRow(int row) {
    // Sets the range from the present row count first; with an outdated range the bar would cut
    // the new value short. Rows 0 and 1 both mean the first row.
    updateGeometries();
    verticalScrollBar()->setValue(std::max(row, 1) - 1);
}

void CodeTableView::SetRowHeight(int height) {
    // The top row is noted before the height changes and set again afterwards, so the same row
    // stays on top.
    const int top = TopRow();
    verticalHeader()->setDefaultSectionSize(height);
    SetTopRow(top);
}

QString CodeTableView::AddressText(int row) const {
    // Row counts from 1 as in TopRow. An empty table reports 1 as its top row, finds no cell here
    // and gives an empty text.
    const QTableWidgetItem* cell = item(row - 1, 0);
    return cell ? cell->text() : QString();
}

void FitColumnsToTexts(QTableWidget* table, std::span<const int> least) {
    // Stops at the shorter of the two, so columns without an entry in least keep their width.
    for (int c = 0; c < table->columnCount() && c < static_cast<int>(least.size()); ++c) {
        table->resizeColumnToContents(c);  // the cells' and the title's widths
        table->setColumnWidth(c, std::max(table->columnWidth(c), least[static_cast<size_t>(c)]));
    }
}

}  // namespace tarn
