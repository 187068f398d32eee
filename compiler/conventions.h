#pragma once
// What the generated code, the run-time library (lib.cod) and the ROM's
// input/output routines agree on: the layout of the program image, the
// registers each side uses, and the entries of the routines. The library and
// the ROM routines keep every register that is not named as their result.

namespace pascal {

// ---- Program image in main RAM ----------------------------------------------

inline constexpr int MainRamSize = 1024;  // variables are placed downwards from here
inline constexpr int LibraryAddress = 0x0C;

// ---- Registers ------------------------------------------------------------------

namespace reg {
inline constexpr int Target = 0x00;         // address of an assignment's target
inline constexpr int Value = 0x01;          // the expression's value, its first operand
inline constexpr int Operand2 = 0x02;       // the second operand; the FOR loop's test value
inline constexpr int Index = 0x03;          // the scaled array index; scratch for ABS and MOD
inline constexpr int CycleAddress = 0x1E;   // a FOR loop's memory variable, for the whole loop
inline constexpr int CycleEnd = 0x1F;       // a FOR loop's end value
inline constexpr int FirstVariable = 0x20;  // register variables from here upwards
inline constexpr int SignExtension = 0x6D;  // FFFF FFFF FFFF 0000, set by the library
inline constexpr int LibraryBase = 0x6E;    // the library's address, set by the program
inline constexpr int ReturnAddress = 0x6F;  // of every call
inline constexpr int InOutBase = 0x70;      // the input/output routines, set by the library
inline constexpr int InOutValue = 0x71;     // the value written or read
inline constexpr int IndexMin = 0x72;       // the bounds of the index check
inline constexpr int IndexMax = 0x73;
}  // namespace reg

// ---- Entries, offsets from their base register --------------------------------

// The run-time library's, from $6E.
enum class LibraryEntry : int {
    Initialization = 0x00,  // sets $6D and $70
    IndexCheck = 0x10,      // $3 within $72..$73
    NanCheck = 0x40,        // $1 is no NaN
    OverflowCheck = 0x68,   // $1 within the INTEGER range
};

// The input/output routines', from $70; the value in $71.
enum class InOutEntry : int {
    WriteInteger = 0x10,
    ReadInteger = 0x14,
    WriteDouble = 0x18,
    ReadDouble = 0x20,
    WriteChar = 0x24,
    ReadChar = 0x28,
    WriteBoolean = 0x2C,
    WriteText = 0x30,  // the text that follows the call; returns behind it
    EndLine = 0x34,
    ReportFailedCheck = 0x44,  // called by the library's checks, the message behind the call
};

}  // namespace pascal
