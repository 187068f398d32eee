// The terminal layer in its plain form (through pipes) and on a pseudo-terminal.

#include "monitor/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quern {
namespace {

// Input from a pipe that holds the given bytes and is closed; output into a pipe.
class PipedTerminal {
  public:
    explicit PipedTerminal(const std::string& input) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        close(in[1]);
        inRead_ = in[0];
        outRead_ = out[0];
        outWrite_ = out[1];
        fcntl(outRead_, F_SETFL, O_NONBLOCK);
        terminal = std::make_unique<Terminal>(inRead_, outWrite_, false);
    }
    ~PipedTerminal() {
        terminal.reset();
        close(inRead_);
        close(outRead_);
        close(outWrite_);
    }
    // Everything written so far.
    std::string Output() {
        terminal->Flush();
        return Written();
    }
    // What reached the output without a flush of the test's own.
    std::string Written() {
        std::string text;
        char chunk[4096];
        ssize_t n;
        while ((n = read(outRead_, chunk, sizeof chunk)) > 0) text.append(chunk, n);
        return text;
    }
    std::unique_ptr<Terminal> terminal;

  private:
    int inRead_, outRead_, outWrite_;
};

// Bytes outside printable ASCII are the glyphs the terminal form draws, in UTF-8.
TEST(PlainTerminal, WritesNoEscapeSequences) {
    PipedTerminal t("");
    EXPECT_TRUE(t.terminal->Plain());
    t.terminal->ClearScreen();
    t.terminal->SetColour(LightGreen);
    t.terminal->Write("ab");
    t.terminal->ClearToEndOfLine();
    t.terminal->SetColour(White);
    t.terminal->MoveToColumn(5);  // blanks up to the column
    t.terminal->Write("c");
    t.terminal->MoveLeft();  // a backspace character
    t.terminal->Write("\x07\xB0\xFF\x01");
    t.terminal->EndLine();
    t.terminal->WriteLine("next");
    EXPECT_EQ(t.Output(), "ab   c\b\x07\u2591\u00A0\u263A\nnext\n");
}

TEST(PlainTerminal, TracksTheCursorColumn) {
    PipedTerminal t("");
    Terminal& screen = *t.terminal;
    screen.Write("abc");
    EXPECT_EQ(screen.Column(), 3);
    screen.Write("\b");
    EXPECT_EQ(screen.Column(), 2);
    screen.Write("\a\x01");  // the bell does not move, other bytes are glyphs
    EXPECT_EQ(screen.Column(), 3);
    screen.Write("xy\r");
    EXPECT_EQ(screen.Column(), 0);
    screen.MoveLeft();
    EXPECT_EQ(screen.Column(), 0);
    screen.Write("abcdef");
    screen.MoveToColumn(2);  // back along the line with backspaces
    EXPECT_EQ(screen.Column(), 2);
    screen.EndLine();
    EXPECT_EQ(screen.Column(), 0);
    EXPECT_EQ(t.Output(), "abc\b\a\u263Axy\r\babcdef\b\b\b\b\n");
}

TEST(PlainTerminal, CarriageReturnAndLineFeedAreOneNewline) {
    PipedTerminal t("");
    Terminal& screen = *t.terminal;
    screen.Write("one\r\n");
    screen.Write("two\r");  // the pair split over two writes and a flush
    screen.Flush();
    screen.Write("\n");
    screen.Write("three\r");  // before a line end of the monitor's own
    screen.EndLine();
    screen.Write("over\rOK\n\n");  // a lone CR and a lone LF stay
    screen.Write("end\r");         // written when the terminal goes
    t.terminal.reset();
    EXPECT_EQ(t.Written(), "one\ntwo\nthree\nover\rOK\n\nend\r");
}

// Drawn text shows every control character as its glyph and moves no cursor.
TEST(PlainTerminal, DrawsControlCharactersAsGlyphs) {
    PipedTerminal t("");
    t.terminal->Draw("a\r\n\a\b\x01\x7F");
    EXPECT_EQ(t.terminal->Column(), 7);
    EXPECT_EQ(t.Output(), "a\u266A\u25D9\u2022\u25D8\u263A\u2302");
}

