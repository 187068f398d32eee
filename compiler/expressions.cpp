// Expressions: one operand, or two operands joined by one operator, into $1.
// Also the target of an assignment (its address into $0), the built-in
// functions of a first operand, and the store of the result.
//
//   expression = operand [ operator operand ]
//   operand    = variable [ "[" index "]" ] | constant name | literal | built-in

#include <array>
#include <string>

#include "compiler/access_forms.h"
#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

// The built-ins, indexed by keyword number minus 54. 0 stands for the type of
// the context; -1 marks the two keyword slots that are no built-ins.
struct Builtin {
    int argument;
    int result;
};
constexpr std::array<Builtin, 11> Builtins = {{
    {0, 0},                      // ABS(
    {0, 0},                      // SQR(
    {TypeChar, TypeInteger},     // ORD(
    {TypeInteger, TypeChar},     // CHR(
    {TypeChar, TypeChar},        // SUCC(
    {TypeChar, TypeChar},        // PRED(
    {TypeBoolean, TypeBoolean},  // NOT
    {-1, -1},                    // MY FUNC(
    {-1, -1},                    // MY FUNC
    {TypeDouble, TypeInt64},     // TRUNC(
    {TypeDouble, TypeInt64},     // ROUND(
}};
constexpr int BuiltinAbs = 0, BuiltinSqr = 1, BuiltinNot = 6;

// The rows of the two-operand operations, $1 := $1 op $2.
struct Operation {
    int symbol;
    const char* comment;
    const char* code;
    const char* mnemonic;
    const char* doubleCode;  // nullptr: no DOUBLE form
};
constexpr int Compare = -1;
constexpr std::array<Operation, 9> Operations = {{
    {Compare, "compare", "30", "CMP", "01"},
    {SymPlus, "+", "20", "ADD", "04"},
    {SymMinus, "-", "24", "SUB", "06"},
    {SymTimes, "*", "18", "MUL", "10"},
    {SymDiv, "div", "1C ", "DIV", nullptr},
    {SymSlash, "/", "14 ", "FDIV ", nullptr},
    {SymAnd, "and", "C8", "AND", nullptr},
    {SymOr, "or", "C0", "OR", nullptr},
    {SymXor, "xor", "C6", "XOR", nullptr},
}};

bool TakesSecondOperand(int op) {
    switch (op) {
        case SymPlus:
        case SymMinus:
        case SymTimes:
        case SymDiv:
        case SymMod:
        case SymAnd:
        case SymOr:
        case SymXor:
        case SymSlash: return true;
        default: return false;
    }
}

bool IsBooleanOperator(int op) {
    return op == SymAnd || op == SymOr || op == SymXor;
}

}  // namespace

bool Compiler::IsRegisterVariable(int storage, int type) const {
    return storage < 0 && !IsArrayType(type);
}

int Compiler::CheckOperandFollow(int context) {
    FollowError = false;
    if (BuiltinCall && BuiltinIndex != BuiltinNot) {
        ExpectChar(')');
        if (ErrorFlag) return SymNone;
        NextSymbol();
        if (ErrorFlag) return SymNone;
    }
    const bool builtin = BuiltinCall;
    BuiltinCall = false;
    const int code = CheckFollow(context);
    BuiltinCall = builtin;
    FollowError = ErrorFlag;
    return code;
}

