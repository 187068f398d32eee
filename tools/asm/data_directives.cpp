// Data directives: each value is stored big-endian in its unit size.

#include "tools/asm/data_directives.h"

#include <bit>
#include <cmath>

namespace mmixasm {

namespace {

// Size of one value of a directive (TEXT takes the values BYTE takes).
int UnitSize(const std::string& op) {
    // The names match in upper case only, and 0 means the name is no data directive;
    // IsDataDirective rests on that 0.
    if (op == "BYTE" || op == "TEXT") return 1;
    if (op == "WYDE") return 2;
    if (op == "TETRA") return 4;
    if (op == "OCTA") return 8;
    return 0;
}

// TEXT: a length byte, the bytes, zeros up to a multiple of 4: the form the
// inline text routine reads.
int64_t TextSize(size_t length) {
    // Adding 4 counts the length byte and rounds up in one step: 3 characters give 7 / 4 * 4 = 4
    // bytes, 4 characters give 8, and an empty text still takes 4.
    return static_cast<int64_t>((length + 4) / 4 * 4);
}

}  // namespace

bool IsDataDirective(const std::string& operation) {
    return UnitSize(operation) > 0;
}

// Works from the written form of the operands and evaluates nothing, so a size never depends on a
// symbol. The size must equal the number of bytes EncodeData produces for the same operands.
DataLayout LayOutData(const std::string& operation, const std::vector<std::string>& operands) {
    DataLayout layout;
    if (operands.empty()) {
        layout.error = operation + " needs at least one value";
        return layout;
    }
    int unit = UnitSize(operation);
    layout.alignment = unit;
    for (const std::string& operand : operands) {
        if (operand.empty()) {
            layout.error = "empty value";
            return layout;
        }
        std::optional<std::string> text = QuotedText(operand);
        if (text && unit != 1) {
            layout.error = "texts are allowed in BYTE and TEXT only";
            return layout;
        }
        // QuotedText refused this operand although it starts with a quote: the closing quote is
        // missing or another one stands inside.
        if (!text && operand.front() == '"') {
            layout.error = "unterminated text";
            return layout;
        }
        layout.size += text ? static_cast<int64_t>(text->size()) : unit;
    }
    if (operation == "TEXT") {
        // The count has to fit the single length byte, so it is tested before rounding; 255
        // characters are allowed and take 256 bytes.
        if (layout.size > 255) layout.error = "text longer than 255 characters";
        layout.size = TextSize(static_cast<size_t>(layout.size));
        layout.alignment = 4;
    }
    return layout;
}

// Does not repeat the checks of LayOutData: a text would be stored bytewise under any directive,
// so the operands must have passed there first. In every value of the line "@" stands for the same
// address. After an error the bytes hold only the values before it.
DataBytes EncodeData(const std::string& operation, const std::vector<std::string>& operands,
                     int64_t address, const SymbolLookup& lookup) {
    DataBytes data;
    int unit = UnitSize(operation);
    for (const std::string& operand : operands) {
        if (std::optional<std::string> text = QuotedText(operand)) {
            for (char c : *text) data.bytes.push_back(static_cast<uint8_t>(c));
            continue;
        }
        uint64_t pattern = 0;
        // Tried before Evaluate, which would read the 1 of "1.5" and stop at the point.
        std::optional<uint64_t> floating = FloatingLiteral(operand);
        if (floating && unit == 8) {
            // A literal beyond the largest double would silently become infinity.
            if (!std::isfinite(std::bit_cast<double>(*floating))) {
                data.error = "floating value out of range";
                return data;
            }
            pattern = *floating;
        } else if (floating) {
            data.error = "floating values are allowed in OCTA only";
            return data;
        } else {
            Evaluation e = Evaluate(operand, lookup, address);
            if (e.ok() && e.value.isRegister) e.error = "number expected, not a register";
            if (!e.ok()) {
                data.error = e.error;
                return data;
            }
            // A unit holds the values that fit it signed or unsigned.
            int64_t v = e.value.number;
            // For BYTE the range is -128 to 255, so -1 and 255 both store FF. OCTA is left out
            // because every int64_t fits it and a shift by 64 bits would be undefined.
            if (unit < 8) {
                int64_t low = -(int64_t{1} << (8 * unit - 1));
                int64_t high = (int64_t{1} << (8 * unit)) - 1;
                if (v < low || v > high) {
                    data.error = "value out of range for " + operation;
                    return data;
                }
            }
            pattern = static_cast<uint64_t>(v);
        }
        // The highest byte goes first: WYDE #1234 stores 12, then 34.
        for (int i = unit - 1; i >= 0; --i)
            data.bytes.push_back(static_cast<uint8_t>(pattern >> (8 * i)));
    }
    if (operation == "TEXT") {
        // The length is taken before the insertion, so it does not count itself: "abcd" becomes 04
        // 61 62 63 64 00 00 00.
        size_t length = data.bytes.size();
        data.bytes.insert(data.bytes.begin(), static_cast<uint8_t>(length));
        data.bytes.resize(static_cast<size_t>(TextSize(length)), 0);
    }
    return data;
}

}  // namespace mmixasm
