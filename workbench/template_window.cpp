#include "workbench/template_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/key_text.h"

namespace tarn {

TemplateWindow::TemplateWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("  Template  of  program");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    shab_prog = new QPlainTextEdit(this);
    shab_prog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    shab_prog->setTabChangesFocus(true);  // its text becomes a program: no tabs
    shab_prog->setPlainText(
        "PROGRAM  my_sample;\nVAR :INT64;\n    :DOUBLE;\nBEGIN\n\nWRITELN()\nEND.");
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shab_prog);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    resize(360, 260);
}

void TemplateWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BitBtn1->setFocus();
}

std::vector<std::string> TemplateWindow::TemplateLines() const {
    std::vector<std::string> lines;
    for (const QString& line : shab_prog->toPlainText().split('\n'))
        lines.push_back(LatinText(line));
    return lines;
}

}  // namespace tarn