// operand, followed by a symbol that the context allows
int Compiler::ReadOperand(int context, int& storage) {
    MarkPosition = ScanPosition();
    FollowError = false;
    BuiltinCall = false;
    if (BuiltinsAllowed) {
        const int k = LookupKeyword(KwAbs, KwRound);
        if (ErrorFlag) return SymNone;
        if (k != 0 && Builtins[k - KwAbs].argument != -1) {
            BuiltinCall = true;
            BuiltinIndex = k - KwAbs;
            const Builtin& b = Builtins[BuiltinIndex];
            BuiltinArgType = b.argument == 0 ? ScalarType(TargetType) : b.argument;
            BuiltinResultType = b.result == 0 ? ScalarType(TargetType) : b.result;
        }
    }
    const Position argument = ScanPosition();
    OperandKind = 0;
    storage = -1;
    int code = SymNone;
    const bool identifier = IsIdentifier();
    if (ErrorFlag) return SymNone;
    if (!identifier) {
        storage = 0;
        code = ReadConstantOperand(context);
    } else {
        const char letter = CurChar;
        storage = context == 1 ? Letter(letter).VarStorage : ResolveIdentifier(letter);
        if (storage == -1) {
            SetMessage(context == 1 ? msg::UnknownVariable : msg::UnknownIdentifier);
            ErrorFlag = true;
            return SymNone;
        }
        ErrorFlag = false;
        if (IsVariable(letter)) OperandType = Letter(letter).VarType;
        NextSymbol();
        if (ErrorFlag) return SymNone;
        if (CurrentChar() == '[') {
            const int element = ParseIndex(letter);
            if (ErrorFlag) return SymNone;
            if (element != -1) storage = element;
        }
        code = CheckOperandFollow(context);
        if (context == 1)
            SetMessage(code == SymNone || code == SymEqual ? msg::AssignExpected
                                                           : msg::InvalidConstruction);
    }
    if (!BuiltinCall || (ErrorFlag && !FollowError)) return code;

    // The argument of a built-in: in a condition ABS and SQR take the type of
    // their argument, everywhere else it must be of the built-in's type.
    if (InCondition && (BuiltinIndex == BuiltinAbs || BuiltinIndex == BuiltinSqr)) {
        BuiltinArgType = BuiltinResultType = ScalarType(OperandType);
    } else if (ScalarType(OperandType) != BuiltinArgType) {
        SetMessage(msg::IncorrectArgumentType);
        SetScanPosition(argument);
        BackPosition = argument;
        ErrorFlag = true;
        FollowError = false;
    }
    return code;
}

// variable [ "[" index "]" ], followed by a symbol the context allows; the
// target's address goes into $0 (none for a register variable)
int Compiler::ReadTarget(int context, int& storage) {
    IndexInRegister = false;
    LastIndexLetter = ' ';
    BuiltinCall = false;
    InCondition = false;
    const int code = ReadOperand(context, storage);
    if (ErrorFlag) return code;
    if (OperandKind != 0) {
        // A literal is no place to store a value.
        SetMessage(msg::VariableExpected);
        ErrorAtMark();
        return code;
    }
    TargetType = OperandType;
    const std::string address = Hex4(storage);
    if (IndexInRegister) {
        CommentText = "0 element address";
        EmitElementZeroAddress(0, storage);
        CommentText = "calculate array element address";
        EmitCode("20 00 00 03", "ADD $00, $00, $03");
    } else if (!IsRegisterVariable(storage, TargetType)) {
        CommentText += " address of result";
        EmitCode("E3 00 " + address, "SETL $00, " + address);
    }
    IndexInRegister = false;
    return code;
}

void Compiler::EmitElementZeroAddress(int reg, int storage) {
    const std::string r = Hex2(reg), address = Hex4(storage);
    EmitCode("E3 " + r + " " + address, "SETL $" + r + ", " + address);
    if (storage < 0) {
        CommentText = "add FFFF FFFF FFFF 0000";
        EmitCode("C0 " + r + " " + r + " 6D", "OR $" + r + ", $" + r + ", $6D");
    }
}

