#include "tools/tarnc/run.h"

#include <vector>

#include "machine/hex_text.h"

namespace tarnc {

RunResult RunProgram(mmix::Machine& machine, const pascal::OperatorList& operators,
                     uint64_t maxSteps) {
    // Operators 1 .. N-1 mark where a source operator begins; item 0 is the
    // initialization code and is not tracked.
    constexpr int64_t Tracked = 65536;
    std::vector<bool> operatorStart(Tracked, false);
    for (size_t k = 1; k < operators.Entries.size(); ++k) {
        int address = operators.Entries[k].StartAddress;
        if (address >= 0 && address < Tracked) operatorStart[address] = true;
    }

    RunResult result;
    mmix::MachineState& state = machine.State;
    state.PC = 0;
    state.HaltMessage.clear();
    state.NormalEnd = false;
    machine.Memory.ClearMessages();
    for (uint64_t steps = 0; !state.NormalEnd && state.HaltMessage.empty(); ++steps) {
        if (steps == maxSteps) {
            machine.Halt(StepLimitReached);
            break;
        }
        if (state.PC >= 0 && state.PC < Tracked && operatorStart[state.PC])
            result.lastOperator = pascal::Hex4(static_cast<int>(state.PC));
        machine.ExecuteInstruction();
    }
    result.normalEnd = state.HaltMessage.empty();
    result.haltMessage = state.HaltMessage;
    result.pc = state.PC;
    return result;
}

std::string EndOfRunLine(const RunResult& result) {
    return "current IP=" + mmix::HexText(static_cast<uint64_t>(result.pc), 8, mmix::DropZeros) +
           ", last operator " + result.lastOperator;
}

}  // namespace tarnc
