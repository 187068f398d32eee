#include "tools/tarnc/run.h"

#include "compiler/operator_starts.h"

namespace tarnc {

RunResult RunProgram(mmix::Machine& machine, const pascal::OperatorList& operators,
                     uint64_t maxSteps) {
    const pascal::OperatorStarts starts(operators);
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
        if (starts.At(state.PC)) result.lastOperator = pascal::Hex4(static_cast<int>(state.PC));
        machine.ExecuteInstruction();
    }
    result.normalEnd = state.HaltMessage.empty();
    result.haltMessage = state.HaltMessage;
    result.pc = state.PC;
    return result;
}

}  // namespace tarnc