// The first operand into $1, then the built-in applied to it and the
// conversion to DOUBLE that the target asks for.
void Compiler::LoadFirstOperand(int storage) {
    const AccessForm access = AccessOf(OperandType);
    const std::string address = Hex4(storage);
    // A FOR end value is read through $1F: $1 holds the initial value.
    const int base = StatementKind == 5 && ForLimit ? 0x1F : 1;
    const std::string rb = Hex2(base);
    if (IndexInRegister) {
        CommentText = "address of the array";
        EmitElementZeroAddress(base, storage);
        CommentText = "extract value";
        EmitCode(LoadCode(access, true, 1, base, 3), LoadText(access, true, 1, base, 3));
    } else if (OperandKind == 0 && IsRegisterVariable(storage, OperandType)) {
        const std::string r = Hex2(-storage);
        CommentText += " extract var from register";
        EmitCode("21 01 " + r + " 00", "ADD $01, $" + r + ", 00");
    } else if (OperandKind == 0) {
        CommentText += " set var address";
        EmitCode("E3 " + rb + " " + address, "SETL $" + rb + ", " + address);
        CommentText += " extract var";
        EmitCode(LoadCode(access, false, 1, base, 0), LoadText(access, false, 1, base, 0));
    } else {
        LoadConstant(1);
    }
    IndexInRegister = false;
    if (ErrorFlag) return;
    if (BuiltinCall) EmitBuiltin();
    if (ConversionState == 2 && !ErrorFlag) IntToDouble(1);
}

void Compiler::EmitBuiltin() {
    const bool isDouble = ScalarType(OperandType) == TypeDouble;
    switch (BuiltinIndex) {
        case 0:  // ABS
            if (isDouble) {
                EmitNanCheck();
                CommentText = "ABS( )";
                EmitCode("EC 01 8000", "ANDNH $01, 8000");  // clears the sign bit
            } else {
                // Negates by ones' complement plus one when the value is below 0;
                // $3 is the scratch register and no longer holds an index.
                CommentText = "ABS( )";
                EmitCode("31 03 01 00", "CMP $03, $01, 00");
                CommentText = "do nothind if >=0";
                EmitCode("48 03 0003", "BNN $03, " + Hex4(CodeAddress + 12));
                CommentText = "NOT";
                EmitCode("C5 01 01 00", "NOR $01, $01, 00");
                CommentText = "+1";
                EmitCode("21 01 01 01", "ADD $01, $01, 01");
                LastIndexLetter = ' ';
            }
            break;
        case 1:  // SQR
            if (isDouble) EmitNanCheck();
            CommentText = "SQR( )";
            if (isDouble)
                EmitCode("10 01 01 01", "FMUL $01, $01, $01");
            else
                EmitCode("18 01 01 01", "MUL $01, $01, $01");
            break;
        case 4:
            CommentText = "SUCC( )";
            EmitCode("21 01 01 01", "ADD $01, $01, 01");
            break;
        case 5:
            CommentText = "PRED( )";
            EmitCode("25 01 01 01", "SUB $01, $01, 01");
            break;
        case 6:
            CommentText = "not";
            EmitCode("C5 01 01 00", "NOR $01, $01, 00");
            CommentText = "extract low bit";
            EmitCode("C9 01 01 01", "AND $01, $01, 01");
            break;
        case 9:
            EmitNanCheck();
            CommentText = "TRUNC( )";
            EmitCode("17 01 00 01", "FINT $01, 00, $01");
            break;
        case 10:
            EmitNanCheck();
            CommentText = "ROUND( )";
            EmitCode("17 01 04 01", "FINT $01, 04, $01");
            break;
        default: break;  // ORD and CHR only change the type
    }
    OperandType = BuiltinResultType;
}