TEST(PlainTerminal, KeysAreTheInputBytes) {
    // LF, CR and CR LF are each one Enter; DEL is Backspace; ESC stays a key.
    PipedTerminal t("ab\r\nc\nd\x7f\x08\x1b[A\re");
    std::vector<int> keys;
    for (int key = t.terminal->ReadKey(); key != EndOfInput; key = t.terminal->ReadKey())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b', 13, 'c', 13, 'd', 8, 8, 27, '[', 'A', 13, 'e'}));
    EXPECT_TRUE(t.terminal->InputEnded());
    EXPECT_EQ(t.terminal->ReadKey(), EndOfInput);
    EXPECT_EQ(t.Output(), "");  // keys are read without echo
}

TEST(PlainTerminal, LinesAreEchoedWithTheirLineEnd) {
    // CR, LF and CR LF each end one line; a control character is echoed as its glyph.
    PipedTerminal t("first\r\nsecond\n\nthird\rfourth\r\r\n\ta\x01\nlast");
    EXPECT_EQ(t.terminal->ReadLine(255), "first");
    EXPECT_EQ(t.terminal->ReadLine(3), "sec");  // the rest of a long line is dropped
    EXPECT_EQ(t.terminal->ReadLine(255), "");
    EXPECT_EQ(t.terminal->ReadLine(255), "third");
    EXPECT_EQ(t.terminal->ReadLine(255), "fourth");
    EXPECT_EQ(t.terminal->ReadLine(255), "");
    EXPECT_EQ(t.terminal->ReadLine(255), "\ta\x01");
    EXPECT_EQ(t.terminal->ReadLine(255), "last");
    EXPECT_EQ(t.terminal->ReadLine(255), std::nullopt);
    EXPECT_TRUE(t.terminal->InputEnded());
    EXPECT_EQ(t.Output(), "first\nsec\n\nthird\nfourth\n\n\u25CBa\u263A\nlast\n");
}

TEST(PlainTerminal, KeysAndLinesShareTheInput) {
    // The LF after a CR that ended a key or a line does not make an empty line
    // or a second Enter, whichever read comes next.
    PipedTerminal t("C\r\nhello\r\nX\rname\rG\r\n\r\n");
    EXPECT_EQ(t.terminal->ReadKey(), 'C');
    EXPECT_EQ(t.terminal->ReadKey(), 13);
    EXPECT_EQ(t.terminal->ReadLine(255), "hello");
    EXPECT_EQ(t.terminal->ReadKey(), 'X');
    EXPECT_EQ(t.terminal->ReadKey(), 13);
    EXPECT_EQ(t.terminal->ReadLine(255), "name");
    EXPECT_EQ(t.terminal->ReadKey(), 'G');
    EXPECT_EQ(t.terminal->ReadKey(), 13);
    EXPECT_TRUE(t.terminal->KeyWaiting());
    EXPECT_EQ(t.terminal->ReadKey(), 13);
    EXPECT_EQ(t.terminal->ReadLine(255), std::nullopt);
}

// A CR whose LF comes with a later read of the input still ends one line.
TEST(PlainTerminal, ALineEndSplitOverTwoReadsIsOne) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    auto terminal = std::make_unique<Terminal>(in[0], out[1], false);
    ASSERT_EQ(write(in[1], "one\r", 4), 4);
    EXPECT_EQ(terminal->ReadLine(255), "one");
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(write(in[1], "\ntwo\r", 5), 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(write(in[1], "\nk", 2), 2);
        close(in[1]);
    });
    EXPECT_EQ(terminal->ReadLine(255), "two");
    EXPECT_EQ(terminal->ReadKey(), 'k');
    EXPECT_EQ(terminal->ReadKey(), EndOfInput);
    typist.join();
    terminal.reset();
    for (int fd : {in[0], out[0], out[1]}) close(fd);
}

TEST(PlainTerminal, KeyTestTakesNoKeyAndIsTrueAtTheEnd) {
    PipedTerminal t("k");
    EXPECT_TRUE(t.terminal->KeyWaiting());
    EXPECT_TRUE(t.terminal->KeyWaiting());
    EXPECT_EQ(t.terminal->ReadKey(), 'k');
    // At the end a polling program goes on to read and meets the end.
    EXPECT_TRUE(t.terminal->KeyWaiting());
    EXPECT_EQ(t.terminal->ReadKey(), EndOfInput);
}

TEST(PlainTerminal, OutputIsFlushedBeforeAWait) {
    PipedTerminal t("xy");
    t.terminal->Write("prompt>");
    EXPECT_EQ(t.Written(), "");  // still held
    t.terminal->ReadKey();
    EXPECT_EQ(t.Written(), "prompt>");
    t.terminal->Write("line: ");
    t.terminal->ReadLine(255);
    EXPECT_EQ(t.Written(), "line: ");  // the echo follows with the next output
}

// Descriptors that another program left non-blocking: no key yet is no end of
// the input, and a full output pipe loses nothing.
TEST(PlainTerminal, WaitsOnNonBlockingDescriptors) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    fcntl(in[0], F_SETFL, O_NONBLOCK);
    fcntl(out[1], F_SETFL, O_NONBLOCK);
    auto terminal = std::make_unique<Terminal>(in[0], out[1], false);
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(write(in[1], "k", 1), 1);
    });
    EXPECT_EQ(terminal->ReadKey(), 'k');
    typist.join();

    const std::string text(200000, 'x');  // more than a pipe holds
    std::size_t received = 0;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fcntl(out[0], F_SETFL, 0);
        char chunk[4096];
        ssize_t n;
        while ((n = read(out[0], chunk, sizeof chunk)) > 0) received += static_cast<std::size_t>(n);
    });
    terminal->Write(text);
    terminal->Flush();
    terminal.reset();
    close(out[1]);
    reader.join();
    EXPECT_EQ(received, text.size());
    for (int fd : {in[0], in[1], out[0]}) close(fd);
}

