// Literal values at the scan position and the type-compatibility test.

#include <charconv>
#include <string>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

// 'c' | TRUE | FALSE | number
bool Compiler::ReadLiteral(bool integerOnly, Value& value, int& type) {
    CurChar = CurrentChar();
    if (CurChar == '\'') {
        AdvanceScan();
        value = static_cast<unsigned char>(CurrentChar());
        AdvanceScan();
        SavePosition();
        ExpectChar('\'');
        if (!ErrorFlag) NextSymbol();
        type = TypeChar;
        return !ErrorFlag;
    }
    const Position start = ScanPosition();
    const bool boolean = LookupKeyword(KwFalse, KwTrue) != KwNone;
    SetScanPosition(start);
    if (boolean) {
        const Keyword k = LookupKeyword(KwFalse, KwTrue);
        SetMessage(msg::TrueOrFalseExpected);
        ErrorFlag = k == KwNone;
        value = k == KwTrue ? 1 : 0;
        type = TypeBoolean;
        return !ErrorFlag;
    }
    if (CurChar == '-' || IsDigit()) {
        value = ReadNumber(integerOnly);
        if (ErrorFlag) return false;
        if (value.IsReal())
            type = TypeDouble;
        else
            type = value.Whole() >= 32768 || value.Whole() <= -32768 ? TypeInt64 : TypeInteger;
        return true;
    }
    ErrorFlag = true;
    SetMessage(msg::InvalidValue);
    return false;
}

// [-] digits [. digits] [E [-] digits]; blanks between the characters are
// skipped. In integer-only mode no point and no exponent are taken, so
// "1..5" reads 1 and leaves "..". A number with a point or an exponent is
// real; any other holds at most 19 digits and fits 64 bits.
Value Compiler::ReadNumber(bool integerOnly) {
    bool point = integerOnly;
    bool exponent = integerOnly;
    bool exponentSign = integerOnly;
    const bool negative = CurrentChar() == '-';
    if (negative) AdvanceScan();
    std::string text;
    int count = 0;
    ErrorFlag = false;
    auto accepted = [&]() {
        const char c = CurrentChar();
        if (c >= '0' && c <= '9') return true;
        if (c == '-' && exponent && !exponentSign) return exponentSign = true;
        if (c == 'E' && !exponent) {
            // The E of a following END or ELSE is no exponent. The look-ahead
            // leaves BackPosition at the E, where a number error is reported.
            const Position here = ScanPosition();
            const bool flag = ErrorFlag;
            const SymbolCode code = ClassifySymbol();
            SetScanPosition(here);
            ErrorFlag = flag;
            if (code == SymEnd || code == SymElse) return false;
            return exponent = true;
        }
        if (c == '.' && !point && !exponent) return point = true;
        return false;
    };
    while (count < 25 && !ErrorFlag && accepted()) {
        ++count;
        text += CurrentChar();
        NextSymbol();
        if (ErrorFlag) return 0;
    }
    const bool isReal = !integerOnly && (point || exponent);
    if (isReal) {
        if (exponentSign) {
            ErrorFlag = text.find("E-") == std::string::npos;
            SetMessage(msg::IncorrectExponent);
            if (ErrorFlag) return 0;
        }
        const size_t e = text.find('E');
        if (e != std::string::npos) {
            std::string digits = text.substr(e + 1);
            if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
            ErrorFlag = digits.size() > 3;
            SetMessage(msg::TooLongExponent);
            if (ErrorFlag) return 0;
        }
    } else {
        ErrorFlag = count >= 20 || (count == 19 && text > "9223372036854775807");
        SetMessage(msg::ConstantOutOfRange);
        if (ErrorFlag) return 0;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    if (!isReal) {
        int64_t whole = 0;
        const auto [end, error] = std::from_chars(first, last, whole);
        ErrorFlag = text.empty() || error != std::errc() || end != last;
        SetMessage(msg::ErrorInConstant);
        if (ErrorFlag) return 0;
        return negative ? Value::Negative(whole) : Value(whole);
    }
    // The digits shown are those of the text read at extended precision; the
    // program's double is read from the text itself, so that it is the
    // double nearest to the decimal value, rounded once.
    long double shown = 0;
    const auto [end, error] = std::from_chars(first, last, shown);
    ErrorFlag = text.empty() || error != std::errc() || end != last;
    SetMessage(msg::ErrorInConstant);
    if (ErrorFlag) return 0;
    // Out of range is a value that rounds beyond the largest double, or one
    // so small that it rounds to zero.
    double nearest = 0;
    const bool outOfRange =
        std::from_chars(first, last, nearest).ec == std::errc::result_out_of_range;
    ErrorFlag = outOfRange && shown > 1;
    SetMessage(msg::ConstantOverflow);
    if (ErrorFlag) return 0;
    if (outOfRange) nearest = 0;
    return negative ? Value::Real(-shown, -nearest) : Value::Real(shown, nearest);
}

// Compares the operand's scalar type with TargetType's and sets
// ConversionState; INT64 into INTEGER is a mismatch unless CB4 is checked.
void Compiler::CheckTypes(int operandType) {
    const int target = ScalarType(TargetType);
    const int operand = ScalarType(operandType);
    if (target == operand)
        ConversionState = ConversionState::Same;
    else if (target == TypeInt64 && operand == TypeInteger)
        ConversionState = ConversionState::IntegerToInt64;
    else if (target == TypeDouble && (operand == TypeInteger || operand == TypeInt64))
        ConversionState = ConversionState::IntegerToDouble;
    else if (target == TypeInteger && operand == TypeInt64)
        ConversionState = ConversionState::Int64ToInteger;
    else
        ConversionState = ConversionState::Mismatch;
    if (ConversionState == ConversionState::Mismatch ||
        (ConversionState == ConversionState::Int64ToInteger && !Options.CB4)) {
        SetMessage(msg::TypeMismatch);
        ErrorAtMark();
    }
}

}  // namespace pascal
