// CONST and VAR sections: the symbol tables, storage of variables (registers,
// or memory downwards from 1024), typed constants in the code area, and the
// declared names as the result gives them.

#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

namespace {

// Array bounds and the address of an array's element 0 both have to pass this 16-bit test, -32768
// to 32767.
bool FitsInt16(long long v) {
    return v >= -32768 && v <= 32767;
}

}  // namespace

// Any character outside A to Z gets the shared NoLetter entry. It is cleared on each such call, so
// nothing written through an earlier reference is read back later.
LetterInfo& Compiler::Letter(char letter) {
    if (letter >= 'A' && letter <= 'Z') return Symbols[static_cast<size_t>(letter - 'A')];
    NoLetter = {};
    return NoLetter;
}

// The read-only form hands out one constant default entry for other characters and leaves NoLetter
// alone.
const LetterInfo& Compiler::Letter(char letter) const {
    static const LetterInfo none;
    if (letter >= 'A' && letter <= 'Z') return Symbols[static_cast<size_t>(letter - 'A')];
    return none;
}

// CompileBody calls this once the program heading is read and before the first section, so a
// compiler object used again starts without old names. VarType is left as it is, since a
// declaration writes it together with VarStorage.
void Compiler::ResetSymbols() {
    for (auto& slot : ConstTable) {
        slot.Used = false;
        // ConstSlot searches by Letter without looking at Used. A letter left over in a lower slot
        // would be found before the slot of its new declaration.
        slot.Letter = 0;
    }
    for (auto& info : Symbols) {
        info.VarStorage = NoStorage;
        info.UntypedConstant = false;
        info.TypedConstant = false;
        info.InitValue = 0;
    }
}

// CONST { name = literal ; | name : type = literal ; }
void Compiler::DeclareConstants() {
    Keyword k = KwNone;
    do {
        SkipBlanks();
        // The message is put in place before the test and counts only if ErrorFlag is then set.
        // The other checks of the sections work the same way.
        SetMessage(msg::ConstantNameExpected);
        ErrorFlag = !IsIdentifier();
        if (ErrorFlag) return;
        const char letter = CurChar;
        SetMessage(msg::DuplicateIdentifier);
        ErrorFlag = IsVariable(letter) || IsConstant(letter);
        if (ErrorFlag) return;
        NextSymbol();
        if (ErrorFlag) return;
        bool typed = false;
        int declared = 0;
        if (CurrentChar() == '=') {
        } else if (CurrentChar() == ':') {
            typed = true;
            SavePosition();
            ExpectChar(':');
            NextSymbol();
            // The scalar type names lie in two ranges of the keyword list, hence two lookups. The
            // first ends at KwBoolean, not at KwArray as in a VAR section.
            k = LookupKeyword(KwInteger, KwBoolean);
            if (k == KwNone) k = LookupKeyword(KwReal, KwInt64);
            SetMessage(msg::ConstPrimaryTypeExpected);
            ErrorFlag = k == KwNone;
            if (ErrorFlag) return;
            declared = Keywords[k].type;
            ExpectChar('=');
            SavePosition();
            if (ErrorFlag) return;
        } else {
            SetMessage(msg::EqualOrColonExpected);
            ErrorFlag = true;
            return;
        }
        NextSymbol();
        SavePosition();
        MarkPosition = ScanPosition();
        if (ErrorFlag) return;
        Value value;
        int type = 0;
        if (!ReadLiteral(false, value, type)) return;
        SetMessage(msg::TypeMismatch);
        OperandType = type;
        if (typed) {
            // CheckTypes judges a type against TargetType, so the declared type stands in for the
            // target of an assignment.
            TargetType = declared;
            CheckTypes(type);
            if (ErrorFlag) return;
            // The value is stored in the declared type now; nothing is left to
            // convert for the next operand.
            ConversionState = ConversionState::Same;
            OperandType = declared;
        }
        StoreConstant(typed, letter, value, OperandType);
        if (ErrorFlag) return;
        SkipBlanks();
        SavePosition();
        ExpectChar(';');
        if (ErrorFlag) return;
        NextSymbol();
        SavePosition();
        k = LookupKeyword(KwBegin, KwFunction);
        // The lookup was only a look ahead. Going back leaves the section keyword for CompileBody
        // to read again, or the next name for another turn of this loop.
        RestorePosition();
    } while (k == KwNone);
}

