// Compile as you type (an option): a moment after each pause in typing the
// Compile command runs on the text, without its boxes and without moving the
// caret, so that the code table and the error mark follow the text. A run in
// progress is never disturbed: the compilation waits until it has ended.

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

#include "workbench/key_text.h"
#include "workbench/main_window.h"
#include "workbench/options_window.h"

namespace tarn {

void MainWindow::AwaitPauseInTyping() {
    if (optionsWindow->CompileAsYouType()) compileTimer_->start();
}

void MainWindow::onPauseInTyping() {
    if (!TextModified || !CompileNeeded) return;
    if (running_) {
        compileTimer_->start();  // once more after the run
        return;
    }
    compilingAsYouType_ = true;
    heldBoxes_.clear();
    onCompile();
    compilingAsYouType_ = false;
    // The boxes of the compilation go into the error area instead.
    for (const QString& text : heldBoxes_)
        if (text != FromLatin(Compiled.Message)) errorMessages->appendPlainText(text);
    // The code of the statement being typed comes into view; after an error
    // the mark beside the line is what follows the text.
    if (!Compiled.Success) return;
    operatorList->setCurrentIndex(OperatorAtCaret());
    onOperatorChosen();
}

}  // namespace tarn
