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

    // ---- What taking steps back needs. The defaults keep no transcript
    // and give nothing back, which suits a console that is never stepped
    // back.

    // Characters written since the run began, each line end counting as one.
    virtual uint64_t OutputLength() const { return 0; }
    // Takes back everything written after the first `length` characters.
    virtual void TruncateOutput(uint64_t /*length*/) {}
    // Whether the last ReadLine or ReadKey took what it returned from the
    // input; false when it was cancelled or found no more input.
    virtual bool LastReadTookInput() const { return true; }
    // Puts keys back in front of the keys still to be read, in their order,
    // so that the next reads take them again at once.
    virtual void GiveBackKeys(std::string_view /*keys*/) {}
    // The next ReadLine takes this line again at once, as if it were typed.
    virtual void GiveBackLine(std::string /*line*/) {}
};

}  // namespace mmix
