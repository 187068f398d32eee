// The step history on the example collection: every example, compiled with
// the delivered library and run with its sample input to its end, goes back
// step by step to the state its run began with, then forward again to the
// same end, reading the same input again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "example_file.h"
#include "machine/step_history.h"
#include "tests/machine/whole_state.h"
#include "tests/support/compiled_program.h"
#include "tests/support/temp_folder.h"

namespace mmix::test {
namespace {

namespace fs = std::filesystem;

// The sample input as a user types it: its lines answer line reads, its
// characters (Enter for a line end) answer key reads.
ScriptedConsole InputConsole(const std::string& input) {
    ScriptedConsole console;
    std::string line, keys;
    for (char c : input) {
        if (c == '\r') continue;
        if (c == '\n') {
            console.AddLine(line);
            line.clear();
            keys += '\r';
        } else {
            line += c;
            keys += c;
        }
    }
    if (!line.empty()) console.AddLine(line);
    console.AddKeys(keys);
    return console;
}

// The state after every step, on the step's way to the history.
class StateKeeper : public StepRecorder {
  public:
    StateKeeper(StepRecorder& next, const Machine& machine, const ScriptedConsole& console)
        : next_(next), machine_(machine), console_(console) {}
    void Recorded(const StepChanges& changes) override {
        states.push_back(WholeStateOf(machine_, console_));
        next_.Recorded(changes);
    }
    std::vector<WholeState> states;

  private:
    StepRecorder& next_;
    const Machine& machine_;
    const ScriptedConsole& console_;
};

// Runs to the end of the run as the workbench does, in slices; the steps.
uint64_t RunToEnd(Machine& machine) {
    machine.StartRun(0, ClearedTexts::AllMemoryTexts, 10'000'000);
    while (!machine.RunEnded()) machine.RunSlice(1 << 14);
    return machine.RunSteps();
}

TEST(StepHistoryOnExamples, EveryExampleGoesBackToItsStartAndForwardToItsEnd) {
    const examples::ExampleCollection collection =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    ASSERT_EQ(collection.error, "");
    ASSERT_EQ(collection.examples.size(), examples::kExampleTitles.size());
    int examplesThatRead = 0;
    for (size_t n = 0; n < collection.examples.size(); ++n) {
        const std::string& title = examples::kExampleTitles[n];
        SCOPED_TRACE(title);
        CompiledProgram program(TARN_BIN_DIR);
        ASSERT_TRUE(program.Compile(collection.examples[n])) << program.compiled.Message;
        const fs::path input =
            fs::path(TARN_EXAMPLE_TESTS) / "input" / (examples::Label(title) + ".in");
        program.console = InputConsole(ReadWhole(input));
        Machine& machine = program.machine;
        StepHistory history;
        StateKeeper keeper(history, machine, program.console);
        machine.SetRecorder(&keeper);

        machine.StartRun(0, ClearedTexts::AllMemoryTexts);
        keeper.states.push_back(WholeStateOf(machine, program.console));
        const uint64_t steps = RunToEnd(machine);
        ASSERT_TRUE(machine.State.NormalEnd) << machine.State.HaltMessage;
        ASSERT_EQ(history.Steps(), steps) << "the whole run is kept";
        ASSERT_EQ(keeper.states.size(), steps + 1);
        const WholeState& start = keeper.states.front();
        const WholeState end = keeper.states.back();
        if (end.pendingLines != start.pendingLines || end.pendingKeys != start.pendingKeys)
            ++examplesThatRead;

        machine.SetRecorder(&history);
        for (uint64_t s = steps; s-- > 0;) {
            ASSERT_TRUE(history.StepBack(machine));
            ASSERT_EQ(Difference(WholeStateOf(machine, program.console), keeper.states[s]), "")
                << "back to step " << s;
        }
        EXPECT_EQ(program.console.Output(), "") << "the display screen empties";

        ASSERT_EQ(RunToEnd(machine), steps);
        ASSERT_EQ(Difference(WholeStateOf(machine, program.console), end), "");
        machine.SetRecorder(nullptr);
    }
    // The sample inputs are read, as keys or as lines.
    EXPECT_GE(examplesThatRead, 5);
}

}  // namespace
}  // namespace mmix::test
