#include "workbench/options_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tarn {

OptionsWindow::OptionsWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("  Options");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    varInReg = new QCheckBox(" try to store variables in registers", this);
    CB4 = new QCheckBox(" convert INT64 to INTEGER", this);
    CB2 = new QCheckBox(" overflow control for 2-byte integer", this);
    CB3 = new QCheckBox(" array index check", this);
    CB1 = new QCheckBox(" check float numbers for NAN", this);
    CB2->setEnabled(false);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Cancel", this);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {varInReg, CB4, CB2, CB3, CB1}) layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(varInReg, &QCheckBox::clicked, this, &OptionsWindow::varInRegClick);
    connect(CB4, &QCheckBox::clicked, this, &OptionsWindow::varInRegClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &OptionsWindow::reject);
}

void OptionsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void OptionsWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void OptionsWindow::FormShow() {
    const auto boxes = Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) shownMarks_[i] = boxes[i]->isChecked();
    shownCB2Enabled_ = CB2->isEnabled();
    shown_ = true;
}

void OptionsWindow::FormHide() {
    if (!shown_) return;
    shown_ = false;
    const auto boxes = Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked() != shownMarks_[i]) {
            emit optionsChanged();
            return;
        }
}

pascal::CompilerOptions OptionsWindow::Options() const {
    pascal::CompilerOptions options;
    options.varInReg = varInReg->isChecked();
    options.CB1 = CB1->isChecked();
    options.CB2 = CB2->isChecked();
    options.CB3 = CB3->isChecked();
    options.CB4 = CB4->isChecked();
    return options;
}

void OptionsWindow::varInRegClick() {
    CB2->setEnabled(varInReg->isChecked() || CB4->isChecked());
}

void OptionsWindow::BitBtn2Click() {
    const auto boxes = Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(shownMarks_[i]);
    CB2->setEnabled(shownCB2Enabled_);
}

// Cancel, Esc and the window's close all end here.
void OptionsWindow::reject() {
    if (shown_) BitBtn2Click();
    QDialog::reject();
}

}  // namespace tarn
