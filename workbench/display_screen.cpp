/*
 * Keeps the lines of a small text console and lets a running program read keys or whole lines from
 * it without blocking the window. Output changes lines_ in place and tells the view; with the
 * transcript kept, the same characters are also noted, so that output can be cut back and drawn
 * again. A read sets a pending flag and runs a nested event loop, and key presses, Enter or a
 * cancel change that state and wake it. The read then checks its own flag again, so state must be
 * changed before Wake is called.
 */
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
    normalFont_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(normalFont_);
    setFocusPolicy(Qt::StrongFocus);

    screenView = new ScreenView(this);
    screenView->setFont(font());
    // The view gets the address of lines_, so output must go on changing this same vector and call
    // Changed() afterwards.
    screenView->SetLines(&lines_);

    lineField = new QLineEdit(screenView);
    lineField->setFrame(false);
    lineField->setFont(font());
    lineField->setMaxLength(static_cast<int>(MaxLineLength));
    lineField->hide();
    lineField->installEventFilter(this);

    finishInputButton = new QPushButton("FinishInput", this);
    finishInputButton->setGeometry(0, 0, 8, 8);
    finishInputButton->setFocusPolicy(Qt::NoFocus);
    finishInputButton->setDefault(true);
    finishInputButton->lower();  // the screen covers it; Enter clicks it
    connect(finishInputButton, &QPushButton::clicked, this, &DisplayScreen::onFinishInput);

    SizeToScreenLines();
    // Comes last because it needs the view, and because it gives lines_ its first entry:
    // AtLineStart, PutText and PlaceLineField index lines_[CurrentLine] without checking for an
    // empty vector.
    DisplayClear();
}

void DisplayScreen::SizeToScreenLines() {
    const int width = SizedLength(ClientWidth, fontSize_);
    const int height = 13 * screenView->LineHeight();
    setFixedSize(width, height);
    screenView->setGeometry(0, 0, width, height);
}

// The font is derived from normalFont_ rather than from the font in use, so repeated changes do
// not multiply: 150 and then 100 ends at the normal size again. The widgets get their fonts before
// the window is sized, since its height comes from the view's line height.
void DisplayScreen::SetFontSize(int percent) {
    fontSize_ = percent;
    const QFont font = SizedFont(normalFont_, percent);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(screenView),
                            static_cast<QWidget*>(lineField)})
        widget->setFont(font);
    SizeToScreenLines();
    if (LineInputPending) PlaceLineField();
}

// ---- Output -----------------------------------------------------------------

void DisplayScreen::DisplayClear() {
    // A line begins with one blank, which is why AtLineStart compares its size with 1. Keys typed
    // ahead survive a clear; lines given back do not.
    lines_.assign(1, " ");
    CurrentLine = 0;
    transcript_.clear();
    givenBackLines_.clear();
    screenView->Changed();
}

void DisplayScreen::DisplayNewLine() {
    if (keepTranscript_) transcript_ += '\r';
    PutNewLine();
}

void DisplayScreen::PutNewLine() {
    lines_.push_back(" ");
    ++CurrentLine;
    // lines_ holds CurrentLine + 1 entries before and after. With ten lines, CurrentLine goes from
    // 9 to 10, the oldest line is erased and CurrentLine is 9 again.
    while (CurrentLine > ScreenLines - 1) {
        lines_.erase(lines_.begin());
        --CurrentLine;
    }
    screenView->Changed();
}

void DisplayScreen::DisplayWrite(std::string_view text) {
    // Line feeds are left out because PutText ignores them too: "AB\r\n" adds three characters to
    // the transcript and starts one new line.
    if (keepTranscript_) {
        for (char c : text)
            if (c != '\n') transcript_ += c;
    }
    PutText(text);
}

void DisplayScreen::PutText(std::string_view text) {
    for (char c : text) {
        if (c == '\r') {
            PutNewLine();
        } else if (c != '\n') {
            std::string& line = lines_[CurrentLine];
            // The margin blank counts, so a line takes 254 written characters; further ones are
            // dropped until the next carriage return. The transcript still holds them, and a
            // replay drops them at the same place.
            if (line.size() < MaxLineLength) line += c;
        }
    }
    screenView->Changed();
}

void DisplayScreen::DisplayWriteLine(std::string_view text) {
    DisplayWrite(text);
    DisplayNewLine();
}

// ---- Input ------------------------------------------------------------------

