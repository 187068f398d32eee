/*
 * Tests the scripted console that stands in for a real one: lines and keys are queued separately,
 * and text written is kept in one transcript together with the lines read.
 */
#include "tests/support/scripted_console.h"

#include <gtest/gtest.h>

namespace mmix::test {
namespace {

TEST(ScriptedConsole, AnswersFromTheScriptAndRecordsTheTranscript) {
    ScriptedConsole console({"first", std::string(300, 'x')}, "ab");
    console.WriteText("> ");
    EXPECT_EQ(console.ReadLine(), "first");
    EXPECT_TRUE(console.KeyWaiting());
    EXPECT_EQ(console.ReadKey(), 'a');
    console.WriteLine("done");
    // The 300 queued characters come back as 255, and the transcript echoes the shortened line.
    EXPECT_EQ(console.ReadLine(), std::string(255, 'x'));  // a console line holds 255
    EXPECT_EQ(console.ReadKey(), 'b');
    EXPECT_FALSE(console.KeyWaiting());
    console.WriteText("tail");
    EXPECT_EQ(console.Output(), "> first\ndone\n" + std::string(255, 'x') + "\ntail");
    EXPECT_EQ(console.OutputLines(),
              (std::vector<std::string>{"> first", "done", std::string(255, 'x'), "tail"}));
    EXPECT_EQ(console.LinesRead(), 2);
    EXPECT_EQ(console.KeysRead(), 2);
}

TEST(ScriptedConsole, UsedUpScriptGivesEmptyAnswersAndTellsTheTest) {
    ScriptedConsole console;
    int calls = 0;
    console.OnInputExhausted([&] { ++calls; });
    console.SetEchoLines(false);
    EXPECT_EQ(console.ReadLine(), "");
    EXPECT_EQ(console.ReadKey(), 0);
    // The empty line read and the key read of 0 each called the callback once.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(console.ReadsPastEnd(), 2);
    console.AddLine("late");
    // The hex escape ends before y, which is no hex digit, so this queues two keys, 3 and 'y'.
    console.AddKeys("\x03y");
    EXPECT_EQ(console.ReadLine(), "late");
    EXPECT_EQ(console.ReadKey(), 3);
    EXPECT_EQ(console.KeysLeft(), 1);
    EXPECT_EQ(console.Output(), "");  // no echo asked for
    console.ProgramExit();
    EXPECT_EQ(console.ExitCalls(), 1);
}

}  // namespace
}  // namespace mmix::test
