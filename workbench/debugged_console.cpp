/*
 * Wraps another console and calls beforeReading_ ahead of each line or key read, so the callback
 * has finished before the read can wait for input.
 */
#include "workbench/debugged_console.h"

#include <utility>

namespace tarn {

DebuggedConsole::DebuggedConsole(mmix::Console& console, std::function<void()> beforeReading)
    : console_(console), beforeReading_(std::move(beforeReading)) {}

std::string DebuggedConsole::ReadLine() {
    beforeReading_();
    return console_.ReadLine();
}

uint8_t DebuggedConsole::ReadKey() {
    beforeReading_();
    return console_.ReadKey();
}

}  // namespace tarn
