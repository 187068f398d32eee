/*
 * Checks the conversion of numbers of up to eight bytes to grouped hexadecimal text and back.
 * Between the two stands an OctaBytes image with the least significant byte at index 0: HexText
 * accepts a number or such an image, and HexToOcta builds one from bare digits. The last test
 * closes the circle from number to text to number.
 */
#include "machine/hex_text.h"

#include <gtest/gtest.h>

namespace mmix {
namespace {

struct HexCase {
    uint64_t value;
    // Number of low bytes shown, two digits each.
    int n;
    // For 0x12345 in 8 bytes BlankZeros writes one space for each of the 11 leading zeros and no
    // group gaps among them, so the text has 17 characters where KeepZeros gives 19.
    HexMode mode;
    std::string expected;
};

TEST(HexText, GroupsOfFourWithEachZeroMode) {
    const HexCase cases[] = {
        {0x12345, 8, KeepZeros, "0000 0000 0001 2345"},
        {0x12345, 8, BlankZeros, std::string(11, ' ') + "1 2345"},
        {0x12345, 8, DropZeros, "1 2345"},
        {0xE3FF0001, 4, KeepZeros, "E3FF 0001"},
        {0x1234, 2, KeepZeros, "1234"},
        {0x0A, 1, KeepZeros, "0A"},
        {0x0A, 1, DropZeros, "A"},
        {0, 8, DropZeros, "0"},
        {0, 8, BlankZeros, std::string(15, ' ') + "0"},
        {0, 8, KeepZeros, "0000 0000 0000 0000"},
        {0xEE00000000000000, 8, DropZeros, "EE00 0000 0000 0000"},
        {0x400, 8, DropZeros, "400"},
        {0x100000, 8, DropZeros, "10 0000"},
        {0x100000, 8, BlankZeros, "          10 0000"},
        {0xFFFFFFFFFFFFFFFF, 8, DropZeros, "FFFF FFFF FFFF FFFF"},
        {0x0001000000000000, 8, DropZeros, "1 0000 0000 0000"},
        // Only the n low bytes count.
        {0x1234567890ABCDEF, 3, KeepZeros, "AB CDEF"},
        {0x00000000000BCDEF, 3, DropZeros, "B CDEF"},
        {0x00000000000000F0, 3, BlankZeros, "    F0"},
        {0x1234567890ABCDEF, 8, KeepZeros, "1234 5678 90AB CDEF"},
    };
    for (const HexCase& c : cases) {
        EXPECT_EQ(HexText(c.value, c.n, c.mode), c.expected)
            << std::hex << "value " << c.value << " n " << c.n << " mode "
            << static_cast<int>(c.mode);
    }
}

// 0 is treated as 1 and 12 as 8.
TEST(HexText, CountOutsideOneToEightIsClamped) {
    EXPECT_EQ(HexText(0xAB, 0, KeepZeros), "AB");
    EXPECT_EQ(HexText(0x0123456789ABCDEF, 12, KeepZeros), "0123 4567 89AB CDEF");
}

TEST(HexText, ByteImageAndNumberAgree) {
    OctaBytes bytes = ToOctaBytes(0x0102030405060708);
    EXPECT_EQ(bytes[0], 0x08);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(FromOctaBytes(bytes), 0x0102030405060708u);
    EXPECT_EQ(HexText(bytes, 8, KeepZeros), "0102 0304 0506 0708");
}

// An odd number of digits is filled up on the left: "123" becomes the bytes 01 and 23.
TEST(HexToOcta, DigitsBecomeABigEndianImage) {
    const std::pair<std::string_view, uint64_t> cases[] = {
        {"5", 5},
        {"E3FF0001", 0xE3FF0001},
        {"", 0},
        {"123", 0x0123},
        {"0", 0},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
        {"4000000000000000", 0x4000000000000000},
        {"ABCDEF", 0xABCDEF},
        {"123456789", 0x0123456789},
    };
    for (const auto& [digits, value] : cases) {
        EXPECT_EQ(FromOctaBytes(HexToOcta(digits)), value) << "digits \"" << digits << "\"";
    }
    OctaBytes image = HexToOcta("E3FF0001");
    EXPECT_EQ(image[3], 0xE3);
    EXPECT_EQ(image[0], 0x01);
}

// Of 18 digits the first two, AB, are dropped.
TEST(HexToOcta, MoreThanSixteenDigitsKeepsTheLowOnes) {
    EXPECT_EQ(FromOctaBytes(HexToOcta("AB0123456789ABCDEF")), 0x0123456789ABCDEFu);
}

TEST(HexToOcta, ReadsBackWhatHexTextWrites) {
    for (uint64_t value : {0x0ull, 0x1ull, 0x8000000000000000ull, 0xDEADBEEFCAFEF00Dull}) {
        std::string text = HexText(value, 8, KeepZeros);
        // The group gaps are removed because HexToOcta is given digits alone.
        std::erase(text, ' ');
        EXPECT_EQ(FromOctaBytes(HexToOcta(text)), value) << text;
    }
}

}  // namespace
}  // namespace mmix
