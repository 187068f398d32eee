#include "workbench/display_screen.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "workbench/key_text.h"
#include "workbench/screen_view.h"

namespace tarn {

DisplayScreen::DisplayScreen()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle("  Display  screen");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);

    MyScreen = new ScreenView(this);
    MyScreen->setFont(font());
    MyScreen->SetLines(&lines_);

    MyReadLine = new QLineEdit(MyScreen);
    MyReadLine->setFrame(false);
    MyReadLine->setFont(font());
    MyReadLine->setMaxLength(static_cast<int>(MaxLineLength));
    MyReadLine->hide();
    MyReadLine->installEventFilter(this);

    FinishInput = new QPushButton("FinishInput", this);
    FinishInput->setGeometry(0, 0, 8, 8);
    FinishInput->setFocusPolicy(Qt::NoFocus);
    FinishInput->setDefault(true);
    FinishInput->lower();  // the screen covers it; Enter clicks it
    connect(FinishInput, &QPushButton::clicked, this, &DisplayScreen::FinishInputClick);

    FormCreate();
}

void DisplayScreen::FormCreate() {
    const int height = 13 * MyScreen->LineHeight();
    setFixedSize(ClientWidth, height);
    MyScreen->setGeometry(0, 0, ClientWidth, height);
    DisplayClear();
}

// ---- Output -----------------------------------------------------------------

void DisplayScreen::DisplayClear() {
    lines_.assign(1, " ");
    CurrentLine = 0;
    MyScreen->Changed();
}

void DisplayScreen::DisplayNewLine() {
    lines_.push_back(" ");
    ++CurrentLine;
    while (CurrentLine > ScreenLines - 1) {
        lines_.erase(lines_.begin());
        --CurrentLine;
    }
    MyScreen->Changed();
}

void DisplayScreen::DisplayWrite(std::string_view text) {
    for (char c : text) {
        if (c == '\r') {
            DisplayNewLine();
        } else if (c != '\n') {
            std::string& line = lines_[CurrentLine];
            if (line.size() < MaxLineLength) line += c;
        }
    }
    MyScreen->Changed();
}

void DisplayScreen::DisplayWriteLine(std::string_view text) {
    DisplayWrite(text);
    DisplayNewLine();
}

// ---- Input ------------------------------------------------------------------

std::string DisplayScreen::DisplayReadLine() {
    InputCancelled = false;
    const std::string& line = lines_[CurrentLine];
    const int top = MyScreen->LineHeight() * CurrentLine + ScreenView::Margin;
    // Right after the text; a prompt that leaves less than a few characters'
    // room moves the field left over its end, so the typing stays in view.
    const int right = MyScreen->width() - ScreenView::Margin;
    const int room = MyScreen->TextWidth(std::string(MinimumFieldCharacters, '0'));
    const int left = std::max(
        ScreenView::Margin, std::min(MyScreen->TextWidth(line) + ScreenView::Margin, right - room));
    MyReadLine->setGeometry(left, top, right - left, MyScreen->LineHeight());
    MyReadLine->show();
    LineInputPending = true;
    MyReadLine->clear();
    MyReadLine->setFocus();

    while (LineInputPending) WaitForEvents();

    const std::string typed = LatinText(MyReadLine->text(), MaxLineLength);
    DisplayWriteLine(typed);
    MyReadLine->hide();
    return InputCancelled ? std::string() : typed;
}

char DisplayScreen::DisplayReadKey() {
    KeyWaitPending = true;
    while (KeyWaitPending && KeyBuffer.empty()) WaitForEvents();
    KeyWaitPending = false;
    if (KeyBuffer.empty()) return 0;
    const char key = KeyBuffer.front();
    KeyBuffer.erase(0, 1);
    return key;
}

void DisplayScreen::CancelInput() {
    LineInputPending = false;
    KeyWaitPending = false;
    InputCancelled = true;
    Wake();
}

void DisplayScreen::EndInputWaits() {
    LineInputPending = false;
    KeyWaitPending = false;
    Wake();
}

void DisplayScreen::WaitForEvents() {
    QEventLoop loop;
    QEventLoop* outer = wait_;
    wait_ = &loop;
    const int result = loop.exec();
    wait_ = outer;
    // A loop that returns at once with an error code means the application is
    // quitting: nothing will be typed any more.
    if (result != 0) CancelInput();
}

void DisplayScreen::Wake() {
    if (wait_) wait_->quit();
}

// ---- Keys -------------------------------------------------------------------

void DisplayScreen::FinishInputClick() {
    LineInputPending = false;
    if (KeyWaitPending && KeyBuffer.size() < KeyBufferSize) KeyBuffer += '\r';
    Wake();
}

void DisplayScreen::FormKeyPress(char key) {
    if (LineInputPending || KeyBuffer.size() >= KeyBufferSize) return;
    KeyBuffer += key;
    Wake();
}

void DisplayScreen::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        FinishInput->click();
        return;
    }
    const std::string keys = KeyCodes(*event);
    if (keys.empty()) {
        event->ignore();
        return;
    }
    for (char key : keys) FormKeyPress(key);
}

// A click on the screen must not take the typing away from a line read.
void DisplayScreen::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (LineInputPending) MyReadLine->setFocus();
}

bool DisplayScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MyReadLine && event->type() == QEvent::KeyPress &&
        IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        FinishInput->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarn
