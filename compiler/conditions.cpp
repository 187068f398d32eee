// Conditions of IF, WHILE and UNTIL: an expression with the target BOOLEAN,
// followed by a branch taken when the condition is false. A comparison
// assigned to a BOOLEAN gets the rows that turn it into 0 or 1.
//
//   condition = operand relation operand | boolean operand | operand AND|OR|XOR operand

#include <array>
#include <string>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

// The branch for each relation, taken when it does NOT hold; the compare left
// -1, 0 or 1 in $1.
struct Branch {
    SymbolCode relation;
    Op op;
    const char* comment;
};
constexpr std::array<Branch, 6> Branches = {{
    {SymEqual, Op::BNZ, "branch if <> 0"},
    {SymNotEqual, Op::BZ, "branch if = 0"},
    {SymGreaterEqual, Op::BN, "branch if < 0"},
    {SymLessEqual, Op::BP, "branch if > 0"},
    {SymLess, Op::BNN, "branch if >= 0"},
    {SymGreater, Op::BNP, "branch if <= 0"},
}};

const Branch& BranchFor(SymbolCode relation) {
    for (const Branch& b : Branches)
        if (b.relation == relation) return b;
    return Branches[1];
}

}  // namespace

SymbolCode Compiler::CompileCondition() {
    TargetType = TypeBoolean;
    LastIndexLetter = ' ';
    IndexInRegister = false;
    InCondition = true;
    // Stands when the first operand is followed by a character that is no symbol.
    SetMessage(msg::IncorrectCondition);
    const SymbolCode end = CompileExpression();
    InCondition = false;
    return end;
}

// The branch with offset 0000, for the statement to patch; the backward form
// (REPEAT) jumps back to the start of the body. A Boolean value in $1 (0 or 1)
// is tested as a comparison <> 0: the branch is taken when it is 0.
void Compiler::EmitConditionBranch(bool backward) {
    const Branch& b = BranchFor(IsComparison ? ComparisonCode : SymNotEqual);
    CommentText = b.comment;
    Emit(PendingBranch(backward ? NextForm(b.op) : b.op, reg::Value));
}

// $1 := 1 when the comparison in $1 holds, else 0.
void Compiler::EmitComparisonValue() {
    constexpr int v = reg::Value;
    CommentText = "bypass, if false";
    Emit(BranchTo(BranchFor(ComparisonCode).op, v, CodeAddress, CodeAddress + 12));
    // The listing writes these two values as the digits 1 and 0.
    Instruction setTrue = WydeOperation(Op::SETL, v, 1);
    setTrue.operands = "$" + Hex2(v) + ", 1";
    Instruction setFalse = WydeOperation(Op::SETL, v, 0);
    setFalse.operands = "$" + Hex2(v) + ", 0";
    CommentText = "TRUE to $01";
    Emit(setTrue);
    CommentText = "skip next instruction";
    Emit(JumpTo(Op::JMP, CodeAddress, CodeAddress + 8));
    CommentText = "FALSE to $01";
    Emit(setFalse);
}

}  // namespace pascal
