#pragma once
// The load and store instructions of the generated code by scalar type:
// LDW/STW for INTEGER, LDB/STB for CHAR and BOOLEAN, LDO/STO for INT64 and
// DOUBLE, in the forms the generators use.

#include <string>

#include "compiler/compiler.h"
#include "compiler/types.h"

namespace pascal {

struct AccessForm {
    const char* indexed;    // $r := M[$x + $3]
    const char* immediate;  // $r := M[$x + 0]
    const char* store;      // M[$x + 0] := $r
    char letter;            // LDx / STx
};

inline AccessForm AccessOf(int type) {
    switch (ScalarType(type)) {
        case TypeInteger: return {"84", "85", "A5", 'W'};
        case TypeInt64:
        case TypeDouble: return {"8C", "8D", "AD", 'O'};
        default: return {"80", "81", "A1", 'B'};
    }
}

// "85 01 02 00" / "LDW $01, $02, 00"; indexed: "84 01 01 03" / "LDW $01, $01, $03".
inline std::string LoadCode(const AccessForm& a, bool indexed, int reg, int base, int z) {
    return std::string(indexed ? a.indexed : a.immediate) + " " + Hex2(reg) + " " + Hex2(base) +
           " " + Hex2(z);
}
inline std::string LoadText(const AccessForm& a, bool indexed, int reg, int base, int z) {
    return std::string("LD") + a.letter + " $" + Hex2(reg) + ", $" + Hex2(base) + ", " +
           (indexed ? "$" : "") + Hex2(z);
}
// "A5 01 00 00" / "STW $01, $00, 00"
inline std::string StoreCode(const AccessForm& a, int reg, int base) {
    return std::string(a.store) + " " + Hex2(reg) + " " + Hex2(base) + " 00";
}
inline std::string StoreText(const AccessForm& a, int reg, int base) {
    return std::string("ST") + a.letter + " $" + Hex2(reg) + ", $" + Hex2(base) + ", 00";
}

}  // namespace pascal
