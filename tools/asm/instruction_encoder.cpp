// Instruction encoding by operand form, read from the opcode table.

#include "tools/asm/instruction_encoder.h"

#include "machine/opcodes.h"

namespace mmixasm {

namespace {

using mmix::Opcodes;
using mmix::OperandForm;

// The range holds both the even forward opcodes and the odd backward ones. WydeForm uses it to
// tell a relative target from a plain 16-bit number.
bool IsBranch(int op) {
    return op >= 0x40 && op <= 0x5F;
}
bool IsJump(int op) {
    return op == 0xF0 || op == 0xF1;
}
// The conversions whose Y byte is a rounding mode rather than a register.
bool HasModeY(int op) {
    return op == 0x05 || (op >= 0x07 && op <= 0x0F) || op == 0x15 || op == 0x17;
}

// An evaluated operand that keeps its error text, so that the helpers below can report a failed
// evaluation before they judge the kind or range of the value.
struct Operand {
    Value value;
    std::string error;
};

Operand Read(const std::string& text, const SymbolLookup& lookup, int64_t here) {
    Evaluation e = Evaluate(text, lookup, here);
    return {e.value, e.error};
}

// A register operand into byte; returns an error text or empty.
std::string RegisterByte(const Operand& operand, uint8_t& byte) {
    if (!operand.error.empty()) return operand.error;
    if (!operand.value.isRegister) return "register expected";
    // A register written with "$" is at most $FF, as Term refuses more, so the cast loses nothing.
    byte = static_cast<uint8_t>(operand.value.number);
    return {};
}

// Takes unsigned values only: -1 is refused here, although the BYTE directive accepts it. The byte
// stays unchanged on an error.
std::string ValueByte(const Operand& operand, uint8_t& byte) {
    if (!operand.error.empty()) return operand.error;
    if (operand.value.isRegister) return "number expected, not a register";
    if (operand.value.number < 0 || operand.value.number > 255) return "value out of range 0..255";
    byte = static_cast<uint8_t>(operand.value.number);
    return {};
}

// $X, $Y, $Z or $X, $Y, Z (and $X, Y, $Z / $X, $Z for the conversions).
Encoding RegisterForm(int op, const std::vector<std::string>& operands, int64_t here,
                      const SymbolLookup& lookup) {
    Encoding result;
    std::vector<std::string> parts = operands;
    // A conversion written with two operands gets rounding mode 0 as its Y, so "$1, $2" is handled
    // as "$1, 0, $2" by the code below.
    if (HasModeY(op) && parts.size() == 2) parts.insert(parts.begin() + 1, "0");
    if (parts.size() != 3) {
        result.error = "three operands expected";
        return result;
    }
    uint8_t x = 0, y = 0, z = 0;
    result.error = RegisterByte(Read(parts[0], lookup, here), x);
    if (!result.ok()) return result;
    Operand yOperand = Read(parts[1], lookup, here);
    result.error = HasModeY(op) ? ValueByte(yOperand, y) : RegisterByte(yOperand, y);
    if (!result.ok()) return result;
    Operand zOperand = Read(parts[2], lookup, here);
    if (!zOperand.error.empty()) {
        result.error = zOperand.error;
        return result;
    }
    // If the opcode is already an immediate form, Z must be a number. Otherwise a register keeps
    // the opcode, and a number needs the next table entry to be a realized immediate form; the
    // test against 256 keeps that lookup inside the table.
    if (Opcodes[op].immediateZ) {
        result.error = ValueByte(zOperand, z);
    } else if (zOperand.value.isRegister) {
        z = static_cast<uint8_t>(zOperand.value.number);
    } else if (op + 1 < 256 && Opcodes[op + 1].immediateZ && Opcodes[op + 1].realized) {
        // With op 0x20 and Z 5 the bytes end up as 21, X, Y, 05, provided entry 0x21 qualifies.
        ++op;  // the immediate form of the same operation
        result.error = ValueByte(zOperand, z);
    } else {
        result.error = "register expected as third operand";
    }
    if (!result.ok()) return result;
    result.bytes = {static_cast<uint8_t>(op), x, y, z};
    return result;
}

// The distance to a target in instructions, or an error.
std::string Distance(const Operand& target, int64_t here, int64_t& distance) {
    if (!target.error.empty()) return target.error;
    if (target.value.isRegister) return "target address expected, not a register";
    // Subtracting as unsigned avoids signed overflow; the cast back makes a backward distance
    // negative.
    int64_t bytes = static_cast<int64_t>(static_cast<uint64_t>(target.value.number) -
                                         static_cast<uint64_t>(here));
    // From #100 to #10C there are 12 bytes, hence distance 3. A backward remainder is negative in
    // C++, so the test is for nonzero rather than for a positive value.
    if (bytes % 4 != 0) return "target is not a whole number of instructions away";
    distance = bytes / 4;
    return {};
}

// Forward targets take the even opcode, backward ones the odd one; only a
// backward mnemonic written with a forward target is refused.
std::string Direction(int& op, int64_t& distance, int64_t span) {
    // On success distance becomes the unsigned field value and op the opcode that matches it; span
    // is the number of values the field can hold.
    bool backwardWritten = (op & 1) != 0;
    bool backward = distance < 0;
    // Distance 0, a jump to itself, is accepted from either mnemonic and gets the even opcode.
    if (backwardWritten && !backward && distance != 0) return "target lies forward";
    op = (op & ~1) | (backward ? 1 : 0);
    // A backward field holds distance plus span: with span 0x10000, -3 becomes 0xFFFD. The reach
    // is therefore -0x10000 to 0xFFFF, and a target too far back is still negative here, so the
    // next test catches both ends.
    if (backward) distance += span;
    if (distance < 0 || distance >= span) return "target out of reach";
    return {};
}

// X is a register; the second operand fills Y and Z together, either as a relative distance for
// branches or as an unsigned number for the rest.
Encoding WydeForm(int op, const std::vector<std::string>& operands, int64_t here,
                  const SymbolLookup& lookup) {
    Encoding result;
    if (operands.size() != 2) {
        result.error = "two operands expected";
        return result;
    }
    uint8_t x = 0;
    result.error = RegisterByte(Read(operands[0], lookup, here), x);
    if (!result.ok()) return result;
    Operand second = Read(operands[1], lookup, here);
    int64_t yz = 0;
    if (IsBranch(op)) {
        result.error = Distance(second, here, yz);
        // Direction may change op, so the opcode byte is written only after this call.
        if (result.ok()) result.error = Direction(op, yz, 0x10000);
    } else if (!second.error.empty()) {
        result.error = second.error;
    } else if (second.value.isRegister) {
        result.error = "number expected, not a register";
    } else if (second.value.number < 0 || second.value.number > 0xFFFF) {
        result.error = "value out of range 0..65535";
    } else {
        yz = second.value.number;
    }
    if (!result.ok()) return result;
    // The high byte goes into Y: 0x1234 is stored as 12 34.
    result.bytes = {static_cast<uint8_t>(op), x, static_cast<uint8_t>(yz >> 8),
                    static_cast<uint8_t>(yz)};
    return result;
}

// Works like a branch without a register, which leaves 24 bits for the distance. A target two
// instructions back gives F1 FF FF FE, whichever of the two jump mnemonics was written.
Encoding JumpForm(int op, const std::vector<std::string>& operands, int64_t here,
                  const SymbolLookup& lookup) {
    Encoding result;
    if (operands.size() != 1) {
        result.error = "one operand expected";
        return result;
    }
    int64_t xyz = 0;
    result.error = Distance(Read(operands[0], lookup, here), here, xyz);
    if (result.ok()) result.error = Direction(op, xyz, 0x1000000);
    if (!result.ok()) return result;
    result.bytes = {static_cast<uint8_t>(op), static_cast<uint8_t>(xyz >> 16),
                    static_cast<uint8_t>(xyz >> 8), static_cast<uint8_t>(xyz)};
    return result;
}

// TRAP X[, Y[, Z]]: X and Y are numbers, Z a register or a number.
Encoding TrapForm(int op, const std::vector<std::string>& operands, int64_t here,
                  const SymbolLookup& lookup) {
    Encoding result;
    if (operands.empty() || operands.size() > 3) {
        result.error = "one to three operands expected";
        return result;
    }
    // Operands left out stay zero, so a single operand 1 encodes as X 1, Y 0, Z 0.
    std::array<uint8_t, 3> xyz{};
    for (size_t i = 0; i < operands.size() && result.ok(); ++i) {
        Operand operand = Read(operands[i], lookup, here);
        // Only the third operand may be a register, and its number goes into the same byte a plain
        // number would: $05 and 5 encode alike.
        if (i == 2 && operand.error.empty() && operand.value.isRegister) {
            xyz[i] = static_cast<uint8_t>(operand.value.number);
        } else {
            result.error = ValueByte(operand, xyz[i]);
        }
    }
    // The bytes are filled in even after an error, so the caller has to check ok() before using
    // them.
    result.bytes = {static_cast<uint8_t>(op), xyz[0], xyz[1], xyz[2]};
    return result;
}

}  // namespace

// The opcode indexes the table unchecked and must lie in 0..255. The form in the table picks the
// encoder; a three-byte form that is not a jump ends in the error below.
Encoding EncodeInstruction(int opcode, const std::vector<std::string>& operands, int64_t address,
                           const SymbolLookup& lookup) {
    switch (Opcodes[opcode].form) {
        case OperandForm::None: return TrapForm(opcode, operands, address, lookup);
        case OperandForm::RegRegReg:
        case OperandForm::RegRegImm: return RegisterForm(opcode, operands, address, lookup);
        case OperandForm::RegWyde: return WydeForm(opcode, operands, address, lookup);
        case OperandForm::Tribyte:
            if (IsJump(opcode)) return JumpForm(opcode, operands, address, lookup);
            break;
    }
    Encoding unknown;
    unknown.error = "operand form not supported";
    return unknown;
}

}  // namespace mmixasm
