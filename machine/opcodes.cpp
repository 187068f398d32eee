// The operation code table, indexed by opcode.

#include "machine/opcodes.h"

namespace mmix {

// clang-format off
const std::array<OpcodeInfo, 256> Opcodes = {{
    {"TRAP", true , false, OperandForm::None, "trap: exit or console service"},  // 00
    {"FCMP", true , false, OperandForm::RegRegReg, "floating compare"},  // 01
    {"FUN", true , false, OperandForm::RegRegReg, "floating unordered"},  // 02
    {"FEQL", false, false, OperandForm::RegRegReg, "floating equal"},  // 03
    {"FADD", true , false, OperandForm::RegRegReg, "floating add"},  // 04
    {"FIX", false, false, OperandForm::RegRegReg, "convert floating to fixed"},  // 05
    {"FSUB", true , false, OperandForm::RegRegReg, "floating subtract"},  // 06
    {"FIXU", false, false, OperandForm::RegRegReg, "convert floating to fixed unsigned"},  // 07
    {"FLOT", true , false, OperandForm::RegRegReg, "convert fixed to floating"},  // 08
    {"FLOTI", true , true , OperandForm::RegRegImm, "convert fixed to floating immediate"},  // 09
    {"FLOTU", false, false, OperandForm::RegRegReg, "convert fixed to floating unsigned"},  // 0A
    {"FLOTUI", false, true , OperandForm::RegRegImm, "convert fixed to floating unsigned immediate"},  // 0B
    {"SFLOT", false, false, OperandForm::RegRegReg, "convert fixed to short float"},  // 0C
    {"SFLOTI", false, true , OperandForm::RegRegImm, "convert fixed to short float immediate"},  // 0D
    {"SFLOTU", false, false, OperandForm::RegRegReg, "convert fixed to short float unsigned"},  // 0E
    {"SFLOTUI", false, true , OperandForm::RegRegImm, "convert fixed to short float unsigned immediate"},  // 0F
    {"FMUL", true , false, OperandForm::RegRegReg, "floating multiply"},  // 10
    {"FCMPE", false, false, OperandForm::RegRegReg, "floating compare with respect to epsilon"},  // 11
    {"FUNE", false, false, OperandForm::RegRegReg, "floating unordered with respect to epsilon"},  // 12
    {"FEQLE", false, false, OperandForm::RegRegReg, "floating equivalent with respect to epsilon"},  // 13
    {"FDIV", true , false, OperandForm::RegRegReg, "floating divide"},  // 14
    {"FSQRT", false, false, OperandForm::RegRegReg, "floating square root"},  // 15
    {"FREM", false, false, OperandForm::RegRegReg, "floating remainder"},  // 16
    {"FINT", true , false, OperandForm::RegRegReg, "floating to integer"},  // 17
    {"MUL", true , false, OperandForm::RegRegReg, "multiply"},  // 18
    {"MULI", true , true , OperandForm::RegRegImm, "multiply immediate"},  // 19
    {"MULU", false, false, OperandForm::RegRegReg, "multiply unsigned"},  // 1A
    {"MULUI", false, true , OperandForm::RegRegImm, "multiply unsigned immediate"},  // 1B
    {"DIV", true , false, OperandForm::RegRegReg, "divide"},  // 1C
    {"DIVI", true , true , OperandForm::RegRegImm, "divide immediate"},  // 1D
    {"DIVU", false, false, OperandForm::RegRegReg, "divide unsigned"},  // 1E
    {"DIVUI", false, true , OperandForm::RegRegImm, "divide unsigned immediate"},  // 1F
    {"ADD", true , false, OperandForm::RegRegReg, "add"},  // 20
    {"ADDI", true , true , OperandForm::RegRegImm, "add immediate"},  // 21
    {"ADDU", true , false, OperandForm::RegRegReg, "add unsigned"},  // 22
    {"ADDUI", true , true , OperandForm::RegRegImm, "add unsigned immediate"},  // 23
    {"SUB", true , false, OperandForm::RegRegReg, "subtract"},  // 24
    {"SUBI", true , true , OperandForm::RegRegImm, "subtract immediate"},  // 25
    {"SUBU", true , false, OperandForm::RegRegReg, "subtract unsigned"},  // 26
    {"SUBUI", true , true , OperandForm::RegRegImm, "subtract unsigned immediate"},  // 27
    {"2ADDU", false, false, OperandForm::RegRegReg, "times 2 and add unsigned"},  // 28
    {"2ADDUI", false, true , OperandForm::RegRegImm, "times 2 and add unsigned immediate"},  // 29
    {"4ADDU", false, false, OperandForm::RegRegReg, "times 4 and add unsigned"},  // 2A
    {"4ADDUI", false, true , OperandForm::RegRegImm, "times 4 and add unsigned immediate"},  // 2B
    {"8ADDU", false, false, OperandForm::RegRegReg, "times 8 and add unsigned"},  // 2C
    {"8ADDUI", false, true , OperandForm::RegRegImm, "times 8 and add unsigned immediate"},  // 2D
    {"16ADDU", false, false, OperandForm::RegRegReg, "times 16 and add unsigned"},  // 2E
    {"16ADDUI", false, true , OperandForm::RegRegImm, "times 16 and add unsigned immediate"},  // 2F
    {"CMP", true , false, OperandForm::RegRegReg, "compare"},  // 30
    {"CMPI", true , true , OperandForm::RegRegImm, "compare immediate"},  // 31
    {"CMPU", false, false, OperandForm::RegRegReg, "compare unsigned"},  // 32
    {"CMPUI", false, true , OperandForm::RegRegImm, "compare unsigned immediate"},  // 33
    {"NEG", false, false, OperandForm::RegRegReg, "negate"},  // 34
    {"NEGI", false, true , OperandForm::RegRegImm, "negate immediate"},  // 35
    {"NEGU", false, false, OperandForm::RegRegReg, "negate unsigned"},  // 36
    {"NEGUI", false, true , OperandForm::RegRegImm, "negate unsigned immediate"},  // 37
    {"SL", true , false, OperandForm::RegRegReg, "shift left"},  // 38
    {"SLI", true , true , OperandForm::RegRegImm, "shift left immediate"},  // 39
    {"SLU", true , false, OperandForm::RegRegReg, "shift left unsigned"},  // 3A
    {"SLUI", true , true , OperandForm::RegRegImm, "shift left unsigned immediate"},  // 3B
    {"SR", true , false, OperandForm::RegRegReg, "shift right"},  // 3C
    {"SRI", true , true , OperandForm::RegRegImm, "shift right immediate"},  // 3D
    {"SRU", true , false, OperandForm::RegRegReg, "shift right unsigned"},  // 3E
    {"SRUI", true , true , OperandForm::RegRegImm, "shift right unsigned immediate"},  // 3F
    {"BN", true , false, OperandForm::RegWyde, "branch if negative"},  // 40
    {"BNB", true , false, OperandForm::RegWyde, "branch if negative backward"},  // 41
    {"BZ", true , false, OperandForm::RegWyde, "branch if zero"},  // 42
    {"BZB", true , false, OperandForm::RegWyde, "branch if zero backward"},  // 43
    {"BP", true , false, OperandForm::RegWyde, "branch if positive"},  // 44
    {"BPB", true , false, OperandForm::RegWyde, "branch if positive backward"},  // 45
    {"BOD", true , false, OperandForm::RegWyde, "branch if odd"},  // 46
    {"BODB", true , false, OperandForm::RegWyde, "branch if odd backward"},  // 47
    {"BNN", true , false, OperandForm::RegWyde, "branch if nonnegative"},  // 48
    {"BNNB", true , false, OperandForm::RegWyde, "branch if nonnegative backward"},  // 49
    {"BNZ", true , false, OperandForm::RegWyde, "branch if nonzero"},  // 4A
    {"BNZB", true , false, OperandForm::RegWyde, "branch if nonzero backward"},  // 4B
    {"BNP", true , false, OperandForm::RegWyde, "branch if nonpositive"},  // 4C
    {"BNPB", true , false, OperandForm::RegWyde, "branch if nonpositive backward"},  // 4D
    {"BEV", true , false, OperandForm::RegWyde, "branch if even"},  // 4E
    {"BEVB", true , false, OperandForm::RegWyde, "branch if even backward"},  // 4F
    {"PBN", true , false, OperandForm::RegWyde, "probable branch if negative"},  // 50
    {"PBNB", true , false, OperandForm::RegWyde, "probable branch if negative backward"},  // 51
    {"PBZ", true , false, OperandForm::RegWyde, "probable branch if zero"},  // 52
    {"PBZB", true , false, OperandForm::RegWyde, "probable branch if zero backward"},  // 53
    {"PBP", true , false, OperandForm::RegWyde, "probable branch if positive"},  // 54
    {"PBPB", true , false, OperandForm::RegWyde, "probable branch if positive backward"},  // 55
    {"PBOD", true , false, OperandForm::RegWyde, "probable branch if odd"},  // 56
    {"PBODB", true , false, OperandForm::RegWyde, "probable branch if odd backward"},  // 57
    {"PBNN", true , false, OperandForm::RegWyde, "probable branch if nonnegative"},  // 58
    {"PBNNB", true , false, OperandForm::RegWyde, "probable branch if nonnegative backward"},  // 59
    {"PBNZ", true , false, OperandForm::RegWyde, "probable branch if nonzero"},  // 5A
    {"PBNZB", true , false, OperandForm::RegWyde, "probable branch if nonzero backward"},  // 5B
    {"PBNP", true , false, OperandForm::RegWyde, "probable branch if nonpositive"},  // 5C
    {"PBNPB", true , false, OperandForm::RegWyde, "probable branch if nonpositive backward"},  // 5D
    {"PBEV", true , false, OperandForm::RegWyde, "probable branch if even"},  // 5E
    {"PBEVB", true , false, OperandForm::RegWyde, "probable branch if even backward"},  // 5F
    {"CSN", false, false, OperandForm::RegRegReg, "conditional set if negative"},  // 60
    {"CSNI", false, true , OperandForm::RegRegImm, "conditional set if negative immediate"},  // 61
    {"CSZ", false, false, OperandForm::RegRegReg, "conditional set if zero"},  // 62
    {"CSZI", false, true , OperandForm::RegRegImm, "conditional set if zero immediate"},  // 63
    {"CSP", false, false, OperandForm::RegRegReg, "conditional set if positive"},  // 64
    {"CSPI", false, true , OperandForm::RegRegImm, "conditional set if positive immediate"},  // 65
    {"CSOD", false, false, OperandForm::RegRegReg, "conditional set if odd"},  // 66
    {"CSODI", false, true , OperandForm::RegRegImm, "conditional set if odd immediate"},  // 67
    {"CSNN", false, false, OperandForm::RegRegReg, "conditional set if nonnegative"},  // 68
    {"CSNNI", false, true , OperandForm::RegRegImm, "conditional set if nonnegative immediate"},  // 69
    {"CSNZ", false, false, OperandForm::RegRegReg, "conditional set if nonzero"},  // 6A
    {"CSNZI", false, true , OperandForm::RegRegImm, "conditional set if nonzero immediate"},  // 6B
    {"CSNP", false, false, OperandForm::RegRegReg, "conditional set if nonpositive"},  // 6C
    {"CSNPI", false, true , OperandForm::RegRegImm, "conditional set if nonpositive immediate"},  // 6D
    {"CSEV", false, false, OperandForm::RegRegReg, "conditional set if even"},  // 6E
    {"CSEVI", false, true , OperandForm::RegRegImm, "conditional set if even immediate"},  // 6F
    {"ZSN", false, false, OperandForm::RegRegReg, "zero or set if negative"},  // 70
    {"ZSNI", false, true , OperandForm::RegRegImm, "zero or set if negative immediate"},  // 71
    {"ZSZ", false, false, OperandForm::RegRegReg, "zero or set if zero"},  // 72
    {"ZSZI", false, true , OperandForm::RegRegImm, "zero or set if zero immediate"},  // 73
    {"ZSP", false, false, OperandForm::RegRegReg, "zero or set if positive"},  // 74
    {"ZSPI", false, true , OperandForm::RegRegImm, "zero or set if positive immediate"},  // 75
    {"ZSOD", false, false, OperandForm::RegRegReg, "zero or set if odd"},  // 76
    {"ZSODI", false, true , OperandForm::RegRegImm, "zero or set if odd immediate"},  // 77
    {"ZSNN", false, false, OperandForm::RegRegReg, "zero or set if nonnegative"},  // 78
    {"ZSNNI", false, true , OperandForm::RegRegImm, "zero or set if nonnegative immediate"},  // 79
    {"ZSNZ", false, false, OperandForm::RegRegReg, "zero or set if nonzero"},  // 7A
    {"ZSNZI", false, true , OperandForm::RegRegImm, "zero or set if nonzero immediate"},  // 7B
    {"ZSNP", false, false, OperandForm::RegRegReg, "zero or set if nonpositive"},  // 7C
    {"ZSNPI", false, true , OperandForm::RegRegImm, "zero or set if nonpositive immediate"},  // 7D
    {"ZSEV", false, false, OperandForm::RegRegReg, "zero or set if even"},  // 7E
    {"ZSEVI", false, true , OperandForm::RegRegImm, "zero or set if even immediate"},  // 7F
    {"LDB", true , false, OperandForm::RegRegReg, "load byte"},  // 80
    {"LDBI", true , true , OperandForm::RegRegImm, "load byte immediate"},  // 81
    {"LDBU", true , false, OperandForm::RegRegReg, "load byte unsigned"},  // 82
    {"LDBUI", true , true , OperandForm::RegRegImm, "load byte unsigned immediate"},  // 83
    {"LDW", true , false, OperandForm::RegRegReg, "load wyde"},  // 84
    {"LDWI", true , true , OperandForm::RegRegImm, "load wyde immediate"},  // 85
    {"LDWU", true , false, OperandForm::RegRegReg, "load wyde unsigned"},  // 86
    {"LDWUI", true , true , OperandForm::RegRegImm, "load wyde unsigned immediate"},  // 87
    {"LDT", true , false, OperandForm::RegRegReg, "load tetra"},  // 88
    {"LDTI", true , true , OperandForm::RegRegImm, "load tetra immediate"},  // 89
    {"LDTU", true , false, OperandForm::RegRegReg, "load tetra unsigned"},  // 8A
    {"LDTUI", true , true , OperandForm::RegRegImm, "load tetra unsigned immediate"},  // 8B
    {"LDO", true , false, OperandForm::RegRegReg, "load octa"},  // 8C
    {"LDOI", true , true , OperandForm::RegRegImm, "load octa immediate"},  // 8D
    {"LDOU", true , false, OperandForm::RegRegReg, "load octa unsigned"},  // 8E
    {"LDOUI", true , true , OperandForm::RegRegImm, "load octa unsigned immediate"},  // 8F
    {"LDSF", false, false, OperandForm::RegRegReg, "load short float"},  // 90
    {"LDSFI", false, true , OperandForm::RegRegImm, "load short float immediate"},  // 91
    {"LDHT", false, false, OperandForm::RegRegReg, "load high tetra"},  // 92
    {"LDHTI", false, true , OperandForm::RegRegImm, "load high tetra immediate"},  // 93
    {"CSWAP", false, false, OperandForm::RegRegReg, "compare and swap"},  // 94
    {"CSWAPI", false, true , OperandForm::RegRegImm, "compare and swap immediate"},  // 95
    {"LDUNC", false, false, OperandForm::RegRegReg, "load octa uncached"},  // 96
    {"LDUNCI", false, true , OperandForm::RegRegImm, "load octa uncached immediate"},  // 97
    {"LDVTS", false, false, OperandForm::RegRegReg, "load virtual translation status"},  // 98
    {"LDVTSI", false, true , OperandForm::RegRegImm, "load virtual translation status immediate"},  // 99
    {"PRELD", false, false, OperandForm::RegRegReg, "preload data"},  // 9A
    {"PRELDI", false, true , OperandForm::RegRegImm, "preload data immediate"},  // 9B
    {"PREGO", false, false, OperandForm::RegRegReg, "prefetch to go"},  // 9C
    {"PREGOI", false, true , OperandForm::RegRegImm, "prefetch to go immediate"},  // 9D
    {"GO", true , false, OperandForm::RegRegReg, "go to location"},  // 9E
    {"GOI", true , true , OperandForm::RegRegImm, "go to location immediate"},  // 9F
    {"STB", true , false, OperandForm::RegRegReg, "store byte"},  // A0
    {"STBI", true , true , OperandForm::RegRegImm, "store byte immediate"},  // A1
    {"STBU", true , false, OperandForm::RegRegReg, "store byte unsigned"},  // A2
    {"STBUI", true , true , OperandForm::RegRegImm, "store byte unsigned immediate"},  // A3
    {"STW", true , false, OperandForm::RegRegReg, "store wyde"},  // A4
    {"STWI", true , true , OperandForm::RegRegImm, "store wyde immediate"},  // A5
    {"STWU", true , false, OperandForm::RegRegReg, "store wyde unsigned"},  // A6
    {"STWUI", true , true , OperandForm::RegRegImm, "store wyde unsigned immediate"},  // A7
    {"STT", true , false, OperandForm::RegRegReg, "store tetra"},  // A8
    {"STTI", true , true , OperandForm::RegRegImm, "store tetra immediate"},  // A9
    {"STTU", true , false, OperandForm::RegRegReg, "store tetra unsigned"},  // AA
    {"STTUI", true , true , OperandForm::RegRegImm, "store tetra unsigned immediate"},  // AB
    {"STO", true , false, OperandForm::RegRegReg, "store octa"},  // AC
    {"STOI", true , true , OperandForm::RegRegImm, "store octa immediate"},  // AD
    {"STOU", true , false, OperandForm::RegRegReg, "store octa unsigned"},  // AE
    {"STOUI", true , true , OperandForm::RegRegImm, "store octa unsigned immediate"},  // AF
    {"STSF", false, false, OperandForm::RegRegReg, "store short float"},  // B0
    {"STSFI", false, true , OperandForm::RegRegImm, "store short float immediate"},  // B1
    {"STHT", false, false, OperandForm::RegRegReg, "store high tetra"},  // B2
    {"STHTI", false, true , OperandForm::RegRegImm, "store high tetra immediate"},  // B3
    {"STCO", false, false, OperandForm::RegRegReg, "store constant octa"},  // B4
    {"STCOI", false, true , OperandForm::RegRegImm, "store constant octa immediate"},  // B5
    {"STUNC", false, false, OperandForm::RegRegReg, "store octa uncached"},  // B6
    {"STUNCI", false, true , OperandForm::RegRegImm, "store octa uncached immediate"},  // B7
    {"SYNCD", false, false, OperandForm::RegRegReg, "synchronize data"},  // B8
    {"SYNCDI", false, true , OperandForm::RegRegImm, "synchronize data immediate"},  // B9
    {"PREST", false, false, OperandForm::RegRegReg, "prestore data"},  // BA
    {"PRESTI", false, true , OperandForm::RegRegImm, "prestore data immediate"},  // BB
    {"SYNCID", false, false, OperandForm::RegRegReg, "synchronize instructions and data"},  // BC
    {"SYNCIDI", false, true , OperandForm::RegRegImm, "synchronize instructions and data immediate"},  // BD
    {"PUSHGO", false, false, OperandForm::RegRegReg, "push registers and go"},  // BE
    {"PUSHGOI", false, true , OperandForm::RegRegImm, "push registers and go immediate"},  // BF
    {"OR", true , false, OperandForm::RegRegReg, "bitwise or"},  // C0
    {"ORI", true , true , OperandForm::RegRegImm, "bitwise or immediate"},  // C1
    {"ORN", false, false, OperandForm::RegRegReg, "bitwise or-not"},  // C2
    {"ORNI", false, true , OperandForm::RegRegImm, "bitwise or-not immediate"},  // C3
    {"NOR", true , false, OperandForm::RegRegReg, "bitwise not-or"},  // C4
    {"NORI", true , true , OperandForm::RegRegImm, "bitwise not-or immediate"},  // C5
    {"XOR", true , false, OperandForm::RegRegReg, "bitwise exclusive-or"},  // C6
    {"XORI", true , true , OperandForm::RegRegImm, "bitwise exclusive-or immediate"},  // C7
    {"AND", true , false, OperandForm::RegRegReg, "bitwise and"},  // C8
    {"ANDI", true , true , OperandForm::RegRegImm, "bitwise and immediate"},  // C9
    {"ANDN", false, false, OperandForm::RegRegReg, "bitwise and-not"},  // CA
    {"ANDNI", false, true , OperandForm::RegRegImm, "bitwise and-not immediate"},  // CB
    {"NAND", false, false, OperandForm::RegRegReg, "bitwise not-and"},  // CC
    {"NANDI", false, true , OperandForm::RegRegImm, "bitwise not-and immediate"},  // CD
    {"NXOR", false, false, OperandForm::RegRegReg, "bitwise not-exclusive-or"},  // CE
    {"NXORI", false, true , OperandForm::RegRegImm, "bitwise not-exclusive-or immediate"},  // CF
    {"BDIF", false, false, OperandForm::RegRegReg, "byte difference"},  // D0
    {"BDIFI", false, true , OperandForm::RegRegImm, "byte difference immediate"},  // D1
    {"WDIF", false, false, OperandForm::RegRegReg, "wyde difference"},  // D2
    {"WDIFI", false, true , OperandForm::RegRegImm, "wyde difference immediate"},  // D3
    {"TDIF", false, false, OperandForm::RegRegReg, "tetra difference"},  // D4
    {"TDIFI", false, true , OperandForm::RegRegImm, "tetra difference immediate"},  // D5
    {"ODIF", false, false, OperandForm::RegRegReg, "octa difference"},  // D6
    {"ODIFI", false, true , OperandForm::RegRegImm, "octa difference immediate"},  // D7
    {"MUX", false, false, OperandForm::RegRegReg, "bitwise multiplex"},  // D8
    {"MUXI", false, true , OperandForm::RegRegImm, "bitwise multiplex immediate"},  // D9
    {"SADD", false, false, OperandForm::RegRegReg, "sideways add"},  // DA
    {"SADDI", false, true , OperandForm::RegRegImm, "sideways add immediate"},  // DB
    {"MOR", false, false, OperandForm::RegRegReg, "multiple or"},  // DC
    {"MORI", false, true , OperandForm::RegRegImm, "multiple or immediate"},  // DD
    {"MXOR", false, false, OperandForm::RegRegReg, "multiple exclusive-or"},  // DE
    {"MXORI", false, true , OperandForm::RegRegImm, "multiple exclusive-or immediate"},  // DF
    {"SETH", true , false, OperandForm::RegWyde, "set high wyde"},  // E0
    {"SETMH", true , false, OperandForm::RegWyde, "set medium high wyde"},  // E1
    {"SETML", true , false, OperandForm::RegWyde, "set medium low wyde"},  // E2
    {"SETL", true , false, OperandForm::RegWyde, "set low wyde"},  // E3
    {"INCH", true , false, OperandForm::RegWyde, "increase by high wyde"},  // E4
    {"INCMH", true , false, OperandForm::RegWyde, "increase by medium high wyde"},  // E5
    {"INCML", true , false, OperandForm::RegWyde, "increase by medium low wyde"},  // E6
    {"INCL", true , false, OperandForm::RegWyde, "increase by low wyde"},  // E7
    {"ORH", false, false, OperandForm::RegWyde, "bitwise or with high wyde"},  // E8
    {"ORMH", false, false, OperandForm::RegWyde, "bitwise or with medium high wyde"},  // E9
    {"ORML", false, false, OperandForm::RegWyde, "bitwise or with medium low wyde"},  // EA
    {"ORL", false, false, OperandForm::RegWyde, "bitwise or with low wyde"},  // EB
    {"ANDNH", true , false, OperandForm::RegWyde, "bitwise and-not high wyde"},  // EC
    {"ANDNMH", true , false, OperandForm::RegWyde, "bitwise and-not medium high wyde"},  // ED
    {"ANDNML", true , false, OperandForm::RegWyde, "bitwise and-not medium low wyde"},  // EE
    {"ANDNL", true , false, OperandForm::RegWyde, "bitwise and-not low wyde"},  // EF
    {"JMP", true , false, OperandForm::Tribyte, "jump forward"},  // F0
    {"JMPB", true , false, OperandForm::Tribyte, "jump backward"},  // F1
    {"PUSHJ", false, false, OperandForm::RegWyde, "push registers and jump"},  // F2
    {"PUSHJB", false, false, OperandForm::RegWyde, "push registers and jump backward"},  // F3
    {"GETA", false, false, OperandForm::RegWyde, "get address"},  // F4
    {"GETAB", false, false, OperandForm::RegWyde, "get address backward"},  // F5
    {"PUT", false, false, OperandForm::RegRegReg, "put into special register"},  // F6
    {"PUTI", false, true , OperandForm::RegRegImm, "put into special register immediate"},  // F7
    {"POP", false, false, OperandForm::Tribyte, "pop registers and return"},  // F8
    {"RESUME", false, false, OperandForm::Tribyte, "resume after interrupt"},  // F9
    {"SAVE", false, false, OperandForm::RegWyde, "save process state"},  // FA
    {"UNSAVE", false, false, OperandForm::RegRegReg, "restore process state"},  // FB
    {"SYNC", false, false, OperandForm::Tribyte, "synchronize"},  // FC
    {"SWYM", false, false, OperandForm::Tribyte, "sympathize with your machinery"},  // FD
    {"GET", false, false, OperandForm::RegWyde, "get from special register"},  // FE
    {"TRIP", false, false, OperandForm::Tribyte, "trip to handler"},  // FF
}};
// clang-format on

int FindOpcode(std::string_view mnemonic) {
    // The row index is the opcode itself, so the table must stay in opcode order with all 256
    // rows; moving a row would change the number returned for its mnemonic. The comparison is
    // exact, with no trimming or change of case: "ADD" gives 0x20, while "add" is not found.
    // Immediate and backward forms are rows of their own, so "ADDI" gives 0x21 and "BNB" gives
    // 0x41. The flags in a row play no part in the search. The scan is linear, and a name that is
    // absent costs all 256 comparisons.
    for (int op = 0; op < 256; ++op)
        if (Opcodes[op].mnemonic == mnemonic) return op;
    // No opcode is negative, so -1 cannot be mistaken for a match. Callers must test for a
    // negative result and not for zero, because 0 is the valid opcode of "TRAP". The result should
    // also be checked before it is narrowed to a byte: -1 would turn into 0xFF, which is the
    // opcode of "TRIP". An empty mnemonic ends up here too, since every row has a name.
    return -1;
}

}  // namespace mmix
