// ExecuteInstruction: the step cycle, and each instruction group run on the
// machine from a table of cases.

#include <bit>
#include <string>

#include "machine/opcodes.h"
#include "tests/machine/machine_fixture.h"

namespace mmix::test {
namespace {

// Gives the two's complement pattern of a signed number, so that tables can hold signed operands
// and results as register contents: U(-3) is 0xFFFFFFFFFFFFFFFD.
constexpr uint64_t U(int64_t v) {
    return static_cast<uint64_t>(v);
}
// Gives the bit pattern of a double, 0x3FF0000000000000 for 1.0. Results are then compared bit for
// bit, which tells -0.0 from 0.0 and needs no tolerance.
uint64_t P(double v) {
    return std::bit_cast<uint64_t>(v);
}
// Put into the result register before a run. If it is still there afterwards, the instruction did
// not write its result.
constexpr uint64_t Sentinel = 0x5A5A5A5A5A5A5A5A;

// The step cycle -------------------------------------------------------------

TEST_F(MachineTest, SetlStepsToTheNextInstruction) {
    // The word executes at the current PC, here 0, and the PC moves on by one tetrabyte. A test
    // that depends on the address has to set State.PC before it calls Run.
    Run(0xE3010005);  // SETL $1,5
    EXPECT_EQ(R(1), 5u);
    EXPECT_EQ(PC(), 4);
    EXPECT_EQ(Halt(), "");
    // The decoded fields can still be read after the step. 0xE3010005 splits into OP #E3, X #01, Y
    // #00 and Z #05.
    EXPECT_EQ(machine.State.Instruction.OP, 0xE3);
    EXPECT_EQ(machine.State.Instruction.X, 1);
    EXPECT_EQ(machine.State.Instruction.Z, 5);
}

// The low two bits of the PC are ignored by the fetch and do not carry over into the next address:
// from 6 the word at 4 is executed, and the PC becomes 8, not 10.
TEST_F(MachineTest, UnalignedPcFetchesFromTheTetrabyteStart) {
    Place(4, {0xE3020007});
    machine.State.PC = 6;
    machine.ExecuteInstruction();
    EXPECT_EQ(R(2), 7u);
    EXPECT_EQ(PC(), 8);
}

// An opcode without an implementation must leave the PC on itself, so that the halted machine
// still points at the instruction that stopped it.
TEST_F(MachineTest, UnrealizedOpcodesStopWithoutAdvancing) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int op = 0; op < 256; ++op) {
        if (Realized(static_cast<uint8_t>(op))) continue;
        machine.State.PC = 0x40;
        Run(Encode(static_cast<uint8_t>(op), 1, 2, 3));
        EXPECT_EQ(Halt(), "instruction is not realized") << "opcode " << op;
        EXPECT_EQ(PC(), 0x40) << "opcode " << op;
    }
}

// The counterpart of the sweep above. Other halt texts are accepted here, since the arbitrary
// operands may well make an instruction fail; what counts is that the opcode is known and the PC
// moved.
TEST_F(MachineTest, EveryRealizedOpcodeExecutes) {
    for (int op = 0; op < 256; ++op) {
        if (!Realized(static_cast<uint8_t>(op))) continue;
        // A load or store that failed earlier in the sweep can leave a message pending on its
        // memory block, and a pending message on main RAM would make the next fetch fail.
        machine.Memory.ClearMessages();
        machine.State.PC = 0x40;
        // The nonzero operands keep a relative jump from landing on itself: JMP with XYZ = #010203
        // goes 4 * #010203 bytes forward, whereas an offset of 0 would leave the PC at #40 and
        // fail the check below.
        Run(Encode(static_cast<uint8_t>(op), 1, 2, 3));
        EXPECT_NE(Halt(), "instruction is not realized") << "opcode " << op;
        EXPECT_NE(PC(), 0x40) << "opcode " << op;
    }
}

// A failed fetch differs from a failed instruction: the PC stays where it was, while an arithmetic
// or memory error still advances it by 4.
TEST_F(MachineTest, FetchFailuresLeavePcUnchanged) {
    machine.State.PC = 0x400;  // just past main RAM
    machine.ExecuteInstruction();
    EXPECT_EQ(Halt(), "invalid memory address");
    EXPECT_EQ(PC(), 0x400);

    machine.Memory.Block(1).Message = std::string(100, 'x');  // a message pending on main RAM
    machine.State.PC = 0;
    machine.ExecuteInstruction();
    // The halt text is cut to 79 characters, but MemoryMessage keeps all 100, as the last check of
    // this test shows.
    EXPECT_EQ(Halt(), std::string(79, 'x'));
    EXPECT_EQ(PC(), 0);
    EXPECT_EQ(machine.Memory.MemoryMessage, std::string(100, 'x'));
}

