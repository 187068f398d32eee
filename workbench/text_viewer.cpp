#include "workbench/text_viewer.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "workbench/key_text.h"
#include "workbench/text_files.h"
#include "workbench/window_placement.h"

namespace tarn {

TextViewer::TextViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(640, 480);
}

std::string TextViewer::ShowFile(const std::filesystem::path& file, const QString& caption) {
    const TextLines text = ReadTextLines(file);
    if (!text.error.empty()) return text.error;
    QStringList lines;
    for (const std::string& line : text.lines) lines << FromLatin(line);
    Memo1->setPlainText(lines.join('\n'));
    setWindowTitle(caption);
    ShowInFront(this, parentWidget(), Placement::CentredOver);
    return {};
}

}  // namespace tarn
