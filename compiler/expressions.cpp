// Expressions: one operand, or two operands joined by one operator, into $1.
// Also the target of an assignment (its address into $0), the built-in
// functions of a first operand, and the store of the result.
//
//   expression = operand [ operator operand ]
//   operand    = variable [ "[" index "]" ] | constant name | literal | built-in

#include <array>
#include <optional>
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

// The rows of the two-operand operations, $1 := $1 op $2 (or $1 := $1 op Z
// for a byte constant, the operation's immediate form).
struct Operator {
    SymbolCode symbol;
    const char* comment;
    Op op;
    std::optional<Op> doubleOp;  // on DOUBLE operands
    // The division rows keep the second blanks they have always had in the
    // listing: after the opcode, and for "/" after the name too.
    bool wideCode = false;
    bool wideName = false;
};
// Every relation compiles to the compare.
constexpr Operator Comparison = {SymNone, "compare", Op::CMP, Op::FCMP};
constexpr std::array<Operator, 8> BinaryOperators = {{
    {SymPlus, "+", Op::ADD, Op::FADD},
    {SymMinus, "-", Op::SUB, Op::FSUB},
    {SymTimes, "*", Op::MUL, Op::FMUL},
    {SymDiv, "div", Op::DIV, std::nullopt, true},
    {SymSlash, "/", Op::FDIV, std::nullopt, true, true},
    {SymAnd, "and", Op::AND, std::nullopt},
    {SymOr, "or", Op::OR, std::nullopt},
    {SymXor, "xor", Op::XOR, std::nullopt},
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
SymbolCode Compiler::ReadOperand(FollowContext context, int& storage, bool builtinAllowed) {
    MarkPosition = ScanPosition();
    FollowError = false;
    BuiltinCall = false;
    int argumentType = TypeNone;
    if (builtinAllowed) {
        // The MY FUNC slots are matched but call nothing.
        const Keyword k = LookupKeyword(KwAbs, KwRound);
        if (ErrorFlag) return SymNone;
        if (Keywords[k].builtin != Builtin::None) {
            BuiltinCall = true;
            BuiltinIndex = Keywords[k].builtin;
            const BuiltinTypes& b = TypesOf(BuiltinIndex);
            argumentType = b.argument == TypeNone ? ScalarType(TargetType) : b.argument;
            BuiltinResultType = b.result == TypeNone ? ScalarType(TargetType) : b.result;
        }
    }
    const Position argument = ScanPosition();
    OperandKind = OperandKind::Variable;
    storage = NoStorage;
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
        if (storage == NoStorage) {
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
            if (element != ElementAtIndexRegister) storage = element;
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
        BuiltinResultType = ScalarType(OperandType);
    } else if (ScalarType(OperandType) != argumentType) {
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
    if (IndexInRegister) {
        CommentText = "0 element address";
        EmitElementZeroAddress(reg::Target, storage);
        CommentText = "calculate array element address";
        Emit(Operation(Op::ADD, reg::Target, reg::Target, reg::Index));
    } else if (!IsRegisterVariable(storage, TargetType)) {
        CommentText += " address of result";
        Emit(WydeOperation(Op::SETL, reg::Target, storage));
    }
    IndexInRegister = false;
    return code;
}

void Compiler::EmitElementZeroAddress(int r, int storage) {
    Emit(WydeOperation(Op::SETL, r, storage));
    if (storage < 0) {
        CommentText = "add FFFF FFFF FFFF 0000";
        Emit(Operation(Op::OR, r, r, reg::SignExtension));
    }
}

// The first operand into $1, then the built-in applied to it and the
// conversion to DOUBLE that the target asks for.
void Compiler::LoadFirstOperand(int storage) {
    const AccessForm access = AccessOf(OperandType);
    // A FOR end value is read through $1F: $1 holds the initial value.
    const int base = StatementKind == StatementKind::For && ForLimit ? reg::CycleEnd : reg::Value;
    if (IndexInRegister) {
        CommentText = "address of the array";
        EmitElementZeroAddress(base, storage);
        CommentText = "extract value";
        Emit(LoadIndexed(access, reg::Value, base));
    } else if (OperandKind == OperandKind::Variable && IsRegisterVariable(storage, OperandType)) {
        CommentText += " extract var from register";
        Emit(Operation(Op::ADDI, reg::Value, -storage, 0));
    } else if (OperandKind == OperandKind::Variable) {
        CommentText += " set var address";
        Emit(WydeOperation(Op::SETL, base, storage));
        CommentText += " extract var";
        Emit(Load(access, reg::Value, base));
    } else {
        LoadConstant(reg::Value);
    }
    IndexInRegister = false;
    if (ErrorFlag) return;
    if (BuiltinCall) EmitBuiltin();
    if (ConversionState == ConversionState::IntegerToDouble && !ErrorFlag) IntToDouble(reg::Value);
}

// The built-in applied to $1.
void Compiler::EmitBuiltin() {
    constexpr int v = reg::Value;
    const bool isDouble = ScalarType(OperandType) == TypeDouble;
    switch (BuiltinIndex) {
        case Builtin::Abs:
            if (isDouble) {
                EmitNanCheck();
                CommentText = "ABS( )";
                Emit(WydeOperation(Op::ANDNH, v, 0x8000));  // clears the sign bit
            } else {
                // Negates by ones' complement plus one when the value is below 0;
                // $3 is the scratch register and no longer holds an index.
                CommentText = "ABS( )";
                Emit(Operation(Op::CMPI, reg::Index, v, 0));
                CommentText = "do nothind if >=0";
                const int done = CodeAddress + 12;
                Instruction skip = BranchTo(Op::BNN, reg::Index, CodeAddress, done);
                skip.operands =
                    "$" + Hex2(reg::Index) + ", " + Hex4(done);  // the one without "==>"
                Emit(skip);
                CommentText = "NOT";
                Emit(Operation(Op::NORI, v, v, 0));
                CommentText = "+1";
                Emit(Operation(Op::ADDI, v, v, 1));
                LastIndexLetter = ' ';
            }
            break;
        case Builtin::Sqr:
            if (isDouble) EmitNanCheck();
            CommentText = "SQR( )";
            Emit(Operation(isDouble ? Op::FMUL : Op::MUL, v, v, v));
            break;
        case Builtin::Succ:
            CommentText = "SUCC( )";
            Emit(Operation(Op::ADDI, v, v, 1));
            break;
        case Builtin::Pred:
            CommentText = "PRED( )";
            Emit(Operation(Op::SUBI, v, v, 1));
            break;
        case Builtin::Not:
            CommentText = "not";
            Emit(Operation(Op::NORI, v, v, 0));
            CommentText = "extract low bit";
            Emit(Operation(Op::ANDI, v, v, 1));
            break;
        case Builtin::Trunc:
            EmitNanCheck();
            CommentText = "TRUNC( )";
            Emit(Conversion(Op::FINT, v, RoundTowardZero, v));
            break;
        case Builtin::Round:
            EmitNanCheck();
            CommentText = "ROUND( )";
            Emit(Conversion(Op::FINT, v, RoundToNearest, v));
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
    IsComparison = false;
    ComparisonCode = SymNone;
    int first = NoStorage;
    SymbolCode op = ReadOperand(FollowContext::Expression, first, true);
    if (ErrorFlag && !FollowError) return op;
    const bool builtin = BuiltinCall;
    const int target = ScalarType(TargetType);

    // A lone BOOLEAN operand in a condition is compared with FALSE.
    SymbolCode end = op;
    bool loneBoolean = false;
    int firstType = TypeNone;  // the scalar type of a comparison's first operand
    if (InCondition && target == TypeBoolean && ScalarType(OperandType) == TypeBoolean &&
        (op == SymThen || op == SymDo || op == SymSemicolon || op == SymEnd)) {
        loneBoolean = true;
        op = SymNotEqual;
    }
    if (target == TypeBoolean && IsRelation(op)) {
        IsComparison = true;
        ErrorFlag = false;
        FollowError = false;
        firstType = ScalarType(OperandType);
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
    if (loneBoolean) {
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
        if (type != firstType && !(firstType == TypeInt64 && type == TypeInteger)) {
            SetMessage(msg::TypeMismatch);
            ErrorAtMark();
            return end;
        }
    } else {
        CheckTypes(OperandType);
        if (ErrorFlag) return end;
    }
    EmitSecondOperand(secondStorage, op, firstType);
    if (ErrorFlag) return end;
    end = forDirection(end);
    if (IsBooleanOperator(op)) {
        CommentText = "low bit extract";
        Emit(Operation(Op::ANDI, reg::Value, reg::Value, 1));
    }
    if (ErrorFlag) return end;
    if (IsComparison && !InCondition) EmitComparisonValue();
    return end;
}

// The second operand into $2 (or, for MOD, its value or address), then the
// operation row; a byte constant goes into the row as its immediate value.
void Compiler::EmitSecondOperand(int storage, SymbolCode op, int firstType) {
    constexpr int v = reg::Value, w = reg::Operand2;
    const Operator* operation = IsComparison ? &Comparison : nullptr;
    for (const auto& o : BinaryOperators)
        if (!IsComparison && o.symbol == op) operation = &o;
    const bool isDouble = (IsComparison ? firstType : ScalarType(TargetType)) == TypeDouble &&
                          operation && operation->doubleOp;
    // $1 := $1 op $2, or with a byte constant $1 := $1 op Z.
    auto emitOperation = [&](std::optional<int> immediate) {
        const Op registers = isDouble ? *operation->doubleOp : operation->op;
        Instruction row = immediate ? Operation(NextForm(registers), v, v, *immediate)
                                    : Operation(registers, v, v, w);
        row.wideCode = operation->wideCode;
        row.wideName = operation->wideName;
        CommentText = operation->comment;
        Emit(row);
    };
    const bool modulo = op == SymMod;
    auto finish = [&](bool loadForModulo) {
        if (ErrorFlag) return;
        if (modulo) {
            EmitModulo(loadForModulo, OperandType);
            return;
        }
        if (ConversionState == ConversionState::IntegerToDouble) IntToDouble(w);
        if (ErrorFlag || !operation) return;
        emitOperation(std::nullopt);
    };
    const AccessForm access = AccessOf(OperandType);

    if (IndexInRegister) {
        CommentText = "address of the array";
        EmitElementZeroAddress(w, storage);
        CommentText = "extract value";
        Emit(LoadIndexed(access, w, w));
        IndexInRegister = false;
        finish(false);
    } else if (OperandKind == OperandKind::Variable && IsRegisterVariable(storage, OperandType)) {
        CommentText = "extract operand 2 extract var from register";
        Emit(Operation(Op::ADDI, w, -storage, 0));
        finish(false);
    } else if (OperandKind == OperandKind::Variable) {
        if (modulo) {
            CommentText = "address of operand 2";
            Emit(WydeOperation(Op::SETL, w, storage));
            finish(true);
            return;
        }
        CommentText = "set var address";
        Emit(WydeOperation(Op::SETL, w, storage));
        CommentText = "extract operand 2";
        Emit(Load(access, w, w));
        finish(false);
    } else {
        // A constant that is converted to DOUBLE is no immediate byte.
        const bool immediate = OperandKind == OperandKind::ByteConstant &&
                               ConversionState != ConversionState::IntegerToDouble;
        if (modulo) {
            CommentText = "operand 2:";
            LoadConstant(w);
            finish(false);
        } else if (immediate) {
            if (operation) emitOperation(static_cast<int>(ConstValue.Whole()));
        } else {
            CommentText = "extract operand 2";
            LoadConstant(w);  // converts to DOUBLE itself when asked
            finish(false);
        }
    }
}

// $1 := $1 MOD $2 by $1 - ($1 DIV $2) * $2, with $3 as the scratch register.
void Compiler::EmitModulo(bool load, int operandType) {
    constexpr int v = reg::Value, w = reg::Operand2, scratch = reg::Index;
    if (load) {
        CommentText = "operand  2";
        Emit(Load(AccessOf(operandType), w, w));
    }
    CommentText = "MOD";
    Emit(Operation(Op::DIV, scratch, v, w));
    Emit(Operation(Op::MUL, scratch, scratch, w));
    CommentText = "remainder";
    Emit(Operation(Op::SUB, v, v, scratch));
    LastIndexLetter = ' ';
}

// The 2-byte check with CB2 for an INTEGER target, then $1 into the target.
void Compiler::StoreResult(int storage) {
    EmitOverflowCheck();
    CommentText = "save the result";
    if (IsRegisterVariable(storage, TargetType))
        Emit(Operation(Op::ADDI, -storage, reg::Value, 0));
    else
        Emit(Store(AccessOf(TargetType), reg::Value, reg::Target));
}

}  // namespace pascal
