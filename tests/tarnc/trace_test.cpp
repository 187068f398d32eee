// The lines of tarnc's trace, made from step records.

#include "tools/tarnc/trace.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnc {
namespace {

// Step records are built by hand and the text TraceLine makes of each is compared with a whole
// expected line, so the spacing and columns are pinned as well as the values. Step gives a record
// that simply goes on to the next instruction; the cases then add changes of registers, bytes, PC
// or halt text. The instruction table supplies the mnemonic and the form of the operands.
constexpr int64_t Rom = static_cast<int64_t>(0xEE00000000000000ULL);

struct Case {
    const char* what;
    mmix::StepChanges changes;
    const char* line;
};

// NewPC is set to the following instruction, which the trace line does not mention; a case that
// jumps overwrites it. The low two bits are dropped first, so 0xE2 would give 0xE4, and the sum is
// made unsigned because signed overflow is undefined.
mmix::StepChanges Step(int64_t pc, mmix::Instruction instruction) {
    mmix::StepChanges c;
    c.OldPC = pc;
    c.NewPC = static_cast<int64_t>(static_cast<uint64_t>(pc & ~int64_t{3}) + 4);
    c.NewInstruction = instruction;
    return c;
}

TEST(TraceLine, StepAddressCodeAssemblerAndChanges) {
    const mmix::InstructionTable table = mmix::OpcodeInstructionTable();
    auto cmp = Step(0xE0, {0x30, 2, 1, 0x1F});
    // An entry holds the register number, the value before and the value after; the line shows the
    // one after.
    cmp.Registers = {{2, 0, ~uint64_t{0}}};
    auto store = Step(0xE8, {0xA5, 1, 0, 0});
    store.Bytes = {{0x3FE, 9, 0}, {0x3FF, 9, 7}};
    auto checkedStore = Step(0xE8, {0xAD, 1, 0, 0});  // highest address first
    for (int i = 7; i >= 0; --i) checkedStore.Bytes.push_back({0x100 + i, 0, uint8_t(i)});
    auto twoRuns = Step(0, {0x00, 5, 10, 1});
    // Given as 3FF, 3FE, 100 and expected as M[0100], then M[03FE..03FF]: addresses are sorted,
    // and only neighbours share a range.
    twoRuns.Bytes = {{0x3FF, 0, 3}, {0x3FE, 0, 2}, {0x100, 0, 1}};
    auto jump = Step(0x120, {0xF1, 0xFF, 0xFF, 0xF4});
    // FFFFF4 is -12 as a 24-bit number, so the target is 0x120 - 12 * 4 = 0xF0.
    jump.NewPC = 0xF0;
    auto go = Step(0x12C, {0x9F, 0x6F, 0x70, 0x10});
    go.Registers = {{0x6F, 0, 0x130}};
    go.NewPC = Rom + 0x10;
    auto romStore = Step(Rom + 0x194, {0xA3, 0xF4, 0xF6, 0});
    romStore.Bytes = {{static_cast<int64_t>(0xEA00000000000018ULL), 0, 0x24}};
    auto division = Step(0x40, {0x1C, 1, 2, 3});
    division.TextsChanged = true;
    division.NewTexts.HaltMessage = "Divizion by 0";
    auto refused = Step(0x44, {0x32, 1, 2, 3});
    // Staying on the same instruction differs from the usual 0x48, so the line reports it as a PC
    // change.
    refused.NewPC = 0x44;
    refused.TextsChanged = true;
    refused.NewTexts.HaltMessage = "instruction is not realized";
    auto line = Step(0x48, {0x00, 5, 10, 1});
    // Eleven bytes leave one over when paired; it is printed first, as 61, and the five pairs
    // follow.
    for (int i = 0; i < 11; ++i) line.Bytes.push_back({0x200 + i, 0, uint8_t(0x61 + i)});
    const Case cases[] = {
        {"a register", cmp,
         "     12  00E0  3002 011F  CMP     $02,  $01, $1F      $02 = FFFF FFFF FFFF FFFF"},
        {"no change", Step(0xEC, {0xE3, 1, 0, 0}), "     12  00EC  E301 0000  SETL    $01,  0000"},
        {"a store", store,
         "     12  00E8  A501 0000  STWI    $01,  $00, 00       M[03FE..03FF] = 0007"},
        {"bytes by address", checkedStore,
         "     12  00E8  AD01 0000  STOI    $01,  $00, 00       M[0100..0107] = 0001 0203 0405 "
         "0607"},
        {"two runs", twoRuns,
         "     12  0000  0005 0A01  TRAP    5/0A, $01 (I/O)     M[0100] = 01  M[03FE..03FF] = "
         "0203"},
        {"a jump", jump, "     12  0120  F1FF FFF4  JMPB    FFFFF4 ==> F0       PC -> 00F0"},
        {"register and jump", go,
         "     12  012C  9F6F 7010  GOI     $6F,  $70, 10       $6F = 0000 0000 0000 0130  "
         "PC -> EE00 0000 0000 0010"},
        {"outside main RAM", romStore,
         "     12  EE00 0000 0000 0194  A3F4 F600  STBUI   $F4,  $F6, 00       "
         "M[EA00 0000 0000 0018] = 24"},
        {"a halt", division,
         "     12  0040  1C01 0203  DIV     $01,  $02, $03      halt: Divizion by 0"},
        {"a refused step", refused,
         "     12  0044  3201 0203  CMPU    $01,  $02, $03      PC -> 0044  "
         "halt: instruction is not realized"},
        {"an odd count of bytes", line,
         "     12  0048  0005 0A01  TRAP    5/0A, $01 (I/O)     "
         "M[0200..020A] = 61 6263 6465 6667 6869 6A6B"},
    };
    for (const Case& c : cases) EXPECT_EQ(TraceLine(12, c.changes, table), c.line) << c.what;
    // The step number is padded to seven columns; one of eight digits widens the line and is not
    // cut.
    EXPECT_EQ(TraceLine(12345678, cmp, table).substr(0, 16), "12345678  00E0  ");
}

}  // namespace
}  // namespace tarnc
