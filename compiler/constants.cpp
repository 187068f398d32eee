// Constant operands, the rows that build a constant in a register, the
// conversion of an integer register to DOUBLE, and array element indexes with
// the optional run-time index check.

#include <cmath>
#include <string>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {
constexpr int RegIndex = 3;        // the scaled array index
constexpr int RegForEnd = 0x1F;    // the FOR loop's end value
constexpr int RegExtend = 0x6D;    // FFFF FFFF FFFF 0000
constexpr int RegOutValue = 0x71;  // the value of an output routine
constexpr int RegIndexMin = 0x72;
constexpr int RegIndexMax = 0x73;
constexpr int IndexCheckEntry = 0x10;

// Integers and INT64 from 0 to 255 fit an instruction's immediate byte.
OperandKind KindOf(int type, long double value) {
    const int scalar = ScalarType(type);
    const bool integer = scalar == TypeInteger || scalar == TypeInt64;
    return integer && value >= 0 && value < 256 ? OperandKind::ByteConstant : OperandKind::Constant;
}

bool FitsWyde(long long v) {
    return v >= -32768 && v <= 0xFFFF;
}

// A constant's value as a whole number, held to a range that cannot overflow.
long long WholeValue(long double v) {
    if (!(v > -1e18L)) return static_cast<long long>(-1e18L);
    if (!(v < 1e18L)) return static_cast<long long>(1e18L);
    return static_cast<long long>(std::truncl(v));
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
    long double value = 0;
    int type = 0;
    FollowError = false;
    if (!ReadLiteral(false, value, type)) return SymNone;
    OperandType = type;
    ConstValue = value;
    OperandKind = KindOf(type, value);
    SavePosition();
    return CheckOperandFollow(context);
}

// Builds ConstValue wyde by wyde: SET of the first wyde that is not zero, INC
// of the others that are not. In WRITE and in the FOR end value every row but
// the last builds in the routine's register, so a last row that targets reg
// can be retargeted there and the whole value ends in one register.
void Compiler::LoadConstant(int reg) {
    const Wydes w = SplitWydes(OperandType, ConstValue);
    CommentText += " form const value";
    int work = reg;
    if (ValueOutput) work = RegOutValue;
    if (StatementKind == StatementKind::For && ForLimit) work = RegForEnd;

    if (ScalarType(OperandType) == TypeInteger && ConstValue < 0) {
        // SETL of the 16-bit pattern, then OR with $6D extends the sign.
        EmitCode("E3 " + Hex2(work) + " " + Hex4(w[3]), "SETL $" + Hex2(work) + ", " + Hex4(w[3]));
        CommentText = "add FFFF FFFF FFFF 0000";
        EmitCode("C0 " + Hex2(reg) + " " + Hex2(work) + " " + Hex2(RegExtend),
                 "OR $" + Hex2(reg) + ", $" + Hex2(work) + ", $" + Hex2(RegExtend));
    } else {
        static const char* const suffix[4] = {"H", "MH", "ML", "L"};
        bool started = false;
        for (int i = 0; i < 4 && !ErrorFlag; ++i) {
            const bool increment = started;
            started = started || w[i] != 0 || i == 3;
            if (!started || (increment && w[i] == 0)) continue;
            const int r = i == 3 ? reg : work;
            const std::string digit = std::to_string(i + (increment ? 4 : 0));
            const std::string mnemonic = std::string(increment ? "INC" : "SET") + suffix[i];
            EmitCode("E" + digit + " " + Hex2(r) + " " + Hex4(w[i]),
                     mnemonic + " $" + Hex2(r) + ", " + Hex4(w[i]));
        }
    }
    // A built-in's constant argument is converted after the built-in's rows.
    if (ConversionState == ConversionState::IntegerToDouble && !BuiltinCall && !ErrorFlag)
        IntToDouble(reg);
}

void Compiler::IntToDouble(int reg) {
    CommentText = "INT ==> DOUBLE";
    EmitCode("08 " + Hex2(reg) + " 00 " + Hex2(reg), "FLOT $" + Hex2(reg) + ", 00, $" + Hex2(reg));
    OperandType = TypeDouble;
    ConversionState = ConversionState::Same;
}

// The register form of the pending row becomes its immediate form: the next
// opcode, and the value in place of the register $02.
void Compiler::MakeImmediate(int value) {
    if (CodeText.size() < 2 || AsmText.size() < 3) return;
    CodeText[1] = static_cast<char>(CodeText[1] + 1);
    if (CodeText[1] == '9' + 1) CodeText[1] = 'A';
    CodeText.replace(CodeText.size() - 2, 2, Hex2(value));
    AsmText.replace(AsmText.size() - 3, 3, Hex2(value));
}

