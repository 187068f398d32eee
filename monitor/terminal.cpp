// The text screen on termios and ANSI escape sequences.

#include "monitor/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "monitor/screen_glyphs.h"

namespace quern {

namespace {

// A signal handler can reach no object, so the little it needs to put the
// terminal back lives here: the settings found at start and where they belong.
volatile sig_atomic_t interruptSeen = 0;
int restoreFd = -1;
int resetFd = -1;  // the terminal that got escape sequences, or -1
termios originalSettings{};
termios activeSettings{};  // what the layer has set, put back after a suspension

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGFPE,  SIGILL, SIGABRT,
                                  SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
std::array<struct sigaction, fatalSignals.size()> previousFatal{};
struct sigaction previousInterrupt {};
struct sigaction previousSuspend {};

void PutTerminalBack() {
    if (resetFd >= 0) {
        static constexpr char reset[] = "\x1b[0m\r\n";
        [[maybe_unused]] ssize_t ignored = write(resetFd, reset, sizeof reset - 1);
    }
    if (restoreFd >= 0) tcsetattr(restoreFd, TCSANOW, &originalSettings);
}

void OnFatalSignal(int signal) {
    PutTerminalBack();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnInterrupt(int) {
    interruptSeen = 1;
}

// Ctrl-Z while a program runs: the shell gets its terminal back, and the
// monitor's settings return when it continues.
void OnSuspend(int) {
    PutTerminalBack();
    struct sigaction stop {};
    sigemptyset(&stop.sa_mask);
    stop.sa_handler = SIG_DFL;
    struct sigaction mine {};
    sigaction(SIGTSTP, &stop, &mine);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);  // the handler runs with it blocked
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);
    if (restoreFd >= 0) tcsetattr(restoreFd, TCSANOW, &activeSettings);
}

void InstallHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &action, &previousFatal[i]);
    // A Ctrl-C while a program runs only sets the flag that the run tests.
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    action.sa_handler = OnSuspend;
    sigaction(SIGTSTP, &action, &previousSuspend);
}

void RemoveHandlers() {
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &previousFatal[i], nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTSTP, &previousSuspend, nullptr);
}

// The ANSI colour number of a palette colour, dark ones 30..37, light 90..97.
int AnsiForeground(int colour) {
    static constexpr std::array<int, 8> ansiOrder{0, 4, 2, 6, 1, 5, 3, 7};
    int base = colour >= 8 ? 90 : 30;
    return base + ansiOrder[colour & 7];
}

constexpr int EscapeWaitMs = 30;  // the rest of an arrow key's sequence comes at once
constexpr int CtrlU = 21;
constexpr int CtrlW = 23;
constexpr std::size_t MaxTypedLine = 255;

// A descriptor that another program left non-blocking reports "nothing yet",
// which is neither the end of the input nor a lost output: wait for it.
bool NotReadyYet() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

void WaitUntilReady(int fd, short events) {
    pollfd ready{fd, events, 0};
    poll(&ready, 1, -1);
}

}  // namespace

Terminal::Terminal(int inputFd, int outputFd, bool noColour)
    : inFd_(inputFd),
      outFd_(outputFd),
      inputTty_(isatty(inputFd) == 1),
      outputTty_(isatty(outputFd) == 1),
      plain_(!outputTty_ || noColour) {
    if (inputTty_ && tcgetattr(inFd_, &originalSettings) != 0) inputTty_ = false;
    if (inputTty_ || !plain_) {
        restoreFd = inputTty_ ? inFd_ : -1;
        resetFd = plain_ ? -1 : outFd_;
        InstallHandlers();
    }
    if (inputTty_) SetMode(Mode::Keys);
}

Terminal::~Terminal() {
    Emit(plain_ ? "" : "\x1b[0m");  // a CR still held is written too
    Flush();
    if (inputTty_) SetMode(Mode::Original);
    if (inputTty_ || !plain_) {
        RemoveHandlers();
        restoreFd = -1;
        resetFd = -1;
    }
}

void Terminal::SetMode(Mode mode) {
    if (!inputTty_ || mode == mode_) return;
    termios settings = originalSettings;
    switch (mode) {
        case Mode::Original: break;
        case Mode::Keys:
        case Mode::Run:
            settings.c_lflag &= ~(ICANON | ECHO | IEXTEN);
            if (mode == Mode::Keys)
                settings.c_lflag &= ~ISIG;
            else
                settings.c_lflag |= ISIG;
            settings.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
            settings.c_cc[VMIN] = 1;
            settings.c_cc[VTIME] = 0;
            break;
    }
    activeSettings = settings;
    tcsetattr(inFd_, TCSANOW, &settings);
    mode_ = mode;
}

// ---- output ----

// The plain form holds a written CR until the next byte: before an LF (or a
// line end of the monitor's own) the pair is one newline.
void Terminal::Emit(std::string_view bytes) {
    if (returnHeld_) {
        returnHeld_ = false;
        pending_.push_back('\r');
    }
    pending_.append(bytes);
}

