/*
 * Obtains the text of a value by running a ROM writing routine on a private machine. Write plants
 * a small call in that machine's memory, loads the registers the routine expects, runs to the end
 * and returns what the console collected; OfType only picks the routine. The machine is reused
 * from call to call, so Write sets up the call and its registers afresh each time.
 */
#include "workbench/debugger/rom_value_text.h"

#include "compiler/types.h"

namespace tarn {

namespace {

// Collects what the routine writes.
class TextConsole : public mmix::Console {
  public:
    explicit TextConsole(std::string& text) : text_(text) {}
    void WriteText(std::string_view text) override { text_.append(text); }
    void EndLine() override { text_ += '\n'; }
    // Input requests are answered at once with nothing, so a routine that asked for input would
    // not hold up the window.
    std::string ReadLine() override { return {}; }
    uint8_t ReadKey() override { return 0; }
    bool KeyWaiting() override { return false; }
    void ProgramExit() override {}

  private:
    std::string& text_;
};

// The call: GO $6F,$70,entry, then TRAP 0 where the routine returns.
constexpr uint8_t Go = 0x9F;
constexpr int64_t CallAddress = 0;
// A writing routine takes some hundred steps; a ROM that never returns
// gives up here.
constexpr uint64_t StepLimit = 100000;

}  // namespace

RomValueText::RomValueText(const mmix::MachineMemory& memory) {
    machine_.Memory = memory;
}

std::string RomValueText::Write(pascal::InOutEntry entry, uint64_t value) {
    mmix::MachineMemory& memory = machine_.Memory;
    // The first four bytes are the GO, which jumps to $70 plus the entry and leaves the return
    // address 4 in $6F. The four zero bytes at address 4 are the TRAP that ends the run. The entry
    // has to fit in one byte.
    const uint8_t call[] = {Go,
                            pascal::reg::ReturnAddress,
                            pascal::reg::InOutBase,
                            static_cast<uint8_t>(entry),
                            0,
                            0,
                            0,
                            0};
    for (int64_t i = 0; i < static_cast<int64_t>(sizeof call); ++i)
        memory.MemoryWriteByte(CallAddress + i, call[i]);
    mmix::MachineState& state = machine_.State;
    state.Registers[pascal::reg::InOutBase] = static_cast<uint64_t>(mmix::MachineMemory::RomStart);
    state.Registers[pascal::reg::InOutValue] = value;
    std::string text;
    TextConsole console(text);
    machine_.SetConsole(&console);
    machine_.StartRun(CallAddress, mmix::ClearedTexts::AllMemoryTexts, StepLimit);
    while (!machine_.RunEnded()) machine_.RunSlice(mmix::NoStepLimit);
    // The console lives on this call's stack while the machine outlives it, so the pointer must be
    // withdrawn before returning.
    machine_.SetConsole(nullptr);
    return text;
}

// Types without a writing routine here give an empty text, with no run of the machine.
std::string RomValueText::OfType(int type, uint64_t value) {
    using pascal::InOutEntry;
    switch (pascal::ScalarType(type)) {
        case pascal::TypeInteger:
        case pascal::TypeInt64: return Write(InOutEntry::WriteInteger, value);
        case pascal::TypeChar: return Write(InOutEntry::WriteChar, value);
        case pascal::TypeBoolean: return Write(InOutEntry::WriteBoolean, value);
        case pascal::TypeDouble: return Write(InOutEntry::WriteDouble, value);
        default: return {};
    }
}

}  // namespace tarn
