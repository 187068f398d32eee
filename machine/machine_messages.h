#pragma once
// Texts that end a step of the machine. A step leaves one of them (or a
// memory text) in HaltMessage.

#include <array>

namespace mmix {

// The machine's own texts, numbered 1..7 as the machine reports them.
enum MachineMessageNumber {
    NotRealized = 1,
    InvalidAddress = 2,
    LeftShiftOverflow = 3,
    StoreIntegerOverflow = 4,
    IncorrectRoundMode = 5,
    UnsupportedRoundMode = 6,
    DoubleToIntegerOverflow = 7,
};
inline constexpr std::array<const char*, 8> MachineMessages = {
    "",  // unused
    "instruction is not realized",
    "invalid memory address",
    "left shift overflow",
    "store integer overflow",
    "incorrect round mode",
    "unsupported round mode",
    "DOUBLE ==> INTEGER overflow",
};

// Texts of the integer and floating-point checks.
inline constexpr const char* IntegerOverflow = "Integer overflow";
inline constexpr const char* DivisionByZero = "Divizion by 0";
inline constexpr const char* FloatOverflow = "Float overflow";
inline constexpr const char* NaNToInteger = "DOUBLE ==> INTEGER overflow: NaN value";

// Texts of the TRAP services.
inline constexpr const char* TerminateQuestion = "Terminate program (y/n)? ";
inline constexpr const char* ProgramTerminated = "Program terminated";
inline constexpr const char* NormalEnding = "Normal ending";

// The halt line of a run that its tool stops after a given number of steps.
inline constexpr const char* StepLimitReached = "step limit reached";

}  // namespace mmix
