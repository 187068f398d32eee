// One step of the processor: fetch the tetrabyte at PC, decode it once into
// its fields, execute it in one switch, advance PC.
//
// The step is written for speed. Fetches, loads and stores inside main RAM
// go straight to its storage when the checked memory operations would give
// the same bytes and no message; everything else takes the checked path.
// The switch itself calls nothing on the way of a normal integer, branch or
// memory instruction: each case that needs a call (a failure, the floating
// rules, TRAP, a checked transfer) hands the rest of the step to a helper in
// its last statement, which keeps the common cases short and in registers.

#include "machine/machine.h"

#include "machine/arithmetic.h"
#include "machine/execution.h"
#include "machine/trap_services.h"

namespace mmix {

const char* const SignatureLine = "Tarn MMIX machine: 256 registers, 120 instructions, 3 KB memory";

namespace {

using namespace execution;

// Main RAM bytes for a transfer that the checked memory operations would
// make without any message: the n bytes lie aligned inside main RAM, the
// direct path is open (MainRamOpen) and, for a store, main RAM is writable.
// False otherwise; the caller then takes the checked path. (A flag rather
// than a null pointer: the pointer itself needs no test.)
inline bool MainRamBytes(MachineMemory& memory, uint64_t address, unsigned n, bool write,
                         uint8_t*& bytes) {
    MemoryBlock& ram = memory.Blocks[0];
    if (!AlignedInside(address, n, ram.Storage.size())) [[unlikely]]
        return false;
    if (!memory.MainRamOpen() || (write && ram.ReadOnly)) [[unlikely]]
        return false;
    bytes = ram.Storage.data() + address;
    return true;
}

// The end of a step; PC advances by 4 after every executed instruction, so
// jumps hand over their target minus 4.
inline void Advance(MachineState& s, uint64_t pc) {
    s.PC = static_cast<int64_t>(pc + 4);
}

// Helpers that finish a step. They are kept out of line so that the switch
// below stays free of calls on its common paths.

[[gnu::noinline]] void Fail(Machine& m, const char* text, uint64_t pc) {
    m.Halt(text);
    Advance(m.State, pc);
}

// A step that ends before execution: PC stays at the instruction.
[[gnu::noinline]] void Refuse(Machine& m, std::string_view text, uint32_t word, uint64_t pc) {
    m.Halt(text);
    m.State.Instruction = Decode(word);
    m.State.PC = static_cast<int64_t>(pc);
}

// Rules that give $X or a text: $X keeps its value on error.
using Rule = Outcome (*)(uint64_t, uint64_t);

Outcome Unordered(uint64_t y, uint64_t z) {
    return {FloatUnordered(y, z), nullptr};
}
Outcome FromInteger(uint64_t, uint64_t z) {
    return {FloatFromInteger(z), nullptr};
}
Outcome ToInteger(uint64_t mode, uint64_t z) {
    return FloatToInteger(static_cast<uint8_t>(mode), z);
}

[[gnu::noinline]] void Apply(Machine& m, Rule rule, uint64_t a, uint64_t b, uint32_t word,
                             uint64_t pc) {
    Outcome result = rule(a, b);
    if (!result.ok()) return Fail(m, result.error, pc);
    m.State.Registers[(word >> 16) & 0xFF] = result.value;
    Advance(m.State, pc);
}

// FCMP and FINT read register $Z also in their odd forms.
[[gnu::noinline]] void ApplyToRegisterZ(Machine& m, Rule rule, uint64_t a, uint32_t word,
                                        uint64_t pc) {
    Apply(m, rule, a, m.State.Registers[word & 0xFF], word, pc);
}

[[gnu::noinline]] void Trap(Machine& m, uint32_t word, uint64_t pc) {
    ExecuteTrap(m, (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
    Advance(m.State, pc);
}

// HaltMessage := MemoryMessage when a transfer of the step failed and no
// other text ended the step first.
void ReportMemoryFailure(Machine& m) {
    if (!m.Memory.MemoryMessage.empty() && m.State.HaltMessage.empty()) {
        m.Halt(m.Memory.MemoryMessage);
    }
}

// A load through the checked memory operations. A failed read keeps the
// bytes read so far in $X as they are, without sign extension.
[[gnu::noinline]] void LoadChecked(Machine& m, uint64_t address, int n, uint32_t word,
                                   uint64_t pc) {
    OctaBytes bytes{};
    m.Memory.MemoryRead(static_cast<int64_t>(address), n, bytes);
    uint64_t value = 0;
    for (int i = n - 1; i >= 0; --i) value = value << 8 | bytes[i];
    bool failed = !m.Memory.MemoryMessage.empty();
    bool unsignedForm = (word >> 24) & 2;
    m.State.Registers[(word >> 16) & 0xFF] = unsignedForm || failed ? value : SignExtend(value, n);
    ReportMemoryFailure(m);
    Advance(m.State, pc);
}

// A store through the checked memory operations; the signed range test of
// the forms without U comes after the write.
[[gnu::noinline]] void StoreChecked(Machine& m, uint64_t address, int n, bool tested, uint32_t word,
                                    uint64_t pc) {
    uint64_t value = m.State.Registers[(word >> 16) & 0xFF];
    OctaBytes bytes{};
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    m.Memory.MemoryWrite(static_cast<int64_t>(address), n, bytes);
    if (tested && !FitsSigned(value, n)) m.Halt(MachineMessages[StoreIntegerOverflow]);
    ReportMemoryFailure(m);
    Advance(m.State, pc);
}

// A recorded step notes the register it may write (TRAP's services write
// $Z, every other instruction $X) and stores through the memory-level write,
// which logs the bytes stored.
template <bool Recorded>
void Execute(Machine& m, uint32_t word, uint64_t pc) {
    MachineState& s = m.State;
    s.Instruction = Decode(word);
    const uint8_t op = word >> 24, x = (word >> 16) & 0xFF, y = (word >> 8) & 0xFF, z = word & 0xFF;
    if constexpr (Recorded) {
        const uint8_t written = op == TRAP ? z : x;
        m.StepBeingRecorded()->Registers.push_back(
            {written, s.Registers[written], s.Registers[written]});
    }
    uint64_t& rx = s.Registers[x];
    const uint64_t ry = s.Registers[y];
    // The odd opcodes take the byte Z itself; of them only FCMP and FINT
    // read register $Z, and their helper fetches it. (Asking the opcode
    // table here instead slows every step by a fifth.) Y and Z are not used
    // past this point, and the branches test OP's low bit in the word again:
    // fewer live values keep the switch free of saved registers.
    const uint64_t zop = (op & 1) ? z : s.Registers[z];

    auto put = [&](Outcome o) {
        if (!o.ok()) return Fail(m, o.error, pc);
        rx = o.value;
        Advance(s, pc);
    };
    // Loads extend by sign except the U forms (OP bit 1).
    auto load = [&](int n) {
        uint64_t address = ry + zop;
        uint8_t* bytes;
        if (!MainRamBytes(m.Memory, address, n, false, bytes)) [[unlikely]]
            return LoadChecked(m, address, n, word, pc);
        uint64_t value = LoadBigEndian(bytes, n);
        rx = (op & 2) ? value : SignExtend(value, n);
        Advance(s, pc);
    };
    // Stores write the low n bytes; the forms without U then test that $X
    // fits in them as a signed number.
    auto store = [&](int n) {
        uint64_t address = ry + zop;
        bool tested = (op & 2) == 0;
        uint8_t* bytes;
        if (Recorded || !MainRamBytes(m.Memory, address, n, true, bytes)) [[unlikely]]
            return StoreChecked(m, address, n, tested, word, pc);
        StoreBigEndian(bytes, n, rx);
        if (tested && !FitsSigned(rx, n)) {
            return Fail(m, MachineMessages[StoreIntegerOverflow], pc);
        }
        Advance(s, pc);
    };

    // clang-format off
    switch (op) {
        case TRAP: return Trap(m, word, pc);
        case FCMP: return ApplyToRegisterZ(m, FloatCompare, ry, word, pc);
        case FUN: return Apply(m, Unordered, ry, zop, word, pc);
        case FADD: return Apply(m, FloatAdd, ry, zop, word, pc);
        case FSUB: return Apply(m, FloatSub, ry, zop, word, pc);
        case FMUL: return Apply(m, FloatMul, ry, zop, word, pc);
        case FDIV: return Apply(m, FloatDiv, ry, zop, word, pc);
        case FLOT: case FLOTI: return Apply(m, FromInteger, 0, zop, word, pc);
        case FINT:  // Y is the rounding mode
            return ApplyToRegisterZ(m, ToInteger, (word >> 8) & 0xFF, word, pc);

        case MUL: case MULI: return put(SignedMul(ry, zop));
        case DIV: case DIVI: return put(SignedDiv(ry, zop));
        case ADD: case ADDI: return put(SignedAdd(ry, zop));
        case ADDU: case ADDUI: rx = ry + zop; break;
        case SUB: case SUBI: return put(SignedSub(ry, zop));
        case SUBU: case SUBUI: rx = ry - zop; break;
        case CMP: case CMPI: return put(SignedCompare(ry, zop));

        case SL: case SLI: {
            Outcome shifted = ShiftLeft(ry, zop);
            rx = shifted.value;  // kept also on overflow
            if (!shifted.ok()) return Fail(m, shifted.error, pc);
            break;
        }
        case SLU: case SLUI: rx = ShiftLeftUnsigned(ry, zop); break;
        case SR: case SRI: rx = ShiftRight(ry, zop); break;
        case SRU: case SRUI: rx = ShiftRightUnsigned(ry, zop); break;

        case BN: case BNB: case BZ: case BZB: case BP: case BPB: case BOD: case BODB:
        case BNN: case BNNB: case BNZ: case BNZB: case BNP: case BNPB: case BEV: case BEVB:
        case PBN: case PBNB: case PBZ: case PBZB: case PBP: case PBPB: case PBOD: case PBODB:
        case PBNN: case PBNNB: case PBNZ: case PBNZB: case PBNP: case PBNPB: case PBEV: case PBEVB:
            // Odd opcodes branch backward: d = YZ - 65536.
            if (BranchTaken(op, static_cast<int64_t>(rx))) {
                uint64_t yz = word & 0xFFFF;
                pc += 4 * (word & 0x1000000 ? yz - 0x10000 : yz) - 4;
            }
            break;

        case LDB: case LDBI: case LDBU: case LDBUI: return load(1);
        case LDW: case LDWI: case LDWU: case LDWUI: return load(2);
        case LDT: case LDTI: case LDTU: case LDTUI: return load(4);
        case LDO: case LDOI: case LDOU: case LDOUI: return load(8);

        case GO: case GOI: {
            uint64_t target = ry + zop;  // from $Y before $X changes (X may equal Y)
            rx = pc + 4;
            pc = target - 4;
            break;
        }

        case STB: case STBI: case STBU: case STBUI: return store(1);
        case STW: case STWI: case STWU: case STWUI: return store(2);
        case STT: case STTI: case STTU: case STTUI: return store(4);
        case STO: case STOI: case STOU: case STOUI: return store(8);

        case OR: case ORI: rx = ry | zop; break;
        case NOR: case NORI: rx = ~(ry | zop); break;
        case XOR: case XORI: rx = ry ^ zop; break;
        case AND: case ANDI: rx = ry & zop; break;

        case SETH: case SETMH: case SETML: case SETL: rx = WydeAt(op, word & 0xFFFF); break;
        case INCH: case INCMH: case INCML: case INCL: rx += WydeAt(op, word & 0xFFFF); break;
        case ANDNH: case ANDNMH: case ANDNML: case ANDNL: rx &= ~WydeAt(op, word & 0xFFFF); break;
        case JMP: pc += 4 * uint64_t{word & 0xFFFFFF} - 4; break;
        case JMPB: pc += 4 * (uint64_t{word & 0xFFFFFF} - 0x1000000) - 4; break;

        // Exactly the opcodes that Realized marks false come here.
        default: return Refuse(m, MachineMessages[NotRealized], word, pc);
    }
    // clang-format on
    Advance(s, pc);
}

// An instruction outside main RAM, or one that the direct path refuses.
template <bool Recorded>
[[gnu::noinline]] void FetchChecked(Machine& m, uint64_t pc) {
    OctaBytes code{};
    m.Memory.MemoryReadCode(static_cast<int64_t>(pc), code);
    const auto word = static_cast<uint32_t>(FromOctaBytes(code));
    if (!m.Memory.MemoryMessage.empty()) return Refuse(m, m.Memory.MemoryMessage, word, pc);
    Execute<Recorded>(m, word, pc);
}

template <bool Recorded>
void Step(Machine& m) {
    MachineState& s = m.State;
    if (!s.HaltMessage.empty()) s.HaltMessage.clear();
    uint64_t pc = static_cast<uint64_t>(s.PC) & ~uint64_t{3};
    uint8_t* code;
    if (!MainRamBytes(m.Memory, pc, 4, false, code)) [[unlikely]]
        return FetchChecked<Recorded>(m, pc);
    Execute<Recorded>(m, static_cast<uint32_t>(LoadBigEndian(code, 4)), pc);
}

}  // namespace

void Machine::Halt(std::string_view message) {
    State.HaltMessage.assign(message.substr(0, 79));
}

void Machine::ExecuteInstruction() {
    if (recorder_ != nullptr) [[unlikely]]
        return RecordInstruction();
    Step<false>(*this);
}

void Machine::RecordInstruction() {
    recording_.Open(*this);
    Memory.LogStoresInto(&recording_.Changes().Bytes);
    Step<true>(*this);
    Memory.LogStoresInto(nullptr);
    recording_.Close(*this);
    recorder_->Recorded(recording_.Changes());
}

}  // namespace mmix
