// One step of the processor: fetch the tetrabyte at PC, decode it once into
// its fields, execute it in one switch, advance PC.

#include "machine/machine.h"

#include "machine/arithmetic.h"
#include "machine/opcodes.h"
#include "machine/trap_services.h"

namespace mmix {

const char* const SignatureLine = "Tarn MMIX machine: 256 registers, 120 instructions, 3 KB memory";

namespace {

// The realized operation codes.
enum Op : uint8_t {
    TRAP = 0x00,
    FCMP = 0x01,
    FUN = 0x02,
    FADD = 0x04,
    FSUB = 0x06,
    FLOT = 0x08,
    FLOTI = 0x09,
    FMUL = 0x10,
    FDIV = 0x14,
    FINT = 0x17,
    MUL = 0x18,
    MULI = 0x19,
    DIV = 0x1C,
    DIVI = 0x1D,
    ADD = 0x20,
    ADDI = 0x21,
    ADDU = 0x22,
    ADDUI = 0x23,
    SUB = 0x24,
    SUBI = 0x25,
    SUBU = 0x26,
    SUBUI = 0x27,
    CMP = 0x30,
    CMPI = 0x31,
    SL = 0x38,
    SLI = 0x39,
    SLU = 0x3A,
    SLUI = 0x3B,
    SR = 0x3C,
    SRI = 0x3D,
    SRU = 0x3E,
    SRUI = 0x3F,
    BN = 0x40,
    BNB,
    BZ,
    BZB,
    BP,
    BPB,
    BOD,
    BODB,
    BNN,
    BNNB,
    BNZ,
    BNZB,
    BNP,
    BNPB,
    BEV,
    BEVB,
    PBN = 0x50,
    PBNB,
    PBZ,
    PBZB,
    PBP,
    PBPB,
    PBOD,
    PBODB,
    PBNN,
    PBNNB,
    PBNZ,
    PBNZB,
    PBNP,
    PBNPB,
    PBEV,
    PBEVB,
    LDB = 0x80,
    LDBI,
    LDBU,
    LDBUI,
    LDW,
    LDWI,
    LDWU,
    LDWUI,
    LDT,
    LDTI,
    LDTU,
    LDTUI,
    LDO,
    LDOI,
    LDOU,
    LDOUI,
    GO = 0x9E,
    GOI = 0x9F,
    STB = 0xA0,
    STBI,
    STBU,
    STBUI,
    STW,
    STWI,
    STWU,
    STWUI,
    STT,
    STTI,
    STTU,
    STTUI,
    STO,
    STOI,
    STOU,
    STOUI,
    OR = 0xC0,
    ORI = 0xC1,
    NOR = 0xC4,
    NORI = 0xC5,
    XOR = 0xC6,
    XORI = 0xC7,
    AND = 0xC8,
    ANDI = 0xC9,
    SETH = 0xE0,
    SETMH,
    SETML,
    SETL,
    INCH,
    INCMH,
    INCML,
    INCL,
    ANDNH = 0xEC,
    ANDNMH,
    ANDNML,
    ANDNL,
    JMP = 0xF0,
    JMPB = 0xF1,
};

// Bytes moved by a load or store, from the opcode's bits 1 to 3.
constexpr int TransferBytes(uint8_t op) {
    constexpr int bytes[4] = {1, 2, 4, 8};
    return bytes[(op >> 2) & 3];
}

// Branch condition by OP AND #0E, on $X as a signed number.
constexpr bool BranchTaken(uint8_t op, int64_t v) {
    switch (op & 0x0E) {
        case 0x0: return v < 0;
        case 0x2: return v == 0;
        case 0x4: return v > 0;
        case 0x6: return (v & 1) != 0;
        case 0x8: return v >= 0;
        case 0xA: return v != 0;
        case 0xC: return v <= 0;
        default: return (v & 1) == 0;
    }
}

// SETH, INCH, ANDNH ... SETL, INCL, ANDNL place YZ at bit 48, 32, 16 or 0.
constexpr uint64_t WydeAt(uint8_t op, uint64_t yz) {
    return yz << (16 * (3 - (op & 3)));
}

// Direct access to main RAM for transfers that the checked memory
// operations would make without any message: the block holds all n bytes,
// they are aligned, big-endian, and the block has no message pending (a
// pending message makes every transfer on the block fail). Null otherwise.
uint8_t* DirectBytes(MachineMemory& memory, uint64_t address, int n, bool write) {
    MemoryBlock& block = memory.Blocks[0];
    uint64_t offset = address - static_cast<uint64_t>(block.MinAddress);
    size_t size = block.Storage.size();
    if (size < static_cast<size_t>(n) || offset > size - n) return nullptr;
    if (block.CheckAlignment && offset % n != 0) return nullptr;
    if (!block.BigEndian || !block.Message.empty() || (write && block.ReadOnly)) return nullptr;
    memory.MemoryMessage.clear();  // what the checked operation leaves on success
    return block.Storage.data() + offset;
}

uint64_t ReadBigEndian(const uint8_t* bytes, int n) {
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) value = value << 8 | bytes[i];
    return value;
}

void WriteBigEndian(uint8_t* bytes, int n, uint64_t value) {
    for (int i = n - 1; i >= 0; --i, value >>= 8) bytes[i] = static_cast<uint8_t>(value);
}

uint64_t FromBytes(const OctaBytes& bytes, int n) {
    uint64_t value = 0;
    for (int i = n - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

OctaBytes ToBytes(uint64_t value, int n) {
    OctaBytes bytes{};
    for (int i = 0; i < n; ++i, value >>= 8) bytes[i] = static_cast<uint8_t>(value);
    return bytes;
}

uint64_t SignExtend(uint64_t value, int n) {
    int unused = 64 - 8 * n;
    return static_cast<uint64_t>(static_cast<int64_t>(value << unused) >> unused);
}

}  // namespace

void Machine::Halt(std::string_view message) {
    State.HaltMessage.assign(message.substr(0, 79));
}

bool Machine::Fetch(uint64_t pc) {
    Instruction& in = State.Instruction;
    if (const uint8_t* code = DirectBytes(Memory, pc, 4, false)) {
        in = {code[0], code[1], code[2], code[3]};
        return true;
    }
    OctaBytes code{};
    Memory.MemoryReadCode(static_cast<int64_t>(pc), code);
    in = {code[3], code[2], code[1], code[0]};
    if (Memory.MemoryMessage.empty()) return true;
    Halt(Memory.MemoryMessage);
    return false;
}

void Machine::ReportMemoryFailure() {
    if (!Memory.MemoryMessage.empty() && State.HaltMessage.empty()) Halt(Memory.MemoryMessage);
}

uint64_t Machine::Load(uint64_t address, int n) {
    if (const uint8_t* bytes = DirectBytes(Memory, address, n, false)) {
        return ReadBigEndian(bytes, n);
    }
    OctaBytes bytes{};
    Memory.MemoryRead(static_cast<int64_t>(address), n, bytes);
    ReportMemoryFailure();
    return FromBytes(bytes, n);
}

void Machine::Store(uint64_t address, int n, uint64_t value) {
    if (uint8_t* bytes = DirectBytes(Memory, address, n, true)) {
        WriteBigEndian(bytes, n, value);
        return;
    }
    Memory.MemoryWrite(static_cast<int64_t>(address), n, ToBytes(value, n));
}

void Machine::ExecuteInstruction() {
    MachineState& s = State;
    s.HaltMessage.clear();
    uint64_t pc = static_cast<uint64_t>(s.PC) & ~uint64_t{3};
    s.PC = static_cast<int64_t>(pc);
    if (!Fetch(pc)) return;

    const auto [op, x, y, z] = s.Instruction;
    if (!Realized(op)) {
        Halt(MachineMessages[NotRealized]);
        return;
    }
    uint64_t& rx = s.Registers[x];
    const uint64_t ry = s.Registers[y];
    const uint64_t zop = Opcodes[op].immediateZ ? z : s.Registers[z];
    const uint64_t yz = uint64_t{y} << 8 | z;
    const uint64_t xyz = uint64_t{x} << 16 | yz;
    // Outcome of an instruction that may fail: $X keeps its value on error.
    auto put = [&](Outcome o) {
        if (o.ok()) {
            rx = o.value;
        } else {
            Halt(o.error);
        }
    };

    switch (op) {
        case TRAP: ExecuteTrap(*this, x, y, z); break;
        case FCMP: put(FloatCompare(ry, zop)); break;
        case FUN: rx = FloatUnordered(ry, zop); break;
        case FADD: put(FloatAdd(ry, zop)); break;
        case FSUB: put(FloatSub(ry, zop)); break;
        case FMUL: put(FloatMul(ry, zop)); break;
        case FDIV: put(FloatDiv(ry, zop)); break;
        case FLOT:
        case FLOTI: rx = FloatFromInteger(zop); break;
        case FINT: put(FloatToInteger(y, zop)); break;
        case MUL:
        case MULI: put(SignedMul(ry, zop)); break;
        case DIV:
        case DIVI: put(SignedDiv(ry, zop)); break;
        case ADD:
        case ADDI: put(SignedAdd(ry, zop)); break;
        case ADDU:
        case ADDUI: rx = ry + zop; break;
        case SUB:
        case SUBI: put(SignedSub(ry, zop)); break;
        case SUBU:
        case SUBUI: rx = ry - zop; break;
        case CMP:
        case CMPI: put(SignedCompare(ry, zop)); break;
        case SL:
        case SLI: {
            Outcome shifted = ShiftLeft(ry, zop);
            rx = shifted.value;  // kept also on overflow
            if (!shifted.ok()) Halt(shifted.error);
            break;
        }
        case SLU:
        case SLUI: rx = ShiftLeftUnsigned(ry, zop); break;
        case SR:
        case SRI: rx = ShiftRight(ry, zop); break;
        case SRU:
        case SRUI: rx = ShiftRightUnsigned(ry, zop); break;

        case BN:
        case BNB:
        case BZ:
        case BZB:
        case BP:
        case BPB:
        case BOD:
        case BODB:
        case BNN:
        case BNNB:
        case BNZ:
        case BNZB:
        case BNP:
        case BNPB:
        case BEV:
        case BEVB:
        case PBN:
        case PBNB:
        case PBZ:
        case PBZB:
        case PBP:
        case PBPB:
        case PBOD:
        case PBODB:
        case PBNN:
        case PBNNB:
        case PBNZ:
        case PBNZB:
        case PBNP:
        case PBNPB:
        case PBEV:
        case PBEVB:
            // Odd opcodes branch backward: d = YZ - 65536.
            if (BranchTaken(op, static_cast<int64_t>(rx))) {
                pc += 4 * (op & 1 ? yz - 0x10000 : yz) - 4;
            }
            break;

        case LDB:
        case LDBI:
        case LDBU:
        case LDBUI:
        case LDW:
        case LDWI:
        case LDWU:
        case LDWUI:
        case LDT:
        case LDTI:
        case LDTU:
        case LDTUI:
        case LDO:
        case LDOI:
        case LDOU:
        case LDOUI: {
            int n = TransferBytes(op);
            uint64_t value = Load(ry + zop, n);
            bool failed = !Memory.MemoryMessage.empty();  // keeps the bytes read, unextended
            rx = (op & 2) || failed ? value : SignExtend(value, n);  // U forms zero-extend
            break;
        }

        case GO:
        case GOI: {
            uint64_t target = ry + zop;  // from $Y before $X changes (X may equal Y)
            rx = pc + 4;
            pc = target - 4;
            break;
        }

        case STB:
        case STBI:
        case STBU:
        case STBUI:
        case STW:
        case STWI:
        case STWU:
        case STWUI:
        case STT:
        case STTI:
        case STTU:
        case STTUI:
        case STO:
        case STOI:
        case STOU:
        case STOUI: {
            int n = TransferBytes(op);
            Store(ry + zop, n, rx);
            bool tested = (op & 2) == 0 && n < 8;
            if (tested && !FitsSigned(rx, n)) Halt(MachineMessages[StoreIntegerOverflow]);
            ReportMemoryFailure();
            break;
        }

        case OR:
        case ORI: rx = ry | zop; break;
        case NOR:
        case NORI: rx = ~(ry | zop); break;
        case XOR:
        case XORI: rx = ry ^ zop; break;
        case AND:
        case ANDI: rx = ry & zop; break;
        case SETH:
        case SETMH:
        case SETML:
        case SETL: rx = WydeAt(op, yz); break;
        case INCH:
        case INCMH:
        case INCML:
        case INCL: rx += WydeAt(op, yz); break;
        case ANDNH:
        case ANDNMH:
        case ANDNML:
        case ANDNL: rx &= ~WydeAt(op, yz); break;
        case JMP: pc += 4 * xyz - 4; break;
        case JMPB: pc += 4 * (xyz - 0x1000000) - 4; break;
        default: Halt(MachineMessages[NotRealized]); return;  // Realized holds no other
    }
    s.PC = static_cast<int64_t>(pc + 4);
}

}  // namespace mmix