// An untyped constant only takes a slot in ConstTable and no memory. A typed one is written into
// the code area at CodeAddress and becomes a variable with an initial value; for it, type is the
// declared type.
void Compiler::StoreConstant(bool typed, char letter, const Value& value, int type) {
    LetterInfo& info = Letter(letter);
    if (!typed) {
        info.UntypedConstant = true;
        // A free slot is always found: DeclareConstants refuses duplicates, so at most 26 letters
        // ask for one. Slot 0 is not used here, and ConstSlot skips it too.
        for (int slot = 1; slot <= 26; ++slot)
            if (!ConstTable[slot].Used) {
                ConstTable[slot] = {true, value, letter, type};
                break;
            }
        return;
    }
    // Zero means that no typed constant has been stored yet, so only the first one opens the
    // operator entry. CodeAddress is already past the starting rows and the library here, so
    // BlockStart cannot stay zero.
    if (BlockStart == 0) {
        BlockStart = CodeAddress;
        AddOperator("typed constants");
    }
    const int size = ScalarSize(type);
    if (!CheckMemory(size)) return;
    // Rounds up to a multiple of the size: 8 bytes at 420 go to 427 / 8 * 8 = 424. The room was
    // checked before this step, but EmitRow checks it again from the new address.
    CodeAddress = (CodeAddress + size - 1) / size * size;
    // A typed constant lies in memory even when Options.varInReg puts plain variables into
    // registers.
    info.VarStorage = CodeAddress;
    info.VarType = type;
    CommentText = std::string("variable ") + letter;
    // The four 16-bit parts run from high to low, so small types need only the last one. INTEGER
    // 300 has 300 in w[3] and gives the row 012C.
    const Wydes w = SplitWydes(type, value);
    switch (type) {
        case TypeInteger:
            CodeText = Hex4(w[3]);
            AsmText = std::to_string(w[3]);
            EmitRow();
            break;
        case TypeChar:
            CodeText = Hex2(w[3]);
            AsmText = std::string("\"") + static_cast<char>(w[3] & 0xFF) + "\"";
            EmitRow();
            break;
        case TypeBoolean:
            CodeText = Hex2(w[3]);
            AsmText = value.Whole() == 0 ? "false" : "true";
            EmitRow();
            break;
        // Eight-byte values take two rows of four bytes, the high half first. EmitRow clears the
        // pending texts and moves CodeAddress on, so the second row sets its own comment.
        default:
            CodeText = Hex4(w[0]) + Hex4(w[1]);
            EmitRow();
            if (ErrorFlag) return;
            CommentText = type == TypeInt64 ? "(INT64)" : "(DOUBLE)";
            CodeText = Hex4(w[2]) + Hex4(w[3]);
            EmitRow();
            break;
    }
    if (ErrorFlag) return;
    info.TypedConstant = true;
    info.InitValue = value;  // of the variable's type
}

