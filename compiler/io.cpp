// WRITE, WRITELN, READ and READLN with one argument each. They become calls
// of the input/output routines at $70; the value travels in $71.
//
//   WRITE[LN] ( 'text' | operand )      READ[LN] ( variable )

#include <string>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

// A row's code holds 80 digits: the length byte and 39 characters.
constexpr size_t MaxTextLength = 39;

// After WRITE or READ: the optional LN, the operator entry and caption
// ("WRITELN( )", "WRITELN ... "), and the "(" with the scan position on the
// argument. Returns whether LN was there.
bool OpenArgument(Compiler& c, const std::string& name) {
    const bool ln = c.LookupKeyword(KwLn, KwLn) == KwLn;
    c.SavePosition();
    if (c.ErrorFlag) return ln;
    const std::string word = name + (ln ? "LN" : "");
    c.AddOperator(c.CommentText + word + "( )");
    c.CommentText += word + " ... ";
    if (c.ErrorFlag) return ln;
    c.ExpectChar('(');
    if (c.ErrorFlag) {
        c.SavePosition();
        c.SetMessage(msg::OpenParenExpected);
        return ln;
    }
    c.NextSymbol();
    c.SavePosition();
    return ln;
}
}  // namespace

// WRITE[LN] ( 'text' | operand )
SymbolCode Compiler::CompileWrite() {
    const bool newLine = OpenArgument(*this, "WRITE");
    if (ErrorFlag) return SymNone;
    if (CurrentChar() == '\'')
        CompileTextOutput();
    else
        CompileValueOutput();
    if (ErrorFlag) return SymNone;
    return FinishWrite(newLine);
}

// The call of the text routine, then the text itself as a length byte and
// the character codes, padded to whole words; the routine returns behind it.
void Compiler::CompileTextOutput() {
    CommentText += "text output";
    EmitLibraryCall(InOutEntry::WriteText);
    if (ErrorFlag) return;
    // The text as typed, blanks included, up to and without the closing quote.
    std::string text;
    do {
        const Position before = ScanPosition();
        NextSymbol();
        if (ErrorFlag) break;
        if (ScanLine == before.Line)
            for (int column = before.Column + 1; column <= ScanColumn; ++column)
                text += SourceBuffer[ScanLine][column];
        else
            text += std::string(SourceColumns, '?');  // a text runs to the end of its line only
    } while (CurrentChar() != '\'');
    if (!ErrorFlag) text.pop_back();
    if (text.size() > MaxTextLength) {
        SetMessage(msg::TooLongText);
        ErrorFlag = true;
    }
    if (ErrorFlag) return;

    std::string comment = std::to_string(text.size());
    comment.insert(comment.begin(), '(');
    comment.append(" sym.) \"").append(text).append("\"");
    CommentText.swap(comment);
    std::string code = Hex2(static_cast<int>(text.size()));
    for (unsigned char c : text) code += Hex2(c);
    while (code.size() % 8 != 0) code += "00";
    CodeText = code;  // a data row: no instruction
    EmitRow();
    if (ErrorFlag) return;
    NextAndExpect(')');
}

// The operand's value into $71, then the output routine of its type.
void Compiler::CompileValueOutput() {
    SetMessage(msg::QuoteOrVariableExpected);
    const bool identifier = IsIdentifier();
    if (ErrorFlag) return;
    ErrorFlag = !identifier;
    if (ErrorFlag) return;
    const char letter = CurChar;
    if (!IsVariable(letter) && !IsConstant(letter)) {
        SetMessage(msg::UnknownVariable);
        ErrorFlag = true;
        return;
    }
    LastIndexLetter = ' ';
    IndexInRegister = false;
    BuiltinCall = false;
    InCondition = false;
    int storage = NoStorage;
    const SymbolCode code = ReadOperand(FollowContext::Argument, storage);
    if (ErrorFlag) return;
    ConversionState = ConversionState::Same;  // an output value is written as it is
    ValueOutput = true;
    LoadFirstOperand(storage);
    ValueOutput = false;
    if (ErrorFlag) return;
    if (code != SymRightParen) {
        SetMessage(msg::CloseParenExpected);
        ErrorFlag = true;
        return;
    }
    RetargetLastRow(reg::InOutValue);
    switch (ScalarType(OperandType)) {
        case TypeInteger:
        case TypeInt64:
            CommentText = "output INTEGER type";
            EmitLibraryCall(InOutEntry::WriteInteger);
            break;
        case TypeChar:
            CommentText = "output CHAR type";
            EmitLibraryCall(InOutEntry::WriteChar);
            break;
        case TypeBoolean:
            CommentText = "output BOOLEAN type";
            EmitLibraryCall(InOutEntry::WriteBoolean);
            break;
        default:
            CommentText = "output DOUBLE type";
            EmitLibraryCall(InOutEntry::WriteDouble);
            break;
    }
}

