#pragma once
// Where a run of a compiled program spent its instructions: per operator of
// the operator list in source order, in the run-time library and in the ROM
// routine by routine.

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "machine/instruction_counts.h"

namespace pascal {

struct ProfileRow {
    int Operator = 0;           // item of the operator list
    int Line = 0;               // as OperatorStatement has it
    std::string Statement;      // the source text, or the operator's name in braces
    uint64_t Entered = 0;       // times the run began the operator's first instruction
    uint64_t Instructions = 0;  // executed in its rows (the library's not among them)
};

struct RoutineCost {
    std::string Name;  // "integer output", "double input", ...
    uint64_t Instructions = 0;
};

struct RunProfile {
    // The operators with a text of their own or a row of code, in order.
    std::vector<ProfileRow> Rows;
    uint64_t Total = 0;                    // every instruction of the run
    uint64_t Library = 0;                  // in the run-time library
    uint64_t Rom = 0;                      // in the ROM, split into RomRoutines
    std::vector<RoutineCost> RomRoutines;  // by the entry the program called
    uint64_t Elsewhere = 0;                // in main RAM outside every operator, or in system RAM
};

RunProfile MakeRunProfile(const CompileResult& result, const mmix::InstructionCounts& counts);

// The name of the ROM routine entered at `offset` from the ROM's start.
std::string RomRoutineName(int64_t offset);

}  // namespace pascal
