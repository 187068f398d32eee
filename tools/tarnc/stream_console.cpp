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

std::string TerminalText(std::string_view machineText, pascal::TextEncoding encoding) {
    return pascal::EncodeText(pascal::FromMachineText(machineText), encoding);
}

StreamConsole::StreamConsole(mmix::Machine& machine, int inputFd, std::ostream& out, bool echoLines,
                             pascal::TextEncoding encoding)
    : machine_(machine),
      fd_(inputFd),
      out_(out),
      echoLines_(echoLines),
      encoding_(encoding),
      atEnd_(inputFd == NoInput) {}

void StreamConsole::WriteText(std::string_view text) {
    std::string shown;
    for (char c : text) {
        if (static_cast<uint8_t>(c) == CarriageReturn) {
            out_ << TerminalText(shown, encoding_);
            shown.clear();
            NewLine();
        } else if (static_cast<uint8_t>(c) != LineFeed) {
            shown += c;
            line_ += c;
        }
    }
    out_ << TerminalText(shown, encoding_);
    CheckOutput();
}

void StreamConsole::EndLine() {
    NewLine();
    CheckOutput();
}

void StreamConsole::NewLine() {
    out_.put('\n');
    lastLine_ = std::move(line_);
    line_.clear();
}

void StreamConsole::CheckOutput() {
    if (!out_ && machine_.State.HaltMessage.empty()) machine_.Halt(OutputFailed);
}

bool StreamConsole::Fill() {
    while (next_ >= buffer_.size()) {
        if (atEnd_) return false;
        char chunk[4096];
        ssize_t got;
        do {
            got = read(fd_, chunk, sizeof chunk);
        } while (got < 0 && errno == EINTR);
        if (got > 0)
            pending_.append(chunk, static_cast<size_t>(got));
        else
            atEnd_ = true;
        buffer_ = TakeInput();
        next_ = 0;
    }
    return true;
}

std::string StreamConsole::TakeInput() {
    if (encoding_ == pascal::TextEncoding::Latin1) return std::exchange(pending_, {});
    std::string characters;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const pascal::Utf8Sequence sequence = pascal::ReadUtf8Sequence(rest);
        if (sequence.status == pascal::SequenceStatus::Incomplete && !atEnd_) break;
        if (sequence.status == pascal::SequenceStatus::Complete) {
            characters +=
                pascal::EncodeText({&sequence.character, 1}, pascal::TextEncoding::Latin1);
            rest.remove_prefix(sequence.length);
        } else {
            // A byte that starts no UTF-8 character stands for itself, as in
            // a Latin-1 file.
            characters += rest.front();
            rest.remove_prefix(1);
        }
    }
    pending_.erase(0, pending_.size() - rest.size());
    return characters;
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
