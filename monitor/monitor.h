#pragma once
// The Quern monitor: start-up, the prompt loop, the directive line reader and
// parser, and the directives that show, edit, run and file the machine.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "machine/machine.h"
#include "monitor/instruction_table.h"
#include "monitor/monitor_console.h"
#include "monitor/terminal.h"

namespace quern {

// Clears the low bits of address to a multiple of size (4 or 8).
void AlignDown(int size, int64_t& address);

class Monitor {
  public:
    // Reads its data files from the current folder or else as DataFolder finds them.
    // With a step limit, G and T stop after that many steps.
    Monitor(Terminal& screen, std::filesystem::path programFolder,
            std::optional<uint64_t> stepLimit = std::nullopt);

    // Start-up and the prompt loop; the result is the program's exit status.
    int Run();

  private:
    enum class Argument { None, Address, Count };
    struct Directive {
        char letter;
        Argument argument;
        const char* defaultText;  // the argument of a directive typed alone
        void (Monitor::*perform)();
    };
    static const std::array<Directive, 17> Directives;
    static const Directive* FindDirective(char letter);

    bool StartUp();  // false when the monitor cannot go on
    void ShowBanner();
    bool ReadDirective();  // false when the input has ended
    void ShowRemainingCount();
    void ParseAndDispatch();
    void ShowHelp();
    void DirectiveError();
    void Quit() {}  // the prompt loop ends on the letter Q
    void ShowInstruction(int64_t address);

    // Display directives.
    void ListMemory();  // D, F and I
    void ShowMemoryLines(int64_t address);
    void ListCode();  // L
    void ShowCodeLines(int64_t address);
    bool ShowCodeLine(int64_t address, bool alwaysWhite);
    void ShowRegisters();  // X
    void ShowModelInfo();  // M

    // Editing directives.
    void HexInput(int digits, mmix::OctaBytes& value);
    void HexInput16(mmix::OctaBytes& value);
    void EditRegisters();  // $
    void EditPC();         // P
    void EditMemory();     // S
    void SetUnit();        // B
    void InputText();      // C
    void InputBranch();    // J
    void CancelBranch(const char* reason);

    // Execution and file directives.
    uint64_t StepLimit() const;  // the largest count when there is none
    bool StopOnInterrupt();
    bool Step();
    void RunProgram();    // G
    void TraceProgram();  // T
    void ShowHaltMessage();
    void ShowMachineState();
    std::string UnitExtension() const;
    std::string AskFileName();
    void ShowFileMessage(std::string_view message);
    void ReadFile();   // R
    void WriteFile();  // W

    Terminal& screen_;
    std::filesystem::path programFolder_;
    std::optional<uint64_t> stepLimit_;
    mmix::Machine machine_;
    mmix::MachineMemory& memory_ = machine_.Memory;
    mmix::MachineState& state_ = machine_.State;
    MonitorConsole console_{screen_, machine_};
    InstructionTable instructions_;

    // Monitor state.
    int UnitBytes = 4;  // 4 or 8: the unit of S, W and R, shown in the prompt
    std::string CommandLine;
    char DirectiveLetter = ' ';
    bool EntryCancelled = false;

    // Arguments of the current directive.
    int64_t AddressArgument = 0;
    int CountArgument = 0;
};

}  // namespace quern