// [ variable | constant name | literal ]
int Compiler::ParseIndex(char array) {
    const LetterInfo& info = Letter(array);
    if (!IsVariable(array) || !IsArrayType(info.VarType)) {
        SetMessage(msg::TypeMismatch);
        ErrorFlag = true;
        return -1;
    }
    NextSymbol();
    if (ErrorFlag) return -1;

    long long value = 0;
    if (IsIdentifier()) {
        const char index = CurChar;
        if (IsVariable(index)) {
            EmitIndexAddress(array, index);
            if (ErrorFlag) return -1;
            NextSymbol();
            if (ErrorFlag) return -1;
            ExpectChar(']');
            if (!ErrorFlag) NextSymbol();
            return -1;
        }
        if (ConstSlot(index) == -1) {
            SetMessage(msg::UnknownIdentifier);
            ErrorFlag = true;
            return -1;
        }
        if (!ConstantIndex(array, index, value)) return -1;
        NextSymbol();
        if (ErrorFlag) return -1;
    } else {
        long double literal = 0;
        int type = 0;
        if (!ReadLiteral(true, literal, type)) return -1;
        value = WholeValue(literal);
        if (type != info.IndexType) {
            SetMessage(msg::IndexLiteralMismatch);
            ErrorFlag = true;
            return -1;
        }
        if (!FitsIndex(type, value)) {
            SetMessage(msg::IndexRangeError);
            ErrorFlag = true;
            return -1;
        }
    }

    // A constant index: the element's address is known now.
    const long long address = info.VarStorage + value * ScalarSize(ScalarType(info.VarType));
    if (value < info.IndexMin || value > info.IndexMax || !FitsWyde(address)) {
        SetMessage(msg::IndexRangeError);
        ErrorFlag = true;
        return -1;
    }
    ExpectChar(']');
    if (!ErrorFlag) NextSymbol();
    return static_cast<int>(address);
}

bool Compiler::ConstantIndex(char array, char constant, long long& value) {
    long double v = 0;
    int type = 0;
    ConstantValue(constant, v, type);
    value = WholeValue(v);
    if (type != Letter(array).IndexType) {
        SetMessage(msg::IndexTypeMismatch);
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
        const char* load = "1";
        char letter = 'B';
        if (b.VarType == TypeInteger) load = "5", letter = 'W';
        if (b.VarType == TypeInt64) load = "D", letter = 'O';
        const std::string r3 = Hex2(RegIndex);
        if (b.VarStorage < 0) {
            const std::string r = Hex2(-b.VarStorage);
            CommentText += " index value";
            EmitCode("21 " + r3 + " " + r + " 00", "ADD $" + r3 + ", $" + r + ", 00");
        } else {
            CommentText += " index address";
            EmitCode("E3 " + r3 + " " + Hex4(b.VarStorage),
                     "SETL $" + r3 + ", " + Hex4(b.VarStorage));
            CommentText = "index value";
            EmitCode(std::string("8") + load + " " + r3 + " " + r3 + " 00",
                     std::string("LD") + letter + " $" + r3 + ", $" + r3 + ", 00");
        }
        if (Options.CB3) EmitIndexCheck(array);
        const int shift = size == 2 ? 1 : size == 8 ? 3 : 0;
        if (shift != 0) {
            CommentText = "index *" + std::to_string(size) + " for " + TypeName(elementType);
            EmitCode("39 " + r3 + " " + r3 + " 0" + std::to_string(shift),
                     "SL $" + r3 + ", $" + r3 + ", 0" + std::to_string(shift));
        }
        if (ErrorFlag) return;
    }
    IndexInRegister = true;
}

// The library compares the unscaled index in $3 with $72..$73.
void Compiler::EmitIndexCheck(char array) {
    const LetterInfo& a = Letter(array);
    CommentText = "min index";
    EmitCode("E3 " + Hex2(RegIndexMin) + " " + Hex4(a.IndexMin),
             "SETL $" + Hex2(RegIndexMin) + ", " + Hex4(a.IndexMin));
    CommentText = "max index";
    EmitCode("E3 " + Hex2(RegIndexMax) + " " + Hex4(a.IndexMax),
             "SETL $" + Hex2(RegIndexMax) + ", " + Hex4(a.IndexMax));
    CommentText = "check index";
    EmitRuntimeCall(IndexCheckEntry);
}

}  // namespace pascal
