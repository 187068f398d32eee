#pragma once
// The console of a debugged run: the display screen's, which comes to the
// front when the program reads, since a step that reads begins while the
// student looks at the program's text.

#include <functional>

#include "machine/console.h"

namespace tarn {

class DebuggedConsole : public mmix::Console {
  public:
    // `beforeReading` brings the display screen to the front.
    DebuggedConsole(mmix::Console& console, std::function<void()> beforeReading);

    void WriteText(std::string_view text) override { console_.WriteText(text); }
    void EndLine() override { console_.EndLine(); }
    void WriteLine(std::string_view text) override { console_.WriteLine(text); }
    std::string ReadLine() override;
    uint8_t ReadKey() override;
    bool KeyWaiting() override { return console_.KeyWaiting(); }
    void ProgramExit() override { console_.ProgramExit(); }

    uint64_t OutputLength() const override { return console_.OutputLength(); }
    void TruncateOutput(uint64_t length) override { console_.TruncateOutput(length); }
    bool LastReadTookInput() const override { return console_.LastReadTookInput(); }
    void GiveBackKeys(std::string_view keys) override { console_.GiveBackKeys(keys); }
    void GiveBackLine(std::string line) override { console_.GiveBackLine(std::move(line)); }

  private:
    mmix::Console& console_;
    std::function<void()> beforeReading_;
};

}  // namespace tarn
