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
    const char* code;
    const char* mnemonic;
    const char* comment;
};
constexpr std::array<Branch, 6> Branches = {{
    {SymEqual, "4A", "BNZ ", "branch if <> 0"},
    {SymNotEqual, "42", "BZ ", "branch if = 0"},
    {SymGreaterEqual, "40", "BN ", "branch if < 0"},
    {SymLessEqual, "44", "BP ", "branch if > 0"},
    {SymLess, "48", "BNN ", "branch if >= 0"},
    {SymGreater, "4C", "BNP ", "branch if <= 0"},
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

void Compiler::BuildBranchRow(SymbolCode relation) {
    const Branch& b = BranchFor(relation);
    CodeText = std::string(b.code) + " " + Hex2(1) + " ";
    AsmText = std::string(b.mnemonic) + "$" + Hex2(1) + ", ==> ";
    CommentText = b.comment;
}

// The branch with offset 0000, for the statement to patch. The backward form
// (REPEAT) has the next opcode. A Boolean value in $1 (0 or 1) is a
// comparison <> 0: the branch is taken when it is 0.
void Compiler::EmitConditionBranch(bool backward) {
    BuildBranchRow(IsComparison ? ComparisonCode : SymNotEqual);
    if (backward) CodeText[1] = static_cast<char>(CodeText[1] == '9' ? 'A' : CodeText[1] + 1);
    CodeText += "0000";
    EmitRow();
}

// $1 := 1 when the comparison in $1 holds, else 0.
void Compiler::EmitComparisonValue() {
    const int a = CodeAddress;
    BuildBranchRow(ComparisonCode);
    CommentText = "bypass, if false";
    CodeText += "0003";
    AsmText += Hex4(a + 12);
    EmitRow();
    CommentText = "TRUE to $01";
    EmitCode("E3 01 0001", "SETL $01, 1");
    CommentText = "skip next instruction";
    EmitCode("F0 000002", "JMP ==> " + Hex4(CodeAddress + 8));
    CommentText = "FALSE to $01";
    EmitCode("E3 01 0000", "SETL $01, 0");
}

}  // namespace pascal
