// The emitter: every row's bytes go straight into main RAM and the row itself
// into the code table. Generators fill the three pending slots and call
// EmitRow; forward jumps are filled in later with PatchJump.

#include <string>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {
constexpr size_t CodeWidth = 80;
constexpr size_t AsmWidth = 20;
constexpr size_t CommentWidth = 255;

void Cut(std::string& text, size_t width) {
    if (text.size() > width) text.resize(width);
}

std::string WithoutBlanks(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    return digits;
}
}  // namespace

std::string Compiler::WordOffset(int target) const {
    return pascal::WordOffset(CodeAddress, target);
}

bool Compiler::CheckMemory(long long size) {
    if (static_cast<long long>(FreeTop) - CodeAddress >= size) return true;
    ErrorFlag = true;
    SetMessage(msg::NotEnoughMemory);
    return false;
}

void Compiler::EmitRow() {
    Cut(CodeText, CodeWidth);
    Cut(AsmText, AsmWidth);
    Cut(CommentText, CommentWidth);
    const std::string digits = WithoutBlanks(CodeText);
    const int n = static_cast<int>(digits.size() / 2);
    if (!CheckMemory(n)) return;
    if (digits.size() % 2 != 0) Notify().ShowMessage(BoxKind::Plain, msg::OddByteCount);
    for (int i = 0; i < n; ++i)
        Memory.MemoryWriteByte(CodeAddress + i,
                               static_cast<uint8_t>(HexByteValue(digits.substr(2 * i, 2))));
    WriteRow();
    CodeAddress += n;
}

void Compiler::Emit(const Instruction& instruction) {
    CodeText = instruction.CodeText();
    AsmText = instruction.AsmText();
    EmitRow();
}

void Compiler::WriteRow() {
    Cut(CodeText, CodeWidth);
    Cut(AsmText, AsmWidth);
    Cut(CommentText, CommentWidth);
    if (RowNumber >= CodeTable.RowCount()) CodeTable.SetRowCount(RowNumber + 1);
    CodeTable.Rows[static_cast<size_t>(RowNumber)] = {Hex4(CodeAddress), CodeText, AsmText,
                                                      CommentText};
    CodeText.clear();
    AsmText.clear();
    CommentText.clear();
    ++RowNumber;
}

// Fills in the offset of the branch or jump written in `row`; CodeAddress is
// the instruction's address for the call. A jump ("F0 00" + offset) takes the
// digits right after its first five characters, a branch after a blank.
void Compiler::PatchJump(int row, int target, int cut) {
    if (row < 1 || row >= CodeTable.RowCount()) return;
    ListingRow& patched = CodeTable.Rows[static_cast<size_t>(row)];
    const std::string offset = WordOffset(target);
    const std::string& code = patched.CodeText;
    const std::string tail = (!code.empty() && code[0] == 'F') ? offset : " " + offset;
    patched.CodeText = code.substr(0, 5) + tail;
    if (cut != 0) {
        const size_t keep =
            patched.AsmText.size() > static_cast<size_t>(cut) ? patched.AsmText.size() - cut : 0;
        patched.AsmText.resize(keep);
    }
    patched.AsmText += Hex4(target);
    Memory.MemoryWriteByte(CodeAddress + 2,
                           static_cast<uint8_t>(HexByteValue(offset.substr(0, 2))));
    Memory.MemoryWriteByte(CodeAddress + 3,
                           static_cast<uint8_t>(HexByteValue(offset.substr(2, 2))));
}

// Appends an entry to the operator list. The list holds 100 entries; one more
// marks the compilation as failed (the driver reports it after the statement).
void Compiler::AddOperator(const std::string& name) {
    if (static_cast<int>(Operators.Entries.size()) >= OperatorList::MaxEntries) {
        OperatorsOverflowed = true;
        ErrorFlag = true;
        SetMessage(msg::TooManyOperators);
        return;
    }
    OperatorEntry entry;
    entry.Name = name;
    entry.StartAddress = CodeAddress;
    entry.FirstRow = RowNumber;
    Operators.Entries.push_back(entry);
    if (name == "variables") Operators.End.StartAddress = MainRamSize;
}

}  // namespace pascal
