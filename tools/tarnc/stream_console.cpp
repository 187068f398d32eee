#include "tools/tarnc/stream_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarnc {

namespace {
constexpr size_t MaxLine = 255;
constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t LineFeed = 10;
}  // namespace

StreamConsole::StreamConsole(mmix::Machine& machine, int inputFd, std::ostream& out, bool echoLines)
    : machine_(machine), fd_(inputFd), out_(out), echoLines_(echoLines) {}

void StreamConsole::WriteText(std::string_view text) {
    for (char c : text) {
        if (static_cast<uint8_t>(c) == CarriageReturn) {
            NewLine();
        } else if (static_cast<uint8_t>(c) != LineFeed) {
            out_.put(c);
            line_ += c;
        }
    }
}

void StreamConsole::EndLine() {
    NewLine();
}

void StreamConsole::NewLine() {
    out_.put('\n');
    lastLine_ = std::move(line_);
    line_.clear();
}

bool StreamConsole::Fill() {
    if (next_ < buffer_.size()) return true;
    if (atEnd_) return false;
    buffer_.clear();
    next_ = 0;
    char chunk[4096];
    ssize_t got;
    do {
        got = read(fd_, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        atEnd_ = true;
        return false;
    }
    buffer_.assign(chunk, static_cast<size_t>(got));
    return true;
}

void StreamConsole::InputEnded() {
    if (machine_.State.HaltMessage.empty()) machine_.Halt(EndOfInput);
}

std::string StreamConsole::ReadLine() {
    out_.flush();
    // The line feed of a CRLF whose carriage return a key read took.
    if (std::exchange(afterCarriageReturn_, false) && Fill() && buffer_[next_] == '\n') ++next_;
    std::string line;
    bool sawAny = false;
    while (Fill()) {
        sawAny = true;
        char c = buffer_[next_++];
        if (c == '\n') break;
        line += c;
    }
    if (!sawAny) {
        InputEnded();
        return {};
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > MaxLine) line.resize(MaxLine);
    if (echoLines_) {
        WriteText(line);
        EndLine();
    }
    return line;
}

// A line end of the input is one key, the carriage return that Enter gives
// on the display screen, whether it is LF or CRLF.
uint8_t StreamConsole::ReadKey() {
    out_.flush();
    for (;;) {
        if (!Fill()) {
            InputEnded();
            return 0;
        }
        char c = buffer_[next_++];
        bool restOfCrLf = c == '\n' && afterCarriageReturn_;
        afterCarriageReturn_ = static_cast<uint8_t>(c) == CarriageReturn;
        if (restOfCrLf) continue;
        return c == '\n' ? CarriageReturn : static_cast<uint8_t>(c);
    }
}

// The end of input counts as waiting, so that a program polling for a key
// goes on to read it and ends instead of looping for ever.
bool StreamConsole::KeyWaiting() {
    if (next_ < buffer_.size() || atEnd_) return true;
    pollfd request{fd_, POLLIN, 0};
    return poll(&request, 1, 0) > 0;
}

}  // namespace tarnc