// The end of the line for WRITELN, then the symbol after the ")".
SymbolCode Compiler::FinishWrite(bool newLine) {
    if (newLine) {
        CommentText = "next line (LN)";
        EmitLibraryCall(InOutEntry::EndLine);
        if (ErrorFlag) return SymNone;
    }
    NextSymbol();
    if (ErrorFlag) return SymNone;
    const SymbolCode code = ClassifySymbol();
    SetMessage(msg::SemicolonOrEndExpected);
    ErrorFlag = !(code == SymSemicolon || code == SymEnd ||
                  (code == SymElse && StatementKind == StatementKind::If) ||
                  (code == SymUntil && StatementKind == StatementKind::Repeat));
    return code;
}

// READ[LN] ( variable )
SymbolCode Compiler::CompileRead() {
    const bool line = OpenArgument(*this, "READ");
    if (ErrorFlag) return SymNone;
    CompileInputTarget(line);
    if (ErrorFlag) return SymNone;
    return FinishWrite(false);
}

// The target's address into $0, the input routine of its type, and the
// store of the value read ($71). INTEGER and INT64 are read by READLN as a
// 64-bit integer, DOUBLE by READLN, CHAR by READ.
void Compiler::CompileInputTarget(bool line) {
    SetMessage(msg::VariableExpected);
    const bool identifier = IsIdentifier();
    if (ErrorFlag) return;
    ErrorFlag = !identifier;
    if (ErrorFlag) return;
    if (!IsVariable(CurChar)) {
        SetMessage(msg::UnknownVariable);
        ErrorFlag = true;
        return;
    }
    int storage = NoStorage;
    const SymbolCode code = ReadTarget(FollowContext::Argument, storage);
    if (ErrorFlag) return;
    if (code != SymRightParen) {
        SetMessage(msg::CloseParenExpected);
        ErrorFlag = true;
        return;
    }
    const int type = ScalarType(OperandType);
    InOutEntry entry = InOutEntry::ReadInteger;
    const char* comment = "";
    const char* refused = nullptr;
    switch (type) {
        case TypeInteger:
        case TypeInt64:
            entry = InOutEntry::ReadInteger;
            comment = "input INTEGER type";
            if (!line) refused = msg::ReadlnExpected;
            break;
        case TypeChar:
            entry = InOutEntry::ReadChar;
            comment = "input CHAR  type";
            if (line) refused = msg::ReadExpected;
            break;
        case TypeDouble:
            entry = InOutEntry::ReadDouble;
            comment = "input DOUBLE type";
            if (!line) refused = msg::ReadlnExpected;
            break;
        default: refused = msg::CannotRead; break;
    }
    if (refused) {
        SetMessage(refused);
        ErrorFlag = true;
        return;
    }
    CommentText = comment;
    EmitLibraryCall(entry);
    if (ErrorFlag) return;
    if (Options.CB2 && type == TypeInteger) {
        // The 2-byte check tests $1: give it the value read.
        CommentText = "value read, for the check";
        Emit(Operation(Op::ADDI, reg::Value, reg::InOutValue, 0));
    }
    StoreResult(storage);
    if (ErrorFlag) return;
    if (IsRegisterVariable(storage, TargetType))
        RetargetLastSource(reg::InOutValue);  // ADD $rr, $71, 00
    else
        RetargetLastRow(reg::InOutValue);  // STx $71, $00, 00
}

}  // namespace pascal
