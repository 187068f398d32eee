#pragma once
// The workbench in the folder of the built programs, with the files the build
// puts there (TARN_DATA_DIR): the delivered library, ROM and examples.

#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "workbench_fixture.h"

namespace tarn::test {

struct Delivered {
    RecordingDialogs dialogs;
    std::unique_ptr<MainWindow> main;
    Delivered() {
        WorkbenchSetup setup;
        setup.ProgramFolder = TARN_DATA_DIR;
        setup.Dialogs = &dialogs;
        main = std::make_unique<MainWindow>(setup);
        main->show();
    }
    void Compile(const char* text) {
        main->programEditor->setPlainText(text);
        main->onCompile();
    }
    QString Cell(int row, int column) const {
        const QTableWidgetItem* item = main->codeTable->item(row - 1, column);
        return item ? item->text() : QString();
    }
    std::vector<std::string> Screen() const { return main->displayScreen->Lines(); }
};

}  // namespace tarn::test
