// quern on a pseudo-terminal, as a user sees it: colours, the count
// indicator of the command line, Backspace, Ctrl-C and the terminal put back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "instruction_file.h"
#include "tests/support/temp_folder.h"

namespace quern {
namespace {

namespace fs = std::filesystem;

// The monitor runs with the slave side as its controlling terminal; the test
// types on the master side and reads the screen there.
class TerminalSession : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("commands.txt", test::InstructionFileText());
        fs::copy(fs::path(MONITOR_TEST_SOURCE) / "fixtures" / "ROM.cod", folder_ / "ROM.cod");
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // A build machine without pseudo-terminals cannot show a terminal.
        if (master_ < 0) GTEST_SKIP() << "no pseudo-terminals here";
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        std::string slaveName = ptsname(master_);
        slave_ = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        tcgetattr(slave_, &before_);
        child_ = fork();
        if (child_ == 0) {
            setsid();
            int slave = open(slaveName.c_str(), O_RDWR);  // becomes the controlling terminal
            if (slave < 0 || chdir(folder_.Path().c_str()) != 0) _exit(126);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            unsetenv("NO_COLOR");
            execl(QUERN_PROGRAM, "quern", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(WaitFor("4>")) << screen_;
    }
    void TearDown() override {
        if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(slave_);
        close(master_);
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads the screen until text has appeared after what was seen so far.
    bool WaitFor(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen_.find(text, seen_) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char chunk[4096];
            ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) return false;
            screen_.append(chunk, n);
        }
        seen_ = screen_.find(text, seen_) + text.size();
        return true;
    }
    // The screen from the mark on.
    std::string Since(std::size_t mark) const { return screen_.substr(mark); }
    std::size_t Mark() const { return screen_.size(); }
    // -1 when the monitor has not ended within a few seconds (TearDown ends it).
    int ExitStatus() {
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                child_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(50000);
        }
        return -1;
    }

    mmix::test::TempFolder folder_;
    int master_ = -1, slave_ = -1;
    pid_t child_ = -1;
    std::string screen_;
    std::size_t seen_ = 0;
    termios before_{};
};

TEST_F(TerminalSession, BannerColours) {
    // Black background, light green text, the addresses light blue, the hint light cyan.
    EXPECT_NE(screen_.find("\x1b[0;40m\x1b[2J\x1b[H\x1b[92m"), std::string::npos);
    EXPECT_NE(screen_.find("\x1b[94mhttps://mmix.cs.hm.edu\x1b[92m and "), std::string::npos);
    std::size_t hint = screen_.find("\x1b[96m##### Type \"help\" to get list of directives #####");
    ASSERT_NE(hint, std::string::npos);
    EXPECT_LT(screen_.find("\x1b[92m", hint), screen_.find("4>"));
}

TEST_F(TerminalSession, CountIndicatorAndBackspace) {
    std::size_t mark = Mark();
    Type("d123456789ab");  // 12 characters: no indicator yet
    ASSERT_TRUE(WaitFor("b"));
    Type("c");  // the 13th shows <4 in light grey after the cursor (column 16)
    ASSERT_TRUE(WaitFor("\x1b[37m<4\x1b[16G\x1b[92m")) << Since(mark);
    EXPECT_EQ(Since(mark).find("<5"), std::string::npos);
    Type("def0");
    ASSERT_TRUE(WaitFor("<0"));
    Type("x");  // an 18th key rings the bell and is dropped
    ASSERT_TRUE(WaitFor("\a\x1b[37m<0"));
    Type("\x7f");  // back to 16: erase, clear the rest of the line, show <1
    ASSERT_TRUE(WaitFor("\b \x1b[K\b\x1b[37m<1")) << Since(mark);
    Type("\x1b[D\x1b[A");  // arrow keys vanish
    Type("\x7f\x7f\x7f\x7f\r");
    ASSERT_TRUE(WaitFor("4>"));
    // The line was D123456789ABC: no block holds that address.
    EXPECT_NE(Since(mark).find("invalid memory address"), std::string::npos);
}