TEST_F(MachineTest, RunsFromSystemRamAndClearsTheLastMessage) {
    Place(SystemRamAddress, {0xE3030009, 0xE303000A});
    machine.State.PC = SystemRamAddress;
    // A text from an earlier stop must not survive a successful step, or the machine would seem to
    // have halted again.
    machine.State.HaltMessage = "old";
    machine.ExecuteInstruction();
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(R(3), 9u);
    EXPECT_EQ(PC(), SystemRamAddress + 4);
}

// Unlike a message pending on a block, a text in MemoryMessage does not stop the fetch. It is
// merely emptied.
TEST_F(MachineTest, SuccessfulFetchEmptiesMemoryMessage) {
    Place(0, {0xE3010001});
    machine.Memory.MemoryMessage = "left over";
    machine.ExecuteInstruction();
    EXPECT_EQ(machine.Memory.MemoryMessage, "");
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(R(1), 1u);
    EXPECT_EQ(PC(), 4);
}

// Register-to-register arithmetic ---------------------------------------------

struct ArithmeticCase {
    uint8_t op;  // register form; the immediate form is op + 1 where it exists
    // y is loaded into $2 and z into $3; for the immediate form z becomes the Z byte instead.
    uint64_t y, z;
    uint64_t x;  // expected $X, Sentinel when it must stay unchanged
    const char* halt;
};

// The cases sit on both sides of a limit where there is one: 2^32 * 2^31 = 2^63 overflows, 2^32 *
// 2^30 = 2^62 fits. DIV cuts the quotient toward zero, so 7 / -2 gives -3. CMP reports overflow
// when the difference leaves the signed range, as 2^62 - (-2^62) = 2^63 does. SL differs from ADD,
// SUB and MUL: on overflow it reports the error and still writes the shifted value, so its rows
// expect a result and a halt text together.
const ArithmeticCase ArithmeticCases[] = {
    {0x20, 0x7FFFFFFFFFFFFFFF, 1, Sentinel, "Integer overflow"},  // ADD
    {0x20, U(-3), 200, 197, ""},
    {0x22, 0x7FFFFFFFFFFFFFFF, 1, 0x8000000000000000, ""},        // ADDU
    {0x24, 0, 0x8000000000000000, Sentinel, "Integer overflow"},  // SUB
    {0x24, 10, 3, 7, ""},
    {0x26, 0, 1, 0xFFFFFFFFFFFFFFFF, ""},                          // SUBU
    {0x18, 1ULL << 32, 1ULL << 31, Sentinel, "Integer overflow"},  // MUL
    {0x18, 1ULL << 32, 1ULL << 30, 1ULL << 62, ""},
    {0x1C, 7, U(-2), U(-3), ""},  // DIV
    {0x1C, U(-7), 2, U(-3), ""},
    {0x1C, 7, 0, Sentinel, "Divizion by 0"},
    {0x1C, 0x8000000000000000, U(-1), Sentinel, "Integer overflow"},
    {0x30, 1ULL << 62, U(-(1LL << 62)), Sentinel, "Integer overflow"},  // CMP
    {0x30, 5, 5, 0, ""},
    {0x30, 4, 5, U(-1), ""},
    {0x30, 6, 5, 1, ""},
    {0x38, 0x4000000000000000, 1, 0x8000000000000000, "left shift overflow"},  // SL
    {0x38, U(-1), 64, 0, "left shift overflow"},
    {0x38, 1, 62, 0x4000000000000000, ""},
    {0x3A, 0x4000000000000000, 1, 0x8000000000000000, ""},  // SLU
    {0x3C, U(-8), 1, U(-4), ""},                            // SR
    {0x3C, U(-8), 256, U(-8), ""},
    {0x3E, U(-8), 1, 0x7FFFFFFFFFFFFFFC, ""},    // SRU
    {0xC0, 0xF0, 0x0F, 0xFF, ""},                // OR
    {0xC4, 0xF0, 0x0F, 0xFFFFFFFFFFFFFF00, ""},  // NOR
    {0xC6, 0xFF, 0x0F, 0xF0, ""},                // XOR
    {0xC8, 0xFF, 0x3C, 0x3C, ""},                // AND
};

