#pragma once
// A workbench in a fresh program folder: its data files are written by the
// test, its boxes and file dialogs are answered by a RecordingDialogs.

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "recording_dialogs.h"
#include "tests/support/temp_folder.h"
#include "workbench/display_screen.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"

namespace tarn::test {

// Code file text of machine words, one word of 8 hexadecimal digits a line.
inline std::string CodeFile(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + "\r\n";
    return text;
}

// A library that only returns to its caller: GO $0, $6F, 0.
inline const std::vector<std::string> ReturningLibrary = {"9F006F00"};

// The menu items that follow the compiled state (Run and Debug with a ROM).
inline std::vector<QAction*> CompiledItems(const MainWindow& main) {
    return {main.runAction,
            main.profileRunAction,
            main.debugAction,
            main.saveCodeAction,
            main.saveAssemblerAction,
            main.saveListingAction,
            main.compilationDataAction,
            main.currentOperatorAction,
            main.operatorByAddressAction};
}

struct Workbench {
    mmix::test::TempFolder folder;
    RecordingDialogs dialogs;
    std::unique_ptr<MainWindow> main;

    struct Files {
        bool rom = true;
        bool examples = true;
        std::vector<std::string> library = ReturningLibrary;
    };

    explicit Workbench(const Files& files) { Start(files); }
    Workbench() { Start(Files{}); }
    // A workbench whose settings file holds `settings` when it starts.
    explicit Workbench(std::string_view settings) {
        folder.Write("tarn.conf", settings);
        Start(Files{});
    }

    void Start(const Files& files) {
        if (files.rom) folder.Write("ROM.cod", CodeFile({"00000000"}));
        if (files.examples)
            folder.Write("examples.txt", "BEGIN\r\nEND.\r\n.\f\r\nPROGRAM TWO;\r\n.\f\r\n");
        folder.Write("lib.cod", CodeFile(files.library));
        WorkbenchSetup setup;
        setup.ProgramFolder = folder.Path();
        setup.Dialogs = &dialogs;
        setup.SettingsFile = SettingsFile();
        main = std::make_unique<MainWindow>(setup);
        main->show();
    }

    // Each workbench keeps its settings in its own folder; a second start in
    // the same folder reads what the first one wrote.
    QString SettingsFile() const { return QString::fromStdString((folder / "tarn.conf").string()); }

    void Type(const QString& text) {
        main->programEditor->setFocus();
        main->programEditor->insertPlainText(text);
    }
    void SetText(const QString& text) { main->programEditor->setPlainText(text); }
    QString Text() const { return main->programEditor->toPlainText(); }
    QStringList MessageLines() const { return main->errorMessages->toPlainText().split('\n'); }
    QStringList StripLines() const { return main->errorStrip->Lines(); }
    int CaretLine() const { return main->programEditor->textCursor().blockNumber() + 1; }
    int CaretColumn() const { return main->programEditor->textCursor().positionInBlock() + 1; }
    std::vector<std::string> Screen() const { return main->displayScreen->Lines(); }

    // Pretends that the text has been compiled: the run tests put their own
    // code into the library, so they need no compilable program.
    void ReadyToRun() {
        main->onCompile();
        main->TextModified = false;
    }
    // Runs `action` once the run (or a wait inside it) delivers events, and
    // stops a run that does not end by itself within a few seconds.
    void DuringRun(std::function<void()> action) {
        QTimer::singleShot(0, main.get(), std::move(action));
        QTimer::singleShot(5000, main.get(), [this] {
            if (main->Running()) main->onStop();
        });
    }
};

}  // namespace tarn::test
