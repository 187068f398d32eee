// Rows that several generators emit: calls of the run-time library and of the
// input/output routines, the optional checks, and the rewrite of the last row
// when a value must end in another register.

#include <string>

#include "compiler/compiler.h"

namespace pascal {

void Compiler::EmitRuntimeCall(LibraryEntry entry) {
    Emit(Call(reg::LibraryBase, static_cast<int>(entry)));
}

void Compiler::EmitLibraryCall(InOutEntry entry) {
    Emit(Call(reg::InOutBase, static_cast<int>(entry)));
}

void Compiler::EmitNanCheck() {
    if (!Options.CB1) return;
    CommentText = "check for NAN";
    EmitRuntimeCall(LibraryEntry::NanCheck);
}

void Compiler::EmitOverflowCheck() {
    if (!Options.CB2 || ScalarType(TargetType) != TypeInteger) return;
    CommentText = "check 2-byte overflow";
    EmitRuntimeCall(LibraryEntry::OverflowCheck);
}

namespace {
// Replaces the two digits after the first occurrence of `mark` by `with`
// when they are `from`.
void ReplaceRegister(std::string& text, char mark, const std::string& from, const std::string& with,
                     int occurrence = 1) {
    size_t at = std::string::npos;
    for (int i = 0; i < occurrence; ++i) {
        at = text.find(mark, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return;
    }
    if (text.compare(at + 1, 2, from) == 0) text.replace(at + 1, 2, with);
}

// Reads the last row back into the pending slots and steps back over it.
void TakeBackLastRow(Compiler& c) {
    c.RowNumber -= 1;
    c.CodeAddress -= 4;
    const ListingRow& row = c.CodeTable.Rows[static_cast<size_t>(c.RowNumber)];
    c.CodeText = row.CodeText;
    c.AsmText = row.AsmText;
    c.CommentText = row.CommentText;
}
}  // namespace

void Compiler::RetargetLastRow(int r) {
    TakeBackLastRow(*this);
    ReplaceRegister(CodeText, ' ', "01", Hex2(r));
    ReplaceRegister(AsmText, '$', "01", Hex2(r));
    EmitRow();
}

void Compiler::RetargetLastSource(int r) {
    TakeBackLastRow(*this);
    ReplaceRegister(CodeText, ' ', "01", Hex2(r), 2);
    ReplaceRegister(AsmText, '$', "01", Hex2(r), 2);
    EmitRow();
}

}  // namespace pascal
