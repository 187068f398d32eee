// The compiler's top level: the program image in main RAM, the run-time
// library, the header, the declaration sections, the statement loop and the
// closing rows.
//
//   PROGRAM name ; { CONST ... | VAR ... } BEGIN statement { ; statement } END .

#include <filesystem>
#include <fstream>
#include <string>

#include "common/hex_digit.h"
#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

bool Compiler::CompileProgram() {
    RowNumber = 1;
    FreeTop = MainRamSize;
    CodeAddress = 0;
    ErrorFlag = false;
    OperatorsOverflowed = false;
    Result.Library = LibraryStatus::Loaded;
    // A compiler object used again starts from the state of its first
    // compilation, so that the rows never depend on the program before.
    ConversionState = ConversionState::Same;
    OperandType = 0;
    TargetType = 0;
    Operators = {};
    AddOperator("Initialization");
    Notify().SelectOperator(0);
    Notify().ScrollCodeTable(1);

    PrepareSource();
    if (ErrorFlag) return false;
    CompileBody();
    if (!ErrorFlag) CloseProgram();
    if (ErrorFlag) {
        RestorePosition();
        return false;
    }
    return true;
}

// The "FREE MEMORY" row and one row per variable in memory, shown at its
// address above the code.
void Compiler::CloseProgram() {
    if (FreeTop != CodeAddress) {
        AddOperator("FREE MEMORY");
        AsmText = "...";
        CommentText = "FREE MEMORY";
        EmitRow();
    }
    const int end = CodeAddress;
    CodeAddress = FreeTop;
    AddOperator("variables");
    CompilationData& data = Result.Data;
    data.SortChoice = SortChoice::ByAddress;
    SortCompilationData(data);
    const std::string endText = Hex4(end);
    for (int j = 1; j < data.Variables.RowCount(); ++j) {
        const auto& cells = data.Variables.Cells[static_cast<size_t>(j)];
        if (cells[0].empty()) break;
        const std::string address = cells[2].substr(1, 4);
        if (address.empty() || address[0] != '0' || address < endText) continue;
        CommentText = "variable " + cells[0];
        AsmText = "???";
        EmitRow();
        CodeTable.Rows[static_cast<size_t>(RowNumber - 1)].AddressText = address;
    }
    CodeAddress = end;
    Operators.End.FirstRow = RowNumber;
    if (OperatorsOverflowed) {
        ErrorFlag = true;
        SetMessage(msg::TooManyOperators);
    }
}