// VAR { name { , name } : type ; }
void Compiler::DeclareVariables() {
    Keyword k = KwNone;
    do {
        std::string list;
        char c = ' ';
        do {
            SetMessage(msg::VariableNameExpected);
            SkipBlanks();
            ErrorFlag = !IsIdentifier();
            if (ErrorFlag) return;
            const char letter = CurrentChar();
            SetMessage(msg::DuplicateIdentifier);
            // The letters of the current list are not in the symbol table until their type is
            // known. Without the search in list, "A, A : INTEGER" would pass.
            ErrorFlag =
                IsVariable(letter) || IsConstant(letter) || list.find(letter) != std::string::npos;
            if (ErrorFlag) return;
            NextSymbol();
            // The separator is kept in c because AdvanceScan moves past it before the loop tests
            // it.
            c = CurrentChar();
            SetMessage(msg::CommaOrColonExpected);
            ErrorFlag = c != ',' && c != ':';
            if (ErrorFlag) return;
            list += letter;
            SetMessage(msg::VariableListError);
            AdvanceScan();
            if (ErrorFlag) return;
        } while (c != ':');

        SetMessage(msg::TypeExpected);
        SkipBlanks();
        if (ErrorFlag) return;
        k = LookupKeyword(KwInteger, KwArray);
        if (k == KwNone) k = LookupKeyword(KwReal, KwInt64);
        ErrorFlag = k == KwNone;
        if (ErrorFlag) return;
        SavePosition();
        int type = Keywords[k].type;
        int indexType = 0, low = 0, high = 0;
        if (type == TypeArray && !ParseArrayType(type, indexType, low, high)) return;
        ExpectChar(';');
        if (ErrorFlag) return;

        const int elementSize = ScalarSize(ScalarType(type));
        for (char letter : list) {
            LetterInfo& info = Letter(letter);
            long long size = elementSize;
            if (IsArrayType(type)) {
                info.IndexType = indexType;
                info.IndexMin = low;
                info.IndexMax = high;
                size = (static_cast<long long>(high) - low + 1) * elementSize;
            }
            if (Options.varInReg && !IsArrayType(type)) {
                // A register is stored as its negated number, $20 as -32. Numbers start at $20, so
                // the value cannot be -1, which means no variable. Arrays go to memory whatever
                // the option says.
                info.VarStorage = -NextRegister;
                ++NextRegister;
            } else {
                if (!CheckMemory(size)) return;
                int top = FreeTop - static_cast<int>(size);
                // Rounds down, since variables grow towards the code. With FreeTop at 1023, an
                // 8-byte variable gets 1015 / 8 * 8 = 1008.
                top = top / elementSize * elementSize;  // top >= CodeAddress >= 0 here
                // Alignment may take a byte or more below the room checked.
                if (top < CodeAddress) {
                    ErrorFlag = true;
                    SetMessage(msg::NotEnoughMemory);
                    return;
                }
                FreeTop = top;
                long long storage = FreeTop;
                // An array's storage is the address of element 0, even if that element does not
                // exist, so an index needs only scaling and adding. Ten 8-byte elements placed at
                // 944 give 936 for 1..10, but -656 for 200..209. A negative storage therefore
                // means a register only if the type is no array.
                if (IsArrayType(type)) storage -= static_cast<long long>(low) * elementSize;
                // Element 0's address must fit the 16-bit address field, and
                // -1 would read as "no variable".
                if (!FitsInt16(storage) || storage == NoStorage) {
                    ErrorFlag = true;
                    SetMessage(msg::RangeError);
                    return;
                }
                info.VarStorage = static_cast<int>(storage);
            }
            info.VarType = type;
        }
        NextSymbol();
        SavePosition();
        k = LookupKeyword(KwBegin, KwFunction);
        RestorePosition();
    } while (k == KwNone);
}

// ARRAY [ low .. high | CHAR | BOOLEAN ] OF type
bool Compiler::ParseArrayType(int& type, int& indexType, int& low, int& high) {
    ExpectChar('[');
    if (ErrorFlag) return false;
    NextSymbol();
    if (ErrorFlag) return false;
    Keyword k = LookupKeyword(KwInteger, KwBoolean);
    if (k != KwNone) {
        SetMessage(msg::TooLongConstruction);
        // INTEGER is refused as a whole index range. CHAR gives 0..255, and the remaining match
        // counts as BOOLEAN with 0..1.
        ErrorFlag = k == KwInteger;
        if (ErrorFlag) return false;
        indexType = k == KwChar ? TypeChar : TypeBoolean;
        low = 0;
        high = k == KwChar ? 255 : 1;
    } else {
        // A bound: the name of an untyped constant or an integer-only literal.
        auto readBound = [&](Value& value, int& boundType) {
            // A DOUBLE constant is no index.
            if (IsIdentifier() && IsConstant(CurChar)) {
                ConstantValue(CurChar, value, boundType);
                if (boundType == TypeDouble)
                    ErrorFlag = true;
                else
                    NextSymbol();
            } else {
                ReadLiteral(true, value, boundType);
            }
            // Set last, so that it replaces a message left by reading the bound.
            SetMessage(msg::IncorrectIndex);
        };
        Value lowValue, highValue;
        int lowType = 0, highType = 0;
        readBound(lowValue, lowType);
        if (ErrorFlag) return false;
        SkipBlanks();
        if (ErrorFlag) return false;
        SetMessage(msg::RangeExpected);
        ErrorFlag = LookupKeyword(KwRange, KwRange) == KwNone;
        if (ErrorFlag) return false;
        readBound(highValue, highType);
        if (ErrorFlag) return false;
        SetMessage(msg::TypeMismatch);
        ErrorFlag = lowType != highType;
        if (ErrorFlag) return false;
        indexType = lowType;
        SetMessage(msg::RangeError);
        // Bounds are whole numbers: characters, Booleans or integers.
        const int64_t lowest = lowValue.Whole(), highest = highValue.Whole();
        // The lower bound must be strictly below the upper one, so 5..5 is refused. The 16-bit
        // limits also make the casts to int below exact.
        ErrorFlag = !(lowest < highest) || !FitsInt16(lowest) || !FitsInt16(highest);
        if (ErrorFlag) return false;
        low = static_cast<int>(lowest);
        high = static_cast<int>(highest);
    }
    SkipBlanks();
    ExpectChar(']');
    if (ErrorFlag) return false;
    NextSymbol();
    SetMessage(msg::OfExpected);
    ErrorFlag = LookupKeyword(KwOf, KwOf) == KwNone;
    if (ErrorFlag) return false;
    k = LookupKeyword(KwInteger, KwBoolean);
    if (k == KwNone) k = LookupKeyword(KwReal, KwInt64);
    SetMessage(msg::PrimaryTypeExpected);
    ErrorFlag = k == KwNone;
    if (ErrorFlag) return false;
    SkipBlanks();
    // An array's type code is TypeArray plus the code of its element type; the caller takes the
    // element size from it through ScalarType.
    type = TypeArray + Keywords[k].type;
    return true;
}

