/*
 * Shows a small modal box with the program's name, a short description and an OK button. The
 * constructor does all the work: the widgets are children of the dialog and are deleted with it,
 * and OK ends the dialog through accept().
 */
#include "workbench/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarn {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    setModal(true);
    auto* title = new QLabel("<b>Tarn</b>", this);
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(
        "A teaching workbench for the MMIX architecture.\n\n"
        "Type a small Pascal program, compile it in one pass into MMIX code,\n"
        "read the code table row by row and run the code on a model of the\n"
        "machine with its display screen.\n\n"
        "The Quern monitor loads the saved code files for step-by-step study.",
        this);
    text->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton("OK", this);
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace tarn
