// Start-up, the prompt loop, the directive line reader and the helpers that
// every directive uses.

#include "monitor/monitor.h"

#include <array>
#include <cctype>
#include <utility>

#include "machine/hex_text.h"
#include "machine/opcodes.h"
#include "monitor/data_files.h"
#include "monitor/text.h"

namespace quern {

namespace {

constexpr std::size_t MaxTypedDirective = 17;  // keys accepted on the command line
constexpr std::size_t CountShownAbove = 12;    // the remaining count appears after this
constexpr int RomPointerRegister = 0x70;       // holds the ROM's first address at start

// clang-format off
constexpr std::array<const char*, 14> HelpLines{
    "                         Directives of monitor:",
    "",
    "Output:                                Input:",
    "D - memory in hex and symbols          B - B4 - istructions, B8 - data",
    "F - memory in hex and float form       C - input ASCII text into memory",
    "I - memory in hex and integer form     J - input jump or branch",
    "L - memory in hex and mnemonic         Execute:",
    "X - registers in all forms             G - run",
    "M - information about model            T - execute several instructions",
    "",
    "Edit:                                  File:",
    "$ - edit registers                     R - read from file",
    "P - edit Program Counter               W - write to file",
    "S - edit memory                        Q - quit",
};
// clang-format on

}  // namespace

// Works for powers of two only: size 8 clears the low three bits, turning 0x1237 into 0x1230,
// while size 4 gives 0x1234. The mask is as wide as the address, so negative addresses round down
// too.
void AlignDown(int size, int64_t& address) {
    address &= ~static_cast<int64_t>(size - 1);
}

Monitor::Monitor(Terminal& screen, std::filesystem::path programFolder,
                 std::optional<uint64_t> stepLimit)
    : screen_(screen), programFolder_(std::move(programFolder)), stepLimit_(stepLimit) {
    // console_ is built from screen_ and machine_, which are declared before it in the class, so
    // it is complete when the machine gets its address.
    machine_.SetConsole(&console_);
}

// The status is 1 only when start-up fails while input is still open. Every other way out returns
// 0.
int Monitor::Run() {
    if (!StartUp()) {
        screen_.SetColour(LightGrey);
        return screen_.InputEnded() ? 0 : 1;  // a script that ends early ends it as Q does
    }
    do {
        screen_.EndLine();
        screen_.Write(std::to_string(UnitBytes) + ">");
        if (!ReadDirective()) break;
        // ReadDirective stores capitals, so "help" typed in either case matches. The whole word is
        // tested before the parser sees it, and an empty line just brings the prompt back.
        if (CommandLine == "HELP")
            ShowHelp();
        else if (!CommandLine.empty())
            ParseAndDispatch();
    } while (DirectiveLetter != 'Q' && !screen_.InputEnded());
    // The end of a script ends the monitor as Q does.
    if (screen_.Column() != 0) screen_.EndLine();
    screen_.SetColour(LightGrey);
    return 0;
}

// Loads memory first, then the instruction table, and only then sets the unit, registers and
// program counter and clears the screen. A missing table ends start-up, since listings and traces
// need it to name instructions.
bool Monitor::StartUp() {
    mmix::StartupReport report =
        memory_.InitMachineMemory(DataFolder(mmix::RomFileName, programFolder_));
    if (!report.message.empty()) {
        screen_.WriteLine(report.message);
        // A failed ROM load is not fatal: the message stays until a line is entered, and start-up
        // then goes on. It fails here only when no line can be read.
        if (report.loadFailed && !screen_.ReadLine(255)) return false;
    }
    std::optional<InstructionTable> table =
        LoadInstructionTable(DataFolder(InstructionFileName, programFolder_) / InstructionFileName);
    if (!table) {
        screen_.WriteLine("file commands.txt not found!");
        return false;
    }
    instructions_ = std::move(*table);
    UnitBytes = 4;
    state_.Registers.fill(0);
    state_.Registers[RomPointerRegister] = static_cast<uint64_t>(mmix::MachineMemory::RomStart);
    state_.PC = 0;
    screen_.ClearScreen();
    screen_.SetColour(LightGreen);
    ShowBanner();
    return true;
}

void Monitor::ShowBanner() {
    screen_.EndLine();
    screen_.WriteLine("Quern - the console monitor of the educational MMIX computer model");
    screen_.WriteLine("Version 1.0, written by the Tarn and Quern team");
    screen_.Write("MMIX: ");
    screen_.SetColour(LightBlue);
    screen_.Write("https://mmix.cs.hm.edu");
    screen_.SetColour(LightGreen);
    screen_.Write(" and ");
    screen_.SetColour(LightBlue);
    screen_.Write("https://www-cs-faculty.stanford.edu/~knuth/mmix.html");
    screen_.SetColour(LightGreen);
    screen_.EndLine();
    screen_.EndLine();
    screen_.WriteLine("================= Quern MONITOR =================");
    screen_.SetColour(LightCyan);
    screen_.WriteLine("##### Type \"help\" to get list of directives #####");
    screen_.SetColour(LightGreen);
}

// Collects keys until Enter, echoing each as typed but storing it in capitals. CommandLine holds
// the result for Run, which dispatches it.
bool Monitor::ReadDirective() {
    CommandLine.clear();
    for (;;) {
        int key = screen_.ReadKey();
        // A line cut off by the end of the input is dropped, because Run leaves its loop without
        // dispatching it.
        if (key == EndOfInput) return false;
        if (key == KeyBackspace) {
            if (CommandLine.empty()) continue;
            // Blanks the last character, erases the remaining-count hint to its right and puts the
            // cursor back where that character stood. This relies on the hint leaving the cursor
            // just after the typed text.
            screen_.MoveLeft();
            screen_.Write(" ");
            screen_.ClearToEndOfLine();
            screen_.MoveLeft();
            CommandLine.pop_back();
            ShowRemainingCount();
            continue;
        }
        if (key == KeyEnter) {
            screen_.EndLine();
            return true;
        }
        // Ctrl-D on an empty line leaves a terminal's program, here as Q does.
        if (key == KeyCtrlD && CommandLine.empty() && screen_.InputIsTerminal()) {
            screen_.EndLine();
            CommandLine = "Q";
            return true;
        }
        char typed = static_cast<char>(key);
        // With 17 characters stored, a further key is not kept and a bell is written instead of
        // its echo. Backspace and Enter are handled above, so they still work on a full line.
        if (CommandLine.size() == MaxTypedDirective) {
            typed = '\a';
        } else {
            CommandLine.push_back(
                static_cast<char>(std::toupper(static_cast<unsigned char>(typed))));
        }
        screen_.Write(std::string(1, typed));
        ShowRemainingCount();
    }
}

// "<n" after the cursor tells how many more keys the line takes; the next key
// overwrites it. A transcript leaves it out.
void Monitor::ShowRemainingCount() {
    // With 13 characters the hint is "<4", with 17 it is "<0". It is always two columns wide, so
    // the next echoed key and the new hint together cover the old one.
    if (screen_.Plain() || CommandLine.size() <= CountShownAbove) return;
    int column = screen_.Column();
    screen_.SetColour(LightGrey);
    screen_.Write(Join({"<", std::to_string(MaxTypedDirective - CommandLine.size())}));
    screen_.MoveToColumn(column);
    screen_.SetColour(LightGreen);
}

void Monitor::ShowHelp() {
    for (const char* line : HelpLines) screen_.WriteLine(line);
}

void Monitor::DirectiveError() {
    screen_.Bell();
    screen_.EndLine();
}

// Shows the four bytes in hex and then as assembler text, and ends the line. L-style listings
// aside, the trace and the machine state use it for the instruction at the program counter.
void Monitor::ShowInstruction(int64_t address) {
    if (auto hex = memory_.MemoryShowHex(address, 4, mmix::KeepZeros)) screen_.Write(*hex);
    mmix::OctaBytes bytes{};
    memory_.MemoryRead(address, 4, bytes);
    // Tested before decoding, so that bytes which could not be read are not shown as an
    // instruction.
    if (!memory_.MemoryMessage.empty()) {
        screen_.WriteLine(memory_.MemoryMessage);
        return;
    }
    // bytes[3] is the operation code and bytes[0] the last operand byte. White marks the codes
    // that Realized accepts, grey the others.
    screen_.SetColour(mmix::Realized(bytes[3]) ? White : LightGrey);
    screen_.Write(" ");
    screen_.Write(Disassemble(instructions_, bytes[3], bytes[2], bytes[1], bytes[0], address));
    screen_.EndLine();
    screen_.SetColour(LightGreen);
}

}  // namespace quern
