// The monitor's instruction table: 256 lines in opcode order, the published
// mnemonic first, the operand form code last.

#include "tools/commands/commands_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace commands {
namespace {

// The published MMIX operation code table, row by row from #00.
const char* const Published =
    "TRAP FCMP FUN FEQL FADD FIX FSUB FIXU FLOT FLOTI FLOTU FLOTUI SFLOT SFLOTI SFLOTU SFLOTUI "
    "FMUL FCMPE FUNE FEQLE FDIV FSQRT FREM FINT MUL MULI MULU MULUI DIV DIVI DIVU DIVUI "
    "ADD ADDI ADDU ADDUI SUB SUBI SUBU SUBUI 2ADDU 2ADDUI 4ADDU 4ADDUI 8ADDU 8ADDUI 16ADDU "
    "16ADDUI "
    "CMP CMPI CMPU CMPUI NEG NEGI NEGU NEGUI SL SLI SLU SLUI SR SRI SRU SRUI "
    "BN BNB BZ BZB BP BPB BOD BODB BNN BNNB BNZ BNZB BNP BNPB BEV BEVB "
    "PBN PBNB PBZ PBZB PBP PBPB PBOD PBODB PBNN PBNNB PBNZ PBNZB PBNP PBNPB PBEV PBEVB "
    "CSN CSNI CSZ CSZI CSP CSPI CSOD CSODI CSNN CSNNI CSNZ CSNZI CSNP CSNPI CSEV CSEVI "
    "ZSN ZSNI ZSZ ZSZI ZSP ZSPI ZSOD ZSODI ZSNN ZSNNI ZSNZ ZSNZI ZSNP ZSNPI ZSEV ZSEVI "
    "LDB LDBI LDBU LDBUI LDW LDWI LDWU LDWUI LDT LDTI LDTU LDTUI LDO LDOI LDOU LDOUI "
    "LDSF LDSFI LDHT LDHTI CSWAP CSWAPI LDUNC LDUNCI LDVTS LDVTSI PRELD PRELDI PREGO PREGOI "
    "GO GOI "
    "STB STBI STBU STBUI STW STWI STWU STWUI STT STTI STTU STTUI STO STOI STOU STOUI "
    "STSF STSFI STHT STHTI STCO STCOI STUNC STUNCI SYNCD SYNCDI PREST PRESTI SYNCID SYNCIDI "
    "PUSHGO PUSHGOI "
    "OR ORI ORN ORNI NOR NORI XOR XORI AND ANDI ANDN ANDNI NAND NANDI NXOR NXORI "
    "BDIF BDIFI WDIF WDIFI TDIF TDIFI ODIF ODIFI MUX MUXI SADD SADDI MOR MORI MXOR MXORI "
    "SETH SETMH SETML SETL INCH INCMH INCML INCL ORH ORMH ORML ORL ANDNH ANDNMH ANDNML ANDNL "
    "JMP JMPB PUSHJ PUSHJB GETA GETAB PUT PUTI POP RESUME SAVE UNSAVE SYNC SWYM GET TRIP";

// Splits at CR LF and drops the line ends. For "A\r\nB\r\n" the start moves from 0 to 3 to 6, the
// size of the text, so the check after the loop holds only if the last line is ended too. A failed
// check is recorded but the lines found are still returned, which is why the callers test the
// count themselves.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

TEST(CommandsTextTest, OneLinePerOpcodeWithThePublishedMnemonic) {
    std::vector<std::string> lines = Lines(CommandsText());
    // Stops the test here on a wrong count, because the loop indexes the lines by opcode and would
    // read past the end.
    ASSERT_EQ(lines.size(), 256u);
    // Reading by whitespace makes the row breaks in Published irrelevant; only the order of the
    // names matters, since the n-th one read is compared with line n.
    std::istringstream published(Published);
    for (int op = 0; op < 256; ++op) {
        std::string name;
        published >> name;
        const std::string& line = lines[static_cast<size_t>(op)];
        // Everything up to the first blank is compared, so a mnemonic that merely begins with the
        // right letters, such as ADDI for ADD, fails.
        EXPECT_EQ(line.substr(0, line.find(' ')), name) << "opcode " << op;
        EXPECT_LE(name.size(), 9u);
        // A comment stands between the mnemonic and the form code.
        EXPECT_GT(line.size(), name.size() + 3) << line;
    }
}

TEST(CommandsTextTest, LastCharacterIsTheOperandForm) {
    std::vector<std::string> lines = Lines(CommandsText());
    ASSERT_EQ(lines.size(), 256u);
    // Samples from each form: 0 for TRAP, 1 for three registers as in ADD (20), 2 for an immediate
    // last operand as in ADDI (21), 3 for a register with a 16-bit field as in BZ (42) and SETH
    // (E0), and 4 for the 24-bit field of JMP (F0).
    const std::pair<int, char> forms[] = {
        {0x00, '0'}, {0x20, '1'}, {0x21, '2'}, {0x04, '1'}, {0x09, '2'}, {0x42, '3'}, {0x5F, '3'},
        {0x8D, '2'}, {0x9E, '1'}, {0x9F, '2'}, {0xE0, '3'}, {0xEF, '3'}, {0xF0, '4'}, {0xF1, '4'},
    };
    for (auto [op, form] : forms)
        EXPECT_EQ(lines[static_cast<size_t>(op)].back(), form) << lines[static_cast<size_t>(op)];
    // The samples fix exact codes for 14 opcodes; for all 256 lines this loop checks only that the
    // last character is one of the five codes.
    for (const std::string& line : lines)
        EXPECT_NE(std::string("01234").find(line.back()), std::string::npos) << line;
}

}  // namespace
}  // namespace commands
