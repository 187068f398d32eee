#pragma once
// The working state of one compilation, behind pascal::Compile (compile.h):
// the program text in a 20 x 80 buffer, the scan position and the error
// state, the pending row of the emitter, the symbol tables, and the flags of
// the statement being compiled. The compiler's parts are its member
// functions, one file each (scanner, emitter, driver, literals,
// declarations, constants, expressions, conditions, statements, io); they
// write the program bytes into main RAM and the rows, the operators, the
// names and the compilation data into the CompileResult.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_result.h"
#include "compiler/conventions.h"
#include "compiler/hex.h"
#include "compiler/instructions.h"
#include "compiler/keywords.h"
#include "compiler/types.h"
#include "machine/memory.h"

namespace pascal {

// Where an operand stands, for the check of the symbol that follows it.
enum class FollowContext : int {
    Target = 1,      // the target of an assignment: := must follow
    Expression = 2,  // an operand of an expression: an operator or an end of the statement
    ForEnd = 5,      // the end value of a FOR: DO must follow
    Argument = 6,    // the argument of WRITE or READ: ) must follow
};

// The direction of a FOR loop, found where its initial value ends.
enum class ForDirection : int { None = 0, To = 2, Downto = 3 };

// A scan position: line 1..20, column 1..80.
using Position = SourcePosition;

// The storage of a variable or an operand: an address (>= 0; for an array
// the address of element 0, which may lie outside it and below 0), minus the
// number of its register (<= -32), or none.
inline constexpr int NoStorage = -1;
// The element of an array reference whose scaled index is in $3: it lies at
// the array's storage plus $3.
inline constexpr int ElementAtIndexRegister = -1;
// No slot of the untyped constants.
inline constexpr int NoSlot = -1;

// Symbol table columns, one entry per letter A..Z.
struct LetterInfo {
    int VarStorage = NoStorage;  // a variable's, typed constants included
    int VarType = 0;             // TypeCode
    int IndexType = 0;
    int IndexMin = 0;
    int IndexMax = 0;
    bool TypedConstant = false;  // a variable in the code area with the value InitValue
    pascal::Value InitValue;
    bool UntypedConstant = false;  // no variable: its value is in ConstTable
};

// A slot of the untyped constants.
struct ConstSlotEntry {
    bool Used = false;
    pascal::Value Value;
    int Letter = 0;  // character code
    int Type = 0;
};

class Compiler {
  public:
    // A compilation with the setup's options and library into main RAM and
    // `result`; the setup and the result must outlive it.
    Compiler(mmix::MachineMemory& memory, const CompileSetup& setup, CompileResult& result);

    // The Compile command: the text check, then the compilation; the error
    // state and the summary go into the result. True on success.
    bool CompileText(std::u32string_view text);
    // All blanks, then line k of `lines` into line k from column 1 (at most 20
    // lines of 80 characters; a trailing CR is dropped).
    void SetSource(const std::vector<std::string>& lines);
    // The compilation of the source buffer; true on success.
    bool CompileProgram();

    const CompilerOptions& Options;
    const std::filesystem::path& LibraryFile;
    CompileResult& Result;
    // The parts of the result the compilation writes as it goes.
    pascal::CodeTable& CodeTable;
    pascal::OperatorList& Operators;
    TextBuffer& ScanBuffer;  // the text the compiler scans, made by PrepareSource
    TextBuffer SourceBuffer{};

    // Error state: after a failed compilation ScanLine and ScanColumn are the
    // error position and ErrorMessage (at most 30 characters) the message.
    bool ErrorFlag = false;
    std::string ErrorMessage;
    int ScanLine = 1;
    int ScanColumn = 1;