// operand [ operator operand ]; the value in $1, for a comparison outside a
// condition its BOOLEAN value. Returns the symbol that ends the expression.
int Compiler::CompileExpression() {
    ConversionState = 0;
    LoneBoolean = false;
    IsComparison = false;
    ComparisonCode = 0;
    BuiltinsAllowed = true;
    int first = -1;
    int op = ReadOperand(2, first);
    BuiltinsAllowed = false;
    if (ErrorFlag && !FollowError) return op;
    const bool builtin = BuiltinCall;
    const int target = ScalarType(TargetType);

    // A lone BOOLEAN operand in a condition is compared with FALSE.
    int end = op;
    if (InCondition && target == TypeBoolean && ScalarType(OperandType) == TypeBoolean &&
        (op == SymThen || op == SymDo || op == SymSemicolon || op == SymEnd)) {
        LoneBoolean = true;
        op = SymNotEqual;
    }
    if (target == TypeBoolean && op >= SymEqual && op <= SymGreater) {
        IsComparison = true;
        ErrorFlag = false;
        FollowError = false;
        FirstOperandType = ScalarType(OperandType);
        ComparisonCode = op;
    }
    // After a built-in call whose argument fits, the symbol that follows is
    // judged by the checks below: in a condition the result's type and then
    // the statement, and a ">" is "; expected".
    if (builtin && FollowError && (InCondition || op == SymGreater)) {
        ErrorFlag = false;
        FollowError = false;
    }
    if (ErrorFlag) return op;
    if (!IsComparison) {
        CheckTypes(builtin ? BuiltinResultType : OperandType);
        if (ErrorFlag) return op;
    }

    const bool additive = op == SymPlus || op == SymMinus || op == SymTimes;
    const bool integral = op == SymDiv || op == SymMod;
    if (((target == TypeChar || target == TypeBoolean) && additive) ||
        (target != TypeInteger && target != TypeInt64 && integral) ||
        (target != TypeDouble && op == SymSlash) ||
        (target != TypeBoolean && IsBooleanOperator(op))) {
        SetMessage(msg::OperationMismatch);
        ErrorFlag = true;
        return op;
    }

    LoadFirstOperand(first);
    if (ErrorFlag) return op;
    const bool second = TakesSecondOperand(op) || IsComparison;
    if (builtin) {
        // A built-in call stands alone.
        BuiltinCall = false;
        if (second || op == SymGreater) {
            SetMessage(msg::SemicolonExpected);
            ErrorFlag = true;
            return op;
        }
    }
    auto forDirection = [&](int symbol) {
        if (!ForInitial || (symbol != SymTo && symbol != SymDownto)) return symbol;
        ForDirection = symbol == SymTo ? 2 : 3;
        return static_cast<int>(SymSemicolon);
    };
    op = forDirection(op);
    if (!second) return op;

    SavePosition();
    int secondStorage = 0;
    if (LoneBoolean) {
        OperandKind = 2;
        ConstValue = 0;
        OperandType = TypeBoolean;
        IndexInRegister = false;
    } else {
        end = ReadOperand(2, secondStorage);
        if (ErrorFlag && !FollowError) return end;
    }
    // One operator per expression.
    if (TakesSecondOperand(end) || end == SymNone || (end == SymElse && StatementKind == 1)) {
        SetMessage(msg::InvalidConstruction);
        ErrorFlag = true;
        return end;
    }
    // A condition's statement judges the symbol after it; an assignment ends
    // where an operand may end.
    if (FollowError && !InCondition) return end;
    ErrorFlag = false;
    if (IsComparison) {
        const int type = ScalarType(OperandType);
        if (type != FirstOperandType && !(FirstOperandType == TypeInt64 && type == TypeInteger)) {
            SetMessage(msg::TypeMismatch);
            ErrorAtMark();
            return end;
        }
    } else {
        CheckTypes(OperandType);
        if (ErrorFlag) return end;
    }
    EmitSecondOperand(secondStorage, op, FirstOperandType);
    if (ErrorFlag) return end;
    end = forDirection(end);
    if (IsBooleanOperator(op)) {
        CommentText = "low bit extract";
        EmitCode("C9 01 01 01", "AND $01, $01, 01");
    }
    if (ErrorFlag) return end;
    if (IsComparison && !InCondition) EmitComparisonValue();
    return end;
}

