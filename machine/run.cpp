// Many steps in one call. The common instructions run in a loop that keeps
// PC, the registers and the main RAM storage in local variables; every step
// that this loop cannot finish exactly as ExecuteInstruction would (a fetch
// or transfer outside the direct path, an overflow, a division by zero,
// TRAP, an opcode that is not realized) is left untouched and handed to
// ExecuteInstruction, which produces its texts and partial effects.

#include <array>
#include <iterator>

#include "machine/arithmetic.h"
#include "machine/execution.h"
#include "machine/machine.h"

namespace mmix {

namespace {

using namespace execution;

// What the direct loop may rely on for a whole stretch: nothing in it
// changes the memory texts, the block layout or the run flags.
bool DirectPathOpen(const Machine& m) {
    return m.Memory.MainRamOpen() && m.State.HaltMessage.empty() && !m.State.NormalEnd;
}

// How a stretch notes the operators it enters. Marks that cover main RAM
// need no bounds test: an instruction the loop fetches lies inside main RAM.
enum class Watching { None, MainRam, Partly };

// The code each opcode runs in the direct loop. Refuse leaves the step to
// ExecuteInstruction: TRAP, FCMP and FINT (they read more than the loop
// decodes) and the opcodes that are not realized.
// clang-format off
enum Handler : uint8_t {
    Refuse, Fun, Fadd, Fsub, Fmul, Fdiv, Flot, Mul, Div, Add, Addu, Sub, Subu, Cmp,
    Sl, Slu, Sr, Sru, Branch, Load1, Load2, Load4, Load8, Go, Store1, Store2, Store4, Store8,
    Or, Nor, Xor, And, Set, Inc, Andn, Jmp, Jmpb, HandlerCount
};
// clang-format on

constexpr std::array<uint8_t, 256> HandlerTable() {
    std::array<uint8_t, 256> table{};  // Refuse everywhere
    auto put = [&](int first, int last, Handler handler) {
        for (int op = first; op <= last; ++op) table[op] = handler;
    };
    put(FUN, FUN, Fun);
    put(FADD, FADD, Fadd);
    put(FSUB, FSUB, Fsub);
    put(FMUL, FMUL, Fmul);
    put(FDIV, FDIV, Fdiv);
    put(FLOT, FLOTI, Flot);
    put(MUL, MULI, Mul);
    put(DIV, DIVI, Div);
    put(ADD, ADDI, Add);
    put(ADDU, ADDUI, Addu);
    put(SUB, SUBI, Sub);
    put(SUBU, SUBUI, Subu);
    put(CMP, CMPI, Cmp);
    put(SL, SLI, Sl);
    put(SLU, SLUI, Slu);
    put(SR, SRI, Sr);
    put(SRU, SRUI, Sru);
    put(BN, PBEVB, Branch);
    put(LDB, LDBUI, Load1);
    put(LDW, LDWUI, Load2);
    put(LDT, LDTUI, Load4);
    put(LDO, LDOUI, Load8);
    put(GO, GOI, Go);
    put(STB, STBUI, Store1);
    put(STW, STWUI, Store2);
    put(STT, STTUI, Store4);
    put(STO, STOUI, Store8);
    put(OR, ORI, Or);
    put(NOR, NORI, Nor);
    put(XOR, XORI, Xor);
    put(AND, ANDI, And);
    put(SETH, SETL, Set);
    put(INCH, INCL, Inc);
    put(ANDNH, ANDNL, Andn);
    put(JMP, JMP, Jmp);
    put(JMPB, JMPB, Jmpb);
    return table;
}
constexpr std::array<uint8_t, 256> HandlerOf = HandlerTable();

// Runs at most limit steps directly and gives how many it ran; it stops
// before the first step it cannot take, with nothing of that step done.
//
// Every handler ends by fetching and dispatching the next instruction
// itself (threaded code with GCC's label addresses), which runs markedly
// faster here than a loop around a switch.
template <Watching Watch>
uint64_t RunDirect(Machine& m, uint64_t limit, RunWatch* watch) {
    constexpr bool Watched = Watch != Watching::None;
    if (limit == 0 || !DirectPathOpen(m)) return 0;
    // In the order of Handler.
    static const void* const code[] = {
        &&refuse, &&fun,    &&fadd,   &&fsub,   &&fmul,  &&fdiv,  &&flot,  &&mul,
        &&div,    &&add,    &&addu,   &&sub,    &&subu,  &&cmp,   &&sl,    &&slu,
        &&sr,     &&sru,    &&branch, &&load1,  &&load2, &&load4, &&load8, &&go,
        &&store1, &&store2, &&store4, &&store8, &&or_,   &&nor,   &&xor_,  &&and_,
        &&set,    &&inc,    &&andn,   &&jmp,    &&jmpb};
    static_assert(std::size(code) == HandlerCount);

    MemoryBlock& ram = m.Memory.Blocks[0];
    MachineState& s = m.State;
    uint8_t* const base = ram.Storage.data();
    const uint64_t size = ram.Storage.size();
    const bool writable = !ram.ReadOnly;
    uint64_t* const r = s.Registers.data();
    const uint8_t* const marks = Watched ? watch->Marks.data() : nullptr;
    const uint64_t markCount = Watched ? watch->Marks.size() : 0;
    int64_t lastMarked = Watched ? watch->Last : -1;

    auto direct = [&](uint64_t address, unsigned n) { return AlignedInside(address, n, size); };

    uint64_t pc = static_cast<uint64_t>(s.PC), at = 0;
    uint32_t w = 0, word = 0;  // the step's instruction, the last one finished
    uint8_t op = 0;
    uint64_t *rx = nullptr, ry = 0, zop = 0;
    uint64_t steps = 0;
    int64_t v = 0;

    // Fetches the instruction at pc, decodes its operands and jumps to its
    // handler; odd opcodes take the byte Z itself.
#define TARN_BEGIN_STEP()                                                       \
    at = pc & ~uint64_t{3};                                                     \
    if (!direct(at, 4)) goto done;                                              \
    if constexpr (Watch == Watching::MainRam) {                                 \
        if (marks[pc]) lastMarked = static_cast<int64_t>(pc);                   \
    } else if constexpr (Watch == Watching::Partly) {                           \
        if (pc < markCount && marks[pc]) lastMarked = static_cast<int64_t>(pc); \
    }                                                                           \
    w = static_cast<uint32_t>(LoadBigEndian(base + at, 4));                     \
    op = static_cast<uint8_t>(w >> 24);                                         \
    rx = &r[(w >> 16) & 0xFF];                                                  \
    ry = r[(w >> 8) & 0xFF];                                                    \
    zop = (op & 1) ? (w & 0xFF) : r[w & 0xFF];                                  \
    goto* code[HandlerOf[op]]

    // Finishes the step with PC at next and begins the following one.
#define TARN_END_STEP(next)          \
    word = w;                        \
    pc = (next);                     \
    if (++steps == limit) goto done; \
    TARN_BEGIN_STEP()

    // The parts of a step that may fail; each gives false, with nothing
    // changed, when ExecuteInstruction must take the step instead. They are
    // always inlined: called from many handlers, they would otherwise be
    // left as calls, and the decoded fields they share would live in memory.
    auto put = [&](Outcome outcome) __attribute__((always_inline)) {
        if (!outcome.ok()) return false;
        *rx = outcome.value;
        return true;
    };
    // Loads extend by sign except in their U forms (OP bit 1).
    auto load = [&](unsigned n) __attribute__((always_inline)) {
        uint64_t address = ry + zop;
        if (!direct(address, n)) return false;
        uint64_t value = LoadBigEndian(base + address, static_cast<int>(n));
        *rx = (op & 2) ? value : SignExtend(value, static_cast<int>(n));
        return true;
    };
    // Stores without U fail when $X does not fit in the n bytes.
    auto store = [&](unsigned n) __attribute__((always_inline)) {
        uint64_t address = ry + zop;
        if (!writable || !direct(address, n)) return false;
        if ((op & 2) == 0 && !FitsSigned(*rx, static_cast<int>(n))) return false;
        StoreBigEndian(base + address, static_cast<int>(n), *rx);
        return true;
    };

    TARN_BEGIN_STEP();
    // clang-format off
fun: *rx = FloatUnordered(ry, zop); TARN_END_STEP(at + 4);
fadd: if (!put(FloatAdd(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
fsub: if (!put(FloatSub(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
fmul: if (!put(FloatMul(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
fdiv: if (!put(FloatDiv(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
flot: *rx = FloatFromInteger(zop); TARN_END_STEP(at + 4);
mul: if (!put(SignedMul(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
div: if (!put(SignedDiv(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
add: if (!put(SignedAdd(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
addu: *rx = ry + zop; TARN_END_STEP(at + 4);
sub: if (!put(SignedSub(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
subu: *rx = ry - zop; TARN_END_STEP(at + 4);
cmp: if (!put(SignedCompare(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
sl: if (!put(ShiftLeft(ry, zop))) goto refuse; TARN_END_STEP(at + 4);
slu: *rx = ShiftLeftUnsigned(ry, zop); TARN_END_STEP(at + 4);
sr: *rx = ShiftRight(ry, zop); TARN_END_STEP(at + 4);
sru: *rx = ShiftRightUnsigned(ry, zop); TARN_END_STEP(at + 4);
branch:  // odd opcodes branch backward: d = YZ - 65536
    if (BranchTaken(op, static_cast<int64_t>(*rx))) {
        TARN_END_STEP(at + 4 * ((op & 1) ? (w & 0xFFFF) - uint64_t{0x10000} : (w & 0xFFFF)));
    }
    TARN_END_STEP(at + 4);
load1: if (!load(1)) goto refuse; TARN_END_STEP(at + 4);
load2: if (!load(2)) goto refuse; TARN_END_STEP(at + 4);
load4: if (!load(4)) goto refuse; TARN_END_STEP(at + 4);
load8: if (!load(8)) goto refuse; TARN_END_STEP(at + 4);
go:  // the target comes from $Y before $X changes (X may equal Y)
    v = static_cast<int64_t>(ry + zop);
    *rx = at + 4;
    TARN_END_STEP(static_cast<uint64_t>(v));
store1: if (!store(1)) goto refuse; TARN_END_STEP(at + 4);
store2: if (!store(2)) goto refuse; TARN_END_STEP(at + 4);
store4: if (!store(4)) goto refuse; TARN_END_STEP(at + 4);
store8: if (!store(8)) goto refuse; TARN_END_STEP(at + 4);
or_: *rx = ry | zop; TARN_END_STEP(at + 4);
nor: *rx = ~(ry | zop); TARN_END_STEP(at + 4);
xor_: *rx = ry ^ zop; TARN_END_STEP(at + 4);
and_: *rx = ry & zop; TARN_END_STEP(at + 4);
set: *rx = WydeAt(op, w & 0xFFFF); TARN_END_STEP(at + 4);
inc: *rx += WydeAt(op, w & 0xFFFF); TARN_END_STEP(at + 4);
andn: *rx &= ~WydeAt(op, w & 0xFFFF); TARN_END_STEP(at + 4);
jmp: TARN_END_STEP(at + 4 * uint64_t{w & 0xFFFFFF});
jmpb: TARN_END_STEP(at + 4 * (uint64_t{w & 0xFFFFFF} - 0x1000000));
    // clang-format on

#undef TARN_END_STEP
#undef TARN_BEGIN_STEP

refuse:
done:
    if (steps > 0) {
        s.PC = static_cast<int64_t>(pc);
        s.Instruction = Decode(word);
    }
    if (Watched) watch->Last = lastMarked;
    return steps;
}

}  // namespace

uint64_t Machine::Run(uint64_t maxSteps, RunWatch* watch) {
    const Watching watching = watch == nullptr ? Watching::None
                              : watch->Marks.size() >= Memory.Blocks[0].Storage.size()
                                  ? Watching::MainRam
                                  : Watching::Partly;
    uint64_t steps = 0;
    while (steps < maxSteps) {
        const uint64_t limit = maxSteps - steps;
        // A recorded step goes through ExecuteInstruction, which records it.
        if (recorder_ == nullptr) {
            switch (watching) {
                case Watching::None: steps += RunDirect<Watching::None>(*this, limit, watch); break;
                case Watching::MainRam:
                    steps += RunDirect<Watching::MainRam>(*this, limit, watch);
                    break;
                case Watching::Partly:
                    steps += RunDirect<Watching::Partly>(*this, limit, watch);
                    break;
            }
            if (steps == maxSteps) break;
        }
        // The step the direct loop left, or a step while a message is pending.
        if (watch && static_cast<uint64_t>(State.PC) < watch->Marks.size() &&
            watch->Marks[static_cast<size_t>(State.PC)])
            watch->Last = State.PC;
        ExecuteInstruction();
        ++steps;
        if (!State.HaltMessage.empty() || State.NormalEnd || State.Instruction.OP == TRAP) break;
    }
    return steps;
}

}  // namespace mmix