    // ---- Scanner and diagnostics ------------------------------------------
    void SetMessage(std::string_view text);  // cut to 30 characters
    void PrepareSource();
    bool Advance(Position& pos);  // true when it passed the end of the text
    void AdvanceScan();           // Advance of the scan position
    void SkipBlanks();
    void NextSymbol();
    void ExpectChar(char c);
    void NextAndExpect(char c);
    void SavePosition();
    void RestorePosition();
    void ErrorAtMark();
    Keyword LookupKeyword(Keyword lo, Keyword hi);
    bool IsIdentifier();
    bool IsDigit();
    SymbolCode ClassifySymbol();
    SymbolCode CheckFollow(FollowContext context);
    char CharAt(const Position& pos) const { return ScanBuffer[pos.Line][pos.Column]; }
    char CurrentChar() const { return ScanBuffer[ScanLine][ScanColumn]; }
    Position ScanPosition() const { return {ScanLine, ScanColumn}; }
    void SetScanPosition(const Position& pos);

    Position BackPosition{1, 1};
    Position MarkPosition{1, 1};
    char CurChar = ' ';

    // ---- Emitter and listing rows -----------------------------------------
    std::string WordOffset(int target) const;  // from CodeAddress
    bool CheckMemory(long long size);
    void EmitRow();
    // The instruction's row with the pending comment.
    void Emit(const Instruction& instruction);
    void WriteRow();
    void PatchJump(int row, int target, int cut);
    void AddOperator(const std::string& name);

    std::string CodeText;     // pending row, up to 80 characters
    std::string AsmText;      // up to 20
    std::string CommentText;  // up to 255
    int CodeAddress = 0;
    int FreeTop = MainRamSize;
    int RowNumber = 1;
    bool OperatorsOverflowed = false;  // more than 100 operator entries were asked for

    // ---- Driver --------------------------------------------------------------
    void CompileBody();
    void LoadLibrary();
    void EmitJumpToMain();
    // Compiles the statement of the given kind whose keyword has been read
    // (an assignment: at its target); returns the symbol that ended it.
    SymbolCode CompileStatement(pascal::StatementKind kind);

    int JumpAddress = 8;
    int JumpRow = 3;
    pascal::StatementKind StatementKind = pascal::StatementKind::None;
    bool CompoundSeen = false;
    bool ForInitial = false;
    bool ForLimit = false;
    int BlockStart = 0;

    // ---- Types and literals -----------------------------------------------
    bool ReadLiteral(bool integerOnly, Value& value, int& type);
    Value ReadNumber(bool integerOnly);
    void CheckTypes(int operandType);

    int OperandType = 0;
    Value ConstValue;
    pascal::OperandKind OperandKind = pascal::OperandKind::Variable;
    int TargetType = 0;
    pascal::ConversionState ConversionState = pascal::ConversionState::Same;

    // ---- Declarations and storage -----------------------------------------
    void DeclareConstants();
    void DeclareVariables();
    // After ARRAY; false on error.
    bool ParseArrayType(int& type, int& indexType, int& low, int& high);
    void StoreConstant(bool typed, char letter, const Value& value, int type);
    int ResolveIdentifier(char letter);
    int ConstSlot(char letter) const;  // 1..26 or NoSlot
    bool ConstantValue(char letter, Value& value, int& type) const;
    void ResetSymbols();
    // The declared names as the result gives them.
    SymbolTable DeclaredSymbols() const;

    // The entry of a letter A..Z; any other character gets an empty entry
    // (not declared) that is never stored.
    LetterInfo& Letter(char letter);
    const LetterInfo& Letter(char letter) const;
    bool IsVariable(char letter) const { return Letter(letter).VarStorage != NoStorage; }
    bool IsConstant(char letter) const { return Letter(letter).UntypedConstant; }

    std::array<LetterInfo, 26> Symbols;
    std::array<ConstSlotEntry, 27> ConstTable;  // slots 1..26
    int NextRegister = reg::FirstVariable;

    // ---- State of the expression, condition and statement compilers -------
    bool IndexInRegister = false;
    char LastIndexLetter = ' ';
    bool BuiltinCall = false;
    Builtin BuiltinIndex = Builtin::None;
    int BuiltinResultType = 0;
    bool InCondition = false;
    bool IsComparison = false;
    SymbolCode ComparisonCode = SymNone;
    pascal::ForDirection ForDirection = pascal::ForDirection::None;
    int CycleVarAddress = 0;