// The second operand into $2 (or, for MOD, its value or address), then the
// operation row; a byte constant goes into the row as its immediate value.
void Compiler::EmitSecondOperand(int storage, int op, int firstType) {
    const Operation* operation = nullptr;
    for (const auto& o : Operations)
        if (o.symbol == (IsComparison ? Compare : op)) operation = &o;
    const bool isDouble = (IsComparison ? firstType : ScalarType(TargetType)) == TypeDouble &&
                          operation && operation->doubleCode;
    auto setOperation = [&]() {
        CodeText = std::string(isDouble ? operation->doubleCode : operation->code) + " 01 01 02";
        AsmText = std::string(isDouble ? "F" : "") + operation->mnemonic + " $01, $01, $02";
        CommentText = operation->comment;
    };
    const bool modulo = op == SymMod;
    auto finish = [&](bool loadForModulo) {
        if (ErrorFlag) return;
        if (modulo) {
            EmitModulo(loadForModulo, OperandType);
            return;
        }
        if (ConversionState == 2) IntToDouble(2);
        if (ErrorFlag || !operation) return;
        setOperation();
        EmitRow();
    };
    const AccessForm access = AccessOf(OperandType);
    const std::string address = Hex4(storage);

    if (IndexInRegister) {
        CommentText = "address of the array";
        EmitElementZeroAddress(2, storage);
        CommentText = "extract value";
        EmitCode(LoadCode(access, true, 2, 2, 3), LoadText(access, true, 2, 2, 3));
        IndexInRegister = false;
        finish(false);
    } else if (OperandKind == 0 && IsRegisterVariable(storage, OperandType)) {
        const std::string r = Hex2(-storage);
        CommentText = "extract operand 2 extract var from register";
        EmitCode("21 02 " + r + " 00", "ADD $02, $" + r + ", 00");
        finish(false);
    } else if (OperandKind == 0) {
        if (modulo) {
            CommentText = "address of operand 2";
            EmitCode("E3 02 " + address, "SETL $02, " + address);
            finish(true);
            return;
        }
        CommentText = "set var address";
        EmitCode("E3 02 " + address, "SETL $02, " + address);
        CommentText = "extract operand 2";
        EmitCode(LoadCode(access, false, 2, 2, 0), LoadText(access, false, 2, 2, 0));
        finish(false);
    } else {
        const int kind = ConversionState == 2 && OperandKind == 3 ? 1 : OperandKind;
        if (modulo) {
            CommentText = "operand 2:";
            LoadConstant(2);
            finish(false);
        } else if (kind == 3) {
            setOperation();
            MakeImmediate(static_cast<int>(ConstValue));
            EmitRow();
        } else {
            CommentText = "extract operand 2";
            LoadConstant(2);  // converts to DOUBLE itself when asked
            finish(false);
        }
    }
}

// $1 := $1 MOD $2 by $1 - ($1 DIV $2) * $2, with $3 as the scratch register.
void Compiler::EmitModulo(bool load, int operandType) {
    if (load) {
        const AccessForm access = AccessOf(operandType);
        CommentText = "operand  2";
        EmitCode(LoadCode(access, false, 2, 2, 0), LoadText(access, false, 2, 2, 0));
    }
    CommentText = "MOD";
    EmitCode("1C 03 01 02", "DIV $03, $01, $02");
    EmitCode("18 03 03 02", "MUL $03, $03, $02");
    CommentText = "remainder";
    EmitCode("24 01 01 03", "SUB $01, $01, $03");
    LastIndexLetter = ' ';
}

// The 2-byte check with CB2 for an INTEGER target, then $1 into the target.
void Compiler::StoreResult(int storage) {
    EmitOverflowCheck();
    CommentText = "save the result";
    if (IsRegisterVariable(storage, TargetType)) {
        const std::string r = Hex2(-storage);
        EmitCode("21 " + r + " 01 00", "ADD $" + r + ", $01, 00");
        return;
    }
    const AccessForm access = AccessOf(TargetType);
    EmitCode(StoreCode(access, 1, 0), StoreText(access, 1, 0));
}

}  // namespace pascal