// For a constant this also sets OperandType and ConstValue; for a variable ReadOperand sets the
// type afterwards. An unknown name sets ErrorFlag, and the caller chooses the message.
int Compiler::ResolveIdentifier(char letter) {
    int storage = NoStorage;
    const LetterInfo& info = Letter(letter);
    if (IsVariable(letter)) {
        storage = info.VarStorage;
        OperandKind = OperandKind::Variable;
    }
    if (IsConstant(letter)) {
        // A constant has no storage. Zero only keeps the result apart from NoStorage, and
        // OperandKind tells the load code what to do.
        storage = 0;
        Value value;
        int type = 0;
        ConstantValue(letter, value, type);
        OperandType = type;
        ConstValue = value;
        OperandKind = ConstantKind(type, value);
    }
    ErrorFlag = storage == NoStorage;
    return storage;
}

int Compiler::ConstSlot(char letter) const {
    if (!IsConstant(letter)) return NoSlot;
    for (int slot = 1; slot <= 26; ++slot)
        if (ConstTable[slot].Letter == letter) return slot;
    return NoSlot;
}

// When the letter has no slot, value and type stay untouched, so the result must be tested or the
// variables set beforehand.
bool Compiler::ConstantValue(char letter, Value& value, int& type) const {
    const int slot = ConstSlot(letter);
    if (slot == NoSlot) return false;
    value = ConstTable[slot].Value;
    type = ConstTable[slot].Type;
    return true;
}

// Names come out in alphabetical order, not in the order of declaration. CompileBody calls this
// after the last section, when storage is settled.
SymbolTable Compiler::DeclaredSymbols() const {
    SymbolTable symbols;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const LetterInfo& info = Letter(letter);
        if (IsVariable(letter)) {
            DeclaredVariable v;
            v.Letter = letter;
            v.Type = info.VarType;
            const bool inRegister = IsRegisterVariable(info.VarStorage, info.VarType);
            v.Register = inRegister ? -info.VarStorage : -1;
            // Exactly one of Register and Address is meaningful, the other is -1. For an array the
            // address is that of element 0, which can lie below the array's first byte or be
            // negative.
            v.Address = inRegister ? -1 : info.VarStorage;
            v.ElementSize = ScalarSize(ScalarType(info.VarType));
            if (IsArrayType(info.VarType)) {
                v.IndexType = info.IndexType;
                v.IndexMin = info.IndexMin;
                v.IndexMax = info.IndexMax;
            }
            v.TypedConstant = info.TypedConstant;
            if (v.TypedConstant) v.Initial = info.InitValue;
            symbols.Variables.push_back(v);
        }
        DeclaredConstant c;
        c.Letter = letter;
        // Typed constants have no slot in ConstTable, so they appear only among the variables,
        // with their initial value.
        if (ConstantValue(letter, c.Value, c.Type)) symbols.Constants.push_back(c);
    }
    return symbols;
}

}  // namespace pascal
