/*
 * Holds the reserved symbols as plain strings, indexed by their Keyword number. The empty entry 0
 * stands for no match and makes index and number agree. Texts such as BEGIN and VAR occur twice
 * because a lookup covers a range of numbers.
 */
#include "compiler/keywords.h"

namespace pascal {

// The texts repeat those of Keywords entry by entry, but KeywordsInOrder checks only that table,
// so change both together. Order matters too: lookups try lower numbers first, so "<>" and "<="
// must precede "<", which would otherwise match their first character.
const std::array<const char*, KeywordCount + 1> DefaultKeywords = {
    "",
    "PROGRAM #",    // 1
    "VAR #",        // 2
    "BEGIN #",      // 3
    ":=#",          // 4
    "IF #",         // 5
    "WHILE #",      // 6
    "REPEAT #",     // 7
    "FOR #",        // 8
    "WRITE#",       // 9
    "READ#",        // 10
    "MY PROC#",     // 11
    "LN#",          // 12
    "INTEGER#",     // 13
    "END#",         // 14
    "THEN #",       // 15
    "ELSE #",       // 16
    "DOWNTO #",     // 17
    "TO #",         // 18
    "DO #",         // 19
    "UNTIL #",      // 20
    ";#",           // 21
    "HALT#",        // 22
    "+#",           // 23
    "-#",           // 24
    "*#",           // 25
    "DIV #",        // 26
    "MOD #",        // 27
    "AND #",        // 28
    "OR #",         // 29
    "XOR #",        // 30
    "/#",           // 31
    "=#",           // 32
    "<>#",          // 33
    ">=#",          // 34
    "<=#",          // 35
    "<#",           // 36
    ">#",           // 37
    "BEGIN #",      // 38
    "CONST #",      // 39
    "VAR #",        // 40
    "PROCEDURE #",  // 41
    "FUNCTION #",   // 42
    "INTEGER#",     // 43
    "CHAR#",        // 44
    "BOOLEAN#",     // 45
    "ARRAY#",       // 46
    "..#",          // 47
    "OF #",         // 48
    "FALSE#",       // 49
    "TRUE#",        // 50
    "REAL#",        // 51
    "DOUBLE#",      // 52
    "INT64#",       // 53
    "ABS(#",        // 54
    "SQR(#",        // 55
    "ORD(#",        // 56
    "CHR(#",        // 57
    "SUCC(#",       // 58
    "PRED(#",       // 59
    "NOT #",        // 60
    "MY FUNC(#",    // 61
    "MY FUNC#",     // 62
    "TRUNC(#",      // 63
    "ROUND(#",      // 64
};

}  // namespace pascal
