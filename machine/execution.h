#pragma once
// The pieces of instruction execution that the single step and the run loop
// share: the realized operation codes, the field rules and the test of a
// transfer inside main RAM. Both move the bytes with the big-endian helpers.

#include <cstdint>

#include "machine/big_endian.h"
#include "machine/machine.h"

namespace mmix::execution {

// The realized operation codes.
// clang-format off
enum Op : uint8_t {
    TRAP = 0x00, FCMP = 0x01, FUN = 0x02, FADD = 0x04, FSUB = 0x06, FLOT = 0x08, FLOTI = 0x09,
    FMUL = 0x10, FDIV = 0x14, FINT = 0x17, MUL = 0x18, MULI = 0x19, DIV = 0x1C, DIVI = 0x1D,
    ADD = 0x20, ADDI, ADDU, ADDUI, SUB, SUBI, SUBU, SUBUI,
    CMP = 0x30, CMPI = 0x31,
    SL = 0x38, SLI, SLU, SLUI, SR, SRI, SRU, SRUI,
    BN = 0x40, BNB, BZ, BZB, BP, BPB, BOD, BODB, BNN, BNNB, BNZ, BNZB, BNP, BNPB, BEV, BEVB,
    PBN = 0x50, PBNB, PBZ, PBZB, PBP, PBPB, PBOD, PBODB,
    PBNN, PBNNB, PBNZ, PBNZB, PBNP, PBNPB, PBEV, PBEVB,
    LDB = 0x80, LDBI, LDBU, LDBUI, LDW, LDWI, LDWU, LDWUI,
    LDT, LDTI, LDTU, LDTUI, LDO, LDOI, LDOU, LDOUI,
    GO = 0x9E, GOI = 0x9F,
    STB = 0xA0, STBI, STBU, STBUI, STW, STWI, STWU, STWUI,
    STT, STTI, STTU, STTUI, STO, STOI, STOU, STOUI,
    OR = 0xC0, ORI = 0xC1, NOR = 0xC4, NORI = 0xC5, XOR = 0xC6, XORI = 0xC7, AND = 0xC8, ANDI = 0xC9,
    SETH = 0xE0, SETMH, SETML, SETL, INCH, INCMH, INCML, INCL, ANDNH = 0xEC, ANDNMH, ANDNML, ANDNL,
    JMP = 0xF0, JMPB = 0xF1,
};
// clang-format on

// Branch condition by OP AND #0E, on $X as a signed number: N, Z, P, OD,
// and their negations NN, NZ, NP, EV. Computed without a jump, because the
// outcome of a branch is the part of a loop least worth mispredicting twice.
constexpr bool BranchTaken(uint8_t op, int64_t v) {
    unsigned holds = unsigned{v < 0} | unsigned{v == 0} << 1 | unsigned{v > 0} << 2 |
                     static_cast<unsigned>(v & 1) << 3;
    unsigned condition = (op >> 1) & 7;
    return (((holds >> (condition & 3)) ^ (condition >> 2)) & 1) != 0;
}

// SETH, INCH, ANDNH ... SETL, INCL, ANDNL place YZ at bit 48, 32, 16 or 0.
constexpr uint64_t WydeAt(uint8_t op, uint64_t yz) {
    return yz << (16 * (3 - (op & 3)));
}

constexpr uint64_t SignExtend(uint64_t value, int n) {
    int unused = 64 - 8 * n;
    return static_cast<uint64_t>(static_cast<int64_t>(value << unused) >> unused);
}

constexpr Instruction Decode(uint32_t word) {
    return {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
}

// Whether an n-byte transfer (n a power of two) at address lies aligned
// inside storage of size bytes from address 0. An aligned address is at most
// 2^64 - n, so address + n - 1 cannot wrap around.
constexpr bool AlignedInside(uint64_t address, unsigned n, uint64_t size) {
    return (address & (n - 1)) == 0 && address + (n - 1) < size;
}

}  // namespace mmix::execution