// A pseudo-terminal: the terminal layer works on the slave side, the test
// types and reads the screen on the master side.
class PtyTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // A build machine without pseudo-terminals cannot show a terminal.
        if (master_ < 0) GTEST_SKIP() << "no pseudo-terminals here";
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        ASSERT_EQ(tcgetattr(slave_, &before_), 0);
    }
    void TearDown() override {
        close(slave_);
        close(master_);
    }
    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // What reached the screen within a short wait.
    std::string Screen() {
        std::string text;
        char chunk[4096];
        pollfd ready{master_, POLLIN, 0};
        while (poll(&ready, 1, 100) > 0) {
            ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) break;
            text.append(chunk, n);
        }
        return text;
    }
    int master_ = -1, slave_ = -1;
    termios before_{};
};

TEST_F(PtyTerminal, ColoursAndGlyphs) {
    Terminal screen(slave_, slave_, false);
    EXPECT_FALSE(screen.Plain());
    screen.SetColour(LightGreen);
    screen.Write("A\xB0\x03");
    screen.SetColour(LightGrey);
    screen.SetColour(LightGrey);  // no second sequence for the same colour
    screen.ClearToEndOfLine();
    screen.MoveToColumn(26);
    EXPECT_EQ(screen.Column(), 26);
    screen.Flush();
    EXPECT_EQ(Screen(), "\x1b[92mA\u2591\u2665\x1b[37m\x1b[K\x1b[27G");
}

TEST_F(PtyTerminal, NoColourGivesThePlainForm) {
    Terminal screen(slave_, slave_, true);
    EXPECT_TRUE(screen.Plain());
    screen.SetColour(Yellow);
    screen.Write("ok\xB0");
    screen.Flush();
    EXPECT_EQ(Screen(), "ok\u2591");
}

TEST_F(PtyTerminal, KeysAsTheMonitorExpectsThem) {
    Terminal screen(slave_, slave_, false);
    // Backspace, Enter, Ctrl-C; an arrow key and a function key vanish whole.
    Type("\x7f\r\x03\x1b[A\x1b[15~\x1bOPq");
    EXPECT_EQ(screen.ReadKey(), KeyBackspace);
    EXPECT_EQ(screen.ReadKey(), KeyEnter);
    EXPECT_EQ(screen.ReadKey(), KeyCtrlC);
    EXPECT_EQ(screen.ReadKey(), 'q');
    Type("\x1b");
    EXPECT_EQ(screen.ReadKey(), KeyEscape);  // Esc alone is a key
    EXPECT_EQ(Screen(), "");                 // nothing echoed
}

TEST_F(PtyTerminal, LineInputWithItsEditing) {
    Terminal screen(slave_, slave_, false);
    // Backspace erases, an arrow key vanishes whole, Enter ends the line.
    Type("helo\x7flo\x1b[D!\r");
    EXPECT_EQ(screen.ReadLine(255), "hello!");
    EXPECT_EQ(screen.Column(), 0);
    screen.Flush();
    std::string echo = Screen();
    EXPECT_EQ(echo.substr(0, 10), "helo\b \blo!");  // then the line end
    EXPECT_EQ(echo.find('\x1b'), std::string::npos);
    // Ctrl-U erases the line, Ctrl-W a word; Ctrl-C cancels the whole line.
    Type("junk\x15one two\x17three\r");
    EXPECT_EQ(screen.ReadLine(255), "one three");
    Type("abc\x03");
    EXPECT_EQ(screen.ReadLine(255), "");
    EXPECT_FALSE(screen.TakeInterrupt());  // no program was running
    // A character typed in UTF-8 is erased whole.
    Type("a\xC3\xA9\x7f\r");
    EXPECT_EQ(screen.ReadLine(255), "a");
}

TEST_F(PtyTerminal, CtrlCInALineInterruptsARunningProgram) {
    Terminal screen(slave_, slave_, false);
    screen.BeginRun();
    // Typed once the read waits: while the program computes, Ctrl-C is a signal.
    std::thread typist([this] {
        usleep(50000);
        Type("abc\x03");
    });
    EXPECT_EQ(screen.ReadLine(255), "");
    typist.join();
    EXPECT_TRUE(screen.TakeInterrupt());
    EXPECT_FALSE(screen.TakeInterrupt());
    screen.EndRun();
}

TEST_F(PtyTerminal, TheTerminalIsRestored) {
    {
        Terminal screen(slave_, slave_, false);
        termios during{};
        tcgetattr(slave_, &during);
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
        screen.SetColour(LightRed);
    }
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_iflag, before_.c_iflag);
    std::string screenText = Screen();
    EXPECT_EQ(screenText.substr(screenText.size() - 4), "\x1b[0m");
}

TEST_F(PtyTerminal, KeyTestOnATerminal) {
    Terminal screen(slave_, slave_, false);
    EXPECT_FALSE(screen.KeyWaiting());
    Type("z");
    usleep(20000);
    EXPECT_TRUE(screen.KeyWaiting());
    EXPECT_EQ(screen.ReadKey(), 'z');
    EXPECT_FALSE(screen.KeyWaiting());
}

}  // namespace
}  // namespace quern