void Terminal::EmitGlyph(uint8_t byte) {
    if (byte >= 32 && byte < 127) {
        char character = static_cast<char>(byte);
        Emit(std::string_view(&character, 1));
    } else {
        Emit(ScreenGlyph(byte));
    }
    ++column_;
}

void Terminal::EmitScreenByte(uint8_t byte) {
    switch (byte) {
        case 7: Emit("\a"); return;
        case 8:
            Emit("\b");
            if (column_ > 0) --column_;
            return;
        case 10:
            if (plain_) {
                returnHeld_ = false;
                Emit("\n");
                return;
            }
            // One line down in the same column, as the text screen moves.
            Emit("\n");
            if (column_ > 0) Emit("\x1b[" + std::to_string(column_ + 1) + "G");
            return;
        case 13:
            if (plain_)
                returnHeld_ = true;
            else
                Emit("\r");
            column_ = 0;
            return;
        default: EmitGlyph(byte); return;
    }
}

void Terminal::Write(std::string_view text) {
    for (char c : text) EmitScreenByte(static_cast<uint8_t>(c));
    // A program that writes without ever waiting still shows its output.
    if (pending_.size() > 4096) Flush();
}

void Terminal::Draw(std::string_view text) {
    for (char c : text) EmitGlyph(static_cast<uint8_t>(c));
}

void Terminal::EndLine() {
    returnHeld_ = false;
    Emit(plain_ ? "\n" : "\r\n");
    column_ = 0;
}

void Terminal::WriteLine(std::string_view text) {
    Write(text);
    EndLine();
}

void Terminal::SetColour(int colour) {
    if (plain_ || colour == colour_) return;
    Emit("\x1b[" + std::to_string(AnsiForeground(colour)) + "m");
    colour_ = colour;
}

void Terminal::ClearScreen() {
    if (plain_) return;
    Emit("\x1b[0;40m\x1b[2J\x1b[H");
    int colour = colour_;
    colour_ = -1;
    if (colour >= 0) SetColour(colour);
    column_ = 0;
}

void Terminal::ClearToEndOfLine() {
    if (!plain_) Emit("\x1b[K");
}

void Terminal::MoveToColumn(int column) {
    if (column < 0) column = 0;
    if (!plain_) {
        Emit("\x1b[" + std::to_string(column + 1) + "G");
    } else if (column > column_) {
        Emit(std::string(static_cast<std::size_t>(column - column_), ' '));
    } else {
        Emit(std::string(static_cast<std::size_t>(column_ - column), '\b'));
    }
    column_ = column;
}

void Terminal::MoveLeft() {
    Emit("\b");
    if (column_ > 0) --column_;
}

void Terminal::Flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        ssize_t n = write(outFd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && NotReadyYet()) {
            WaitUntilReady(outFd_, POLLOUT);
        } else {
            break;  // the reader has gone; the output is dropped
        }
    }
    pending_.clear();
}

// ---- input ----

int Terminal::ReadByte() {
    if (!buffered_.empty()) {
        auto byte = static_cast<uint8_t>(buffered_.front());
        buffered_.erase(0, 1);
        return byte;
    }
    // A terminal is read one byte at a time, so that nothing typed ahead is
    // taken from the terminal's own line editing.
    char chunk[512];
    std::size_t want = inputTty_ ? 1 : sizeof chunk;
    for (;;) {
        ssize_t n = read(inFd_, chunk, want);
        if (n > 0) {
            buffered_.assign(chunk + 1, static_cast<std::size_t>(n - 1));
            return static_cast<uint8_t>(chunk[0]);
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && NotReadyYet()) {
            WaitUntilReady(inFd_, POLLIN);
            continue;
        }
        return EndOfInput;
    }
}

bool Terminal::ByteArrives(int timeoutMs) {
    if (!buffered_.empty()) return true;
    pollfd waiting{inFd_, POLLIN, 0};
    if (poll(&waiting, 1, timeoutMs) <= 0) return false;
    int byte = ReadByte();
    if (byte == EndOfInput) return false;
    buffered_.insert(buffered_.begin(), static_cast<char>(byte));
    return true;
}

bool Terminal::KeyWaiting() {
    Flush();
    if (inputEnded_) return true;
    if (!inputTty_) {
        // A script's next byte is either there or the input has ended; waiting
        // for it keeps a session's transcript the same from run to run.
        int byte = ReadPipedByte();
        if (byte == EndOfInput) return true;
        buffered_.insert(buffered_.begin(), static_cast<char>(byte));
        return true;
    }
    if (!buffered_.empty()) return true;
    SetMode(running_ ? Mode::Run : Mode::Keys);
    return ByteArrives(0);
}

int Terminal::ReadKey() {
    Flush();
    if (inputEnded_) return EndOfInput;
    int key = inputTty_ ? ReadTerminalKey() : ReadPipedKey();
    if (key == EndOfInput) inputEnded_ = true;
    return key;
}

