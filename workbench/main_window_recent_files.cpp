// File > Recent files: the program texts opened or saved last, the latest
// first. Choosing one opens it as Open does; a file that cannot be read any
// more leaves the list with the error box of Open.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "workbench/main_window.h"

namespace tarn {

namespace {

QString FileName(const std::filesystem::path& file) {
    return QFileInfo(QString::fromStdString(file.string())).absoluteFilePath();
}

}  // namespace

void MainWindow::RememberRecentFile(const std::filesystem::path& file) {
    const QString name = FileName(file);
    recentFiles_.removeAll(name);
    recentFiles_.prepend(name);
    while (recentFiles_.size() > MaxRecentFiles) recentFiles_.removeLast();
    ShowRecentFiles();
}

void MainWindow::ForgetRecentFile(const QString& name) {
    recentFiles_.removeAll(name);
    ShowRecentFiles();
}

void MainWindow::ShowRecentFiles() {
    settings_->SetRecentFiles(recentFiles_);
    recentFilesMenu->clear();
    for (qsizetype k = 0; k < recentFiles_.size(); ++k) {
        const QString name = recentFiles_[k];
        QString caption = QDir::toNativeSeparators(name);
        caption.replace('&', "&&");
        QAction* item = recentFilesMenu->addAction(QString("&%1 %2").arg(k + 1).arg(caption));
        connect(item, &QAction::triggered, this, [this, name] { onOpenRecentFile(name); });
    }
    recentFilesMenu->menuAction()->setEnabled(!recentFiles_.isEmpty());
}

void MainWindow::onOpenRecentFile(const QString& name) {
    if (!ConfirmErase()) return;
    if (!OpenProgramFile(name.toStdString())) ForgetRecentFile(name);
}

}  // namespace tarn
