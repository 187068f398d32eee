// Operand scanning and evaluation.

#include "tools/asm/operands.h"

#include <bit>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/hex_digit.h"

namespace mmixasm {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one term at text[pos]; advances pos.
Evaluation Term(std::string_view text, size_t& pos, const SymbolLookup& lookup, int64_t here) {
    // On success pos stands just behind the term, where Evaluate looks for the next sign. A term
    // has no sign of its own.
    Evaluation result;
    if (pos >= text.size()) {
        result.error = "operand expected";
        return result;
    }
    char c = text[pos];
    // Registers and hexadecimal numbers share one digit loop, so $5 and $05 name the same
    // register.
    if (c == '$' || c == '#') {
        size_t start = ++pos;
        uint64_t v = 0;
        for (std::optional<int> digit;
             pos < text.size() && (digit = common::HexDigitValue(text[pos])); ++pos) {
            // Sixteen digits fill 64 bits; leading zeros count too. #FFFFFFFFFFFFFFFF is accepted
            // and becomes -1 as int64_t.
            if (pos - start >= 16) {
                result.error = "number too large";
                return result;
            }
            v = v * 16 + static_cast<uint64_t>(*digit);
        }
        if (pos == start) {
            result.error =
                c == '$' ? "register number expected after $" : "hex digits expected after #";
            return result;
        }
        if (c == '$') {
            if (v > 255) {
                result.error = "register number above $FF";
                return result;
            }
            result.value.isRegister = true;
        }
        result.value.number = static_cast<int64_t>(v);
        return result;
    }
    if (IsDigit(c)) {
        uint64_t v = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            uint64_t digit = static_cast<uint64_t>(text[pos++] - '0');
            // Tested before multiplying, so v never overflows: 9223372036854775807 passes, and one
            // more is refused. Larger bit patterns have to be written in hexadecimal.
            if (v > (static_cast<uint64_t>(INT64_MAX) - digit) / 10) {
                result.error = "number too large";
                return result;
            }
            v = v * 10 + digit;
        }
        result.value.number = static_cast<int64_t>(v);
        return result;
    }
    if (c == '\'') {
        if (pos + 2 >= text.size() || text[pos + 2] != '\'') {
            result.error = "character literal must be one character in quotes";
            return result;
        }
        // The cast through unsigned char keeps characters above 127 positive, as 128 to 255.
        result.value.number = static_cast<unsigned char>(text[pos + 1]);
        pos += 3;
        return result;
    }
    if (c == '@') {
        ++pos;
        result.value.number = here;
        return result;
    }
    if (IsNameStart(c)) {
        size_t start = pos;
        while (pos < text.size() && IsNameChar(text[pos])) ++pos;
        std::string_view name = text.substr(start, pos - start);
        // The value is taken over whole, so a symbol that stands for a register acts as a register
        // in the operand.
        std::optional<Value> v = lookup(name);
        if (!v) {
            result.error = "undefined symbol " + std::string(name);
            return result;
        }
        result.value = *v;
        return result;
    }
    result.error = std::string("unexpected character '") + c + "'";
    return result;
}

void SkipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

}  // namespace

bool IsNameStart(char c) {
    // isalpha is undefined for negative values, which a plain char may hold; hence the cast.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c);
}

// The result is a view into the caller's text and is valid only as long as that text is. Text made
// of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

std::string Upper(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Adds and subtracts strictly from left to right: 10-3-2 is 7-2 = 5. A leading minus applies to
// the first term only, so -2+5 is 3. The whole text must be used up, and the value counts only
// when ok() holds.
Evaluation Evaluate(std::string_view text, const SymbolLookup& lookup, int64_t here) {
    text = Trim(text);
    size_t pos = 0;
    bool negate = false;
    if (pos < text.size() && text[pos] == '-') {
        negate = true;
        ++pos;
        SkipBlanks(text, pos);
    }
    Evaluation result = Term(text, pos, lookup, here);
    if (!result.ok()) return result;
    if (negate) {
        if (result.value.isRegister) {
            result.error = "a register cannot be negated";
            return result;
        }
        // Negating as unsigned is defined for every pattern; #8000000000000000 maps to itself.
        result.value.number = static_cast<int64_t>(0 - static_cast<uint64_t>(result.value.number));
    }
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        char op = text[pos];
        if (op != '+' && op != '-') {
            result.error = std::string("unexpected character '") + op + "'";
            return result;
        }
        ++pos;
        SkipBlanks(text, pos);
        // Since Term accepts no sign, "5--3" fails here at the second minus.
        Evaluation next = Term(text, pos, lookup, here);
        if (!next.ok()) return next;
        // A register is valid only as the whole operand: "$01" alone never enters this loop, while
        // "$01+1" is refused.
        if (result.value.isRegister || next.value.isRegister) {
            result.error = "a register cannot take part in a sum";
            return result;
        }
        // Addresses are bit patterns: sums wrap as the machine's addresses do.
        uint64_t a = static_cast<uint64_t>(result.value.number);
        uint64_t b = static_cast<uint64_t>(next.value.number);
        result.value.number = static_cast<int64_t>(op == '+' ? a + b : a - b);
        SkipBlanks(text, pos);
    }
    return result;
}

