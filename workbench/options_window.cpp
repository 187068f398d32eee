/*
 * Lets the user edit the compiler options and compiling as you type in a modal dialog, and reports
 * a change once, when the dialog is hidden. Showing it records the marks; hiding it compares the
 * five compiler marks with that record and emits optionsChanged if one differs. Cancelling puts
 * the recorded marks back before the dialog hides, so the comparison then finds nothing to report.
 * The record counts only between a show and the next hide, which shown_ keeps track of.
 */
#include "workbench/options_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tarn {

OptionsWindow::OptionsWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("  Options");
    // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
    // again.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    registerVariablesBox = new QCheckBox(" try to store variables in registers", this);
    int64ToIntegerBox = new QCheckBox(" convert INT64 to INTEGER", this);
    overflowControlBox = new QCheckBox(" overflow control for 2-byte integer", this);
    indexCheckBox = new QCheckBox(" array index check", this);
    nanCheckBox = new QCheckBox(" check float numbers for NAN", this);
    compileAsYouTypeBox = new QCheckBox(" compile as you type", this);
    // Both boxes that enable this one start unchecked, as in UpdateOverflowControl.
    overflowControlBox->setEnabled(false);
    okButton = new QPushButton("OK", this);
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {registerVariablesBox, int64ToIntegerBox, overflowControlBox,
                           indexCheckBox, nanCheckBox, compileAsYouTypeBox})
        layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // The clicked signal comes from the user's clicks and not from setChecked, so code that sets
    // these marks has to update the overflow box itself.
    connect(registerVariablesBox, &QCheckBox::clicked, this, &OptionsWindow::UpdateOverflowControl);
    connect(int64ToIntegerBox, &QCheckBox::clicked, this, &OptionsWindow::UpdateOverflowControl);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsWindow::reject);
}

void OptionsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Recording then would replace the marks Cancel has to return to.
    if (!event->spontaneous()) RememberShownMarks();
}

void OptionsWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) ReportChangedMarks();
}

void OptionsWindow::RememberShownMarks() {
    const auto boxes = Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) shownMarks_[i] = boxes[i]->isChecked();
    shownOverflowEnabled_ = overflowControlBox->isEnabled();
    shownCompileAsYouType_ = compileAsYouTypeBox->isChecked();
    shown_ = true;
}

void OptionsWindow::ReportChangedMarks() {
    if (!shown_) return;
    // Cleared before the signal, so that a slot already finds this showing finished.
    shown_ = false;
    const auto boxes = Boxes();
    // One difference is enough for the signal. The compile as you type box is not among Boxes(),
    // so changing it alone emits nothing.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked() != shownMarks_[i]) {
            emit optionsChanged();
            return;
        }
}

pascal::CompilerOptions OptionsWindow::Options() const {
    pascal::CompilerOptions options;
    options.varInReg = registerVariablesBox->isChecked();
    options.CB1 = nanCheckBox->isChecked();
    // A disabled box keeps its mark, so this can be true while the box is greyed out.
    options.CB2 = overflowControlBox->isChecked();
    options.CB3 = indexCheckBox->isChecked();
    options.CB4 = int64ToIntegerBox->isChecked();
    return options;
}

// The pairing of fields and boxes must mirror Options(), or marks would change places when options
// are read and set again.
void OptionsWindow::SetOptions(const pascal::CompilerOptions& options) {
    registerVariablesBox->setChecked(options.varInReg);
    nanCheckBox->setChecked(options.CB1);
    overflowControlBox->setChecked(options.CB2);
    indexCheckBox->setChecked(options.CB3);
    int64ToIntegerBox->setChecked(options.CB4);
    UpdateOverflowControl();
}

bool OptionsWindow::CompileAsYouType() const {
    return compileAsYouTypeBox->isChecked();
}

void OptionsWindow::SetCompileAsYouType(bool on) {
    compileAsYouTypeBox->setChecked(on);
}

void OptionsWindow::UpdateOverflowControl() {
    overflowControlBox->setEnabled(registerVariablesBox->isChecked() ||
                                   int64ToIntegerBox->isChecked());
}

void OptionsWindow::RestoreShownMarks() {
    const auto boxes = Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(shownMarks_[i]);
    // Restored directly, since setChecked does not run UpdateOverflowControl.
    overflowControlBox->setEnabled(shownOverflowEnabled_);
    compileAsYouTypeBox->setChecked(shownCompileAsYouType_);
}

// Cancel, Esc and the window's close all end here.
void OptionsWindow::reject() {
    // Must come before QDialog::reject, whose hiding leads to ReportChangedMarks. Without a
    // showing there is no record, and restoring would overwrite the marks with stale ones.
    if (shown_) RestoreShownMarks();
    QDialog::reject();
}

}  // namespace tarn
