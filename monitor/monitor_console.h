/*
 * Carries a running program's input and output to the monitor's screen. Output and key polling
 * pass straight through, while a read that meets the end of input halts the machine. Screen and
 * machine are held by reference and must outlive it.
 */
#pragma once
// The console of the running program's TRAP services: the monitor's screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/console.h"
#include "machine/machine.h"
#include "monitor/terminal.h"

namespace quern {

class MonitorConsole : public mmix::Console {
  public:
    MonitorConsole(Terminal& screen, mmix::Machine& machine) : screen_(screen), machine_(machine) {}

    void WriteText(std::string_view text) override { screen_.Write(text); }
    void EndLine() override { screen_.EndLine(); }
    std::string ReadLine() override;
    uint8_t ReadKey() override;
    bool KeyWaiting() override { return screen_.KeyWaiting(); }
    void ProgramExit() override;

  private:
    Terminal& screen_;
    mmix::Machine& machine_;
};

}  // namespace quern
