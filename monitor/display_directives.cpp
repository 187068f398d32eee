// The display directives D, F, I, L, X and M: memory and registers shown
// without changing them.

#include <algorithm>

#include "machine/hex_text.h"
#include "machine/opcodes.h"
#include "monitor/monitor.h"
#include "monitor/readings.h"
#include "monitor/text.h"

namespace quern {

namespace {

// Writes memory, code, registers and the model's description to the screen. The memory and code
// listings run up to 20 lines from an aligned address and end early at the first line that memory
// refuses, showing its text instead. They recognize a refusal by MemoryMessage, so it must be
// empty when a listing starts; ParseAndDispatch clears the messages before each directive it
// performs. Routines that change the colour set it back to LightGreen before they return.
constexpr int ListingLines = 20;
constexpr int RegistersShown = 4;

std::string AddressColumn(int64_t address) {
    return Join({mmix::HexText(static_cast<uint64_t>(address), 8, mmix::BlankZeros), "   "});
}

// Adds in unsigned arithmetic, where passing the end wraps round, while signed overflow would be
// undefined: 7FFFFFFFFFFFFFF8 plus 8 gives 8000000000000000.
int64_t Advance(int64_t address, int by) {
    return static_cast<int64_t>(static_cast<uint64_t>(address) + static_cast<uint64_t>(by));
}

}  // namespace

// InputText calls ShowMemoryLines directly with its own address, after setting DirectiveLetter to
// D, so the reading depends on that letter and not on this entry point.
void Monitor::ListMemory() {
    ShowMemoryLines(AddressArgument);
}

void Monitor::ListCode() {
    ShowCodeLines(AddressArgument);
}

// Eight bytes a line with the reading that DirectiveLetter asks for: D
// characters, F a double, I a signed integer.
void Monitor::ShowMemoryLines(int64_t address) {
    AlignDown(8, address);
    for (int line = 0; line < ListingLines; ++line, address = Advance(address, 8)) {
        screen_.Write(AddressColumn(address));
        std::optional<std::string> hex = memory_.MemoryShowHex(address, 8, mmix::KeepZeros);
        // The address column is already written, so the message completes that same line.
        if (!memory_.MemoryMessage.empty() || !hex) {
            screen_.WriteLine(memory_.MemoryMessage);
            return;
        }
        screen_.Write(*hex);
        if (DirectiveLetter == 'D') {
            std::string characters = "   ";
            // Goes by rising address, so the characters stand in the order of the bytes in memory.
            for (int i = 0; i < 8; ++i) {
                characters += CharacterReading(memory_.MemoryReadByte(Advance(address, i)));
            }
            screen_.Write(characters);
        } else {
            auto value = static_cast<uint64_t>(memory_.MemoryReadOcta(address));
            // Whatever is neither D nor F gets the integer reading; of the directives that lead
            // here, that is I.
            screen_.Write(DirectiveLetter == 'F' ? FloatReading(value) : IntegerReading(value));
        }
        screen_.EndLine();
    }
}

void Monitor::ShowCodeLines(int64_t address) {
    // Instructions lie at multiples of 4, so a start inside one would mix the bytes of two
    // neighbours.
    AlignDown(4, address);
    for (int line = 0; line < ListingLines; ++line, address = Advance(address, 4)) {
        // ShowCodeLine has already written the refusal's text when it returns false, so the loop
        // just stops.
        if (!ShowCodeLine(address, false)) return;
    }
}

// Address, the four bytes and their assembler text, white for a realized
// instruction (or always), light grey otherwise; false when memory refused.
bool Monitor::ShowCodeLine(int64_t address, bool alwaysWhite) {
    screen_.Write(AddressColumn(address));
    std::optional<std::string> hex = memory_.MemoryShowHex(address, 4, mmix::KeepZeros);
    if (!memory_.MemoryMessage.empty() || !hex) {
        screen_.WriteLine(memory_.MemoryMessage);
        return false;
    }
    screen_.Write(*hex);
    // Index 0 is the least significant byte, as in EditPC, so bytes[3] holds the opcode and
    // bytes[2] down to bytes[0] hold X, Y and Z.
    mmix::OctaBytes bytes{};
    memory_.MemoryRead(address, 4, bytes);
    screen_.SetColour(alwaysWhite || mmix::Realized(bytes[3]) ? White : LightGrey);
    screen_.Write("   ");
    screen_.Write(Disassemble(instructions_, bytes[3], bytes[2], bytes[1], bytes[0], address));
    screen_.SetColour(LightGreen);
    screen_.EndLine();
    return true;
}

// Four registers from the first one on, as far as there are registers.
void Monitor::ShowRegisters() {
    int first = CountArgument;
    // CountArgument may be as large as 32767, so it is checked before it serves as an index.
    if (first >= static_cast<int>(state_.Registers.size())) {
        DirectiveError();
        return;
    }
    // Near the end fewer are shown: with 256 registers, a start at 254 gives min(258, 256) = 256
    // and so two registers.
    int last = std::min<int>(first + RegistersShown, state_.Registers.size());
    for (int n = first; n < last; ++n) {
        uint64_t value = state_.Registers[n];
        screen_.Write(Join({"$", mmix::HexText(n, 1, mmix::DropZeros), " = ",
                            mmix::HexText(value, 8, mmix::KeepZeros)}));
        screen_.SetColour(LightGrey);
        std::string characters = "          characters: ";
        // The shifts run from 56 down to 0, which puts the most significant byte first, like the
        // hexadecimal digits above.
        for (int i = 7; i >= 0; --i) characters += CharacterReading(value >> (8 * i));
        screen_.WriteLine(characters);
        screen_.WriteLine(
            Join({"integer:", IntegerReading(value), "   float:  ", FloatReading(value)}));
        screen_.SetColour(LightGreen);
        screen_.EndLine();
    }
}

void Monitor::ShowModelInfo() {
    screen_.SetColour(Yellow);
    screen_.WriteLine("Educational computer model \"Quern\"");
    screen_.WriteLine("Model and monitor by the Tarn and Quern team");
    screen_.EndLine();
    screen_.WriteLine("The first instruction SETH $0,1234 was executed 25 May 2002");
    // Counted from the opcode table, so the number shown follows its realized flags.
    auto realized = std::count_if(mmix::Opcodes.begin(), mmix::Opcodes.end(),
                                  [](const mmix::OpcodeInfo& info) { return info.realized; });
    screen_.WriteLine(Join({std::to_string(realized), " instructions are realized now."}));
    screen_.EndLine();
    screen_.WriteLine("Memory map:");
    for (int k = 1; k <= 3; ++k) {
        // Blocks are numbered from 1 but BlockNames from 0. MaxAddress is the first address past
        // the block, hence the minus 1: a MaxAddress of 4000 hex is shown as 3FFF.
        const mmix::MemoryBlock& block = memory_.Block(k);
        screen_.WriteLine(
            Join({mmix::HexText(static_cast<uint64_t>(block.MinAddress), 8, mmix::KeepZeros), " - ",
                  mmix::HexText(static_cast<uint64_t>(block.MaxAddress) - 1, 8, mmix::KeepZeros),
                  " ", memory_.BlockNames[k - 1]}));
    }
    screen_.SetColour(LightGreen);
}

}  // namespace quern
