// Constant operands, the rows that build a constant in a register, the
// conversion of an integer register to DOUBLE, and array element indexes with
// the optional run-time index check.

#include <algorithm>
#include <string>

#include "compiler/access_forms.h"
#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

bool FitsWyde(long long v) {
    return v >= -32768 && v <= 0xFFFF;
}

// A constant's value as a whole number, held to a range that cannot overflow
// when it is scaled to an element's address.
long long WholeValue(const Value& v) {
    constexpr long long limit = 1'000'000'000'000'000'000;
    return std::clamp<long long>(v.Truncated(), -limit, limit);
}

// Indexes and bounds are 16-bit numbers: an integer beyond them can name no
// element (taken as 16 bits it would wrap onto another one).
bool FitsIndex(int type, long long value) {
    const bool integer = type == TypeInteger || type == TypeInt64;
    return !integer || (value >= -32768 && value <= 32767);
}
}  // namespace

// literal, followed by a symbol the context allows
SymbolCode Compiler::ReadConstantOperand(FollowContext context) {
    MarkPosition = ScanPosition();
    Value value;
    int type = 0;
    FollowError = false;
    if (!ReadLiteral(false, value, type)) return SymNone;
    OperandType = type;
    ConstValue = value;
    OperandKind = ConstantKind(type, value);
    SavePosition();
    return CheckOperandFollow(context);
}

// Builds ConstValue wyde by wyde: SET of the first wyde that is not zero, INC
// of the others that are not. In WRITE and in the FOR end value every row but
// the last builds in the routine's register, so a last row that targets reg
// can be retargeted there and the whole value ends in one register.
void Compiler::LoadConstant(int r) {
    const Wydes w = SplitWydes(OperandType, ConstValue);
    CommentText += " form const value";
    int work = r;
    if (ValueOutput) work = reg::InOutValue;
    if (StatementKind == StatementKind::For && ForLimit) work = reg::CycleEnd;

    if (ScalarType(OperandType) == TypeInteger && ConstValue.Whole() < 0) {
        // SETL of the 16-bit pattern, then OR with $6D extends the sign.
        Emit(WydeOperation(Op::SETL, work, w[3]));
        CommentText = "add FFFF FFFF FFFF 0000";
        Emit(Operation(Op::OR, r, work, reg::SignExtension));
    } else {
        // The operations on wyde 0 (the most significant) to wyde 3.
        static constexpr Op set[4] = {Op::SETH, Op::SETMH, Op::SETML, Op::SETL};
        static constexpr Op increase[4] = {Op::INCH, Op::INCMH, Op::INCML, Op::INCL};
        bool started = false;
        for (int i = 0; i < 4 && !ErrorFlag; ++i) {
            const bool increment = started;
            started = started || w[i] != 0 || i == 3;
            if (!started || (increment && w[i] == 0)) continue;
            Emit(WydeOperation(increment ? increase[i] : set[i], i == 3 ? r : work, w[i]));
        }
    }
    // A built-in's constant argument is converted after the built-in's rows.
    if (ConversionState == ConversionState::IntegerToDouble && !BuiltinCall && !ErrorFlag)
        IntToDouble(r);
}

void Compiler::IntToDouble(int r) {
    CommentText = "INT ==> DOUBLE";
    Emit(Conversion(Op::FLOT, r, RoundTowardZero, r));
    OperandType = TypeDouble;
    ConversionState = ConversionState::Same;
}

