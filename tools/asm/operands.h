#pragma once
// Operands of an assembler line: registers, numbers, symbols, character and
// text literals, and sums and differences of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mmixasm {

struct Value {
    bool isRegister = false;
    int64_t number = 0;  // register number when isRegister
};

// What a symbol stands for; nothing when it is not (yet) defined.
using SymbolLookup = std::function<std::optional<Value>(std::string_view name)>;

// The result of evaluating an operand: a value or an error text.
struct Evaluation {
    Value value;
    std::string error;
    bool ok() const { return error.empty(); }
};

// expr := ["-"] term {("+" | "-") term}
// term := "$" hex digits | decimal digits | "#" hex digits | "'" char "'" | name | "@"
// A register may stand alone only. "@" is the current location.
Evaluation Evaluate(std::string_view text, const SymbolLookup& lookup, int64_t here);

// Splits the operand field at commas that are not inside quotes; blanks
// around each operand are removed. An empty field gives no operands.
std::vector<std::string> SplitOperands(std::string_view field);

// The position of the comment's ";" outside quotes, or npos.
size_t CommentStart(std::string_view line);

bool IsNameStart(char c);
bool IsNameChar(char c);

// A quoted text "..." without the quotes, or nothing when the operand is no text.
std::optional<std::string> QuotedText(std::string_view operand);

// A floating literal (digits with a point or an exponent, optional sign) as
// the bit pattern of its double, or nothing when the operand is no such literal.
std::optional<uint64_t> FloatingLiteral(std::string_view operand);

std::string_view Trim(std::string_view text);
std::string Upper(std::string_view text);

}  // namespace mmixasm