void Compiler::CompileBody() {
    SetScanPosition({1, 1});
    BackPosition = {1, 1};
    NextRegister = reg::FirstVariable;
    CodeAddress = 0;

    CommentText = "set RTL addres to call subs";
    Emit(WydeOperation(Op::SETL, reg::LibraryBase, LibraryAddress));
    CommentText = "call initialization sub";
    EmitRuntimeCall(LibraryEntry::Initialization);
    JumpAddress = CodeAddress;
    JumpRow = RowNumber;
    AddOperator("RTL with jump over it");

    LoadLibrary();
    if (ErrorFlag) return;
    EmitJumpToMain();
    const int libraryEnd = CodeAddress;
    CodeAddress = JumpAddress + 4;
    RowNumber = JumpRow + 1;
    CommentText = "run-time library";
    AsmText = "...";
    EmitRow();
    CodeAddress = libraryEnd;
    BlockStart = 0;

    // PROGRAM and everything up to the first ";".
    SkipBlanks();
    if (!ErrorFlag) ErrorFlag = LookupKeyword(KwProgram, KwProgram) != KwProgram;
    SetMessage(msg::ProgramExpected);
    if (ErrorFlag) return;
    bool passed = false;
    do {
        SkipBlanks();
        if (!ErrorFlag) {
            passed = CurrentChar() == ';';
            AdvanceScan();
        }
    } while (!passed && !ErrorFlag);
    SetMessage(msg::SemicolonExpected);
    if (ErrorFlag) return;

    ResetSymbols();
    Keyword k = KwNone;
    do {
        SkipBlanks();
        if (!ErrorFlag) {
            k = LookupKeyword(KwBegin, KwFunction);
            ErrorFlag = k == KwNone;
        }
        SetMessage(msg::DeclarationError);
        if (ErrorFlag) return;
        if (k == KwConst) DeclareConstants();
        if (k == KwVar) DeclareVariables();
        if (k == KwProcedure || k == KwFunction) {
            SetMessage(msg::NotRealized);
            ErrorFlag = true;
        }
        if (ErrorFlag) return;
    } while (k != KwBegin);

    Result.Symbols = DeclaredSymbols();
    FillCompilationData(Result.Symbols, Result.Data);
    EmitJumpToMain();
    AddOperator("BEGIN");

    SymbolCode statementEnd = SymNone;
    bool finished = false;
    while (!finished) {
        const Position before = ScanPosition();
        Operators.Entries.back().SourceLine = ScanLine;
        Operators.Entries.back().SourceColumn = ScanColumn;
        SkipBlanks();
        k = LookupKeyword(KwIf, KwMyProc);
        StatementKind = Keywords[k].statement;
        if (k == KwNone && IsIdentifier()) StatementKind = StatementKind::Assignment;
        ErrorFlag = StatementKind == StatementKind::None;
        SetMessage(msg::VariableExpected);
        if (ErrorFlag) return;
        CompoundSeen = false;
        ForInitial = false;
        ForLimit = false;
        switch (StatementKind) {
            case StatementKind::If:
                CommentText = "IF ... ";
                AddOperator(CommentText);
                break;
            case StatementKind::While:
                CommentText = "WHILE ... ";
                AddOperator(CommentText);
                BlockStart = CodeAddress;
                break;
            case StatementKind::For: CommentText = "FOR "; break;
            default: break;
        }
        // MY PROC compiles nothing: the previous statement's end stands.
        if (StatementKind != StatementKind::MyProc) statementEnd = CompileStatement(StatementKind);
        if (OperatorsOverflowed) {
            ErrorFlag = true;
            SetMessage(msg::TooManyOperators);
        }
        if (ErrorFlag) return;

        const bool endSeen = statementEnd == SymEnd;
        bool dot = CurrentChar() == '.';
        ErrorFlag = endSeen && !dot && !CompoundSeen;
        SetMessage(msg::EndWithoutBegin);
        if (ErrorFlag) return;
        finished = endSeen && dot;
        if (!finished) {
            k = LookupKeyword(KwEnd, KwEnd);
            dot = CurrentChar() == '.';
            finished = k == KwEnd && dot;
            ErrorFlag = k == KwEnd && !dot;
            SetMessage(msg::EndWithoutBegin);
            if (ErrorFlag) return;
        }
        // Every statement moves the scan position; one that did not would
        // repeat for ever.
        if (!finished && ScanLine == before.Line && ScanColumn == before.Column) {
            ErrorFlag = true;
            SetMessage(msg::SyntaxError);
            return;
        }
    }

    CommentText = "exit to system";
    AddOperator("END.");
    Emit(ExitToSystem());
    if (!ErrorFlag) SetMessage(msg::Successful);
}

// Copies lib.cod into main RAM from 000C on. A missing file (or a folder of
// that name) abandons the compilation; a library that is not whole words (or
// not hexadecimal, or too big for main RAM) is a broken installation, which
// the caller reports.
void Compiler::LoadLibrary() {
    CodeAddress += 4;
    std::ifstream file(LibraryFile, std::ios::binary);
    // A folder opens like a file but reads as empty: it is no library.
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(LibraryFile, error)) {
        Result.Library = LibraryStatus::NotFound;
        Notify().ShowMessage(BoxKind::Warning, msg::LibraryNotFoundMessage);
        ErrorFlag = true;
        SetMessage(msg::LibraryNotFoundMessage);
        return;
    }
    bool bad = false;
    std::string line;
    while (!bad && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string digits;
        for (char c : line)
            if (c != ' ') digits += c;
        for (size_t i = 0; i + 1 < digits.size() && !bad; i += 2) {
            const bool hexPair = common::HexDigitValue(digits[i]).has_value() &&
                                 common::HexDigitValue(digits[i + 1]).has_value();
            if (!hexPair || CodeAddress >= FreeTop) {
                bad = true;
                break;
            }
            Memory.MemoryWriteByte(CodeAddress,
                                   static_cast<uint8_t>(HexByteValue(digits.substr(i, 2))));
            ++CodeAddress;
        }
    }
    if (bad || CodeAddress % 4 != 0) {
        Result.Library = LibraryStatus::BadSize;
        Notify().ShowMessage(BoxKind::Error, msg::LibraryErrorMessage);
        ErrorFlag = true;
        SetMessage(msg::LibraryErrorMessage);
    }
}

// (Re)writes the jump at JumpAddress to reach CodeAddress rounded up to a
// word; the table row and the word in memory are both overwritten.
void Compiler::EmitJumpToMain() {
    const int target = (CodeAddress + 3) / 4 * 4;
    CodeAddress = target;
    const int row = RowNumber;
    CodeAddress = JumpAddress;
    RowNumber = JumpRow;
    CommentText = "to main program";
    Emit(JumpTo(Op::JMP, CodeAddress, target));
    CodeAddress = target;
    RowNumber = row;
}

}  // namespace pascal
