// The J directive: a branch or jump built from a code, a register and a
// target address, with the displacement computed from the target.

#include <array>

#include "common/hex_digit.h"
#include "monitor/monitor.h"
#include "monitor/text.h"

namespace quern {

namespace {

// clang-format off
constexpr std::array<const char*, 10> BranchCodeLines{
    "cond   mnemonic         code",
    "<0    (P) BN[B]    (50) 40[41]",
    "=0    (P) BZ[B]    (52) 42[43]",
    ">0    (P) BP[B]    (54) 44[45]",
    "odd   (P) BOD[B]   (56) 46[47]",
    ">=0   (P) BNN[B]   (58) 48[49]",
    "<>0   (P) BNZ[B]   (5A) 4A[4B]",
    "<=0   (P) BNP[B]   (5C) 4C[4D]",
    "even  (P) BEV[B]   (5E) 4E[4F]",
    " --       JMP[B]        F0[F1]",
};
// clang-format on

constexpr std::size_t MaxTargetDigits = 16;

// 0 to 15 for the hexadecimal digits, 0 for any other character.
int DigitValue(char c) {
    return common::HexDigitValue(c).value_or(0);
}

uint8_t ByteOf(const std::string& digits) {
    return static_cast<uint8_t>(16 * DigitValue(digits[0]) + DigitValue(digits[1]));
}

uint64_t NumberOf(const std::string& digits) {
    uint64_t value = 0;
    for (char c : digits) value = value << 4 | static_cast<uint64_t>(DigitValue(c));
    return value;
}

// The distance in instructions, rounded to the nearest (halves to even).
int64_t Displacement(int64_t from, int64_t to) {
    auto bytes = static_cast<int64_t>(static_cast<uint64_t>(to) - static_cast<uint64_t>(from));
    int64_t quotient = bytes >> 2;  // rounds down, also below zero
    int64_t rest = bytes & 3;
    if (rest > 2 || (rest == 2 && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

}  // namespace

void Monitor::CancelBranch(const char* reason) {
    screen_.Bell();
    screen_.WriteLine(Join({reason, "; operation was canceled"}));
}

void Monitor::InputBranch() {
    const int64_t address = AddressArgument;
    if (!ShowCodeLine(address, false)) return;
    mmix::OctaBytes bytes{};
    memory_.MemoryRead(address, 4, bytes);
    uint8_t op = bytes[3], x = bytes[2];

    screen_.EndLine();
    for (const char* line : BranchCodeLines) screen_.WriteLine(line);
    screen_.EndLine();

    screen_.Write("input operation hex code (<ENTER> to keep old) ");
    std::optional<std::string> code = screen_.ReadLine(255);
    if (!code) return;
    if (code->size() == 1) return CancelBranch("operation code needs two hex digits");
    if (!code->empty()) op = ByteOf(*code);
    if (!IsBranch(op) && !IsJump(op)) return CancelBranch("not branch or jump code");

    if (IsBranch(op)) {
        screen_.Write("input register to check  (<ENTER> to keep old) ");
        std::optional<std::string> reg = screen_.ReadLine(255);
        if (!reg) return;
        if (!reg->empty()) {
            if (reg->size() % 2 != 0) *reg = Join({"0", *reg});
            x = ByteOf(*reg);
        }
    }

    screen_.Write("input hex address to go ");
    std::optional<std::string> targetText = screen_.ReadLine(255);
    if (!targetText) return;
    if (targetText->size() > MaxTargetDigits) return CancelBranch("too long target address");
    auto target = static_cast<int64_t>(NumberOf(*targetText));
    memory_.MemoryMessage.clear();
    memory_.MemoryReadByte(target);
    if (!memory_.MemoryMessage.empty()) return CancelBranch("invalid branch or jump address");

    // Odd codes go backward: -1 down to -65536 (-2^24 for a jump) fit them;
    // even codes go forward from 0, so a branch to itself is the even form.
    int64_t disp = Displacement(address, target);
    bool backward = (op & 1) != 0;
    if ((disp < 0) != backward) return CancelBranch("incorrect displacement sign");
    int keptBytes = IsBranch(op) ? 2 : 3;
    int64_t high = disp >> (8 * keptBytes);
    if (high != (disp < 0 ? -1 : 0)) return CancelBranch("too long branch or jump");

    auto kept = static_cast<uint64_t>(disp);
    mmix::OctaBytes instruction{};
    instruction[3] = op;
    instruction[2] = IsBranch(op) ? x : static_cast<uint8_t>(kept >> 16);
    instruction[1] = static_cast<uint8_t>(kept >> 8);
    instruction[0] = static_cast<uint8_t>(kept);
    memory_.MemoryWrite(address, 4, instruction);
    if (!memory_.MemoryMessage.empty()) screen_.WriteLine(memory_.MemoryMessage);

    screen_.EndLine();
    ShowCodeLine(address, true);
}

}  // namespace quern
