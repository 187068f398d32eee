#pragma once
// The one-pass Pascal compiler. A Compiler object holds the whole state of a
// compilation: the two 20 x 80 text buffers, the scan position, the error
// state, the emitter, the symbol tables and the options. It writes the program
// bytes into the machine's main RAM and the explanation of every instruction
// into its code table; the caller (workbench, tarnc, tests) reads the tables
// afterwards and learns of message boxes and view requests through
// CompilerEvents. Usage:
//
//     pascal::Compiler compiler(memory, &events);
//     compiler.LibraryFile = folder / "lib.cod";
//     compiler.Options.varInReg = true;
//     compiler.SetSource(lines);
//     compiler.CodeTable.Reset();
//     compiler.CompileProgram();          // false: see ErrorMessage, ScanLine, ScanColumn

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/conventions.h"
#include "compiler/hex.h"
#include "compiler/instructions.h"
#include "compiler/keywords.h"
#include "compiler/types.h"
#include "machine/memory.h"

namespace pascal {

// The check boxes of the options window, under their component names.
struct CompilerOptions {
    bool varInReg = false;  // " try to store variables in registers"
    bool CB1 = false;       // " check float numbers for NAN"
    bool CB2 = false;       // " overflow control for 2-byte integer"
    bool CB3 = false;       // " array index check"
    bool CB4 = false;       // " convert INT64 to INTEGER"
};

// One row of the code table.
struct ListingRow {
    std::string AddressText;  // 4 hexadecimal digits
    std::string CodeText;     // digit pairs, blanks as the generator wrote them
    std::string AsmText;
    std::string CommentText;

    bool operator==(const ListingRow&) const = default;
};

// The code table: Rows[0] holds the titles, the compiler writes rows 1, 2, ...
// Its size is the table's row count; WriteRow grows it as rows are written.
struct CodeTable {
    static constexpr std::array<const char*, 4> Titles = {"Addr.", "Code", "Assembler", "Comments"};
    static constexpr int InitialRowCount = 12;
    std::vector<ListingRow> Rows;

    CodeTable();
    int RowCount() const { return static_cast<int>(Rows.size()); }
    void SetRowCount(int count);  // at least 1 (the title row)
    // What the Compile command does before compiling: the code, assembler and
    // comment cells of rows 1.. cleared (addresses stay), row count 12.
    void Reset();
};

// One compiled source operator, for navigating the code by operator.
struct OperatorEntry {
    std::string Name;      // "Initialization", "BEGIN", "IF ... ", ...
    int StartAddress = 0;  // address of the operator's first instruction
    int SourceLine = 0;    // where the source text of the next operator begins
    int SourceColumn = 0;
    int FirstRow = 0;  // the operator's first code-table row
};

struct OperatorList {
    static constexpr int MaxEntries = 100;
    std::vector<OperatorEntry> Entries;  // item k of the operator list is Entries[k]
    // The end of the last entry: StartAddress 1024 once "variables" is added,
    // FirstRow the row after the last row written by the compilation.
    OperatorEntry End;

    // Entry k, or End for k == Entries.size(): operator k ends where k + 1 starts.
    const OperatorEntry& EntryOrEnd(int k) const;
};

// A table of the compilation data window: Cells[row][column], row 0 the
// titles, rows 1..26 one entry each (all 26 letters can be declared).
struct CompilationTable {
    static constexpr int EntryRows = 26;
    std::vector<std::vector<std::string>> Cells;

    explicit CompilationTable(std::vector<std::string> titles);
    int RowCount() const { return static_cast<int>(Cells.size()); }
    int ColumnCount() const { return static_cast<int>(Cells[0].size()); }
    void ClearEntries();
    // Bubble sort of rows 1.. by the text of one column; empty cells stay below.
    void SortByColumn(int column);
};

// Variables and typed constants: name, type, address, index type, min, max,
// number of elements, initial value.
CompilationTable MakeVariablesTable();
// Untyped constants: name, type, value.
CompilationTable MakeConstantsTable();

enum class BoxKind { Plain, Warning, Error };

// What the compiler asks of its caller. All default to doing nothing.
class CompilerEvents {
  public:
    virtual ~CompilerEvents() = default;
    // A message box: "нечетное число байт!!!",
    // "File LIB.COD not found" (warning), "Error in LIB.COD file" (error).
    virtual void ShowMessage(BoxKind /*kind*/, const std::string& /*text*/) {}
    // Select item `item` of the operator list.
    virtual void SelectOperator(int /*item*/) {}
    // Scroll the code table so that `row` is at the top.
    virtual void ScrollCodeTable(int /*row*/) {}
};

// How reading lib.cod ended in the last compilation.
enum class LibraryStatus {
    Loaded,
    NotFound,  // the compilation was abandoned
    BadSize,   // not a multiple of 4 bytes, not hexadecimal or too big: abandoned too
};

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
struct Position {
    int Line = 1;
    int Column = 1;
};

// Symbol table columns, one entry per letter A..Z.
struct LetterInfo {
    int VarStorage = -1;  // -1 no variable; >= 0 address; <= -32 minus its register
    int VarType = 0;      // TypeCode
    int IndexType = 0;
    int IndexMin = 0;
    int IndexMax = 0;
    int InitMark = -1;  // 1 for a typed constant
    int InitType = 0;
    pascal::Value InitValue;
    int ConstMark = -1;  // not -1: an untyped constant
};

// A slot of the untyped constants.
struct ConstSlotEntry {
    int Mark = -1;  // -1 free
    pascal::Value Value;
    int Letter = 0;  // character code
    int Type = 0;
};

inline constexpr int SourceLines = 20;
inline constexpr int SourceColumns = 80;
// Text indexed [line][column], both from 1; index 0 unused.
using TextBuffer = std::array<std::array<char, SourceColumns + 1>, SourceLines + 1>;

class Compiler {
  public:
    Compiler(mmix::MachineMemory& memory, CompilerEvents* events = nullptr);