TEST_F(TerminalSession, ListingColoursAndARunStoppedWithCtrlC) {
    std::size_t mark = Mark();
    Type("L0\r");  // TRAP is realized (white), SFLOT is not (light grey)
    ASSERT_TRUE(WaitFor("4>"));
    EXPECT_NE(Since(mark).find("0001 0203\x1b[97m   TRAP    01 (not supported)\x1b[92m"),
              std::string::npos)
        << Since(mark);
    EXPECT_NE(Since(mark).find("0C0D 0E0F\x1b[37m   SFLOT"), std::string::npos);

    // A jump to itself runs until Ctrl-C; the halt message is light red.
    Type("S100\rF0000000\x1b");
    ASSERT_TRUE(WaitFor("4>"));
    Type("G100\r");
    ASSERT_TRUE(WaitFor("G100"));
    ASSERT_TRUE(WaitFor("\x1b[96m"));
    usleep(200000);
    mark = Mark();
    Type("\x03");
    ASSERT_TRUE(WaitFor("\x1b[92m\x1b[91mProgram terminated")) << Since(mark);
    ASSERT_TRUE(WaitFor("JMP     000000 ==> 100"));
    ASSERT_TRUE(WaitFor("4>"));
}

TEST_F(TerminalSession, QuitPutsTheTerminalBack) {
    Type("q\r");
    EXPECT_EQ(ExitStatus(), 0);
    WaitFor("\x1b[0m");
    EXPECT_NE(screen_.find("\x1b[37m\x1b[0m"), std::string::npos);  // light grey, then reset
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_iflag, before_.c_iflag);
}

TEST_F(TerminalSession, CtrlDOnAnEmptyLineQuits) {
    std::size_t mark = Mark();
    Type("x\x04\r");  // with text before it, Ctrl-D is a key of the line
    ASSERT_TRUE(WaitFor("4>"));
    Type("d\x7f\x04");  // typed and erased: the line is empty again
    EXPECT_EQ(ExitStatus(), 0) << Since(mark);
    WaitFor("\x1b[0m");
    EXPECT_NE(Since(mark).find("\r\n\x1b[37m\x1b[0m"), std::string::npos) << Since(mark);
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
}

// Everything of the terminal's settings that a program can change.
bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// Killed while it waits for a key (raw mode) or while G runs a program that
// never ends (raw mode with Ctrl-C as a signal), the monitor puts the
// terminal's settings back as they were before it started.
struct SignalCase {
    int signal;
    const char* situation;
    const char* keys;  // typed after the prompt
    // The screen shows these, one after the other, once the situation is reached.
    std::array<const char*, 2> reached;
};

class SignalDuring : public TerminalSession, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuring, PutsTheTerminalBack) {
    const SignalCase& c = GetParam();
    Type(c.keys);
    for (const char* text : c.reached) ASSERT_TRUE(WaitFor(text)) << screen_;
    termios during{};
    tcgetattr(slave_, &during);
    ASSERT_FALSE(SameSettings(during, before_)) << "the monitor has not changed the terminal";
    kill(child_, c.signal);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    WaitFor("\x1b[0m");
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_TRUE(SameSettings(after, before_));
}

const SignalCase SignalCases[] = {
    {SIGTERM, "KeyRead", "S0\r", {"S0", "0   0001 0203 "}},
    {SIGHUP, "KeyRead", "S0\r", {"S0", "0   0001 0203 "}},
    // A jump to itself; the run has begun once its light cyan is written.
    {SIGTERM, "EndlessRun", "S100\rF0000000\x1bG100\r", {"G100", "\x1b[96m"}},
    {SIGHUP, "EndlessRun", "S100\rF0000000\x1bG100\r", {"G100", "\x1b[96m"}},
};

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuring, ::testing::ValuesIn(SignalCases),
                         [](const auto& info) {
                             return std::string(sigabbrev_np(info.param.signal)) + "During" +
                                    info.param.situation;
                         });

}  // namespace
}  // namespace quern
