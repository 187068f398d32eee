#pragma once
// The reserved symbols and the symbol codes. Their numbers are the interface
// between the scanner and the parsers: a lookup names a range of keyword
// numbers and the parsers turn the number found into statement kinds, type
// codes and symbol codes by fixed differences.

#include <array>

namespace pascal {

inline constexpr int KeywordCount = 64;

// Each symbol is stored with the end mark "#"; a blank before the mark must be
// matched too. Entry 0 is unused.
extern const std::array<const char*, KeywordCount + 1> DefaultKeywords;

// Keyword numbers used by name.
enum Keyword : int {
    KwProgram = 1,
    KwBeginStatement = 3,
    KwAssign = 4,
    KwIf = 5,
    KwWhile = 6,
    KwRepeat = 7,
    KwFor = 8,
    KwWrite = 9,
    KwRead = 10,
    KwMyProc = 11,
    KwLn = 12,
    KwEnd = 14,
    KwThen = 15,
    KwElse = 16,
    KwDownto = 17,
    KwTo = 18,
    KwDo = 19,
    KwUntil = 20,
    KwSemicolon = 21,
    KwPlus = 23,
    KwDiv = 26,
    KwMod = 27,
    KwXor = 30,
    KwSlash = 31,
    KwEqual = 32,
    KwGreater = 37,
    KwBegin = 38,
    KwConst = 39,
    KwVar = 40,
    KwProcedure = 41,
    KwFunction = 42,
    KwInteger = 43,
    KwChar = 44,
    KwBoolean = 45,
    KwArray = 46,
    KwRange = 47,
    KwOf = 48,
    KwFalse = 49,
    KwTrue = 50,
    KwReal = 51,
    KwDouble = 52,
    KwInt64 = 53,
    KwAbs = 54,
    KwNot = 60,
    KwMyFuncCall = 61,
    KwMyFunc = 62,
    KwRound = 64,
};

// The result of ClassifySymbol.
enum SymbolCode : int {
    SymNone = 0,
    SymPlus = 1,
    SymMinus = 2,
    SymTimes = 3,
    SymDiv = 4,
    SymAssign = 5,
    SymEnd = 6,
    SymThen = 7,
    SymElse = 8,
    SymDownto = 9,
    SymTo = 10,
    SymDo = 11,
    SymUntil = 12,
    SymSemicolon = 13,
    SymEqual = 14,
    SymNotEqual = 15,
    SymGreaterEqual = 16,
    SymLessEqual = 17,
    SymLess = 18,
    SymGreater = 19,
    SymMod = 20,
    SymAnd = 21,
    SymOr = 22,
    SymXor = 23,
    SymRightParen = 24,
    SymSlash = 25,
};

}  // namespace pascal
