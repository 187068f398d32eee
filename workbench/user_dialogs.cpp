/*
 * Puts messages, questions and file choices to the user through modal Qt boxes, or, for
 * UnattendedDialogs, writes messages to the error stream without waiting. Message texts go through
 * BoxText() in both cases, so their line ends look the same.
 */
#include "workbench/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <cstdio>

namespace tarn {

QString BoxText(const QString& text) {
    QString shown = text;
    // The pairs must go first; otherwise "\r\n" would become two line breaks.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

void QtUserDialogs::Message(QWidget* parent, BoxKind kind, const QString& text) {
    struct Look {
        QMessageBox::Icon icon;
        const char* caption;
    };
    // Indexed by the value of BoxKind, so the entries must keep the order of its enumerators.
    static constexpr Look looks[] = {
        {QMessageBox::NoIcon, "Tarn"},
        {QMessageBox::Warning, "Warning"},
        {QMessageBox::Critical, "Error"},
        {QMessageBox::Information, "Information"},
    };
    const Look& look = looks[static_cast<int>(kind)];
    QMessageBox box(look.icon, look.caption, BoxText(text), QMessageBox::Ok, parent);
    box.exec();
}

void UnattendedDialogs::Message(QWidget*, BoxKind, const QString& text) {
    std::fprintf(stderr, "%s%s\n", qPrintable(prefix_), qPrintable(BoxText(text)));
}

bool QtUserDialogs::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, "Confirm", BoxText(text),
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box or pressing Escape counts as Cancel and gives false.
    return box.exec() == QMessageBox::Yes;
}

namespace {

// Gives an empty string when the user cancels, so callers must test for it before using the name.
QString RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // The option is a negative one, hence the inversion: confirmOverwrite set to true leaves
        // it off and the dialog asks.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString QtUserDialogs::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtUserDialogs::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

}  // namespace tarn

namespace tarn {

// Turns "Text|*.txt|All|*.*" into "Text (*.txt);;All (*.*)", the form Qt's file dialogs take. A
// last part without a partner is dropped.
QString NameFilters(const QString& pairs) {
    const QStringList parts = pairs.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QString("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters.join(";;");
}

}  // namespace tarn
