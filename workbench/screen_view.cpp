/*
 * Paints lines of text that belong to someone else, grey on black. SetLines() keeps only the
 * pointer, so the vector must outlive its use here, and whoever alters it calls Changed() to have
 * it repainted.
 */
#include "workbench/screen_view.h"

#include <QFontMetrics>
#include <QPainter>

namespace tarn {

ScreenView::ScreenView(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    setPalette(colours);
}

void ScreenView::SetLines(const std::vector<std::string>* lines) {
    lines_ = lines;
    update();
}

int ScreenView::LineHeight() const {
    return QFontMetrics(font()).height();
}

int ScreenView::TextWidth(const std::string& text) const {
    return QFontMetrics(font()).horizontalAdvance(QString::fromLatin1(text));
}

void ScreenView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!lines_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    for (size_t i = 0; i < lines_->size(); ++i) {
        const int top = Margin + static_cast<int>(i) * metrics.height();
        painter.drawText(Margin, top + metrics.ascent(), QString::fromLatin1((*lines_)[i]));
    }
}

}  // namespace tarn