    // ---- What callers set and read ------------------------------------------
    CompilerOptions Options;
    std::filesystem::path LibraryFile = "lib.cod";

    // All blanks, then line k of `lines` into line k from column 1 (at most 20
    // lines of 80 characters; a trailing CR is dropped).
    void SetSource(const std::vector<std::string>& lines);
    // The whole compilation; true on success.
    bool CompileProgram();
    // Rebuild VariablesTable and ConstantsTable from the symbol tables and sort
    // them by SortChoice.
    void FillCompilationData();
    // Sort both tables by SortChoice (0 by name, 1 by type, 2 by address; by
    // address keeps the constants in their order).
    void SortCompilationData();
    // The code table rows 0 .. RowNumber - 1 as an assembler listing (CRLF
    // line ends). False when the file cannot be written.
    bool WriteAssemblerText(const std::filesystem::path& fileName) const;

    // Results, valid until the next compilation.
    pascal::CodeTable CodeTable;
    pascal::OperatorList Operators;
    CompilationTable VariablesTable = MakeVariablesTable();
    CompilationTable ConstantsTable = MakeConstantsTable();
    int SortChoice = 0;
    LibraryStatus Library = LibraryStatus::Loaded;

    // Error state: after a failed compilation ScanLine and ScanColumn are the
    // error position and ErrorMessage (at most 30 characters) the message.
    bool ErrorFlag = false;
    std::string ErrorMessage;
    int ScanLine = 1;
    int ScanColumn = 1;

    TextBuffer SourceBuffer{};
    TextBuffer ScanBuffer{};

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

    Position BackPosition;
    Position MarkPosition;
    char CurChar = ' ';
    bool InQuote = false;
    bool InComment = false;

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
    // (an assignment: at its target); sets StatementEnd to the SymbolCode
    // that ended it. Dispatches to the statement compilers.
    void CompileStatement(pascal::StatementKind kind);

    int JumpAddress = 8;
    int JumpRow = 3;
    pascal::StatementKind StatementKind = pascal::StatementKind::None;
    SymbolCode StatementEnd = SymNone;  // the symbol that ended the statement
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
    int ConstSlot(char letter) const;  // 1..26 or -1
    bool ConstantValue(char letter, Value& value, int& type) const;
    void ResetSymbols();

    // The entry of a letter A..Z; any other character gets an empty entry
    // (not declared) that is never stored.
    LetterInfo& Letter(char letter);
    const LetterInfo& Letter(char letter) const;
    bool IsVariable(char letter) const { return Letter(letter).VarStorage != -1; }
    bool IsConstant(char letter) const { return Letter(letter).ConstMark != -1; }

    std::array<LetterInfo, 26> Symbols;
    std::array<ConstSlotEntry, 27> ConstTable;  // slots 1..26
    int NextRegister = reg::FirstVariable;

    // ---- State of the expression, condition and statement compilers -------
    bool IndexInRegister = false;
    char LastIndexLetter = ' ';
    bool BuiltinsAllowed = false;
    bool BuiltinCall = false;
    Builtin BuiltinIndex = Builtin::None;
    int BuiltinArgType = 0;
    int BuiltinResultType = 0;
    bool InCondition = false;
    bool IsComparison = false;
    bool LoneBoolean = false;
    SymbolCode ComparisonCode = SymNone;
    bool ElsePart = false;
    pascal::ForDirection ForDirection = pascal::ForDirection::None;
    int CycleVarAddress = 0;

    // ---- Code generators ----------------------------------------------------
    // Constant operands, constant loading and array indexes (constants.cpp).
    SymbolCode ReadConstantOperand(FollowContext context);  // the symbol after the literal
    void LoadConstant(int r);                               // ConstValue of OperandType into $r
    void IntToDouble(int r);
    // Compiles [index] after array letter `array`: the element's address, or -1
    // when the scaled index is in $3 (the element is at VarStorage + $3).
    int ParseIndex(char array);
    void EmitIndexAddress(char array, char index);
    void EmitIndexCheck(char array);
    // The value of an index given by constant name `constant`; false on error.
    bool ConstantIndex(char array, char constant, long long& value);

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
    SymbolCode ReadOperand(FollowContext context, int& storage);  // the symbol after the operand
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
    int FirstOperandType = 0;  // scalar type of a comparison's first operand

    mmix::MachineMemory& Memory;
    CompilerEvents* Events;

  private:
    CompilerEvents NoEvents;
    LetterInfo NoLetter;
    CompilerEvents& Notify() { return Events ? *Events : NoEvents; }
    void CloseProgram();
};

}  // namespace pascal
