/*
 * Runs a StreamConsole on a real pipe for input and a string stream for output, together with a
 * Machine whose HaltMessage the console sets when input ends or output fails. The fixture owns all
 * three, and each test builds its console on them. Bytes have to be sent, or the write end closed,
 * before a read, since the same thread does both and a read on an empty open pipe would wait
 * forever.
 */
#include "tools/tarnc/stream_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

namespace tarnc {
namespace {

// A pipe whose write end the test controls.
struct Pipe {
    // fds[0] is the read end given to the console, fds[1] the write end, or -1 once CloseInput has
    // closed it, so that the destructor does not close it twice.
    int fds[2];
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
    }
    void Send(std::string_view text) {
        EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // The reader sees the end of input only when the write end is closed and the bytes already
    // sent are used up.
    void CloseInput() {
        close(fds[1]);
        fds[1] = -1;
    }
};

// A machine, its console's input pipe and the output the console writes.
class StreamConsoleTest : public testing::Test {
  protected:
    StreamConsole Console(bool echoLines,
                          pascal::TextEncoding encoding = pascal::TextEncoding::Latin1) {
        return StreamConsole(machine, input.fds[0], out, echoLines, encoding);
    }
    mmix::Machine machine;
    Pipe input;
    std::ostringstream out;
};

TEST_F(StreamConsoleTest, OutputFollowsTheDisplayScreen) {
    StreamConsole console = Console(false);
    console.WriteText("AB\r\nC");
    console.EndLine();
    console.WriteLine("D");
    EXPECT_EQ(out.str(), "AB\nC\nD\n");
}

TEST_F(StreamConsoleTest, LinesDropTheirLineEndAndAreCut) {
    StreamConsole console = Console(true);
    // Of the 300 characters 255 are delivered and echoed; the other 45 are dropped and do not turn
    // up in the next read. "last" has no line end but is still a full line, and only the read
    // after it sets HaltMessage.
    input.Send("first\r\nsecond\n" + std::string(300, 'x') + "\nlast");
    input.CloseInput();
    EXPECT_EQ(console.ReadLine(), "first");
    EXPECT_EQ(console.ReadLine(), "second");
    EXPECT_EQ(console.ReadLine(), std::string(255, 'x'));
    EXPECT_EQ(console.ReadLine(), "last");
    EXPECT_TRUE(machine.State.HaltMessage.empty());
    EXPECT_EQ(out.str(), "first\nsecond\n" + std::string(255, 'x') + "\nlast\n");
    EXPECT_EQ(console.ReadLine(), "");
    EXPECT_EQ(machine.State.HaltMessage, "end of input");
}

TEST_F(StreamConsoleTest, KeysAreBytesAndTheKeyCheckNeverTakesOne) {
    StreamConsole console = Console(false);
    EXPECT_FALSE(console.KeyWaiting());
    input.Send("a\x03");
    EXPECT_TRUE(console.KeyWaiting());
    EXPECT_TRUE(console.KeyWaiting());
    EXPECT_EQ(console.ReadKey(), 'a');
    EXPECT_EQ(console.ReadKey(), 3);
    // A line end is the one key Enter gives, LF and CRLF alike.
    input.Send("b\nc\r\nd\r\r\nline\n");
    // After d the first CR is a key by itself and the CR LF behind it is one more, which makes
    // two. The LF must be used up with its CR, or ReadLine would find an empty line before "line".
    for (uint8_t key : {'b', '\r', 'c', '\r', 'd', '\r', '\r'}) EXPECT_EQ(console.ReadKey(), key);
    EXPECT_EQ(console.ReadLine(), "line");
    input.CloseInput();
    EXPECT_TRUE(console.KeyWaiting()) << "the end of input must not look like a quiet keyboard";
    EXPECT_EQ(console.ReadKey(), 0);
    EXPECT_EQ(machine.State.HaltMessage, "end of input");
    EXPECT_EQ(out.str(), "");
}

// A UTF-8 terminal shows and types the machine's Latin-1 characters as
// UTF-8; a byte that is no UTF-8 is taken as it is.
TEST_F(StreamConsoleTest, AUtf8ConsoleTranslatesTheMachineCharacters) {
    StreamConsole console = Console(true, pascal::TextEncoding::Utf8);
    console.WriteText("h\xE9\r");
    // The euro sign has no place in Latin-1 and becomes "?", while the lone E9 is kept. The final
    // C3 only begins a character: it waits for the A9 sent below, and together they give the key
    // E9.
    input.Send("w\xC3\xB6rld \xE2\x82\xAC \xE9\nx\xC3");
    EXPECT_EQ(console.ReadLine(), "w\xF6rld ? \xE9");
    // The rest of a character that arrives with a later read.
    EXPECT_EQ(console.ReadKey(), 'x');
    input.Send("\xA9");
    EXPECT_EQ(console.ReadKey(), 0xE9);
    input.Send("\xC3");
    input.CloseInput();
    EXPECT_EQ(console.ReadKey(), 0xC3) << "a character cut short by the end of input";
    // The CR written at the start comes out as a line end. The echoed line is encoded again, so
    // the lone E9 appears as C3 A9; keys are not echoed.
    EXPECT_EQ(out.str(), "h\xC3\xA9\nw\xC3\xB6rld ? \xC3\xA9\n");
}

TEST_F(StreamConsoleTest, OutputThatCannotBeWrittenEndsTheRun) {
    StreamConsole console = Console(false);
    console.WriteText("A");
    EXPECT_TRUE(machine.State.HaltMessage.empty());
    // Makes the stream fail from here on; the console notices it with its next write.
    out.setstate(std::ios::badbit);
    console.WriteLine("B");
    EXPECT_EQ(machine.State.HaltMessage, "output failed");
}

TEST_F(StreamConsoleTest, AConsoleWithoutInputIsAtItsEnd) {
    StreamConsole console(machine, StreamConsole::NoInput, out, false);
    // True although no key will come: a program that waits for a key then goes on to read and
    // meets the end of input instead of looping.
    EXPECT_TRUE(console.KeyWaiting());
    EXPECT_EQ(console.ReadLine(), "");
    EXPECT_EQ(machine.State.HaltMessage, "end of input");
}

}  // namespace
}  // namespace tarnc