// Each case runs in the register form and then, if z fits into a byte, once more as opcode + 1
// with the same expected result and text.
TEST_F(MachineTest, IntegerInstructionsInRegisterAndImmediateForm) {
    for (const ArithmeticCase& c : ArithmeticCases) {
        SCOPED_TRACE(std::string(Opcodes[c.op].mnemonic) + " " + std::to_string(c.y) + ", " +
                     std::to_string(c.z));
        machine.State.PC = 0x100;
        R(1) = Sentinel;
        R(2) = c.y;
        R(3) = c.z;
        Run(Encode(c.op, 1, 2, 3));
        EXPECT_EQ(Halt(), c.halt);
        EXPECT_EQ(R(1), c.x);
        EXPECT_EQ(PC(), 0x104);  // advanced also after an error
        // The Z field holds one byte, so larger operands have no immediate form. Negative values
        // of z are skipped here too, because as unsigned numbers they are huge.
        if (c.z > 255) continue;
        machine.State.PC = 0x100;
        R(1) = Sentinel;
        R(3) = 0xDEAD00;  // the immediate form must not read $Z
        Run(Encode(static_cast<uint8_t>(c.op + 1), 1, 2, static_cast<uint8_t>(c.z)));
        EXPECT_EQ(Halt(), c.halt) << "immediate";
        EXPECT_EQ(R(1), c.x) << "immediate";
    }
}

// Z = #FF has to count as 255 and not as -1. With sign extension the subtraction would give 10 + 1
// = 11 instead of 10 - 255 = -245.
TEST_F(MachineTest, ImmediateOperandsAreZeroExtended) {
    R(2) = 0;
    Run(Encode(0xC1, 1, 2, 0xFF));  // ORI $1,$2,255
    EXPECT_EQ(R(1), 0xFFu);
    R(2) = 10;
    Run(Encode(0x25, 1, 2, 0xFF));  // SUBI $1,$2,255
    EXPECT_EQ(R(1), U(-245));
}

// Floating point --------------------------------------------------------------

