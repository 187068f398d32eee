/*
 * A modal dialog for editing a program template, which TemplateLines() hands out line by line.
 */
#include "workbench/template_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/key_text.h"

namespace tarn {

TemplateWindow::TemplateWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("  Template  of  program");
    // With CustomizeWindowHint only the hints named here apply, so the title bar is asked for
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    templateText = new QPlainTextEdit(this);
    templateText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    templateText->setTabChangesFocus(true);  // its text becomes a program: no tabs
    templateText->setPlainText(
        "PROGRAM  my_sample;\nVAR :INT64;\n    :DOUBLE;\nBEGIN\n\nWRITELN()\nEND.");
    okButton = new QPushButton("OK", this);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(templateText);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    resize(360, 260);
}

// Each showing moves the focus from the text to the button, so Enter accepts the template at once.
void TemplateWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    okButton->setFocus();
}

// Empty lines are kept: an empty text gives one empty line, and a final line break gives an empty
// last line.
std::vector<std::string> TemplateWindow::TemplateLines() const {
    std::vector<std::string> lines;
    for (const QString& line : templateText->toPlainText().split('\n'))
        lines.push_back(LatinText(line));
    return lines;
}

}  // namespace tarn
