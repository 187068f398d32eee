/*
 * Runs a compiled program one machine step at a time until a chosen goal is reached, and can take
 * steps back. Start prepares the tables and the recorder, Aim sets a goal, and Advance calls Step
 * and tests Reached after each one. Step keeps logs of statements entered and operators begun,
 * numbered by steps_. Stepping back undoes machine steps from history_ and cuts those logs to
 * match, so steps_, the logs and the machine must move together.
 */
#include "workbench/debugger/debug_session.h"

#include "compiler/conventions.h"

namespace tarn {

void DebugSession::Start(const pascal::CompileResult& program) {
    program_ = program;
    // The tables are built from the session's own copy of the program, so the copy has to be made
    // first.
    statements_ = ProgramStatements(program_);
    rows_ = CodeRows(program_.Code, program_.LastRow);
    starts_ = pascal::OperatorStarts(program_.Operators);
    watch_ = {starts_.Marks()};
    // Breakpoints set before the start are kept; only a missing array is created.
    if (breakAt_.empty()) breakAt_.assign(pascal::MainRamSize, 0);
    steps_ = 0;
    entered_.clear();
    begun_.clear();
    enteredNow_ = false;
    writes_.Clear();
    history_.Clear();
    machine_.SetRecorder(&history_);
    lastPause_ = before_ = Now();
    goal_ = DebugGoal::FirstStatement;
    state_ = DebugState::Running;
}

void DebugSession::End() {
    machine_.SetRecorder(nullptr);
    history_.Clear();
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
        // A step is taken before the goal is tested, so a run that continues from a breakpoint
        // leaves it instead of stopping there at once.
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
    const int64_t lastBegun = watch_.Last;
    machine_.RunSlice(1, &watch_);
    ++steps_;
    writes_.NoteStep(machine_.State, steps_);
    // `reach` is the earliest step the history can return to. Of the log entries at or before it,
    // the latest is kept, because it still holds at that step: with a reach of 150, entries at
    // 120, 140 and 160 become 140 and 160.
    const uint64_t reach = steps_ - history_.Steps();
    if (watch_.Last != lastBegun) {
        begun_.push_back({steps_, watch_.Last});
        while (begun_.size() > 1 && begun_[1].Step <= reach) begun_.pop_front();
    }
    const int64_t pc = Pc();
    const int statement = statements_.StatementAt(pc);
    const int last = entered_.empty() ? NoOperator : entered_.back().Statement;
    // Arriving at a statement's first address counts as entering it even when it was also the last
    // one, so a statement that jumps back to its own start is entered again.
    enteredNow_ = statement != NoOperator &&
                  (statement != last || pc == statements_.Span(statement).StartAddress);
    if (!enteredNow_) return;
    entered_.push_back({steps_, statement});
    while (entered_.size() > 1 && entered_[1].Step <= reach) entered_.pop_front();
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
    // The previous pause's state is moved away before the new one is taken, so before_ and
    // lastPause_ hold two successive pauses.
    before_ = std::move(lastPause_);
    lastPause_ = Now();
}

std::optional<uint64_t> DebugSession::StatementBack() const {
    if (entered_.empty()) return std::nullopt;
    size_t k = entered_.size() - 1;
    // With entries at steps 10 and 25, going back from step 30 leads to 25, the start of the
    // present statement; from step 25 it leads to 10.
    if (entered_[k].Step == steps_) {  // at the statement's start: the one before
        if (k == 0) return std::nullopt;
        --k;
    }
    const uint64_t reach = steps_ - history_.Steps();
    if (entered_[k].Step < reach) return std::nullopt;
    return entered_[k].Step;
}

void DebugSession::StepBackInstruction() {
    if (CanStepBackInstruction()) StepBackTo(steps_ - 1);
}

void DebugSession::StepBackStatement() {
    if (const std::optional<uint64_t> step = StatementBack()) StepBackTo(*step);
}

void DebugSession::StepBackTo(uint64_t step) {
    while (steps_ > step && history_.StepBack(machine_)) --steps_;
    while (!entered_.empty() && entered_.back().Step > steps_) entered_.pop_back();
    while (!begun_.empty() && begun_.back().Step > steps_) begun_.pop_back();
    // The watch must again name the operator begun last at this step, or the next Step would
    // compare against one that has been undone.
    watch_.Last = begun_.empty() ? -1 : begun_.back().Address;
    writes_.ForgetAfter(steps_);
    Pause();
}

int DebugSession::CurrentOperator() const {
    return statements_.OperatorAt(Pc());
}

int DebugSession::CurrentStatement() const {
    const int shown = statements_.ShownFor(CurrentOperator());
    if (shown != NoOperator) return shown;
    // When the current operator has no statement to show, the one entered last stands in for it.
    return entered_.empty() ? NoOperator : entered_.back().Statement;
}

}  // namespace tarn