TEST_F(MachineTest, FloatInstructions) {
    struct {
        uint32_t word;  // operands in $2 and $3, result in $1
        // FLOT rounds when the integer needs more than 53 bits: 2^53 + 1 lies halfway between two
        // doubles and goes to the even one, 2^53, which is 0x4340000000000000. FCMP reports
        // overflow for 1e308 and -1e308, whose difference of 2e308 is past the largest double,
        // about 1.8e308. For FINT the Y byte is the rounding mode: -2.7 becomes -2 in mode 1 and
        // 2.5 becomes 2 in mode 4, while modes 2 and 5 are turned down with different texts. An
        // infinite operand counts as overflow in FADD.
        uint64_t y, z, x;
        const char* halt;
    } const cases[] = {
        {0x04010203, 0x3FF8000000000000, 0x4002000000000000, 0x400E000000000000, ""},  // FADD
        {0x06010203, P(1.0), P(0.25), P(0.75), ""},                                    // FSUB
        {0x10010203, P(1e200), P(1e200), Sentinel, "Float overflow"},                  // FMUL
        {0x14010203, P(1.0), P(4.0), P(0.25), ""},                                     // FDIV
        {0x14010203, P(1.0), 0x8000000000000000, Sentinel, "Divizion by 0"},
        {0x04010203, 0x7FF0000000000000, P(1.0), Sentinel, "Float overflow"},
        {0x01010203, P(1.0), P(2.0), U(-1), ""},  // FCMP
        {0x01010203, 0x8000000000000000, P(0.0), U(-1), ""},
        {0x01010203, P(1e308), P(-1e308), Sentinel, "Float overflow"},
        {0x02010203, 0x7FF8000000000000, P(0.0), 1, ""},  // FUN
        {0x02010203, 0x7FF0000000000000, P(0.0), 0, ""},
        {0x08010003, 0, (1ULL << 53) + 1, 0x4340000000000000, ""},  // FLOT
        {0x090100FF, 0, 0, P(255.0), ""},                           // FLOTI
        {0x17010103, 0, P(-2.7), U(-2), ""},                        // FINT mode 1
        {0x17010403, 0, P(2.5), 2, ""},                             // FINT mode 4
        {0x17010203, 0, P(2.5), Sentinel, "unsupported round mode"},
        {0x17010503, 0, P(2.5), Sentinel, "incorrect round mode"},
        {0x17010203, 0, 0x7FF8000000000000, Sentinel, "DOUBLE ==> INTEGER overflow: NaN value"},
        {0x17010003, 0, P(-0x1p63), Sentinel, "DOUBLE ==> INTEGER overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("instruction " + std::to_string(c.word));
        machine.State.PC = 0;
        R(1) = Sentinel;
        R(2) = c.y;
        R(3) = c.z;
        Run(c.word);
        EXPECT_EQ(Halt(), c.halt);
        EXPECT_EQ(R(1), c.x);
        // The PC moves on in the failing cases as well.
        EXPECT_EQ(PC(), 4);
    }
}

// Wyde instructions -----------------------------------------------------------

TEST_F(MachineTest, SetIncAndAndnPlaceTheWyde) {
    struct {
        uint8_t op;
        uint64_t before, after;
    } const cases[] = {
        {0xE0, Sentinel, 0x1234000000000000},            // SETH
        {0xE1, Sentinel, 0x0000123400000000},            // SETMH
        {0xE2, Sentinel, 0x0000000012340000},            // SETML
        {0xE3, Sentinel, 0x0000000000001234},            // SETL
        {0xE4, 0xFFFF000000000001, 0x1233000000000001},  // INCH wraps, no message
        {0xE5, 1, 0x0000123400000001},                   // INCMH
        {0xE6, 0xFFFFFFFFFFFFFFFF, 0x000000001233FFFF},  // INCML carries through
        {0xE7, 0x7FFFFFFFFFFFFFFF, 0x8000000000001233},  // INCL
        {0xEC, U(-1), 0xEDCBFFFFFFFFFFFF},               // ANDNH
        {0xED, U(-1), 0xFFFFEDCBFFFFFFFF},               // ANDNMH
        {0xEE, U(-1), 0xFFFFFFFFEDCBFFFF},               // ANDNML
        {0xEF, U(-1), 0xFFFFFFFFFFFFEDCB},               // ANDNL
    };
    for (const auto& c : cases) {
        machine.State.PC = 0;
        // $7 is operand and result at once, so the old value has to be set again for each case.
        R(7) = c.before;
        Run(Encode(c.op, 7, 0x12, 0x34));
        EXPECT_EQ(R(7), c.after) << Opcodes[c.op].mnemonic;
        EXPECT_EQ(Halt(), "");
    }
}

// Jumps, branches and GO ------------------------------------------------------

TEST_F(MachineTest, JumpsAreRelativeToTheInstruction) {
    machine.State.PC = 8;
    // A backward jump subtracts 2^24 from XYZ before scaling: #FFFFFF - 2^24 = -1, and 8 + 4 *
    // (-1) = 4.
    Run(0xF1FFFFFF);  // JMPB back one instruction
    EXPECT_EQ(PC(), 4);
    machine.State.PC = 8;
    // The offset counts tetrabytes from the jump itself, not from the instruction after it: 8 + 4
    // * 2 = 16.
    Run(0xF0000002);
    EXPECT_EQ(PC(), 16);
    machine.State.PC = 8;
    Run(0xF0000000);  // JMP 0 is a tight loop
    EXPECT_EQ(PC(), 8);
    machine.State.PC = 0x3FC;
    Run(0xF1000000);  // JMPB with XYZ = 0 goes back 2^24 instructions
    // The jump does not check its target, so the PC may become negative: 1020 - 67108864 =
    // -67107844. An unusable address shows up at the next fetch.
    EXPECT_EQ(PC(), 0x3FC - (int64_t{1} << 26));
}

TEST_F(MachineTest, BranchConditionsOnSignedX) {
    // Expected outcome for $X = -2, -1, 0, 1, 2, indexed by OP AND #0E / 2.
    const char* taken[8] = {"11000", "00100", "00011", "01010", "00111", "11011", "11100", "10101"};
    // The order must match the columns of the strings in taken. Entry 2, "00011", means that the
    // branch is taken for 1 and 2 and not for -2, -1 and 0.
    const int64_t values[5] = {-2, -1, 0, 1, 2};
    // The range holds the plain branches from #40 and the probable ones from #50. Masking with #0E
    // drops both the bit that tells these apart and the backward bit, so #4A, #4B, #5A and #5B all
    // use entry 5.
    for (int op = 0x40; op < 0x60; ++op) {
        for (int v = 0; v < 5; ++v) {
            SCOPED_TRACE(std::string(Opcodes[op].mnemonic) + " with " + std::to_string(values[v]));
            machine.State.PC = 12;
            R(1) = U(values[v]);
            Run(Encode(static_cast<uint8_t>(op), 1, 0xFF, 0xFE));
            // An odd opcode is the backward form of the even one before it.
            bool backward = op & 1;
            // YZ is #FFFE = 65534. Forward this gives 12 + 4 * 65534 = 262148; backward it stands
            // for 65534 - 65536 = -2, so the target is 12 - 8 = 4. Neither equals 16, the address
            // reached when the branch is not taken.
            int64_t target = backward ? 12 + 4 * (0xFFFE - 0x10000) : 12 + 4 * 0xFFFE;
            EXPECT_EQ(PC(), taken[(op & 0x0E) / 2][v] == '1' ? target : 16);
            EXPECT_EQ(Halt(), "");
        }
    }
}

TEST_F(MachineTest, ProbableBranchesActAsPlainOnes) {
    R(1) = 9;
    machine.State.PC = 0;
    Run(0x5A010003);  // PBNZ $1,3
    EXPECT_EQ(PC(), 12);
    machine.State.PC = 0;
    Run(0x4A010003);  // BNZ $1,3
    EXPECT_EQ(PC(), 12);
    machine.State.PC = 0x20;
    Run(0x4B010000);  // BNZB with YZ = 0 goes back 65536 instructions
    EXPECT_EQ(PC(), 0x20 - 4 * 65536);
}

TEST_F(MachineTest, GoLinksAndJumps) {
    R(6) = 0x100;
    machine.State.PC = 0x20;
    // $5 receives the address of the instruction after GO, #20 + 4 = #24, and the PC receives $6 +
    // 0.
    Run(0x9E050600);  // GO $5,$6,0
    EXPECT_EQ(R(5), 0x24u);
    EXPECT_EQ(PC(), 0x100);

    R(6) = 0x200;
    machine.State.PC = 0x20;
    Run(0x9F060610);  // GOI $6,$6,#10: target from $6 before $6 is written
    EXPECT_EQ(R(6), 0x24u);
    EXPECT_EQ(PC(), 0x210);

    R(6) = U(-4);
    machine.State.PC = 0x20;
    // -4 + 8 = 4: the unsigned sum drops the carry out of bit 63.
    Run(0x9F050608);  // the target wraps around 2^64
    EXPECT_EQ(PC(), 4);
}

// Loads and stores ------------------------------------------------------------

TEST_F(MachineTest, LoadsExtendBySize) {
    // Every byte here has its top bit set, as has every wyde and tetrabyte loaded below. The
    // signed loads must therefore fill the upper bits with ones and the unsigned loads with zeros:
    // offset 1 holds #81, which gives ...FF81 or #81.
    Place(0x200, {0x8081F2F3, 0xF4F5F6F7});
    struct {
        uint8_t op;
        uint8_t offset;
        uint64_t x;
    } const cases[] = {
        {0x81, 1, 0xFFFFFFFFFFFFFF81},  // LDBI
        {0x83, 1, 0x81},                // LDBUI
        {0x81, 0, 0xFFFFFFFFFFFFFF80},
        {0x85, 2, 0xFFFFFFFFFFFFF2F3},  // LDWI
        {0x87, 2, 0xF2F3},              // LDWUI
        {0x89, 4, 0xFFFFFFFFF4F5F6F7},  // LDTI
        {0x8B, 4, 0xF4F5F6F7},          // LDTUI
        {0x8D, 0, 0x8081F2F3F4F5F6F7},  // LDOI
        {0x8F, 0, 0x8081F2F3F4F5F6F7},  // LDOUI
    };
    for (const auto& c : cases) {
        machine.State.PC = 0;
        R(2) = 0x200;
        Run(Encode(c.op, 1, 2, c.offset));
        EXPECT_EQ(R(1), c.x) << Opcodes[c.op].mnemonic;
        EXPECT_EQ(Halt(), "");
    }
    R(3) = 4;
    Run(Encode(0x8C, 1, 2, 3));  // LDO $1,$2,$3: #204 is no multiple of 8
    EXPECT_EQ(Halt(), "reading memory: alignment error");
}

// Fresh main RAM holds at each tested address the distance between the low byte of the address and
// the part above it. At #3F8 that is |#F8 - 3| = #F5, and the next seven bytes count up to #FC.
// Later tests rely on these values to show that a refused store left memory alone.
TEST_F(MachineTest, LoadsFromFreshMainRamSeeThePattern) {
    R(2) = 0x3F8;
    Run(Encode(0x8D, 1, 2, 0));  // LDOI $1,$2,0
    EXPECT_EQ(R(1), 0xF5F6F7F8F9FAFBFCu);
}

// A failed load sets the register to 0, whereas failed arithmetic leaves the old value in place.
// Code that reads $X after a memory error therefore cannot find stale data there.
TEST_F(MachineTest, FailedLoadsLeaveZeroAndTheMemoryText) {
    struct {
        uint32_t word;
        uint64_t base;
        const char* halt;
    } const cases[] = {
        {0x89010202, 0, "reading memory: alignment error"},  // LDTI $1,$2,2
        {0x8D010200, 0x400, "invalid memory address"},       // LDOI past main RAM
        {0x81010200, 0x8000000000000000, "invalid memory address"},
        {0x8D010201, U(SystemRamAddress), "reading memory: alignment error"},
    };
    for (const auto& c : cases) {
        machine.Memory.ClearMessages();  // a failed transfer leaves its block's message set
        machine.State.PC = 0x40;
        R(1) = Sentinel;
        R(2) = c.base;
        Run(c.word);
        EXPECT_EQ(Halt(), c.halt);
        EXPECT_EQ(R(1), 0u);
        EXPECT_EQ(PC(), 0x44);
    }
}

TEST_F(MachineTest, LoadsReportAPendingBlockMessage) {
    // The message sits on system RAM while the instruction is fetched from main RAM. The fetch
    // succeeds, and the load fails although its address is valid and aligned.
    machine.Memory.Block(2).Message = "writing to memory: adrress > Max (EA00 0000 0000 0400)";
    R(2) = U(SystemRamAddress);
    Run(Encode(0x8D, 1, 2, 0));
    EXPECT_EQ(Halt(), "writing to memory: adrress > Max (EA00 0000 0000 0400)");
    EXPECT_EQ(R(1), 0u);
}

// On overflow a signed store reports the error and still writes the low bytes: 300 is #12C, so STB
// leaves #2C, and -129 leaves #7F. The limits for a byte are -128 and 127. The unsigned forms cut
// the value in the same way without a text.
TEST_F(MachineTest, StoresWriteBigEndianAndTestTheSignedRange) {
    struct {
        uint8_t op;  // immediate form, offset 0 from $2 = #100
        uint64_t value;
        uint64_t stored;  // the bytes at #100.., as a big-endian number of the size
        const char* halt;
    } const cases[] = {
        {0xA1, 300, 0x2C, "store integer overflow"},  // STBI
        {0xA1, U(-1), 0xFF, ""},
        {0xA1, 127, 0x7F, ""},
        {0xA1, U(-128), 0x80, ""},
        {0xA1, U(-129), 0x7F, "store integer overflow"},
        {0xA3, 300, 0x2C, ""},                            // STBUI
        {0xA5, 40000, 0x9C40, "store integer overflow"},  // STWI
        {0xA5, U(-2), 0xFFFE, ""},
        {0xA7, 40000, 0x9C40, ""},                                 // STWUI
        {0xA9, 0x80000000, 0x80000000, "store integer overflow"},  // STTI
        {0xA9, U(-0x80000000LL), 0x80000000, ""},
        {0xAB, 0x123456789, 0x23456789, ""},                 // STTUI
        {0xAD, 0x0102030405060708, 0x0102030405060708, ""},  // STOI
        {0xAF, U(-1), U(-1), ""},                            // STOUI
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Opcodes[c.op].mnemonic) + " of " + std::to_string(c.value));
        machine.State.PC = 0;
        R(1) = c.value;
        R(2) = 0x100;
        Run(Encode(c.op, 1, 2, 0));
        EXPECT_EQ(Halt(), c.halt);
        // Bits 2 and 3 of the opcode hold the base 2 logarithm of the size: #A5 >> 2 ends in
        // binary 01, so STWI writes 2 bytes, and #AD ends in 11 there, so STOI writes 8.
        int n = 1 << ((c.op >> 2) & 3);
        uint64_t stored = 0;
        // The byte at the lowest address ends up as the most significant one, so the comparison
        // also fails if the bytes were written in reverse order.
        for (int i = 0; i < n; ++i) stored = stored << 8 | Byte(0x100 + i);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(R(1), c.value);
        EXPECT_EQ(PC(), 4);
    }
}

