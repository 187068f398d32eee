#pragma once
// The program text each operator of a compilation stands for, as the
// listing, the profile and the report of a halted run show it, and the
// operator that holds an address of the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "machine/machine.h"

namespace pascal {

// One character of the compiled text and where it stands.
struct PlacedCharacter {
    char c = ' ';
    SourcePosition at;
};

// The characters the source text of operator `item` walks over: from the
// position entry item - 1 holds up to the one entry item holds, or up to the
// first ";" or "." outside a number or a quoted text, or to the end of the
// text; `stop` is where the walk stopped. None for the initialization and
// for an operator inside another (the entry before it holds no position).
struct OperatorSource {
    std::vector<PlacedCharacter> characters;
    SourcePosition stop;
};
std::optional<OperatorSource> WalkOperatorSource(const TextBuffer& text,
                                                 const OperatorList& operators, int item);

// The characters as one text, runs of blanks made one.
std::string CollapsedText(const std::vector<PlacedCharacter>& characters);

// Where that text stands without the blanks at its ends and without an END
// at its end (that of a compound statement or of the program, which has no
// code of its own): From at its first character, To just after its last.
// None when nothing is left.
struct SourceSpan {
    SourcePosition From, To;
};
std::optional<SourceSpan> OperatorSourceSpan(const TextBuffer& text, const OperatorList& operators,
                                             int item);

// An operator as a reader of the program sees it.
struct OperatorStatement {
    // The line of the program text it belongs to; 0 for the code around the
    // main program (the initialization, the library, the free memory and
    // the variables). An operator without a text of its own inside the main
    // program (the end of a FOR, an UNTIL, the final END.) belongs to the
    // line where the text before it ended.
    int Line = 0;
    // Its source text (OperatorSourceSpan) on one line, runs of blanks made
    // one: the compiled text, upper case outside quotes and without
    // comments. Empty for an operator without a text of its own.
    std::string Text;
    // Where that text stands in the program (line 0 for none).
    SourcePosition From, To;
    bool HasCode = false;  // one of its rows holds code

    bool HasText() const { return !Text.empty(); }
};

// One statement per entry of the operator list.
std::vector<OperatorStatement> OperatorStatements(const CompileResult& result);

// The statement's text, or for one without a text of its own the
// operator's name in braces ("{UNTIL ...}").
std::string StatementText(const OperatorStatement& statement, const OperatorEntry& entry);
// The statement as the reports show it: "LINE: " and its text, without
// "LINE: " for the code around the main program.
std::string StatementLine(const OperatorStatement& statement, const OperatorEntry& entry);

// The operator whose code holds `address`: the entry whose address range
// (up to the next entry's start) contains it; -1 for none.
int OperatorAt(const OperatorList& operators, int64_t address);

// Whether `address` lies in the run-time library copied behind the prologue.
bool InLibrary(const OperatorList& operators, int64_t address);

// The address of the instruction a halted run stopped at. A step that fails
// while it executes has already moved PC past its instruction; a failed
// fetch leaves PC at it, and the step limit and Stop at the next one to run.
// The instruction the machine fetched last tells them apart: when main RAM
// holds it just before PC, the run stopped there.
int64_t HaltedInstructionAddress(const mmix::MachineState& state,
                                 const mmix::MachineMemory& memory);

// The statement a halted run stopped in: the one whose code holds the
// instruction at `address` (HaltedInstructionAddress), or, when that is in
// the library, the ROM or anywhere outside the main program's statements,
// the operator the run entered last (lastOperator, the address a RunWatch
// noted, -1 for none). -1 when neither is a statement.
int HaltedStatement(const CompileResult& result, const std::vector<OperatorStatement>& statements,
                    int64_t address, int64_t lastOperator);

}  // namespace pascal
