// Statements of the main program: assignment, BEGIN ... END, IF, WHILE,
// REPEAT and FOR. Structured statements stand only at the top level; their
// bodies are simple statements (assignment, WRITE, READ) or one BEGIN ... END
// of simple statements. Forward branches are emitted with offset 0000 and
// patched once their target is known.

#include <string>

#include "compiler/access_forms.h"
#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

// Fills in the branch or jump at `address` (table row `row`) to reach `target`.
void PatchAt(Compiler& c, int address, int row, int target, int cut) {
    const int here = c.CodeAddress;
    c.CodeAddress = address;
    c.PatchJump(row, target, cut);
    c.CodeAddress = here;
}
}  // namespace

SymbolCode Compiler::CompileStatement(pascal::StatementKind kind) {
    switch (kind) {
        case StatementKind::Assignment: return CompileAssignment();
        case StatementKind::If:
        case StatementKind::While: return CompileIfWhile();
        case StatementKind::Repeat: return CompileRepeat();
        case StatementKind::For: return CompileFor();
        case StatementKind::Write: return CompileWrite();
        case StatementKind::Read: return CompileRead();
        case StatementKind::MyProc:
        case StatementKind::None: break;
    }
    return SymNone;
}

// The operator's caption: the statement's text up to its ":" ("X := ... "),
// looked for on the current line only.
void Compiler::AssignmentCaption() {
    std::string caption;
    bool colon = false;
    for (int column = ScanColumn; column <= SourceColumns && !colon; ++column) {
        const char c = ScanBuffer[ScanLine][column];
        colon = c == ':';
        if (!colon) caption += c;
    }
    if (!colon) caption.erase(caption.find_last_not_of(' ') + 1);
    CommentText += caption + ":= ... ";
    AddOperator(CommentText);
}

// variable := expression
SymbolCode Compiler::CompileAssignment() {
    AssignmentCaption();
    if (ErrorFlag) return SymNone;
    int storage = NoStorage;
    ReadTarget(FollowContext::Target, storage);
    if (ErrorFlag) return SymNone;
    const SymbolCode end = CompileExpression();
    if (ErrorFlag) return end;
    if (ForInitial)
        CycleVarAddress = storage;  // the FOR statement stores it after its checks
    else
        StoreResult(storage);
    return end;
}

// assignment | WRITE ... | READ ...
SymbolCode Compiler::CompileSimpleStatement() {
    if (!Operators.Entries.empty()) {
        Operators.Entries.back().SourceLine = ScanLine;
        Operators.Entries.back().SourceColumn = ScanColumn;
    }
    const Keyword k = LookupKeyword(KwWrite, KwMyProc);
    if (ErrorFlag) return SymNone;
    if (k == KwWrite) return CompileWrite();
    if (k == KwRead) return CompileRead();
    if (k == KwMyProc) return SymNone;  // the subprogram slot compiles nothing
    return CompileAssignment();
}

// BEGIN statement { ; statement } END, or the body of REPEAT up to UNTIL.
// Returns END for a closed body (ELSE when an IF goes on with its ELSE part).
SymbolCode Compiler::CompileCompound() {
    const bool repeat = StatementKind == StatementKind::Repeat;
    if (!repeat) CommentText += "begin ";
    CompoundSeen = true;
    const Keyword k = LookupKeyword(KwEnd, KwEnd);
    if (ErrorFlag) return SymNone;
    if (k == KwEnd) {
        SetMessage(msg::NoOperations);
        ErrorFlag = true;
        return SymNone;
    }
    for (;;) {
        const Position before = ScanPosition();
        const SymbolCode end = CompileSimpleStatement();
        if (ErrorFlag) return end;
        if (StatementKind == StatementKind::If && end == SymElse) {
            SetMessage(msg::EndExpected);
            ErrorFlag = true;
            return end;
        }
        if (end == SymEnd) return CheckAfterEnd();
        if (repeat && end == SymUntil) return SymEnd;
        if (end == SymSemicolon) {
            const Keyword closing = repeat ? KwUntil : KwEnd;
            const Keyword found = LookupKeyword(closing, closing);
            if (ErrorFlag) return SymNone;
            if (found == closing) return repeat ? SymEnd : CheckAfterEnd();
        }
        // A statement that read nothing would be compiled again for ever.
        if (ScanLine == before.Line && ScanColumn == before.Column) {
            SetMessage(msg::SyntaxError);
            ErrorFlag = true;
            return end;
        }
    }
}