TEST_F(MachineTest, StoreIntoRomIsRefusedFromTheHighestByte) {
    R(1) = 0x1122334455667788;
    R(2) = U(RomAddress);
    Run(Encode(0xAD, 1, 2, 0));  // STOI $1,$2,0
    // The address in the text is that of the first byte refused, RomAddress + 7. Writing starts at
    // the last byte of the octabyte and stops there, so no part of the value reaches the ROM.
    EXPECT_EQ(Halt(), "writing to memory: memory is READ ONLY (EE00 0000 0000 0007)");
    EXPECT_EQ(PC(), 4);
    // The refusal leaves its message on the block, where it would get in the way of reading the
    // bytes back.
    machine.Memory.ClearMessages();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Byte(RomAddress + i), 0) << i;
}

TEST_F(MachineTest, FailedStores) {
    struct {
        uint32_t word;
        uint64_t value, base;
        const char* halt;
    } const cases[] = {
        {0xA9010202, 1, 0x100, "writing to memory: alignment error"},  // STTI $1,$2,2
        {0xAD010200, 1, 0x400, "invalid memory address"},
        {0xA1010200, 1, U(RomAddress) + 0x10,
         "writing to memory: memory is READ ONLY (EE00 0000 0000 0010)"},
        // Overflow and a failed write: the overflow text was set first.
        {0xA1010200, 0x1FF, 0x400, "store integer overflow"},
    };
    for (const auto& c : cases) {
        machine.Memory.ClearMessages();
        machine.State.PC = 0;
        R(1) = c.value;
        R(2) = c.base;
        Run(c.word);
        EXPECT_EQ(Halt(), c.halt);
        EXPECT_EQ(PC(), 4);
    }
    // Had the tetrabyte 1 been written at #102, or rounded down to #100, a zero byte would now
    // stand at #102. The pattern value there is 1, so the two outcomes can be told apart.
    machine.Memory.ClearMessages();
    EXPECT_EQ(Byte(0x102), 1);  // the misaligned store wrote nothing (pattern byte)
}

