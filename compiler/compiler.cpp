// The compiler object: its construction, the program text into the source
// buffer, and the Compile command from the text check to the result.

#include "compiler/compiler.h"

#include <string>
#include <vector>

#include "compiler/compile.h"
#include "compiler/source_text.h"

namespace pascal {

// Turns program text into a compiled result. The text is split into lines, encoded as Latin-1 and
// laid into a blank-filled buffer, and it is compiled only if the text check passes. The
// constructor binds references into the caller's result, so the compilation writes there as it
// goes, while success, message and position are copied over at the end.
Compiler::Compiler(mmix::MachineMemory& memory, const CompileSetup& setup, CompileResult& result)
    : Options(setup.Options),
      LibraryFile(setup.LibraryFile),
      Result(result),
      CodeTable(result.Code),
      Operators(result.Operators),
      ScanBuffer(result.ScanText),
      Memory(memory),
      Events(setup.Events) {
    for (auto& line : SourceBuffer) line.fill(' ');
}

void Compiler::SetSource(const std::vector<std::string>& lines) {
    for (auto& line : SourceBuffer) line.fill(' ');
    // Buffer indexes start at 1: lines[0][0] lands in SourceBuffer[1][1].
    for (size_t k = 0; k < lines.size() && k < SourceLines; ++k) {
        std::string_view text = lines[k];
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        for (size_t i = 0; i < text.size() && i < SourceColumns; ++i)
            SourceBuffer[k + 1][i + 1] = text[i];
    }
}

bool Compiler::CompileText(std::u32string_view text) {
    const std::vector<std::u32string> lines = SourceTextLines(text);
    std::vector<std::string> machineLines;
    for (const std::u32string& line : lines)
        machineLines.push_back(EncodeText(line, TextEncoding::Latin1));
    SetSource(machineLines);
    CodeTable.Reset();
    // The check gets the 32-bit characters, not their Latin-1 encoding.
    if (const std::optional<TextError> error = CheckSourceLines(lines)) {
        ErrorFlag = true;
        SetMessage(error->message);
        SetScanPosition({error->line, error->column});
    } else {
        CompileProgram();
        // RowNumber starts at 1, so LastRow is 0 when no row was written.
        Result.LastRow = RowNumber - 1;
        Result.CodeAddress = CodeAddress;
    }
    Result.Success = !ErrorFlag;
    Result.Message = ErrorMessage;
    Result.Line = ScanLine;
    Result.Column = ScanColumn;
    return Result.Success;
}

bool Compile(std::u32string_view text, const CompileSetup& setup, mmix::MachineMemory& memory,
             CompileResult& result) {
    // A new object for each call starts with ErrorFlag clear, which CompileText itself does not
    // reset.
    Compiler compiler(memory, setup, result);
    return compiler.CompileText(text);
}

}  // namespace pascal