// The symbol after a compound statement's END.
SymbolCode Compiler::CheckAfterEnd() {
    const SymbolCode code = ClassifySymbol();
    if (StatementKind == StatementKind::If && InThenPart) {
        SetMessage(msg::SemicolonEndOrElseExpected);
        ErrorFlag = code != SymSemicolon && code != SymEnd && code != SymElse;
        if (ErrorFlag) return code;
        return code == SymElse ? SymElse : SymEnd;
    }
    SetMessage(msg::SemicolonOrEndExpected);
    ErrorFlag = code != SymSemicolon && code != SymEnd;
    return ErrorFlag ? code : SymEnd;
}

namespace {
// [BEGIN] body: a compound statement after BEGIN, else one simple statement.
SymbolCode CompileStatementBody(Compiler& c, const char* caption) {
    const Keyword k = c.LookupKeyword(KwBeginStatement, KwBeginStatement);
    if (c.ErrorFlag) return SymNone;
    if (caption) c.CommentText = caption;
    return k == KwBeginStatement ? c.CompileCompound() : c.CompileSimpleStatement();
}
}  // namespace

// IF condition THEN body [ ELSE body ]  |  WHILE condition DO body
SymbolCode Compiler::CompileIfWhile() {
    const bool isIf = StatementKind == StatementKind::If;
    SavePosition();
    BlockStart = CodeAddress;
    SymbolCode end = CompileCondition();
    SavePosition();
    if (ErrorFlag) return end;
    if (end != (isIf ? SymThen : SymDo)) {
        SetMessage(isIf ? msg::ThenExpected : msg::DoExpected);
        ErrorFlag = true;
        return end;
    }
    const int branchAddress = CodeAddress;
    const int branchRow = RowNumber;
    EmitConditionBranch();
    if (ErrorFlag) return end;

    InThenPart = isIf;
    end = CompileStatementBody(*this, isIf ? "THEN " : nullptr);
    InThenPart = false;
    if (ErrorFlag) return end;
    const bool elsePart = isIf && end == SymElse;

    int jumpAddress = 0;
    int jumpRow = 0;
    if (!isIf || elsePart) {
        if (!isIf) {
            AddOperator("end of WHILE construction");
            if (ErrorFlag) return end;
        }
        jumpAddress = CodeAddress;
        jumpRow = RowNumber;
        if (isIf) {
            // A placeholder until the end of the ELSE part is known.
            CommentText = "ELSE bypass";
            Emit(JumpTo(Op::JMP, CodeAddress, BlockStart));
        } else {
            CommentText = "to repeat WHILE cycle";
            Emit(JumpTo(Op::JMPB, CodeAddress, BlockStart));
        }
        if (ErrorFlag) return end;
    }
    PatchAt(*this, branchAddress, branchRow, CodeAddress, 0);
    if ((end == SymSemicolon || end == SymEnd) && !elsePart) return end;
    if (!isIf || !elsePart) {
        SetMessage(isIf ? msg::ElseExpected : msg::SemicolonExpected);
        ErrorFlag = true;
        return end;
    }

    CompoundSeen = false;
    end = CompileStatementBody(*this, "ELSE ");
    if (ErrorFlag) return end;
    // The ELSE part ends the statement.
    if (end != SymSemicolon && end != SymEnd) {
        SetMessage(msg::SemicolonExpected);
        ErrorFlag = true;
        return end;
    }
    PatchAt(*this, jumpAddress, jumpRow, CodeAddress, 4);
    return end;
}

// REPEAT statement { ; statement } UNTIL condition
SymbolCode Compiler::CompileRepeat() {
    CommentText = "REPEAT ";
    AddOperator(CommentText);
    if (ErrorFlag) return SymNone;
    BlockStart = CodeAddress;
    CompileCompound();
    if (ErrorFlag) return SymNone;
    SavePosition();
    CommentText = "UNTIL ...";
    AddOperator("UNTIL ...");
    if (ErrorFlag) return SymNone;
    const SymbolCode end = CompileCondition();
    SavePosition();
    if (ErrorFlag) return end;
    if (end == SymEnd) {
        // Only the program's END may follow the condition directly.
        SetMessage(msg::DotExpected);
        ErrorFlag = CurrentChar() != '.';
    } else if (end != SymSemicolon) {
        SetMessage(msg::SemicolonOrEndExpected);
        ErrorFlag = true;
    }
    if (ErrorFlag) return end;
    const int branchAddress = CodeAddress;
    const int branchRow = RowNumber;
    EmitConditionBranch(true);
    if (ErrorFlag) return end;
    PatchAt(*this, branchAddress, branchRow, BlockStart, 0);
    return end;
}

