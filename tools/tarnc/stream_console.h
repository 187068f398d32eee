#pragma once
// The console of a program run by tarnc: output goes to a stream as the
// display screen shows it (carriage return starts a new line, line feed is
// ignored), input comes from a file descriptor. The end of input ends the run,
// and so does output that can no longer be written. The machine's characters
// are Latin-1; on the streams they are in the encoding of the program's file,
// so that a UTF-8 terminal shows and types them as the workbench does.

#include <ostream>
#include <string>
#include <string_view>

#include "compiler/source_text.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace tarnc {

inline constexpr const char* EndOfInput = "end of input";
inline constexpr const char* OutputFailed = "output failed";

// Machine text as tarnc writes it to a stream in `encoding`.
std::string TerminalText(std::string_view machineText, pascal::TextEncoding encoding);

class StreamConsole : public mmix::Console {
  public:
    // The input descriptor of a console whose input has ended before the run.
    static constexpr int NoInput = -1;

    StreamConsole(mmix::Machine& machine, int inputFd, std::ostream& out, bool echoLines,
                  pascal::TextEncoding encoding = pascal::TextEncoding::Latin1);

    void WriteText(std::string_view text) override;
    void EndLine() override;
    std::string ReadLine() override;
    uint8_t ReadKey() override;
    bool KeyWaiting() override;
    // The exit service's NormalEnd ends the run loop; nothing else to do.
    void ProgramExit() override {}

    // The last line of output that has been ended, without its line end.
    const std::string& LastLine() const { return lastLine_; }

  private:
    // Unread input in the buffer, waiting for more when it is used up;
    // false at the end of input.
    bool Fill();
    // The machine's characters of the bytes read so far. The start of a UTF-8
    // sequence whose rest has not arrived yet waits for the next read.
    std::string TakeInput();
    void InputEnded();
    void NewLine();
    void CheckOutput();

    mmix::Machine& machine_;
    int fd_;
    std::ostream& out_;
    bool echoLines_;
    pascal::TextEncoding encoding_;
    bool atEnd_ = false;
    std::string pending_;  // bytes read, not yet decoded
    std::string buffer_;   // machine characters
    size_t next_ = 0;
    bool afterCarriageReturn_ = false;  // the last key read was a carriage return
    std::string line_;                  // output since the last line end
    std::string lastLine_;
};

}  // namespace tarnc
