#pragma once
// The load and store instructions of the generated code by scalar type:
// LDW/STW for INTEGER, LDB/STB for CHAR and BOOLEAN, LDO/STO for INT64 and
// DOUBLE, in the forms the generators use.

#include "compiler/conventions.h"
#include "compiler/instructions.h"
#include "compiler/types.h"

namespace pascal {

struct AccessForm {
    Op indexed;    // $r := M[$x + $3]
    Op immediate;  // $r := M[$x + 0]
    Op store;      // M[$x + 0] := $r
};

inline AccessForm AccessOf(int type) {
    switch (ScalarType(type)) {
        case TypeInteger: return {Op::LDW, Op::LDWI, Op::STWI};
        case TypeInt64:
        case TypeDouble: return {Op::LDO, Op::LDOI, Op::STOI};
        default: return {Op::LDB, Op::LDBI, Op::STBI};
    }
}

// "LDW $01, $01, $03"
inline Instruction LoadIndexed(const AccessForm& a, int reg, int base) {
    return Operation(a.indexed, reg, base, reg::Index);
}
// "LDW $01, $02, 00"
inline Instruction Load(const AccessForm& a, int reg, int base) {
    return Operation(a.immediate, reg, base, 0);
}
// "STW $01, $00, 00"
inline Instruction Store(const AccessForm& a, int reg, int base) {
    return Operation(a.store, reg, base, 0);
}

}  // namespace pascal