    // ---- Code generators ----------------------------------------------------
    // Constant operands, constant loading and array indexes (constants.cpp).
    SymbolCode ReadConstantOperand(FollowContext context);  // the symbol after the literal
    void LoadConstant(int r);                               // ConstValue of OperandType into $r
    void IntToDouble(int r);
    // Compiles [index] after array letter `array`: the element's address, or
    // ElementAtIndexRegister.
    int ParseIndex(char array);
    void EmitIndexAddress(char array, char index);
    void EmitIndexCheck(char array);
    // The value of an index given by constant name `constant`; false on error.
    bool ConstantIndex(char array, char constant, long long& value);
    // A constant index must have the array's index type (else the message
    // `mismatch`) and fit 16 bits.
    bool CheckConstantIndex(char array, int type, long long value, const char* mismatch);

    // Rows shared by the generators (rows.cpp).
    void EmitRuntimeCall(LibraryEntry entry);  // GO $6F, $6E, entry
    void EmitLibraryCall(InOutEntry entry);    // GO $6F, $70, entry
    void EmitNanCheck();                       // with CB1
    void EmitOverflowCheck();                  // with CB2, for an INTEGER target
    // Rewrites the last row so that its destination register $01 becomes r.
    void RetargetLastRow(int r);
    // Rewrites the last row "ADD $rr, $01, 00" so that it copies register r.
    void RetargetLastSource(int r);

    // Expressions and operands (expressions.cpp).
    // The symbol after the operand. A built-in function is taken only as the
    // first operand of an expression.
    SymbolCode ReadOperand(FollowContext context, int& storage, bool builtinAllowed = false);
    // CheckFollow after an operand; after a built-in call first its ")".
    // Sets FollowError when the symbol after the operand is refused.
    SymbolCode CheckOperandFollow(FollowContext context);
    SymbolCode ReadTarget(FollowContext context, int& storage);
    void LoadFirstOperand(int storage);
    // SETL $r with the 16-bit address of element 0, then the sign extension
    // when it is negative; the pending comment goes on the SETL row.
    void EmitElementZeroAddress(int r, int storage);
    SymbolCode CompileExpression();  // the symbol that ends it; the value in $1
    void StoreResult(int storage);
    void EmitBuiltin();
    void EmitSecondOperand(int storage, SymbolCode op, int firstType);
    void EmitModulo(bool load, int operandType);
    bool IsRegisterVariable(int storage, int type) const;

    // Conditions (conditions.cpp).
    SymbolCode CompileCondition();
    void EmitConditionBranch(bool backward = false);
    void EmitComparisonValue();

    // Statements (statements.cpp).
    void AssignmentCaption();
    SymbolCode CompileAssignment();
    SymbolCode CompileSimpleStatement();
    SymbolCode CompileCompound();
    SymbolCode CheckAfterEnd();
    SymbolCode CompileIfWhile();
    SymbolCode CompileRepeat();
    SymbolCode CompileFor();

    // Input and output (io.cpp).
    SymbolCode CompileWrite();
    SymbolCode CompileRead();
    void CompileTextOutput();
    void CompileValueOutput();
    SymbolCode FinishWrite(bool newLine);
    void CompileInputTarget(bool line);

    // The last error came from the check of the symbol after an operand.
    bool FollowError = false;
    // The value of a WRITE is being loaded: constants are built in $71.
    bool ValueOutput = false;
    // The THEN part of an IF is being compiled (ELSE may end it).
    bool InThenPart = false;
    // What $3 holds besides LastIndexLetter: the index scaled for this element
    // size and checked against these bounds.
    int LastIndexSize = 0;
    int LastIndexMin = 0;
    int LastIndexMax = 0;

    mmix::MachineMemory& Memory;
    CompilerEvents* const Events;

  private:
    CompilerEvents NoEvents;
    LetterInfo NoLetter;
    CompilerEvents& Notify() { return Events ? *Events : NoEvents; }
    void CloseProgram();
};

}  // namespace pascal