std::string DisplayScreen::DisplayReadLine() {
    InputCancelled = false;
    // A line given back stands in for typing. Its echo goes through the public write, so the
    // transcript grows as it did at the first read.
    if (!givenBackLines_.empty()) {
        std::string line = std::move(givenBackLines_.front());
        givenBackLines_.pop_front();
        DisplayWriteLine(line);  // echoed as when it was typed
        lastReadTookInput_ = true;
        return line;
    }
    PlaceLineField();
    lineField->show();
    // While this is set, BufferKey takes no keys, so typing meant for the field does not also end
    // up in KeyBuffer.
    LineInputPending = true;
    lineField->clear();
    lineField->setFocus();

    while (LineInputPending) WaitForEvents();

    const std::string typed = LatinText(lineField->text(), MaxLineLength);
    // What was typed is echoed even when the read was cancelled, although the caller then gets an
    // empty string.
    DisplayWriteLine(typed);
    lineField->hide();
    lastReadTookInput_ = !InputCancelled;
    return InputCancelled ? std::string() : typed;
}

void DisplayScreen::PlaceLineField() {
    const std::string& line = lines_[CurrentLine];
    const int top = screenView->LineHeight() * CurrentLine + ScreenView::Margin;
    // Right after the text; a prompt that leaves less than a few characters'
    // room moves the field left over its end, so the typing stays in view.
    const int right = screenView->width() - ScreenView::Margin;
    const int room = screenView->TextWidth(std::string(MinimumFieldCharacters, '0'));
    // Say right is 420 and room is 84: text ending at 100 puts the field at 100 plus the margin,
    // while text ending at 380 puts it at 336, over the prompt's end.
    const int left =
        std::max(ScreenView::Margin,
                 std::min(screenView->TextWidth(line) + ScreenView::Margin, right - room));
    lineField->setGeometry(left, top, right - left, screenView->LineHeight());
}

char DisplayScreen::DisplayReadKey() {
    // Besides holding the loop, this flag lets Enter count as a key: onFinishInput adds a carriage
    // return only while it is set. A key already buffered is returned without waiting.
    KeyWaitPending = true;
    while (KeyWaitPending && KeyBuffer.empty()) WaitForEvents();
    KeyWaitPending = false;
    lastReadTookInput_ = !KeyBuffer.empty();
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

// ---- Taking steps back -------------------------------------------------------

void DisplayScreen::KeepTranscript(bool keep) {
    keepTranscript_ = keep;
    if (!keep) transcript_.clear();
}

// Only the last lines show, so the output is written again from the start
// of the oldest line that the screen still holds.
void DisplayScreen::TruncateTranscript(uint64_t length) {
    // Also covers the case without a transcript, where the size is 0 and the screen stays as it
    // is.
    if (length >= transcript_.size()) return;
    transcript_.resize(length);
    size_t start = transcript_.size();
    for (int newLines = 0; start > 0; --start) {
        // Stops just behind the tenth carriage return from the end. The text after it holds nine,
        // which makes exactly the ten lines that fit. With fewer, start runs down to 0 and
        // everything is replayed.
        if (transcript_[start - 1] == '\r' && ++newLines == ScreenLines) break;
    }
    lines_.assign(1, " ");
    CurrentLine = 0;
    // PutText rather than DisplayWrite, which would append the replayed text to the transcript a
    // second time.
    PutText(std::string_view(transcript_).substr(start));
    screenView->Changed();
}

void DisplayScreen::GiveBackKeys(std::string_view keys) {
    // KeyBufferSize is not applied here; BufferKey takes new keys again once reads have brought
    // the buffer below nine.
    KeyBuffer.insert(0, keys);
}

void DisplayScreen::GiveBackLine(std::string line) {
    // Goes to the front, so of several lines given back the latest is read first. This fits steps
    // undone from the newest to the oldest.
    givenBackLines_.push_front(std::move(line));
}

void DisplayScreen::WaitForEvents() {
    QEventLoop loop;
    // Waits can nest, when an event handled in this loop starts another read. wait_ names the
    // innermost loop, which is the one Wake quits, and the outer one is put back before the local
    // loop is destroyed.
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

void DisplayScreen::onFinishInput() {
    LineInputPending = false;
    // Enter ends a line read through the flag above, but answers a key wait as the key '\r'. With
    // no read pending it is not typed ahead.
    if (KeyWaitPending && KeyBuffer.size() < KeyBufferSize) KeyBuffer += '\r';
    Wake();
}

void DisplayScreen::BufferKey(char key) {
    if (LineInputPending || KeyBuffer.size() >= KeyBufferSize) return;
    KeyBuffer += key;
    Wake();
}

void DisplayScreen::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        finishInputButton->click();
        return;
    }
    const std::string keys = KeyCodes(*event);
    if (keys.empty()) {
        event->ignore();
        return;
    }
    // One event can carry several codes. Each passes the size check by itself, so a nearly full
    // buffer keeps the first ones and drops the rest.
    for (char key : keys) BufferKey(key);
}

// A click on the screen must not take the typing away from a line read.
void DisplayScreen::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (LineInputPending) lineField->setFocus();
}

bool DisplayScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineField && event->type() == QEvent::KeyPress &&
        IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        finishInputButton->click();
        // The event ends here and does not go on to the field, so one press of Enter gives one
        // click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarn
