// A run as the programs drive it: started once, then taken in slices
// between which the caller looks at its clock, its keyboard or its screen.

#include <algorithm>

#include "machine/machine.h"

namespace mmix {

void Machine::StartRun(int64_t pc, ClearedTexts cleared, uint64_t stepLimit) {
    State.PC = pc;
    // Left set by the last run's end, NormalEnd would also bar the fast run loop.
    State.NormalEnd = false;
    State.HaltMessage.clear();
    if (cleared == ClearedTexts::AllMemoryTexts)
        Memory.ClearMessages();
    else
        Memory.MemoryMessage.clear();
    runSteps_ = 0;
    stepLimit_ = stepLimit;
}

bool Machine::HaltAtStepLimit() {
    if (runSteps_ < stepLimit_) return false;
    Halt(StepLimitReached);
    return true;
}

uint64_t Machine::RunSlice(uint64_t maxSteps, RunWatch* watch) {
    if (HaltAtStepLimit()) return 0;
    const uint64_t steps = Run(std::min(maxSteps, stepLimit_ - runSteps_), watch);
    runSteps_ += steps;
    return steps;
}

}  // namespace mmix
