#pragma once
// The machine's console in the workbench: the TRAP services write to and read
// from the display screen.

#include <functional>

#include "machine/console.h"

namespace tarn {

class DisplayScreen;

class DisplayConsole : public mmix::Console {
  public:
    // `programExit` is what the exit service does in the workbench besides
    // ending the pending reads: it asks the run loop to stop.
    DisplayConsole(DisplayScreen& display, std::function<void()> programExit);

    void WriteText(std::string_view text) override;
    void EndLine() override;
    void WriteLine(std::string_view text) override;
    std::string ReadLine() override;
    uint8_t ReadKey() override;
    bool KeyWaiting() override;
    void ProgramExit() override;

    // Taking steps back, with the screen's transcript (DisplayScreen::KeepTranscript).
    uint64_t OutputLength() const override;
    void TruncateOutput(uint64_t length) override;
    bool LastReadTookInput() const override;
    void GiveBackKeys(std::string_view keys) override;
    void GiveBackLine(std::string line) override;

  private:
    DisplayScreen& display_;
    std::function<void()> programExit_;
};

}  // namespace tarn
