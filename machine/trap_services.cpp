// The exit service and the console services. They deliver characters and
// whole lines only; the MMIX routines that call them turn text into numbers.

#include "machine/trap_services.h"

#include <algorithm>
#include <string>

#include "machine/machine.h"

namespace mmix {

namespace {

// Stands in when the machine has no console: writes vanish, reads find
// nothing.
class SilentConsole : public Console {
  public:
    void WriteText(std::string_view) override {}
    void EndLine() override {}
    std::string ReadLine() override { return {}; }
    uint8_t ReadKey() override { return 0; }
    bool KeyWaiting() override { return false; }
    void ProgramExit() override {}
};

constexpr uint8_t CtrlC = 3;
constexpr uint8_t StringEnd = '$';
constexpr int StringLimit = 251;  // bytes service 9 reads at most
constexpr uint8_t ReadRequest = 255;
constexpr uint8_t CarriageReturn = 13;
// The line buffer (m, n, the characters, carriage return) is at most 255
// bytes, so a line keeps at most 252 characters.
constexpr size_t LineLimit = 252;

class Services {
  public:
    Services(Machine& machine, Console& console, uint8_t z)
        : machine_(machine),
          console_(console),
          operand_(machine.State.Registers[z]),
          record_(machine.StepBeingRecorded()) {}

    void Run(uint8_t service) {
        switch (service) {
            case ReadKeyWithEcho: ReadKeyEchoed(); break;
            case WriteCharacter: WriteChar(static_cast<uint8_t>(operand_)); break;
            case DirectConsole: Direct(); break;
            case WriteString: WriteStringAt(operand_); break;
            case ReadLineIntoBuffer: ReadLineAt(operand_); break;
            case KeyCheck: operand_ = console_.KeyWaiting() ? 255 : 0; break;
            case WriteSignature: console_.WriteLine(SignatureLine); break;
            default: break;  // unknown services are not errors
        }
        // A failed memory access ends the step with its text.
        if (!failure_.empty() && machine_.State.HaltMessage.empty()) machine_.Halt(failure_);
    }

  private:
    void WriteChar(uint8_t c) { console_.WriteText(std::string(1, static_cast<char>(c))); }

    // The reads note what they took in the step's record, so that taking
    // the step back can give it back.
    uint8_t ReadKey() {
        uint8_t key = console_.ReadKey();
        if (record_ && console_.LastReadTookInput()) record_->Input.Keys += static_cast<char>(key);
        return key;
    }
    std::string ReadLine() {
        std::string line = console_.ReadLine();
        if (record_ && console_.LastReadTookInput()) record_->Input.Line = line;
        return line;
    }

    // Service 1: a key, echoed when printable, then the Ctrl-C question.
    void ReadKeyEchoed() {
        uint8_t key = ReadKey();
        if (key >= 32) WriteChar(key);
        if (key == CtrlC) {
            console_.EndLine();
            console_.WriteText(TerminateQuestion);
            uint8_t answer = ReadKey();
            if (answer == 'y' || answer == 'Y') machine_.Halt(ProgramTerminated);
        }
        operand_ = key;
    }

    // Service 6: 255 reads a key without echo, anything else is written.
    void Direct() {
        uint8_t c = static_cast<uint8_t>(operand_);
        if (c == ReadRequest) {
            operand_ = ReadKey();
        } else {
            WriteChar(c);
            operand_ = 0;
        }
    }

    // Service 9: the bytes up to "$", at most 251 read; a failing byte reads
    // as 0 and the reading goes on.
    void WriteStringAt(uint64_t address) {
        std::string text;
        for (int i = 0; i < StringLimit; ++i) {
            uint8_t byte = ReadByte(address + i);
            if (byte == StringEnd) break;
            text += static_cast<char>(byte);
        }
        console_.WriteText(text);
    }

    // Service 10: m from the buffer, then m, n, the characters and CR.
    void ReadLineAt(uint64_t address) {
        uint8_t maximum = ReadByte(address);
        std::string line = ReadLine();
        size_t kept = std::min({line.size(), size_t{maximum}, LineLimit});
        std::string buffer;
        buffer += static_cast<char>(maximum);
        buffer += static_cast<char>(kept);
        buffer += line.substr(0, kept);
        buffer += static_cast<char>(CarriageReturn);
        for (size_t i = 0; i < buffer.size(); ++i) {
            WriteByte(address + i, static_cast<uint8_t>(buffer[i]));
        }
    }

    uint8_t ReadByte(uint64_t address) {
        uint8_t byte = machine_.Memory.MemoryReadByte(static_cast<int64_t>(address));
        NoteFailure();
        return byte;
    }

    void WriteByte(uint64_t address, uint8_t byte) {
        machine_.Memory.MemoryWriteByte(static_cast<int64_t>(address), byte);
        NoteFailure();
    }

    // Keeps the text of the first access that failed.
    void NoteFailure() {
        if (failure_.empty()) failure_ = machine_.Memory.MemoryMessage;
    }

    Machine& machine_;
    Console& console_;
    uint64_t& operand_;    // register $Z
    StepChanges* record_;  // null when the step is not recorded
    std::string failure_;
};

}  // namespace

void ExecuteTrap(Machine& machine, uint8_t x, uint8_t y, uint8_t z) {
    SilentConsole silent;
    Console& console = machine.GetConsole() ? *machine.GetConsole() : silent;
    StepChanges* record = machine.StepBeingRecorded();
    if (record) {
        record->ConsoleUsed = true;
        record->OutputBefore = console.OutputLength();
    }
    if (x == 0) {
        machine.State.NormalEnd = true;
        console.ProgramExit();
    } else if (x == 5) {
        Services(machine, console, z).Run(y);
    }
    if (record) record->OutputAfter = console.OutputLength();
}

}  // namespace mmix