// FOR variable := expression TO|DOWNTO operand DO body
//
// The body runs for every value from the initial to the end value; the
// variable is compared with the end value after the body, before the step,
// and is left equal to it. $1E holds a memory variable's address, $1F the end.
SymbolCode Compiler::CompileFor() {
    SavePosition();
    const Position header = ScanPosition();
    ForInitial = true;
    IndexInRegister = false;
    LastIndexLetter = ' ';
    BuiltinCall = false;
    InCondition = false;
    ForDirection = ForDirection::None;
    CompileAssignment();
    ForInitial = false;
    if (ErrorFlag) return SymNone;
    if (ForDirection == ForDirection::None) {
        SetMessage(msg::SyntaxError);
        ErrorFlag = true;
        return SymNone;
    }
    // The step and the end test are integer rows: no DOUBLE cycle variable.
    if (ScalarType(TargetType) == TypeDouble) {
        SetMessage(msg::TypeMismatch);
        SetScanPosition(header);
        BackPosition = header;
        ErrorFlag = true;
        return SymNone;
    }
    const bool inRegister = IsRegisterVariable(CycleVarAddress, TargetType);
    const int cycleRegister = inRegister ? -CycleVarAddress : 0;
    const AccessForm access = AccessOf(TargetType);
    constexpr int v = reg::Value, test = reg::Operand2, end = reg::CycleEnd;

    SavePosition();
    int endStorage = NoStorage;
    const SymbolCode code = ReadOperand(FollowContext::ForEnd, endStorage);
    if (ErrorFlag) return code;
    CommentText = "TO (the ending value)";
    ForLimit = true;
    ConversionState = ConversionState::Same;
    LoadFirstOperand(endStorage);
    ForLimit = false;
    if (ErrorFlag) return code;
    if (code != SymDo) {
        SetMessage(msg::DoExpected);
        ErrorFlag = true;
        return code;
    }
    CheckTypes(OperandType);
    if (ErrorFlag) return code;
    RetargetLastRow(end);

    const bool up = ForDirection == ForDirection::To;
    CommentText = "beg. and end values analysis";
    if (up)
        Emit(Operation(Op::CMP, test, v, end));
    else
        Emit(Operation(Op::CMP, test, end, v));
    CommentText = "exit if error";
    const int exitAddress = CodeAddress;
    const int exitRow = RowNumber;
    Emit(PendingBranch(Op::BP, test));
    EmitOverflowCheck();
    CommentText = "save variable value";
    if (inRegister) {
        Emit(Operation(Op::ADDI, cycleRegister, v, 0));
    } else {
        Emit(Store(access, v, reg::Target));
        CommentText = "remember address of cycle var";
        Emit(Operation(Op::ADDI, reg::CycleAddress, reg::Target, 0));
    }
    if (ErrorFlag) return code;

    BlockStart = CodeAddress;
    const SymbolCode bodyEnd = CompileStatementBody(*this, "DO ");
    if (ErrorFlag) return bodyEnd;
    AddOperator("the end of FOR construction");
    if (ErrorFlag) return bodyEnd;
    CommentText = "exit analysis";
    if (inRegister)
        Emit(Operation(Op::ADDI, test, cycleRegister, 0));
    else
        Emit(Load(access, test, reg::CycleAddress));
    CommentText = "compare with last value";
    Emit(Operation(Op::CMP, v, test, end));
    CommentText = "exit when conjunction";
    const int exit = CodeAddress + (inRegister ? 12 : 16);
    Emit(BranchTo(Op::BZ, v, CodeAddress, exit));
    const int stepped = inRegister ? cycleRegister : test;
    if (up) {
        CommentText = "cycle variable step: +1";
        Emit(Operation(Op::ADDI, stepped, test, 1));
    } else {
        CommentText = "cycle variable step: -1";
        Emit(Operation(Op::SUBI, stepped, test, 1));
    }
    if (!inRegister) {
        CommentText = "save new value";
        Emit(Store(access, test, reg::CycleAddress));
    }
    CommentText = "to repeat FOR cycle";
    Emit(JumpTo(Op::JMPB, CodeAddress, BlockStart));
    if (ErrorFlag) return bodyEnd;
    PatchAt(*this, exitAddress, exitRow, CodeAddress, 0);
    return bodyEnd;
}

}  // namespace pascal