// An empty field has no operands, but a comma always separates two: "1,,2" gives an empty middle
// operand and "1," an empty last one. They are kept so that later steps can report them.
std::vector<std::string> SplitOperands(std::string_view field) {
    std::vector<std::string> operands;
    field = Trim(field);
    if (field.empty()) return operands;
    std::string current;
    char quote = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (quote == 0 && c == ',') {
            operands.emplace_back(Trim(current));
            current.clear();
            continue;
        }
        if (quote == '"' && c == '"') {
            quote = 0;
        } else if (quote == 0 && c == '"') {
            // Inside a text, commas and single quotes are ordinary characters. The double quotes
            // stay in the operand because QuotedText recognizes a text by them.
            quote = '"';
        } else if (quote == 0 && c == '\'' && i + 2 < field.size() && field[i + 2] == '\'') {
            // A character literal: take it whole, it may be a comma.
            current += field.substr(i, 3);
            i += 2;
            continue;
        }
        current += c;
    }
    operands.emplace_back(Trim(current));
    return operands;
}

// Uses the same quoting rules as SplitOperands, and the two must stay in step. A semicolon in a
// text or written as ';' starts no comment, and '"' opens no text.
size_t CommentStart(std::string_view line) {
    bool inText = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            inText = !inText;
        } else if (!inText && c == '\'' && i + 2 < line.size() && line[i + 2] == '\'') {
            i += 2;
        } else if (!inText && c == ';') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Accepts one closed text and nothing around it. There is no escape for a double quote, so one
// inside is refused. The text "" yields an empty string, which differs from no result.
std::optional<std::string> QuotedText(std::string_view operand) {
    if (operand.size() < 2 || operand.front() != '"' || operand.back() != '"') return std::nullopt;
    std::string_view inner = operand.substr(1, operand.size() - 2);
    if (inner.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(inner);
}

// Accepts a decimal number only if it has a point or an exponent: "1.5", ".5", "2." and "1E3"
// match, while "15" gives no result and is left to Evaluate as an integer.
std::optional<uint64_t> FloatingLiteral(std::string_view operand) {
    size_t pos = 0;
    if (pos < operand.size() && (operand[pos] == '-' || operand[pos] == '+')) ++pos;
    size_t digits = 0;
    bool point = false, exponent = false;
    while (pos < operand.size() && IsDigit(operand[pos])) ++pos, ++digits;
    if (pos < operand.size() && operand[pos] == '.') {
        point = true;
        ++pos;
        while (pos < operand.size() && IsDigit(operand[pos])) ++pos, ++digits;
    }
    // At least one digit must stand before or after the point, so "." and "-E5" are no literals.
    if (digits == 0) return std::nullopt;
    if (pos < operand.size() && (operand[pos] == 'E' || operand[pos] == 'e')) {
        exponent = true;
        ++pos;
        if (pos < operand.size() && (operand[pos] == '-' || operand[pos] == '+')) ++pos;
        size_t expDigits = 0;
        while (pos < operand.size() && IsDigit(operand[pos])) ++pos, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // The whole operand must match, so "1.5+2" is not a floating literal.
    if (pos != operand.size() || (!point && !exponent)) return std::nullopt;
    std::string text(operand);
    // strtod needs a terminated string, which a view does not promise, hence the copy. The scan
    // above has already ruled out the words and hexadecimal forms strtod would accept. Too large a
    // value comes back as infinity, which EncodeData refuses; 1.0 yields 0x3FF0000000000000.
    double d = std::strtod(text.c_str(), nullptr);
    return std::bit_cast<uint64_t>(d);
}

}  // namespace mmixasm
