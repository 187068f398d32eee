#include "workbench/debugger/debug_session.h"

#include "compiler/conventions.h"

namespace tarn {

void DebugSession::Start(const pascal::CompileResult& program) {
    program_ = program;
    statements_ = ProgramStatements(program_);
    rows_ = CodeRows(program_.Code, program_.LastRow);
    starts_ = pascal::OperatorStarts(program_.Operators);
    watch_ = {starts_.Marks()};
    if (breakAt_.empty()) breakAt_.assign(pascal::MainRamSize, 0);
    steps_ = 0;
    entered_.clear();
    enteredNow_ = false;
    writes_.Clear();
    lastPause_ = before_ = Now();
    goal_ = DebugGoal::FirstStatement;
    state_ = DebugState::Running;
}

void DebugSession::End() {
    state_ = DebugState::Idle;
}

void DebugSession::SetBreakpoints(const std::vector<int64_t>& addresses) {
    breakAt_.assign(pascal::MainRamSize, 0);
    for (int64_t address : addresses)
        if (address >= 0 && address < pascal::MainRamSize)
            breakAt_[static_cast<size_t>(address)] = 1;
}

void DebugSession::Aim(DebugGoal goal, int statement) {
    goal_ = goal;
    placeAddress_ = statement == NoOperator ? -1 : statements_.Span(statement).StartAddress;
    state_ = DebugState::Running;
}

Progress DebugSession::Advance(uint64_t maxSteps) {
    for (uint64_t n = 0; n < maxSteps; ++n) {
        if (machine_.RunEnded()) return Progress::Ended;
        Step();
        if (machine_.RunEnded()) return Progress::Ended;
        if (Reached()) {
            Pause();
            return Progress::GoalReached;
        }
    }
    return Progress::Going;
}

void DebugSession::Step() {
    machine_.RunSlice(1, &watch_);
    ++steps_;
    writes_.NoteStep(machine_.State, steps_);
    const int64_t pc = Pc();
    const int statement = statements_.StatementAt(pc);
    const int last = entered_.empty() ? NoOperator : entered_.back().Statement;
    enteredNow_ = statement != NoOperator &&
                  (statement != last || pc == statements_.Span(statement).StartAddress);
    if (enteredNow_) entered_.push_back({steps_, statement});
}

bool DebugSession::AtBreakpoint() const {
    const int64_t pc = Pc();
    return pc >= 0 && pc < static_cast<int64_t>(breakAt_.size()) &&
           breakAt_[static_cast<size_t>(pc)];
}

bool DebugSession::Reached() const {
    switch (goal_) {
        case DebugGoal::Instruction: return true;
        case DebugGoal::FirstStatement:
        case DebugGoal::Statement: return enteredNow_ || AtBreakpoint();
        case DebugGoal::Breakpoint: return AtBreakpoint();
        case DebugGoal::Place: return Pc() == placeAddress_ || AtBreakpoint();
    }
    return true;
}

void DebugSession::Pause() {
    state_ = DebugState::Paused;
    before_ = std::move(lastPause_);
    lastPause_ = Now();
}

int DebugSession::CurrentOperator() const {
    return statements_.OperatorAt(Pc());
}

int DebugSession::CurrentStatement() const {
    const int shown = statements_.ShownFor(CurrentOperator());
    if (shown != NoOperator) return shown;
    return entered_.empty() ? NoOperator : entered_.back().Statement;
}

}  // namespace tarn
