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

// The argument and result types of the built-ins. TypeNone stands for the
// type of the context.
struct BuiltinTypes {
    Builtin builtin;
    int argument;
    int result;
};
constexpr std::array<BuiltinTypes, 9> BuiltinTable = {{
    {Builtin::Abs, TypeNone, TypeNone},
    {Builtin::Sqr, TypeNone, TypeNone},
    {Builtin::Ord, TypeChar, TypeInteger},
    {Builtin::Chr, TypeInteger, TypeChar},
    {Builtin::Succ, TypeChar, TypeChar},
    {Builtin::Pred, TypeChar, TypeChar},
    {Builtin::Not, TypeBoolean, TypeBoolean},
    {Builtin::Trunc, TypeDouble, TypeInt64},
    {Builtin::Round, TypeDouble, TypeInt64},
}};

const BuiltinTypes& TypesOf(Builtin builtin) {
    for (const BuiltinTypes& b : BuiltinTable)
        if (b.builtin == builtin) return b;
    return BuiltinTable[0];
}

// The rows of the two-operand operations, $1 := $1 op $2.
struct Operation {
    SymbolCode symbol;
    const char* comment;
    const char* code;
    const char* mnemonic;
    const char* doubleCode;  // nullptr: no DOUBLE form
};
// Every relation compiles to the compare.
constexpr Operation Comparison = {SymNone, "compare", "30", "CMP", "01"};
constexpr std::array<Operation, 8> Operations = {{
    {SymPlus, "+", "20", "ADD", "04"},
    {SymMinus, "-", "24", "SUB", "06"},
    {SymTimes, "*", "18", "MUL", "10"},
    {SymDiv, "div", "1C ", "DIV", nullptr},
    {SymSlash, "/", "14 ", "FDIV ", nullptr},
    {SymAnd, "and", "C8", "AND", nullptr},
    {SymOr, "or", "C0", "OR", nullptr},
    {SymXor, "xor", "C6", "XOR", nullptr},
}};

bool TakesSecondOperand(SymbolCode op) {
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

bool IsBooleanOperator(SymbolCode op) {
    return op == SymAnd || op == SymOr || op == SymXor;
}

}  // namespace

bool Compiler::IsRegisterVariable(int storage, int type) const {
    return storage < 0 && !IsArrayType(type);
}

SymbolCode Compiler::CheckOperandFollow(FollowContext context) {
    FollowError = false;
    if (BuiltinCall && BuiltinIndex != Builtin::Not) {
        ExpectChar(')');
        if (ErrorFlag) return SymNone;
        NextSymbol();
        if (ErrorFlag) return SymNone;
    }
    const bool builtin = BuiltinCall;
    BuiltinCall = false;
    const SymbolCode code = CheckFollow(context);
    BuiltinCall = builtin;
    FollowError = ErrorFlag;
    return code;
}

