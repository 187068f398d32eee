#pragma once
// The monitor's text screen and keyboard on a POSIX terminal: colours of the
// 16-colour text palette, clearing, cursor column, key test, key read without
// echo and line input, written with termios and ANSI escape sequences.
//
// When the output is not a terminal (or colours are switched off) the screen
// is "plain": no escape sequences are written, so a session's output can be
// compared with an expected transcript. When the input is not a terminal the
// keys are the bytes of the input and the end of input is reported.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quern {

// The standard 16-colour text palette, by the numbers the text screen uses.
enum Colour : int {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};

// Key codes as the monitor expects them.
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyLineFeed = 10;
inline constexpr int KeyEnter = 13;
inline constexpr int KeyEscape = 27;
inline constexpr int KeyCtrlC = 3;
inline constexpr int KeyCtrlD = 4;
inline constexpr int EndOfInput = -1;

// The columns of the text screen.
inline constexpr int ScreenColumns = 80;

class Terminal {
  public:
    // Works on the given descriptors; noColour forces the plain form.
    Terminal(int inputFd, int outputFd, bool noColour);
    ~Terminal();  // flushes and restores the terminal
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Plain() const { return plain_; }
    bool InputIsTerminal() const { return inputTty_; }

    // Output at the cursor. Bytes are written as the text screen shows them:
    // 7 rings, 8 moves left, 13 returns to column 0, 10 moves one line down,
    // and every other byte outside printable ASCII is its glyph, in UTF-8.
    // The plain form writes a CR LF pair as one newline.
    void Write(std::string_view text);
    // Every byte as its glyph, control characters too.
    void Draw(std::string_view text);
    void EndLine();
    void WriteLine(std::string_view text);
    void Bell() { Write("\a"); }
    void SetColour(int colour);
    void ClearScreen();  // black background, cursor home
    void ClearToEndOfLine();
    int Column() const { return column_; }  // 0 is the first screen column
    void MoveToColumn(int column);          // on the current line
    void MoveLeft();
    void Flush();

    // Whether a key is waiting; takes none. True at the end of input, so that a
    // program polling for a key goes on to read it and meets the end.
    bool KeyWaiting();
    // One key without echo, waiting for it; EndOfInput when the input ended.
    int ReadKey();
    // One line without its line end, cut to maxLength; echoed as typed and
    // ended with a line end. Empty when a Ctrl-C cancels it; nothing when the
    // input ended.
    std::optional<std::string> ReadLine(std::size_t maxLength);
    bool InputEnded() const { return inputEnded_; }

    // While a program runs, Ctrl-C on a terminal interrupts it instead of
    // arriving as a key (except while the program itself reads a key).
    void BeginRun();
    void EndRun();
    bool TakeInterrupt();  // true once after a Ctrl-C

  private:
    enum class Mode { Original, Keys, Run };

    void SetMode(Mode mode);
    int ReadByte();                   // EndOfInput at the end
    bool ByteArrives(int timeoutMs);  // a byte is buffered or comes within the time
    int ReadTerminalKey();
    int ReadPipedByte();
    int ReadPipedKey();
    std::optional<std::string> ReadTerminalLine();
    std::optional<std::string> ReadPipedLine();
    void SwallowEscapeSequence();
    void Emit(std::string_view bytes);
    void EmitScreenByte(uint8_t byte);
    void EmitGlyph(uint8_t byte);

    int inFd_;
    int outFd_;
    bool inputTty_;
    bool outputTty_;
    bool plain_;
    bool inputEnded_ = false;
    bool skipLineFeed_ = false;  // a CR ended a key or a line; an LF next belongs to it
    bool returnHeld_ = false;    // plain form: a CR written, kept to join an LF after it
    bool running_ = false;
    int column_ = 0;
    int colour_ = -1;
    Mode mode_ = Mode::Original;
    std::string pending_;   // output not yet written
    std::string buffered_;  // input read ahead
};

}  // namespace quern
