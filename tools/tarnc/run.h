#pragma once
// Runs a compiled program on the machine as the workbench's Run does, with a
// step limit in place of the Stop button.

#include <cstdint>
#include <string>

#include "compiler/compile_result.h"
#include "machine/instruction_counts.h"
#include "machine/machine.h"

namespace tarnc {

struct RunResult {
    bool normalEnd = false;            // ended by the exit service
    bool failedCheck = false;          // ... called by the ROM after a failed run-time check
    std::string haltMessage;           // what stopped the run otherwise
    std::string lastOperator;          // start address of the last operator entered, or empty
    int64_t lastOperatorAddress = -1;  // the same as a number, -1 for none
    int64_t pc = 0;
    int64_t haltedAt = 0;  // the instruction the run stopped at (HaltedInstructionAddress)
    uint64_t steps = 0;    // instructions executed, the one that halted the run among them
};

// Runs from address 0 until the exit service, a halt message or maxSteps
// instructions. The machine's console must be set. With `counts` every
// instruction is counted where it was fetched, one step at a time.
RunResult RunProgram(mmix::Machine& machine, const pascal::OperatorList& operators,
                     uint64_t maxSteps, mmix::InstructionCounts* counts = nullptr);

}  // namespace tarnc
