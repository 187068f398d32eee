/*
 * Shows a text file read-only in a window of its own. ShowFile() reads the file completely before
 * it touches the window, and passes a reading error back to the caller instead of showing it.
 */
#include "workbench/text_viewer.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "workbench/key_text.h"
#include "workbench/text_files.h"
#include "workbench/window_placement.h"

namespace tarn {

TextViewer::TextViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    textArea = new QPlainTextEdit(this);
    textArea->setReadOnly(true);
    // Long lines are scrolled rather than wrapped, so the columns of a listing stay aligned.
    textArea->setLineWrapMode(QPlainTextEdit::NoWrap);
    textArea->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textArea);
    resize(640, 480);
}

std::string TextViewer::ShowFile(const std::filesystem::path& file, const QString& caption) {
    const TextLines text = ReadTextLines(file);
    // Leaving here keeps the previous text and caption and does not bring the window forward.
    if (!text.error.empty()) return text.error;
    QStringList lines;
    for (const std::string& line : text.lines) lines << FromLatin(line);
    textArea->setPlainText(lines.join('\n'));
    setWindowTitle(caption);
    ShowInFront(this, parentWidget(), Placement::CentredOver);
    return {};
}

}  // namespace tarn
