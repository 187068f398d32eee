/*
 * Adapts the TRAP services' console interface to the display screen by forwarding to it. Reads
 * return only once the screen has a line or key, or its wait is ended.
 */
#include "workbench/display_console.h"

#include <utility>

#include "workbench/display_screen.h"

namespace tarn {

DisplayConsole::DisplayConsole(DisplayScreen& display, std::function<void()> programExit)
    : display_(display), programExit_(std::move(programExit)) {}

void DisplayConsole::WriteText(std::string_view text) {
    display_.DisplayWrite(text);
}

void DisplayConsole::EndLine() {
    display_.DisplayNewLine();
}

void DisplayConsole::WriteLine(std::string_view text) {
    display_.DisplayWriteLine(text);
}

std::string DisplayConsole::ReadLine() {
    return display_.DisplayReadLine();
}

uint8_t DisplayConsole::ReadKey() {
    // Codes above 127 stay positive this way: 0xE9 comes back as 233 even where char is signed. A
    // wait that ended without a key gives 0.
    return static_cast<uint8_t>(display_.DisplayReadKey());
}

bool DisplayConsole::KeyWaiting() {
    return !display_.KeyBuffer.empty();
}

void DisplayConsole::ProgramExit() {
    // The callback may be empty. It runs before the waits end, so the stop request is already made
    // when a pending read returns.
    if (programExit_) programExit_();
    display_.EndInputWaits();
}

uint64_t DisplayConsole::OutputLength() const {
    return display_.TranscriptLength();
}

void DisplayConsole::TruncateOutput(uint64_t length) {
    display_.TruncateTranscript(length);
}

bool DisplayConsole::LastReadTookInput() const {
    return display_.LastReadTookInput();
}

void DisplayConsole::GiveBackKeys(std::string_view keys) {
    display_.GiveBackKeys(keys);
}

void DisplayConsole::GiveBackLine(std::string line) {
    display_.GiveBackLine(std::move(line));
}

}  // namespace tarn
