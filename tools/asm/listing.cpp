// Listing lines.

#include "tools/asm/listing.h"

#include <algorithm>

namespace mmixasm {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";
constexpr size_t CodeWidth = 9;  // "E3FF 0001"

// Up to four bytes as "E3FF 0001", "E3FF 01" or "E3".
std::string CodeText(const std::vector<uint8_t>& bytes, size_t from) {
    // Takes the four bytes starting at from, or fewer at the end of the data; no bytes give an
    // empty text.
    std::string text;
    for (size_t i = from; i < bytes.size() && i < from + 4; ++i) {
        if (i == from + 2) text += ' ';
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

// The comparison is unsigned, so an origin with the top bit set, negative as int64_t, gets 16
// digits.
ListingWriter::ListingWriter(int64_t origin)
    : addressDigits_(static_cast<uint64_t>(origin) < 0x10000 ? 4 : 16) {}

std::string ListingWriter::Address(int64_t address) const {
    std::string text;
    uint64_t a = static_cast<uint64_t>(address);
    for (int i = addressDigits_ - 1; i >= 0; --i) text += Digits[(a >> (4 * i)) & 15];
    return text;
}

void ListingWriter::Add(bool shows, int64_t address, const std::vector<uint8_t>& bytes,
                        const std::string& source) {
    std::string blankAddress(static_cast<size_t>(addressDigits_), ' ');
    std::string line = shows ? Address(address) : blankAddress;
    std::string code = CodeText(bytes, 0);
    // CodeText returns at most CodeWidth characters, so the padding count cannot go below zero,
    // and the source text starts in the same column on each line.
    line += "  " + code + std::string(CodeWidth - code.size(), ' ') + "  " + source;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines_.push_back(line);
    // Ten bytes at #0100 give lines for 0100, 0104 and 0108. Continuation lines print their
    // address even when shows is false.
    for (size_t from = 4; from < bytes.size(); from += 4) {
        int64_t a = static_cast<int64_t>(static_cast<uint64_t>(address) + from);
        lines_.push_back(Address(a) + "  " + CodeText(bytes, from));
    }
}

}  // namespace mmixasm