TEST_F(MachineTest, StoresIntoMainRamWithAPendingMessageWriteNothing) {
    machine.Memory.Block(1).Message = "reading memory: alignment error";
    R(1) = 0xAB;
    R(2) = 0x100;
    // The step must start outside main RAM: the message pending on that block would fail the
    // fetch, and the store would never be tried.
    machine.State.PC = SystemRamAddress;
    Place(SystemRamAddress, {Encode(0xAF, 1, 2, 0)});  // STOUI, fetched from system RAM
    machine.ExecuteInstruction();
    EXPECT_EQ(Halt(), "reading memory: alignment error");
    machine.Memory.ClearMessages();
    // This is where the low byte #AB would have gone. The pattern gives |7 - 1| = 6.
    EXPECT_EQ(Byte(0x107), 6);  // pattern still there
}

TEST_F(MachineTest, LoadAndStoreThroughTheSameRegister) {
    R(2) = 0x108;
    Run(Encode(0x8D, 2, 2, 0));  // LDOI $2,$2,0: address from $2 before it is loaded
    EXPECT_EQ(R(2), 0x0708090A0B0C0D0Eu);
}

// The direct main RAM path and the checked memory operations ---------------

// Runs one load or store in main RAM (direct path) and the same at the same
// offset in system RAM (checked path) and compares everything they leave.
TEST_F(MachineTest, DirectAndCheckedTransfersAgree) {
    struct {
        uint8_t op;
        // Most offsets lie at the end of the 1024 bytes that both areas have. #3F8 is the last
        // place for an octabyte, #3FC is misaligned for it but right for a tetrabyte, #3FF suits a
        // byte alone, and #400 is the first address outside.
        uint64_t offset;
    } const cases[] = {
        {0x8D, 0x3F8}, {0x8D, 0x3FC}, {0x8D, 0x3FF}, {0x89, 0x3FC}, {0x85, 0x3FE},
        {0x81, 0x3FF}, {0x8F, 0x400}, {0x83, 0x400}, {0xAD, 0x3F8}, {0xAD, 0x3F4},
        {0xA9, 0x3FA}, {0xA5, 0x3FF}, {0xA1, 0x3FF}, {0xAF, 0x400}, {0xA1, 0x200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Opcodes[c.op].mnemonic) + " at offset " +
                     std::to_string(c.offset));
        struct Result {
            std::string halt;
            uint64_t x;
            std::string bytes;
        } results[2];
        const int64_t bases[2] = {0, SystemRamAddress};
        for (int k = 0; k < 2; ++k) {
            machine.Memory.ClearMessages();
            // Both areas get the same last 16 bytes, #F0 to #FF, before each run. Any later
            // difference then comes from the instruction, and a store that hits the wrong byte
            // becomes visible too.
            for (int64_t i = 0x3F0; i < 0x400; ++i) {
                machine.Memory.MemoryWriteByte(bases[k] + i, static_cast<uint8_t>(i));
            }
            // The instruction lies at #100 of main RAM in both rounds, away from the bytes
            // compared, so that only the data address differs.
            machine.State.PC = 0x100;
            R(1) = 0x1234;  // too big for a byte: the tested STB also reports
            R(2) = static_cast<uint64_t>(bases[k]) + c.offset;
            Run(Encode(c.op, 1, 2, 0));
            std::string bytes;
            machine.Memory.ClearMessages();
            for (int64_t i = 0x3F0; i < 0x400; ++i) bytes += static_cast<char>(Byte(bases[k] + i));
            // Halt text, register and bytes are collected first and compared after both rounds.
            // The two paths have to agree on errors as well as on successful transfers.
            results[k] = {Halt(), R(1), bytes};
            EXPECT_EQ(PC(), 0x104);
        }
        EXPECT_EQ(results[0].halt, results[1].halt);
        EXPECT_EQ(results[0].x, results[1].x);
        EXPECT_EQ(results[0].bytes, results[1].bytes);
    }
}

