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
    return static_cast<uint8_t>(display_.DisplayReadKey());
}

bool DisplayConsole::KeyWaiting() {
    return !display_.KeyBuffer.empty();
}

void DisplayConsole::ProgramExit() {
    if (programExit_) programExit_();
    display_.EndInputWaits();
}

}  // namespace tarn