// [ variable | constant name | literal ]
int Compiler::ParseIndex(char array) {
    const LetterInfo& info = Letter(array);
    if (!IsVariable(array) || !IsArrayType(info.VarType)) {
        SetMessage(msg::TypeMismatch);
        ErrorFlag = true;
        return NoStorage;
    }
    NextSymbol();
    if (ErrorFlag) return NoStorage;

    long long value = 0;
    if (IsIdentifier()) {
        const char index = CurChar;
        if (IsVariable(index)) {
            EmitIndexAddress(array, index);
            if (ErrorFlag) return NoStorage;
            NextSymbol();
            if (ErrorFlag) return NoStorage;
            ExpectChar(']');
            if (!ErrorFlag) NextSymbol();
            return ElementAtIndexRegister;
        }
        if (ConstSlot(index) == NoSlot) {
            SetMessage(msg::UnknownIdentifier);
            ErrorFlag = true;
            return NoStorage;
        }
        if (!ConstantIndex(array, index, value)) return NoStorage;
        NextSymbol();
        if (ErrorFlag) return NoStorage;
    } else {
        Value literal;
        int type = 0;
        if (!ReadLiteral(true, literal, type)) return NoStorage;
        value = WholeValue(literal);
        if (!CheckConstantIndex(array, type, value, msg::IndexLiteralMismatch)) return NoStorage;
    }

    // A constant index: the element's address is known now.
    const long long address = info.VarStorage + value * ScalarSize(ScalarType(info.VarType));
    if (value < info.IndexMin || value > info.IndexMax || !FitsWyde(address)) {
        SetMessage(msg::IndexRangeError);
        ErrorFlag = true;
        return NoStorage;
    }
    ExpectChar(']');
    if (!ErrorFlag) NextSymbol();
    return static_cast<int>(address);
}

bool Compiler::ConstantIndex(char array, char constant, long long& value) {
    Value v;
    int type = 0;
    ConstantValue(constant, v, type);
    value = WholeValue(v);
    return CheckConstantIndex(array, type, value, msg::IndexTypeMismatch);
}

bool Compiler::CheckConstantIndex(char array, int type, long long value, const char* mismatch) {
    if (type != Letter(array).IndexType) {
        SetMessage(mismatch);
        ErrorFlag = true;
        return false;
    }
    if (!FitsIndex(type, value)) {
        SetMessage(msg::IndexRangeError);
        ErrorFlag = true;
        return false;
    }
    return true;
}

// $3 := the index variable's value, checked with CB3, scaled to bytes. The
// rows are shared with the previous element reference when it used the same
// index variable for elements of the same size and (with CB3) bounds.
void Compiler::EmitIndexAddress(char array, char index) {
    const LetterInfo& a = Letter(array);
    const LetterInfo& b = Letter(index);
    auto integral = [](int t) { return t == TypeInteger || t == TypeInt64 ? TypeInteger : t; };
    if (integral(b.VarType) != integral(a.IndexType)) {
        SetMessage(msg::IndexTypeMismatch);
        ErrorFlag = true;
        return;
    }
    const int elementType = ScalarType(a.VarType);
    const int size = ScalarSize(elementType);
    const bool sameBounds =
        !Options.CB3 || (LastIndexMin == a.IndexMin && LastIndexMax == a.IndexMax);
    if (index != LastIndexLetter || size != LastIndexSize || !sameBounds) {
        LastIndexLetter = index;
        LastIndexSize = size;
        LastIndexMin = a.IndexMin;
        LastIndexMax = a.IndexMax;
        constexpr int x = reg::Index;
        if (b.VarStorage < 0) {
            CommentText += " index value";
            Emit(Operation(Op::ADDI, x, -b.VarStorage, 0));
        } else {
            CommentText += " index address";
            Emit(WydeOperation(Op::SETL, x, b.VarStorage));
            CommentText = "index value";
            Emit(Load(AccessOf(b.VarType), x, x));
        }
        if (Options.CB3) EmitIndexCheck(array);
        const int shift = size == 2 ? 1 : size == 8 ? 3 : 0;
        if (shift != 0) {
            CommentText = "index *" + std::to_string(size) + " for " + TypeName(elementType);
            Emit(Operation(Op::SLI, x, x, shift));
        }
        if (ErrorFlag) return;
    }
    IndexInRegister = true;
}

// The library compares the unscaled index in $3 with $72..$73.
void Compiler::EmitIndexCheck(char array) {
    const LetterInfo& a = Letter(array);
    CommentText = "min index";
    Emit(WydeOperation(Op::SETL, reg::IndexMin, a.IndexMin));
    CommentText = "max index";
    Emit(WydeOperation(Op::SETL, reg::IndexMax, a.IndexMax));
    CommentText = "check index";
    EmitRuntimeCall(LibraryEntry::IndexCheck);
}

}  // namespace pascal