// A text left in MemoryMessage by an earlier operation is no failure of
// this step: the transfer is made in full and the text is emptied.
TEST_F(MachineTest, DirectTransferEmptiesMemoryMessage) {
    // The two instructions lie at 0 and 4, so the second step simply continues where the first one
    // left the PC.
    Place(0, {Encode(0x8D, 1, 2, 0), Encode(0xAD, 1, 2, 8)});  // LDOI, STOI
    R(2) = 0x200;
    machine.Memory.MemoryMessage = "left over";
    machine.ExecuteInstruction();
    EXPECT_EQ(machine.Memory.MemoryMessage, "");
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(R(1), 0x0201000102030405u);  // the pattern at offsets 512 to 519
    machine.Memory.MemoryMessage = "left over";
    R(1) = 0x1122334455667788;
    machine.ExecuteInstruction();
    EXPECT_EQ(machine.Memory.MemoryMessage, "");
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(Byte(0x208), 0x11);
    EXPECT_EQ(Byte(0x20F), 0x88);
}

// Main RAM holding values least significant byte first: the fetch, the store
// and the load all take the checked path and follow the block's byte order.
TEST_F(MachineTest, LittleEndianMainRamIsUsedThroughTheCheckedPath) {
    // SETL $3,5; STOI $1,$2,0; LDTI $4,$2,0, each placed with its bytes reversed.
    Place(0, {0x050003E3, 0x000201AD, 0x00020489});
    // The flag is changed after the words were placed, since their bytes were reversed by hand.
    // SETL, 0xE3030005, lies in memory as 05 00 03 E3 and is read back correctly from the low end.
    machine.Memory.Block(1).BigEndian = false;
    R(1) = 0x1122334455667788;
    R(2) = 0x200;
    for (int step = 0; step < 3; ++step) machine.ExecuteInstruction();
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(PC(), 12);
    EXPECT_EQ(R(3), 5u);
    EXPECT_EQ(Byte(0x200), 0x88);
    EXPECT_EQ(Byte(0x207), 0x11);
    // The store put the least significant byte first, so the four bytes from #200 are 88 77 66 55
    // and form the low half of the octabyte. The top bit of #55 is clear, so the signed load adds
    // no ones.
    EXPECT_EQ(R(4), 0x55667788u);
}