int Terminal::ReadTerminalKey() {
    SetMode(Mode::Keys);
    int key;
    for (;;) {
        key = ReadByte();
        if (key == KeyEscape && ByteArrives(EscapeWaitMs) &&
            (buffered_.front() == '[' || buffered_.front() == 'O')) {
            SwallowEscapeSequence();
            continue;
        }
        break;
    }
    if (key == 127) key = KeyBackspace;
    SetMode(running_ ? Mode::Run : Mode::Keys);
    return key;
}

// Arrow and function keys send ESC [ parameters final-byte, or ESC O letter.
void Terminal::SwallowEscapeSequence() {
    int introducer = ReadByte();
    if (introducer == 'O') {
        if (ByteArrives(EscapeWaitMs)) ReadByte();
        return;
    }
    for (int i = 0; i < 32 && ByteArrives(EscapeWaitMs); ++i) {
        int byte = ReadByte();
        if (byte >= 0x40 && byte <= 0x7E) return;
    }
}

// CR, LF and CR LF each end one key or line: the LF of a pair whose CR ended
// the last read is skipped here, whichever read comes next.
int Terminal::ReadPipedByte() {
    int byte = ReadByte();
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (byte == KeyLineFeed) byte = ReadByte();
    }
    return byte;
}

int Terminal::ReadPipedKey() {
    int byte = ReadPipedByte();
    skipLineFeed_ = byte == KeyEnter;
    if (byte == KeyLineFeed) return KeyEnter;
    if (byte == 127) return KeyBackspace;
    return byte;
}

std::optional<std::string> Terminal::ReadLine(std::size_t maxLength) {
    Flush();
    if (inputEnded_) return std::nullopt;
    std::optional<std::string> line = inputTty_ ? ReadTerminalLine() : ReadPipedLine();
    if (!line) {
        inputEnded_ = true;
        return std::nullopt;
    }
    if (line->size() > maxLength) line->resize(maxLength);
    // Typing on a terminal is echoed as it comes; a script's line here, where
    // a control character it holds is shown, not performed.
    if (!inputTty_) {
        Draw(*line);
        EndLine();
    }
    return line;
}

// Line editing of our own in raw mode, so that arrow and function keys are
// swallowed rather than leaking into the line: Backspace erases a character,
// Ctrl-U the line, Ctrl-W a word; Enter ends it; Ctrl-C cancels it (and
// interrupts a running program).
std::optional<std::string> Terminal::ReadTerminalLine() {
    SetMode(Mode::Keys);
    std::string line;
    auto eraseCharacter = [&] {
        // A character typed in UTF-8 is its lead byte and its continuation bytes.
        while (!line.empty() && (static_cast<uint8_t>(line.back()) & 0xC0) == 0x80) line.pop_back();
        if (line.empty()) return;
        line.pop_back();
        Emit("\b \b");
        if (column_ > 0) --column_;
    };
    bool ended = false;
    for (;;) {
        Flush();
        int byte = ReadByte();
        if (byte == EndOfInput) {
            ended = true;
            break;
        }
        if (byte == KeyEscape) {
            if (ByteArrives(EscapeWaitMs) &&
                (buffered_.front() == '[' || buffered_.front() == 'O')) {
                SwallowEscapeSequence();
            }
            continue;
        }
        if (byte == KeyEnter || byte == KeyLineFeed) break;
        if (byte == 127 || byte == KeyBackspace) {
            eraseCharacter();
        } else if (byte == CtrlU) {
            while (!line.empty()) eraseCharacter();
        } else if (byte == CtrlW) {
            while (!line.empty() && line.back() == ' ') eraseCharacter();
            while (!line.empty() && line.back() != ' ') eraseCharacter();
        } else if (byte == KeyCtrlC) {
            Emit("^C");
            line.clear();
            if (running_) interruptSeen = 1;
            break;
        } else if (byte >= 32 && line.size() < MaxTypedLine) {
            line.push_back(static_cast<char>(byte));
            Emit(std::string_view(&line.back(), 1));
            if ((byte & 0xC0) != 0x80) ++column_;
        }
    }
    EndLine();
    SetMode(running_ ? Mode::Run : Mode::Keys);
    if (ended) return std::nullopt;
    return line;
}

std::optional<std::string> Terminal::ReadPipedLine() {
    int byte = ReadPipedByte();
    if (byte == EndOfInput) return std::nullopt;
    std::string line;
    while (byte != EndOfInput && byte != KeyLineFeed && byte != KeyEnter) {
        line.push_back(static_cast<char>(byte));
        byte = ReadByte();
    }
    skipLineFeed_ = byte == KeyEnter;
    return line;
}

// ---- runs ----

void Terminal::BeginRun() {
    interruptSeen = 0;
    running_ = true;
    SetMode(Mode::Run);
    Flush();  // a program may compute a long time before it writes
}

void Terminal::EndRun() {
    running_ = false;
    SetMode(Mode::Keys);
    Flush();
}

bool Terminal::TakeInterrupt() {
    if (interruptSeen == 0) return false;
    interruptSeen = 0;
    return true;
}

}  // namespace quern
