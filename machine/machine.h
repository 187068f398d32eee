#pragma once
// The processor: 256 general registers, the program counter and one step of
// execution over the machine memory.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "machine/console.h"
#include "machine/machine_messages.h"
#include "machine/machine_state.h"
#include "machine/memory.h"
#include "machine/step_changes.h"

namespace mmix {

// Addresses a run watches: it notes the address of the last instruction it
// began at an address whose mark is set (addresses beyond the marks are not
// watched). Last stays as it was while no marked address is met, so one
// watch can follow a run made of several calls.
struct RunWatch {
    std::span<const uint8_t> Marks;
    int64_t Last = -1;
};

// Text of the console service 12.
extern const char* const SignatureLine;

// The memory texts a new run empties.
enum class ClearedTexts {
    MemoryMessage,   // MemoryMessage only; a block's text from an earlier failure stays
    AllMemoryTexts,  // MemoryMessage and the Message of every block
};

inline constexpr uint64_t NoStepLimit = UINT64_MAX;

class Machine {
  public:
    MachineMemory Memory;
    MachineState State;

    // The console of the TRAP services; may be null when no program talks.
    void SetConsole(Console* console) { console_ = console; }
    Console* GetConsole() const { return console_; }

    // While a recorder is attached, every step records what it changed and
    // hands the record to it, and Run takes its steps one by one through
    // ExecuteInstruction. Null (the default) records nothing: the run loop
    // then runs at its full speed.
    void SetRecorder(StepRecorder* recorder) { recorder_ = recorder; }
    StepRecorder* GetRecorder() const { return recorder_; }
    // The record of the step under way while a recorder is attached, else
    // null; the TRAP services note the console's use in it.
    StepChanges* StepBeingRecorded() { return recorder_ ? &recording_.Changes() : nullptr; }

    // Sets HaltMessage, cut to 79 characters.
    void Halt(std::string_view message);

    // One complete instruction; the outcome is read from HaltMessage,
    // NormalEnd and the state.
    void ExecuteInstruction();

    // Up to maxSteps instructions, exactly as that many calls of
    // ExecuteInstruction would run them, ending early after a step that
    // leaves HaltMessage or NormalEnd set, and after every TRAP (the console
    // may have seen something the caller acts on, such as a Ctrl-C). Gives
    // the number of steps taken. The common instructions run in a loop that
    // keeps PC and the main RAM storage at hand; any other step, and every
    // step while a recorder is attached, goes through ExecuteInstruction.
    uint64_t Run(uint64_t maxSteps, RunWatch* watch = nullptr);

    // ---- A run: what the workbench, the monitor and tarnc start and drive.

    // Begins a run at pc: NormalEnd false, HaltMessage empty, the memory
    // texts emptied as `cleared` says, and no steps taken yet of the
    // stepLimit the whole run may take. Registers and memory keep their
    // values.
    void StartRun(int64_t pc, ClearedTexts cleared, uint64_t stepLimit = NoStepLimit);
    // Up to maxSteps more instructions of the run, by the rules of Run; none
    // when the run has taken its step limit, which halts it with "step limit
    // reached" instead. Gives the number of steps taken.
    uint64_t RunSlice(uint64_t maxSteps, RunWatch* watch = nullptr);
    // When the run has taken its step limit: halts it with "step limit
    // reached" and gives true. For a caller that shows each step before
    // RunSlice takes it.
    bool HaltAtStepLimit();
    // Whether the run has ended, by the exit service or a halt message.
    bool RunEnded() const { return State.NormalEnd || !State.HaltMessage.empty(); }
    // Steps the run has taken since StartRun.
    uint64_t RunSteps() const { return runSteps_; }

  private:
    void RecordInstruction();

    Console* console_ = nullptr;
    StepRecorder* recorder_ = nullptr;
    StepRecording recording_;
    uint64_t runSteps_ = 0;
    uint64_t stepLimit_ = NoStepLimit;
};

}  // namespace mmix
