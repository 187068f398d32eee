#pragma once
// The console that the TRAP services talk to. The workbench's display screen,
// the monitor's text screen and tarnc's standard streams each implement it.

#include <cstdint>
#include <string>
#include <string_view>

namespace mmix {

class Console {
  public:
    virtual ~Console() = default;

    virtual void WriteText(std::string_view text) = 0;  // at the cursor, no line end
    virtual void EndLine() = 0;
    virtual void WriteLine(std::string_view text) {
        WriteText(text);
        EndLine();
    }
    // Reads a line (at most 255 characters, without its line end), echoed as
    // the console echoes typing. A read that is cancelled or finds no more
    // input returns an empty line; a console that wants the run to stop then
    // sets the machine's HaltMessage itself.
    virtual std::string ReadLine() = 0;
    // Waits for one key and takes it without echo; 0 when cancelled.
    virtual uint8_t ReadKey() = 0;
    // Whether a key is waiting; takes none.
    virtual bool KeyWaiting() = 0;
    // What the exit service (TRAP 0) does besides setting NormalEnd.
    virtual void ProgramExit() = 0;
};

}  // namespace mmix
