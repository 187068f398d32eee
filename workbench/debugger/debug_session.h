#pragma once
// A debug session: the compiled program runs on the machine toward one goal
// at a time and pauses when it gets there. Its run begins paused before the
// first statement; from a pause it goes one instruction on, into the next
// statement (or the same one again from its start, so a loop body pauses
// once per turn), to the next breakpoint, or to a chosen statement. The
// caller takes the steps in slices (Advance) between which it lets its
// windows answer, as a free run does. The machine keeps a history of the
// session's steps, so that a pause can go back an instruction or to the
// start of a statement, as far as the history reaches; the console gets
// back what those steps read and loses what they wrote.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "compiler/compile_result.h"
#include "compiler/operator_starts.h"
#include "machine/machine.h"
#include "machine/step_history.h"
#include "workbench/debugger/code_rows.h"
#include "workbench/debugger/machine_moment.h"
#include "workbench/debugger/program_statements.h"
#include "workbench/debugger/write_marks.h"

namespace tarn {

enum class DebugState {
    Idle,     // no session
    Paused,   // between two goals
    Running,  // on the way to a goal
};

enum class DebugGoal {
    FirstStatement,  // where a session begins: up to its first statement
    Instruction,     // one instruction
    Statement,       // into the next statement, or into the same from its start
    Breakpoint,      // on to a breakpoint, or to the end
    Place,           // on to the start of a given statement (or a breakpoint before it)
};

enum class Progress {
    GoalReached,  // paused
    Going,        // the slice is used up, the goal not yet reached
    Ended,        // the program ended, halted or was stopped
};

class DebugSession {
  public:
    explicit DebugSession(mmix::Machine& machine) : machine_(machine) {}

    DebugState State() const { return state_; }

    // Begins a session on `program`, whose run the machine has just begun
    // at its first instruction; its first goal is the first statement.
    void Start(const pascal::CompileResult& program);
    // The run has ended, or is stopped: the session is over.
    void End();

    // The main RAM addresses where the machine pauses whatever its goal.
    void SetBreakpoints(const std::vector<int64_t>& addresses);

    // The goal of the next run of a paused session; `statement` is the
    // statement of DebugGoal::Place.
    void Aim(DebugGoal goal, int statement = NoOperator);
    // Up to `maxSteps` instructions toward the goal.
    Progress Advance(uint64_t maxSteps);

    // ---- Stepping back from a pause, which it stays in.

    bool CanStepBackInstruction() const { return !history_.Empty(); }
    // Whether a statement's start lies back within the history's reach.
    bool CanStepBackStatement() const { return StatementBack().has_value(); }
    // The last instruction taken back.
    void StepBackInstruction();
    // Back to the start of the statement the program is in; at a
    // statement's start, to the start of the statement before.
    void StepBackStatement();

    // ---- What a pause shows.

    // The operator that holds PC, NoOperator outside the program (in the
    // ROM, for one).
    int CurrentOperator() const;
    // The statement the editor shows: the one whose code runs (or that a
    // loop's end belongs to), else the last one entered, as while the
    // machine is in the library or the ROM on its behalf.
    int CurrentStatement() const;
    uint64_t Steps() const { return steps_; }
    // The machine now and at the pause before this one.
    MachineMoment Now() const { return MachineMoment::Of(machine_, steps_); }
    const MachineMoment& Before() const { return before_; }
    const WriteMarks& Writes() const { return writes_; }
    const pascal::CompileResult& Program() const { return program_; }
    const ProgramStatements& Statements() const { return statements_; }
    const CodeRows& Rows() const { return rows_; }
    // Notes the last operator the run entered, for the closing line of the
    // run.
    const mmix::RunWatch& Watch() const { return watch_; }

  private:
    // A statement the run entered, and after how many steps.
    struct Entry {
        uint64_t Step;
        int Statement;
    };
    // The address the run watch noted as the last operator begun, from the
    // step it noted it at.
    struct Begun {
        uint64_t Step;
        int64_t Address;
    };

    void Step();
    bool Reached() const;
    // The step count at the start of the statement to go back to.
    std::optional<uint64_t> StatementBack() const;
    void StepBackTo(uint64_t step);
    bool AtBreakpoint() const;
    void Pause();
    int64_t Pc() const { return machine_.State.PC & ~int64_t{3}; }

    mmix::Machine& machine_;
    DebugState state_ = DebugState::Idle;
    DebugGoal goal_ = DebugGoal::FirstStatement;
    int64_t placeAddress_ = -1;

    pascal::CompileResult program_;
    ProgramStatements statements_;
    CodeRows rows_;
    pascal::OperatorStarts starts_{pascal::OperatorList{}};
    mmix::RunWatch watch_;
    std::vector<uint8_t> breakAt_;  // by main RAM address

    mmix::StepHistory history_;
    uint64_t steps_ = 0;
    // Those within the history's reach, and the last one before it.
    std::deque<Entry> entered_;
    std::deque<Begun> begun_;
    bool enteredNow_ = false;  // the last step entered a statement
    WriteMarks writes_;
    MachineMoment lastPause_, before_;
};

}  // namespace tarn
