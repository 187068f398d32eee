#pragma once
// What a compilation takes besides the text and what it gives back: the
// options, the code table, the operator list, the compilation data, the
// declared names and the error state. Plain data, for the windows and tools
// that show and use a compiled program without the compiler's working state.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/types.h"

namespace pascal {

// The check boxes of the options window, under their component names.
struct CompilerOptions {
    bool varInReg = false;  // " try to store variables in registers"
    bool CB1 = false;       // " check float numbers for NAN"
    bool CB2 = false;       // " overflow control for 2-byte integer"
    bool CB3 = false;       // " array index check"
    bool CB4 = false;       // " convert INT64 to INTEGER"
};

inline constexpr int SourceLines = 20;
inline constexpr int SourceColumns = 80;
// Text indexed [line][column], both from 1; index 0 unused.
using TextBuffer = std::array<std::array<char, SourceColumns + 1>, SourceLines + 1>;

// A place in the program text; line 0 for none.
struct SourcePosition {
    int Line = 0;
    int Column = 0;
    bool operator==(const SourcePosition&) const = default;
};

// ---- The code table -------------------------------------------------------------

// One row of the code table.
struct ListingRow {
    std::string AddressText;  // 4 hexadecimal digits
    std::string CodeText;     // digit pairs, blanks as the generator wrote them
    std::string AsmText;
    std::string CommentText;

    bool operator==(const ListingRow&) const = default;
};

// The code table: Rows[0] holds the titles, a compilation writes rows 1, 2, ...
// Its size is the table's row count; it grows as rows are written.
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

// ---- The operator list ----------------------------------------------------------

// One compiled source operator, for navigating the code by operator.
struct OperatorEntry {
    std::string Name;      // "Initialization", "BEGIN", "IF ... ", ...
    int StartAddress = 0;  // address of the operator's first instruction
    int SourceLine = 0;    // where the source text of the next operator begins
    int SourceColumn = 0;
    int FirstRow = 0;  // the operator's first code-table row
};

// An operator with the ranges it covers: rows and addresses up to the next
// operator's, and the program text it was compiled from (begin to end, not
// included; a line 0 for none).
struct OperatorSpan {
    std::string Name;
    int FirstRow = 0, EndRow = 0;
    int StartAddress = 0, EndAddress = 0;
    SourcePosition SourceBegin, SourceEnd;

    bool operator==(const OperatorSpan&) const = default;
};

struct OperatorList {
    static constexpr int MaxEntries = 100;
    std::vector<OperatorEntry> Entries;  // item k of the operator list is Entries[k]
    // The end of the last entry: StartAddress 1024 once "variables" is added,
    // FirstRow the row after the last row written by the compilation.
    OperatorEntry End;

    // Entry k, or End for k == Entries.size(): operator k ends where k + 1 starts.
    const OperatorEntry& EntryOrEnd(int k) const;
    // Operator k's ranges. Its text begins where entry k - 1 says the next
    // operator's text begins, and ends where entry k says so.
    OperatorSpan Span(int k) const;
};

// ---- The declared names -----------------------------------------------------------

// A variable, or a typed constant (a variable with an initial value in the
// code area).
struct DeclaredVariable {
    char Letter = 'A';
    int Type = TypeNone;  // TypeCode
    // In main RAM at Address (an array's element 0, which need not lie inside
    // it) with Register -1, or in register Register with Address -1.
    int Address = -1;
    int Register = -1;
    int ElementSize = 0;  // bytes of the value, or of one element of an array
    // Arrays: the type of the index (1..4) and its bounds.
    int IndexType = TypeNone;
    int IndexMin = 0;
    int IndexMax = 0;
    bool TypedConstant = false;
    Value Initial = {};  // a typed constant's value

    bool operator==(const DeclaredVariable&) const = default;
};

// An untyped constant: no storage, its value goes into the code.
struct DeclaredConstant {
    char Letter = 'A';
    int Type = TypeNone;
    pascal::Value Value;

    bool operator==(const DeclaredConstant&) const = default;
};

// The names of a program in letter order, as the declarations left them.
struct SymbolTable {
    std::vector<DeclaredVariable> Variables;
    std::vector<DeclaredConstant> Constants;
};

// ---- The compilation data window's tables ------------------------------------------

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

enum class SortChoice : int { ByName = 0, ByType = 1, ByAddress = 2 };

struct CompilationData {
    CompilationTable Variables = MakeVariablesTable();
    CompilationTable Constants = MakeConstantsTable();
    pascal::SortChoice SortChoice = SortChoice::ByName;
};

// Both tables rebuilt from the names, then sorted by the data's sort choice.
void FillCompilationData(const SymbolTable& symbols, CompilationData& data);
// Both tables sorted by the sort choice as they stand; by address keeps the
// constants in their order.
void SortCompilationData(CompilationData& data);

// ---- What the compiler asks of its caller ------------------------------------------

enum class BoxKind { Plain, Warning, Error };

// All default to doing nothing.
class CompilerEvents {
  public:
    virtual ~CompilerEvents() = default;
    // A message box: "нечетное число байт!!!", "File LIB.COD not found"
    // (warning), "Error in LIB.COD file" (error).
    virtual void ShowMessage(BoxKind /*kind*/, const std::string& /*text*/) {}
    // Select item `item` of the operator list.
    virtual void SelectOperator(int /*item*/) {}
    // Scroll the code table so that `row` is at the top.
    virtual void ScrollCodeTable(int /*row*/) {}
};

// What a compilation needs besides the text.
struct CompileSetup {
    CompilerOptions Options;
    std::filesystem::path LibraryFile = "lib.cod";
    CompilerEvents* Events = nullptr;  // none: nobody is told
};

// How reading lib.cod ended in the last compilation.
enum class LibraryStatus {
    Loaded,
    NotFound,  // the compilation was abandoned
    BadSize,   // not a multiple of 4 bytes, not hexadecimal or too big: abandoned too
};

// ---- The result -------------------------------------------------------------------

// A compilation updates the result of the one before, as the workbench's
// views do: the code table keeps the addresses of its rows, and what a
// compilation does not reach (the operators, the data, the names when the
// text check or the header fails) stays as it was.
struct CompileResult {
    bool Success = false;
    std::string Message;  // "SUCCESSFUL COMPILATION", or the first error's (30 characters)
    int Line = 1;         // the error's position
    int Column = 1;

    pascal::CodeTable Code;
    int LastRow = 0;      // the last row of Code the compilation wrote
    int CodeAddress = 0;  // the address after the last instruction: the end of the code file
    OperatorList Operators;
    SymbolTable Symbols;
    CompilationData Data;
    TextBuffer ScanText{};  // the text as compiled: upper case outside quotes, no comments
    LibraryStatus Library = LibraryStatus::Loaded;
};

// Rows 0 .. LastRow of the code table as an assembler listing (CRLF line
// ends). False when the file cannot be written.
bool WriteAssemblerText(const CompileResult& result, const std::filesystem::path& fileName);

}  // namespace pascal
