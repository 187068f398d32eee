/*
 * Draws a column of texts in room reserved inside the editor, one beside each line. Setting the
 * texts decides the column's width and whether it shows; afterwards it follows the editor's size,
 * font and scrolling through an event filter and the update signal.
 */
#include "workbench/editor_margin.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "workbench/editor_widgets.h"

namespace tarn {

namespace {
constexpr int Padding = 4;  // pixels on either side of the widest text
const QColor MarginText(0x60, 0x60, 0x60);
const QColor MarginBackground(0xF0, 0xF0, 0xF0);
}  // namespace

EditorMargin::EditorMargin(PascalEditor* editor) : QWidget(editor), editor_(editor) {
    editor->installEventFilter(this);
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    hide();
}

void EditorMargin::SetTexts(const QStringList& texts) {
    texts_ = texts;
    int width = 0;
    for (const QString& text : texts_)
        width = std::max(width, editor_->fontMetrics().horizontalAdvance(text));
    // The room must be reserved before Place, which reads it back as this widget's width. A widest
    // text of 30 pixels reserves 38.
    editor_->ReserveLeftMargin(texts_.isEmpty() ? 0 : width + 2 * Padding);
    setVisible(!texts_.isEmpty());
    Place();
    update();
}

bool EditorMargin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        Place();
    // The event is only watched, so the editor still handles it.
    return QWidget::eventFilter(watched, event);
}

// Over the editor's left margin, from the top of its lines to their bottom.
void EditorMargin::Place() {
    const QRect lines = editor_->viewport()->geometry();
    setGeometry(lines.left() - editor_->LeftMargin(), lines.top(), editor_->LeftMargin(),
                lines.height());
}

void EditorMargin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), MarginBackground);
    painter.setFont(editor_->font());
    painter.setPen(MarginText);
    const int height = editor_->LineHeight();
    for (int i = 0; i < texts_.size(); ++i) {
        // No offset is needed: Place puts this widget's top at the viewport's top, where LineTop
        // counts from.
        const int top = editor_->LineTop(i);
        if (top + height < 0 || top > this->height()) continue;
        painter.drawText(QRect(0, top, width() - Padding, height), Qt::AlignRight | Qt::AlignTop,
                         texts_[i]);
    }
}

}  // namespace tarn
