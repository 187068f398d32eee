#pragma once
// The reserved symbols, numbered 1..64, and what each one is to the parsers.
// A lookup names a range of numbers and tries the entries in number order, so
// the numbers are the interface between the scanner and the parsers; the
// parsers turn the entry found into a symbol code, a statement kind, a type
// code or a built-in through the table's columns.

#include <array>
#include <cstddef>
#include <string_view>

#include "compiler/types.h"

namespace pascal {

inline constexpr int KeywordCount = 64;

// Keyword numbers: every entry of the table by name. 0 is the result of a
// lookup that found nothing.
enum Keyword : int {
    KwNone = 0,
    KwProgram = 1,
    KwSpareVar = 2,  // no lookup range covers 2, 13 and 22
    KwBeginStatement = 3,
    KwAssign = 4,
    KwIf = 5,
    KwWhile = 6,
    KwRepeat = 7,
    KwFor = 8,
    KwWrite = 9,
    KwRead = 10,
    KwMyProc = 11,  // slot for the name of a user procedure, which is not implemented
    KwLn = 12,
    KwSpareInteger = 13,
    KwEnd = 14,
    KwThen = 15,
    KwElse = 16,
    KwDownto = 17,
    KwTo = 18,
    KwDo = 19,
    KwUntil = 20,
    KwSemicolon = 21,
    KwHalt = 22,
    KwPlus = 23,
    KwMinus = 24,
    KwTimes = 25,
    KwDiv = 26,
    KwMod = 27,
    KwAnd = 28,
    KwOr = 29,
    KwXor = 30,
    KwSlash = 31,
    KwEqual = 32,
    KwNotEqual = 33,
    KwGreaterEqual = 34,
    KwLessEqual = 35,
    KwLess = 36,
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
    KwSqr = 55,
    KwOrd = 56,
    KwChr = 57,
    KwSucc = 58,
    KwPred = 59,
    KwNot = 60,
    KwMyFuncCall = 61,  // slots for the name of a user function, which is not implemented
    KwMyFunc = 62,
    KwTrunc = 63,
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

// = <> >= <= < >
inline bool IsRelation(SymbolCode code) {
    return code >= SymEqual && code <= SymGreater;
}

// The kind of the top-level statement being compiled. A structured
// statement's body keeps the kind of the statement, so the checks of the
// symbols after its parts know which end symbols it allows.
enum class StatementKind : int {
    None = 0,
    Assignment = 1,
    If = 2,
    While = 3,
    Repeat = 4,
    For = 5,
    Write = 6,
    Read = 7,
    MyProc = 8,  // compiles nothing
};

// The built-in functions of a first operand.
enum class Builtin : int {
    None = -1,
    Abs = 0,
    Sqr = 1,
    Ord = 2,
    Chr = 3,
    Succ = 4,
    Pred = 5,
    Not = 6,  // the only one without parentheses
    Trunc = 9,
    Round = 10,
};

struct KeywordEntry {
    Keyword keyword;
    // The symbol followed by the end mark "#". A blank before the mark must be
    // matched too: the text needs a blank (a line's trailing blank counts)
    // after the word.
    std::string_view text;
    SymbolCode symbol;        // what ClassifySymbol reports for it
    StatementKind statement;  // the statement it opens
    int type;                 // the TypeCode it names in a declaration
    Builtin builtin;          // the built-in function it calls
};

// clang-format off
inline constexpr std::array<KeywordEntry, KeywordCount + 1> Keywords = {{
    {KwNone,           "",            SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwProgram,        "PROGRAM #",   SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwSpareVar,       "VAR #",       SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwBeginStatement, "BEGIN #",     SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwAssign,         ":=#",         SymAssign,       StatementKind::None,   TypeNone,    Builtin::None},
    {KwIf,             "IF #",        SymNone,         StatementKind::If,     TypeNone,    Builtin::None},
    {KwWhile,          "WHILE #",     SymNone,         StatementKind::While,  TypeNone,    Builtin::None},
    {KwRepeat,         "REPEAT #",    SymNone,         StatementKind::Repeat, TypeNone,    Builtin::None},
    {KwFor,            "FOR #",       SymNone,         StatementKind::For,    TypeNone,    Builtin::None},
    {KwWrite,          "WRITE#",      SymNone,         StatementKind::Write,  TypeNone,    Builtin::None},
    {KwRead,           "READ#",       SymNone,         StatementKind::Read,   TypeNone,    Builtin::None},
    {KwMyProc,         "MY PROC#",    SymNone,         StatementKind::MyProc, TypeNone,    Builtin::None},
    {KwLn,             "LN#",         SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwSpareInteger,   "INTEGER#",    SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwEnd,            "END#",        SymEnd,          StatementKind::None,   TypeNone,    Builtin::None},
    {KwThen,           "THEN #",      SymThen,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwElse,           "ELSE #",      SymElse,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwDownto,         "DOWNTO #",    SymDownto,       StatementKind::None,   TypeNone,    Builtin::None},
    {KwTo,             "TO #",        SymTo,           StatementKind::None,   TypeNone,    Builtin::None},
    {KwDo,             "DO #",        SymDo,           StatementKind::None,   TypeNone,    Builtin::None},
    {KwUntil,          "UNTIL #",     SymUntil,        StatementKind::None,   TypeNone,    Builtin::None},
    {KwSemicolon,      ";#",          SymSemicolon,    StatementKind::None,   TypeNone,    Builtin::None},
    {KwHalt,           "HALT#",       SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwPlus,           "+#",          SymPlus,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwMinus,          "-#",          SymMinus,        StatementKind::None,   TypeNone,    Builtin::None},
    {KwTimes,          "*#",          SymTimes,        StatementKind::None,   TypeNone,    Builtin::None},
    {KwDiv,            "DIV #",       SymDiv,          StatementKind::None,   TypeNone,    Builtin::None},
    {KwMod,            "MOD #",       SymMod,          StatementKind::None,   TypeNone,    Builtin::None},
    {KwAnd,            "AND #",       SymAnd,          StatementKind::None,   TypeNone,    Builtin::None},
    {KwOr,             "OR #",        SymOr,           StatementKind::None,   TypeNone,    Builtin::None},
    {KwXor,            "XOR #",       SymXor,          StatementKind::None,   TypeNone,    Builtin::None},
    {KwSlash,          "/#",          SymSlash,        StatementKind::None,   TypeNone,    Builtin::None},
    {KwEqual,          "=#",          SymEqual,        StatementKind::None,   TypeNone,    Builtin::None},
    {KwNotEqual,       "<>#",         SymNotEqual,     StatementKind::None,   TypeNone,    Builtin::None},
    {KwGreaterEqual,   ">=#",         SymGreaterEqual, StatementKind::None,   TypeNone,    Builtin::None},
    {KwLessEqual,      "<=#",         SymLessEqual,    StatementKind::None,   TypeNone,    Builtin::None},
    {KwLess,           "<#",          SymLess,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwGreater,        ">#",          SymGreater,      StatementKind::None,   TypeNone,    Builtin::None},
    {KwBegin,          "BEGIN #",     SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwConst,          "CONST #",     SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwVar,            "VAR #",       SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwProcedure,      "PROCEDURE #", SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwFunction,       "FUNCTION #",  SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwInteger,        "INTEGER#",    SymNone,         StatementKind::None,   TypeInteger, Builtin::None},
    {KwChar,           "CHAR#",       SymNone,         StatementKind::None,   TypeChar,    Builtin::None},
    {KwBoolean,        "BOOLEAN#",    SymNone,         StatementKind::None,   TypeBoolean, Builtin::None},
    {KwArray,          "ARRAY#",      SymNone,         StatementKind::None,   TypeArray,   Builtin::None},
    {KwRange,          "..#",         SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwOf,             "OF #",        SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwFalse,          "FALSE#",      SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwTrue,           "TRUE#",       SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwReal,           "REAL#",       SymNone,         StatementKind::None,   TypeDouble,  Builtin::None},
    {KwDouble,         "DOUBLE#",     SymNone,         StatementKind::None,   TypeDouble,  Builtin::None},
    {KwInt64,          "INT64#",      SymNone,         StatementKind::None,   TypeInt64,   Builtin::None},
    {KwAbs,            "ABS(#",       SymNone,         StatementKind::None,   TypeNone,    Builtin::Abs},
    {KwSqr,            "SQR(#",       SymNone,         StatementKind::None,   TypeNone,    Builtin::Sqr},
    {KwOrd,            "ORD(#",       SymNone,         StatementKind::None,   TypeNone,    Builtin::Ord},
    {KwChr,            "CHR(#",       SymNone,         StatementKind::None,   TypeNone,    Builtin::Chr},
    {KwSucc,           "SUCC(#",      SymNone,         StatementKind::None,   TypeNone,    Builtin::Succ},
    {KwPred,           "PRED(#",      SymNone,         StatementKind::None,   TypeNone,    Builtin::Pred},
    {KwNot,            "NOT #",       SymNone,         StatementKind::None,   TypeNone,    Builtin::Not},
    {KwMyFuncCall,     "MY FUNC(#",   SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwMyFunc,         "MY FUNC#",    SymNone,         StatementKind::None,   TypeNone,    Builtin::None},
    {KwTrunc,          "TRUNC(#",     SymNone,         StatementKind::None,   TypeNone,    Builtin::Trunc},
    {KwRound,          "ROUND(#",     SymNone,         StatementKind::None,   TypeNone,    Builtin::Round},
}};
// clang-format on

// Each Keyword names its own entry, and every text but entry 0's ends in the mark.
constexpr bool KeywordsInOrder() {
    for (size_t k = 0; k < Keywords.size(); ++k) {
        if (Keywords[k].keyword != static_cast<Keyword>(k)) return false;
        if (k != 0 && !Keywords[k].text.ends_with('#')) return false;
    }
    return true;
}
static_assert(KeywordsInOrder(), "the Keyword numbers and the table's entries must agree");

}  // namespace pascal
