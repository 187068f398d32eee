// The editing directives $, P, S, B and C, and the keyboard routine for
// hexadecimal values that they share.

#include <cctype>

#include "common/hex_digit.h"
#include "machine/hex_text.h"
#include "monitor/monitor.h"
#include "monitor/text.h"

namespace quern {

namespace {

constexpr std::size_t MaxTextLine = 70;

}  // namespace

// Up to digits hexadecimal digits with echo. All of them end the entry at
// once; Enter pads fewer with leading zeros to a unit's width; Enter alone and
// Esc keep the value, and Esc also ends the directive's repetition.
void Monitor::HexInput(int digits, mmix::OctaBytes& value) {
    std::string buffer;
    bool done = false;
    EntryCancelled = false;
    while (buffer.size() < static_cast<std::size_t>(digits) && !done) {
        int key = screen_.ReadKey();
        if (key == EndOfInput) key = KeyEscape;
        if (key >= 'a' && key <= 'f') key = std::toupper(key);
        if (key == KeyBackspace) {
            if (!buffer.empty()) {
                buffer.pop_back();
                screen_.MoveLeft();
                screen_.Write(" ");
                screen_.MoveLeft();
            }
        } else if (key == KeyLineFeed) {
            // ignored
        } else if (key == KeyEnter) {
            done = buffer.empty();
            buffer.insert(0, std::max<int>(0, 2 * UnitBytes - static_cast<int>(buffer.size())),
                          '0');
        } else if (key == KeyEscape) {
            done = true;
            EntryCancelled = true;
        } else if (common::HexDigitValue(static_cast<char>(key))) {
            screen_.Write(std::string(1, static_cast<char>(key)));
            buffer.push_back(static_cast<char>(key));
        } else {
            screen_.Bell();
        }
    }
    if (!done) value = mmix::HexToOcta(buffer);
}

void Monitor::HexInput16(mmix::OctaBytes& value) {
    int unit = UnitBytes;
    UnitBytes = 8;
    HexInput(16, value);
    UnitBytes = unit;
}

// $: registers from the given one upwards until Esc or $FF.
void Monitor::EditRegisters() {
    int n = CountArgument;
    if (n >= static_cast<int>(state_.Registers.size())) {
        DirectiveError();
        return;
    }
    do {
        uint64_t& reg = state_.Registers[n];
        screen_.Write(Join({"$", mmix::HexText(n, 1, mmix::DropZeros), " = ",
                            mmix::HexText(reg, 8, mmix::KeepZeros), " "}));
        mmix::OctaBytes value = mmix::ToOctaBytes(reg);
        HexInput16(value);
        reg = mmix::FromOctaBytes(value);
        screen_.EndLine();
        ++n;
    } while (!EntryCancelled && n < static_cast<int>(state_.Registers.size()));
}

void Monitor::EditPC() {
    auto pc = static_cast<uint64_t>(state_.PC);
    screen_.Write(Join({"PC =", mmix::HexText(pc, 8, mmix::KeepZeros), " "}));
    mmix::OctaBytes value = mmix::ToOctaBytes(pc);
    HexInput16(value);
    value[0] &= 0xFC;  // instructions lie at multiples of 4
    state_.PC = static_cast<int64_t>(mmix::FromOctaBytes(value));
}

// S: memory unit by unit; every unit is written back, also when kept.
void Monitor::EditMemory() {
    int64_t address = AddressArgument;
    AlignDown(UnitBytes, address);
    do {
        screen_.Write(
            Join({mmix::HexText(static_cast<uint64_t>(address), 8, mmix::DropZeros), "   "}));
        std::optional<std::string> hex = memory_.MemoryShowHex(address, UnitBytes, mmix::KeepZeros);
        if (!memory_.MemoryMessage.empty() || !hex) {
            screen_.WriteLine(memory_.MemoryMessage);
            return;
        }
        screen_.Write(*hex);
        mmix::OctaBytes value{};
        memory_.MemoryRead(address, UnitBytes, value);
        screen_.Write(" ");
        HexInput(2 * UnitBytes, value);
        screen_.EndLine();
        memory_.MemoryWrite(address, UnitBytes, value);
        if (!memory_.MemoryMessage.empty()) {
            screen_.WriteLine(memory_.MemoryMessage);
            EntryCancelled = true;
        }
        address = static_cast<int64_t>(static_cast<uint64_t>(address) + UnitBytes);
    } while (!EntryCancelled);
}

void Monitor::SetUnit() {
    if (CountArgument != 4 && CountArgument != 8) {
        DirectiveError();
        return;
    }
    UnitBytes = CountArgument;
    screen_.WriteLine(Join({std::to_string(UnitBytes), " bytes is set for W, R and S commands"}));
}

// C: a typed line stored byte by byte (no terminating byte), then shown.
void Monitor::InputText() {
    int64_t address = AddressArgument;
    memory_.MemoryMessage.clear();
    memory_.MemoryReadByte(address);
    if (!memory_.MemoryMessage.empty()) {
        screen_.WriteLine(memory_.MemoryMessage);
        return;
    }
    screen_.Write("Input text: ");
    std::optional<std::string> line = screen_.ReadLine(MaxTextLine);
    if (!line) return;
    CommandLine = *line;
    for (std::size_t i = 0; i < CommandLine.size(); ++i) {
        memory_.MemoryWriteByte(static_cast<int64_t>(static_cast<uint64_t>(address) + i),
                                static_cast<uint8_t>(CommandLine[i]));
        if (!memory_.MemoryMessage.empty()) {
            screen_.WriteLine(memory_.MemoryMessage);
            memory_.MemoryMessage.clear();
            break;
        }
    }
    DirectiveLetter = 'D';
    ShowMemoryLines(address);
}

}  // namespace quern
