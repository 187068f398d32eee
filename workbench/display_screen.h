#pragma once
// The display screen: the console of the program that runs on the machine.
// It shows the last ten lines of output, collects keys typed ahead in
// KeyBuffer and reads whole lines through an input field placed right after
// the current line's text. The reads wait for window events (they never
// poll) and Stop ends them at once. It is a window of its own, not tied to
// the main window, so that it can stand beside it.

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/font_size.h"

class QEventLoop;
class QLineEdit;
class QPushButton;

namespace tarn {

class ScreenView;

class DisplayScreen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int ScreenLines = 10;
    static constexpr size_t MaxLineLength = 255;  // leading blank included
    static constexpr size_t KeyBufferSize = 9;
    static constexpr int ClientWidth = 427;
    // The input field of a line read is never narrower than this.
    static constexpr int MinimumFieldCharacters = 12;

    DisplayScreen();

    ScreenView* screenView;
    QLineEdit* lineField;
    QPushButton* finishInputButton;

    int CurrentLine = 0;
    std::string KeyBuffer;  // Latin-1 key codes, oldest first
    bool LineInputPending = false;
    bool KeyWaitPending = false;
    bool InputCancelled = false;

    void DisplayClear();
    void DisplayNewLine();
    void DisplayWrite(std::string_view text);
    void DisplayWriteLine(std::string_view text);
    // Whether the current line holds nothing but its margin blank.
    bool AtLineStart() const { return lines_[CurrentLine].size() == 1; }
    // Waits for Enter; empty when Stop cancelled the read.
    std::string DisplayReadLine();
    // Waits for a key; 0 when Stop cancelled the wait.
    char DisplayReadKey();

    // The screen's text at `percent` of its normal size (font_size.h); the
    // window grows or shrinks with it, its lines stay.
    void SetFontSize(int percent);

    // Stop: both reads return at once, as cancelled.
    void CancelInput();
    // The program's exit service: the pending reads end.
    void EndInputWaits();
    // Whether the last read took what it returned from the user (false when
    // Stop or the exit service ended it).
    bool LastReadTookInput() const { return lastReadTookInput_; }

    // ---- Taking steps back. With the transcript kept, the screen notes
    // everything written since it was last cleared, so that it can take back
    // what was written after a point and show the lines as they were then.
    void KeepTranscript(bool keep);
    // Characters written since the screen was cleared, each new line
    // counting as one; 0 while no transcript is kept.
    uint64_t TranscriptLength() const { return transcript_.size(); }
    // Takes back what was written after the first `length` characters.
    void TruncateTranscript(uint64_t length);
    // Keys in front of KeyBuffer again, in their order.
    void GiveBackKeys(std::string_view keys);
    // The next line read takes this line at once, without waiting.
    void GiveBackLine(std::string line);

    const std::vector<std::string>& Lines() const { return lines_; }

  public slots:
    void onFinishInput();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SizeToScreenLines();
    void PlaceLineField();
    void BufferKey(char key);
    // Delivers window events until one of them may have ended the wait.
    void WaitForEvents();
    void Wake();

    // The screen's own output, noted in the transcript by the public writes.
    void PutNewLine();
    void PutText(std::string_view text);

    std::vector<std::string> lines_;
    QEventLoop* wait_ = nullptr;
    QFont normalFont_;
    int fontSize_ = NormalFontSize;
    bool lastReadTookInput_ = false;
    bool keepTranscript_ = false;
    std::string transcript_;  // carriage return for each new line
    std::deque<std::string> givenBackLines_;
};

}  // namespace tarn
