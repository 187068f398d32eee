// The directive table and the parser of a directive line.

#include <algorithm>
#include <cctype>

#include "common/hex_digit.h"
#include "machine/hex_text.h"
#include "monitor/monitor.h"

namespace quern {

namespace {

constexpr std::size_t MaxArgumentDigits = 16;
constexpr uint32_t MaxCount = 32767;

bool AllHexDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return common::HexDigitValue(c).has_value(); });
}

}  // namespace

// clang-format off
const std::array<Monitor::Directive, 17> Monitor::Directives{{
    {'$', Argument::Count,   "0", &Monitor::EditRegisters},
    {'B', Argument::Count,   "4", &Monitor::SetUnit},
    {'C', Argument::Address, "0", &Monitor::InputText},
    {'D', Argument::Address, "0", &Monitor::ListMemory},
    {'F', Argument::Address, "0", &Monitor::ListMemory},
    {'G', Argument::Address, "0", &Monitor::RunProgram},
    {'I', Argument::Address, "0", &Monitor::ListMemory},
    {'J', Argument::Address, "0", &Monitor::InputBranch},
    {'L', Argument::Address, "0", &Monitor::ListCode},
    {'M', Argument::None,    "0", &Monitor::ShowModelInfo},
    {'P', Argument::None,    "0", &Monitor::EditPC},
    {'Q', Argument::None,    "0", &Monitor::Quit},
    {'R', Argument::None,    "0", &Monitor::ReadFile},
    {'S', Argument::Address, "0", &Monitor::EditMemory},
    {'T', Argument::Count,   "1", &Monitor::TraceProgram},
    {'W', Argument::Count,   "0", &Monitor::WriteFile},
    {'X', Argument::Count,   "0", &Monitor::ShowRegisters},
}};
// clang-format on

const Monitor::Directive* Monitor::FindDirective(char letter) {
    for (const Directive& directive : Directives) {
        if (directive.letter == letter && directive.perform != nullptr) return &directive;
    }
    return nullptr;
}

// A directive line is a letter and a hexadecimal argument of up to 16 digits;
// M, P, Q and R take none.
void Monitor::ParseAndDispatch() {
    DirectiveLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(CommandLine[0])));
    std::string text = CommandLine.substr(1);
    const Directive* directive = FindDirective(DirectiveLetter);
    if (directive != nullptr && directive->argument == Argument::None && !text.empty()) {
        DirectiveError();
        DirectiveLetter = 'R';  // so that Q with text does not end the monitor
        return;
    }
    if (text.empty()) text = std::string(directive != nullptr ? directive->defaultText : "0");
    if (text.size() > MaxArgumentDigits || !AllHexDigits(text)) {
        DirectiveError();
        return;
    }
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    AddressArgument = static_cast<int64_t>(mmix::FromOctaBytes(mmix::HexToOcta(text)));
    // A block message left by an earlier directive would stop every transfer
    // on that block, so each directive starts with all of them empty.
    memory_.ClearMessages();
    if (directive == nullptr) {
        DirectiveError();
        return;
    }
    if (directive->argument == Argument::Count) {
        // A count is the low 32 bits of the number; one above 32767 is refused.
        uint32_t count = static_cast<uint32_t>(static_cast<uint64_t>(AddressArgument));
        if (count > MaxCount) {
            DirectiveError();
            return;
        }
        CountArgument = static_cast<int>(count);
    }
    (this->*directive->perform)();
}

}  // namespace quern
