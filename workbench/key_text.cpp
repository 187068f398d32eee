#include "workbench/key_text.h"

#include <QKeyEvent>

#include "compiler/compile_result.h"

namespace tarn {

bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

std::string KeyCodes(const QKeyEvent& event) {
    // Ctrl with a letter types its control code whatever text the platform
    // sends along (Alt as well means AltGr on many layouts: a plain character).
    const int key = event.key();
    const auto modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return std::string(1, static_cast<char>(key - Qt::Key_A + 1));
    return LatinText(event.text());
}

std::string LatinText(const QString& text, size_t limit) {
    std::string bytes;
    for (QChar c : text) {
        if (bytes.size() >= limit) break;
        bytes += c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?';
    }
    return bytes;
}

QStringList CodeTableTitles() {
    QStringList titles;
    for (const char* title : pascal::CodeTable::Titles) titles << title;
    return titles;
}

}  // namespace tarn