TEST_F(MachineTest, ReadOnlyMainRamRefusesDirectStores) {
    machine.Memory.Block(1).ReadOnly = true;
    R(1) = 0xAB;
    R(2) = 0x200;
    // With the instruction in system RAM, the read-only flag of main RAM concerns the store alone.
    Place(SystemRamAddress, {Encode(0xA3, 1, 2, 0)});  // STBUI
    machine.State.PC = SystemRamAddress;
    machine.ExecuteInstruction();
    EXPECT_EQ(Halt(), "writing to memory: memory is READ ONLY (0000 0000 0000 0200)");
    machine.Memory.ClearMessages();
    EXPECT_EQ(Byte(0x200), 2);  // the pattern byte at offset 512, |0 - 2|
}

// TRAP that is neither exit nor console --------------------------------------

TEST_F(MachineTest, TrapWithOtherXDoesNothing) {
    R(0) = Sentinel;
    Run(0x00010000);  // TRAP 1,0,0
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(PC(), 4);
    EXPECT_FALSE(machine.State.NormalEnd);
    EXPECT_EQ(R(0), Sentinel);
}

// The limit applies to texts handed straight to Halt as well, not just to those that come from a
// failed fetch.
TEST_F(MachineTest, HaltCutsTextsTo79Characters) {
    machine.Halt(std::string(200, 'a'));
    EXPECT_EQ(Halt(), std::string(79, 'a'));
}

}  // namespace
}  // namespace mmix::test