// operand, followed by a symbol that the context allows
SymbolCode Compiler::ReadOperand(FollowContext context, int& storage) {
    MarkPosition = ScanPosition();
    FollowError = false;
    BuiltinCall = false;
    if (BuiltinsAllowed) {
        // The MY FUNC slots are matched but call nothing.
        const Keyword k = LookupKeyword(KwAbs, KwRound);
        if (ErrorFlag) return SymNone;
        if (Keywords[k].builtin != Builtin::None) {
            BuiltinCall = true;
            BuiltinIndex = Keywords[k].builtin;
            const BuiltinTypes& b = TypesOf(BuiltinIndex);
            BuiltinArgType = b.argument == TypeNone ? ScalarType(TargetType) : b.argument;
            BuiltinResultType = b.result == TypeNone ? ScalarType(TargetType) : b.result;
        }
    }
    const Position argument = ScanPosition();
    OperandKind = OperandKind::Variable;
    storage = -1;
    SymbolCode code = SymNone;
    const bool identifier = IsIdentifier();
    if (ErrorFlag) return SymNone;
    if (!identifier) {
        storage = 0;
        code = ReadConstantOperand(context);
    } else {
        const char letter = CurChar;
        const bool target = context == FollowContext::Target;
        storage = target ? Letter(letter).VarStorage : ResolveIdentifier(letter);
        if (storage == -1) {
            SetMessage(target ? msg::UnknownVariable : msg::UnknownIdentifier);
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
        if (target)
            SetMessage(code == SymNone || code == SymEqual ? msg::AssignExpected
                                                           : msg::InvalidConstruction);
    }
    if (!BuiltinCall || (ErrorFlag && !FollowError)) return code;

    // The argument of a built-in: in a condition ABS and SQR take the type of
    // their argument, everywhere else it must be of the built-in's type.
    if (InCondition && (BuiltinIndex == Builtin::Abs || BuiltinIndex == Builtin::Sqr)) {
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
SymbolCode Compiler::ReadTarget(FollowContext context, int& storage) {
    IndexInRegister = false;
    LastIndexLetter = ' ';
    BuiltinCall = false;
    InCondition = false;
    const SymbolCode code = ReadOperand(context, storage);
    if (ErrorFlag) return code;
    if (OperandKind != OperandKind::Variable) {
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
    const int base = StatementKind == StatementKind::For && ForLimit ? 0x1F : 1;
    const std::string rb = Hex2(base);
    if (IndexInRegister) {
        CommentText = "address of the array";
        EmitElementZeroAddress(base, storage);
        CommentText = "extract value";
        EmitCode(LoadCode(access, true, 1, base, 3), LoadText(access, true, 1, base, 3));
    } else if (OperandKind == OperandKind::Variable && IsRegisterVariable(storage, OperandType)) {
        const std::string r = Hex2(-storage);
        CommentText += " extract var from register";
        EmitCode("21 01 " + r + " 00", "ADD $01, $" + r + ", 00");
    } else if (OperandKind == OperandKind::Variable) {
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
    if (ConversionState == ConversionState::IntegerToDouble && !ErrorFlag) IntToDouble(1);
}

void Compiler::EmitBuiltin() {
    const bool isDouble = ScalarType(OperandType) == TypeDouble;
    switch (BuiltinIndex) {
        case Builtin::Abs:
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
        case Builtin::Sqr:
            if (isDouble) EmitNanCheck();
            CommentText = "SQR( )";
            if (isDouble)
                EmitCode("10 01 01 01", "FMUL $01, $01, $01");
            else
                EmitCode("18 01 01 01", "MUL $01, $01, $01");
            break;
        case Builtin::Succ:
            CommentText = "SUCC( )";
            EmitCode("21 01 01 01", "ADD $01, $01, 01");
            break;
        case Builtin::Pred:
            CommentText = "PRED( )";
            EmitCode("25 01 01 01", "SUB $01, $01, 01");
            break;
        case Builtin::Not:
            CommentText = "not";
            EmitCode("C5 01 01 00", "NOR $01, $01, 00");
            CommentText = "extract low bit";
            EmitCode("C9 01 01 01", "AND $01, $01, 01");
            break;
        case Builtin::Trunc:
            EmitNanCheck();
            CommentText = "TRUNC( )";
            EmitCode("17 01 00 01", "FINT $01, 00, $01");
            break;
        case Builtin::Round:
            EmitNanCheck();
            CommentText = "ROUND( )";
            EmitCode("17 01 04 01", "FINT $01, 04, $01");
            break;
        case Builtin::Ord:
        case Builtin::Chr:
        case Builtin::None: break;  // ORD and CHR only change the type
    }
    OperandType = BuiltinResultType;
}

// operand [ operator operand ]; the value in $1, for a comparison outside a
// condition its BOOLEAN value. Returns the symbol that ends the expression.
SymbolCode Compiler::CompileExpression() {
    ConversionState = ConversionState::Same;
    LoneBoolean = false;
    IsComparison = false;
    ComparisonCode = SymNone;
    BuiltinsAllowed = true;
    int first = -1;
    SymbolCode op = ReadOperand(FollowContext::Expression, first);
    BuiltinsAllowed = false;
    if (ErrorFlag && !FollowError) return op;
    const bool builtin = BuiltinCall;
    const int target = ScalarType(TargetType);

    // A lone BOOLEAN operand in a condition is compared with FALSE.
    SymbolCode end = op;
    if (InCondition && target == TypeBoolean && ScalarType(OperandType) == TypeBoolean &&
        (op == SymThen || op == SymDo || op == SymSemicolon || op == SymEnd)) {
        LoneBoolean = true;
        op = SymNotEqual;
    }
    if (target == TypeBoolean && IsRelation(op)) {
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
    // TO or DOWNTO ends a FOR statement's initial value like a ";".
    auto forDirection = [&](SymbolCode symbol) {
        if (!ForInitial || (symbol != SymTo && symbol != SymDownto)) return symbol;
        ForDirection = symbol == SymTo ? ForDirection::To : ForDirection::Downto;
        return SymSemicolon;
    };
    op = forDirection(op);
    if (!second) return op;

    SavePosition();
    int secondStorage = 0;
    if (LoneBoolean) {
        OperandKind = OperandKind::LoneFalse;
        ConstValue = 0;
        OperandType = TypeBoolean;
        IndexInRegister = false;
    } else {
        end = ReadOperand(FollowContext::Expression, secondStorage);
        if (ErrorFlag && !FollowError) return end;
    }
    // One operator per expression.
    if (TakesSecondOperand(end) || end == SymNone ||
        (end == SymElse && StatementKind == StatementKind::Assignment)) {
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
void Compiler::EmitSecondOperand(int storage, SymbolCode op, int firstType) {
    const Operation* operation = IsComparison ? &Comparison : nullptr;
    for (const auto& o : Operations)
        if (!IsComparison && o.symbol == op) operation = &o;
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
        if (ConversionState == ConversionState::IntegerToDouble) IntToDouble(2);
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
    } else if (OperandKind == OperandKind::Variable && IsRegisterVariable(storage, OperandType)) {
        const std::string r = Hex2(-storage);
        CommentText = "extract operand 2 extract var from register";
        EmitCode("21 02 " + r + " 00", "ADD $02, $" + r + ", 00");
        finish(false);
    } else if (OperandKind == OperandKind::Variable) {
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
        // A constant that is converted to DOUBLE is no immediate byte.
        const bool immediate = OperandKind == OperandKind::ByteConstant &&
                               ConversionState != ConversionState::IntegerToDouble;
        if (modulo) {
            CommentText = "operand 2:";
            LoadConstant(2);
            finish(false);
        } else if (immediate) {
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
