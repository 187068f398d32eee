#include "tools/tarnc/run.h"

#include "compiler/operator_starts.h"
#include "compiler/operator_text.h"

namespace tarnc {

RunResult RunProgram(mmix::Machine& machine, const pascal::OperatorList& operators,
                     uint64_t maxSteps, mmix::InstructionCounts* counts) {
    const pascal::OperatorStarts starts(operators);
    RunResult result;
    const mmix::MachineState& state = machine.State;
    machine.StartRun(0, mmix::ClearedTexts::AllMemoryTexts, maxSteps);
    mmix::RunWatch watch{starts.Marks()};
    while (!machine.RunEnded()) {
        if (counts)
            mmix::CountedRunSlice(machine, mmix::NoStepLimit, &watch, *counts);
        else
            machine.RunSlice(mmix::NoStepLimit, &watch);
    }
    result.lastOperator = pascal::LastOperatorText(watch.Last);
    result.lastOperatorAddress = watch.Last;
    result.normalEnd = state.HaltMessage.empty();
    // A program's own exit lies in main RAM; the ROM's only one ends the run
    // after the report of a failed index, NaN or 2-byte check.
    result.failedCheck =
        result.normalEnd &&
        static_cast<uint64_t>(state.PC) >= static_cast<uint64_t>(mmix::MachineMemory::RomStart);
    result.haltMessage = state.HaltMessage;
    result.pc = state.PC;
    result.haltedAt = pascal::HaltedInstructionAddress(state, machine.Memory);
    result.steps = machine.RunSteps();
    return result;
}

}  // namespace tarnc
