// The display screen: its lines, the key buffer, the two reads and Stop, and
// what it does for a step taken back.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "machine/machine.h"
#include "machine/step_history.h"
#include "tests/support/temp_folder.h"
#include "workbench/display_console.h"
#include "workbench/display_screen.h"
#include "workbench/screen_view.h"

using tarn::DisplayScreen;

namespace {

// Runs `action` once the current wait has started delivering events, and
// cancels the wait after a few seconds so a broken read fails instead of
// hanging the test.
void WhileWaiting(DisplayScreen& display, std::function<void()> action) {
    // A zero-delay timer fires only once an event loop runs, so the action stays queued until the
    // read that the test calls next starts its loop. Call this before the read: a call placed
    // after it would come too late to answer it.
    QTimer::singleShot(0, &display, std::move(action));
    // The display is the timer's context object, so a shot still pending when cleanup destroys the
    // display is dropped and does not touch a dead reference.
    QTimer::singleShot(5000, &display, [&display] { display.CancelInput(); });
}

// A read that must not wait: one that does is cancelled at once.
void NoWaiting(DisplayScreen& display) {
    // If the read returns without an event loop, this shot is still queued and has no part in the
    // result. If the read does wait, the shot cancels it and the caller's comparison fails at
    // once, without the five-second limit.
    QTimer::singleShot(0, &display, [&display] { display.CancelInput(); });
}

// Packs an instruction with the opcode in the top byte and z in the lowest: Encode(0, 5, 10, 1)
// gives 0x00050A01. The operands are widened to 32 bits before the shift, so no shift by 24 takes
// place in a signed int.
constexpr uint32_t Encode(uint8_t op, uint8_t x, uint8_t y, uint8_t z) {
    return uint32_t{op} << 24 | uint32_t{x} << 16 | uint32_t{y} << 8 | z;
}

// Builds the same type that Lines() is compared as, which QCOMPARE needs. The call's parentheses
// also keep the commas of the braced list from splitting the macro's arguments.
std::vector<std::string> Expected(std::initializer_list<const char*> lines) {
    return {lines.begin(), lines.end()};
}

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each of them. A test
// therefore starts with a new, visible screen and can rely on an empty key buffer and a single
// blank line.
class DisplayTest : public QObject {
    Q_OBJECT
  private slots:
    // The wait comes last because the tests send real key and mouse events and read widget
    // geometry, which need a window that is on the screen. When a check in init fails, Qt Test
    // does not run the test slot.
    void init() {
        display = std::make_unique<DisplayScreen>();
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display.get()));
    }
    void cleanup() { display.reset(); }

    // An empty screen is one line holding a single blank. That blank is the left margin, and it is
    // why the expected lines in the other tests start with a blank too.
    void startsWithOneMarginLine() {
        QCOMPARE(display->Lines(), Expected({" "}));
        QCOMPARE(display->CurrentLine, 0);
        QCOMPARE(display->width(), DisplayScreen::ClientWidth);
        QCOMPARE(display->height(), 13 * display->screenView->LineHeight());
        QCOMPARE(display->windowTitle(), QString("  Display  screen"));
    }

    void elevenLinesKeepTheLastTen() {
        for (int i = 1; i <= 11; ++i) display->DisplayWriteLine(std::to_string(i));
        // Ten lines: 2 to 11, then the empty line that output goes to next
        // would make eleven, so line 2 is gone as well.
        const auto& lines = display->Lines();
        // With the two oldest lines gone, index i holds number i + 3: index 0 is 3 and index 8 is
        // 11. Index 9 is the fresh line, which is also the current one.
        QCOMPARE(lines.size(), size_t(10));
        QCOMPARE(display->CurrentLine, 9);
        QCOMPARE(lines.front(), std::string(" 3"));
        QCOMPARE(lines[8], std::string(" 11"));
        QCOMPARE(lines.back(), std::string(" "));
    }

    void elevenWrittenLinesWithoutTrailingLineEnd() {
        for (int i = 1; i <= 10; ++i) display->DisplayWriteLine(std::to_string(i));
        display->DisplayWrite("11");
        const auto& lines = display->Lines();
        QCOMPARE(lines.size(), size_t(10));
        QCOMPARE(lines.front(), std::string(" 2"));
        QCOMPARE(lines.back(), std::string(" 11"));
    }

    // The carriage return alone starts the new line. If the line feed counted as well, an empty
    // line would stand between "AB" and "C".
    void carriageReturnBreaksLineFeedIsIgnored() {
        display->DisplayWrite("AB\r\nC");
        QCOMPARE(display->Lines(), Expected({" AB", " C"}));
        display->DisplayClear();
        QCOMPARE(display->Lines(), Expected({" "}));
        QCOMPARE(display->CurrentLine, 0);
    }

    // The length compared includes the margin blank, so one x fewer than MaxLineLength fits. The
    // rest is dropped, not wrapped: after the carriage return the very next line holds just "y".
    void lineIsCutAt255Characters() {
        display->DisplayWrite(std::string(300, 'x'));
        QCOMPARE(display->Lines()[0].size(), DisplayScreen::MaxLineLength);
        display->DisplayWrite("\ry");
        QCOMPARE(display->Lines()[1], std::string(" y"));
    }

    // The buffer takes nine keys and drops later ones, keeping the oldest. A read takes from the
    // front and returns without waiting while a key is there.
    void keysTypedAheadAreBuffered() {
        QTest::keyClicks(display.get(), "abcdefghij");
        QCOMPARE(display->KeyBuffer, std::string("abcdefghi"));  // the tenth is lost
        QCOMPARE(display->DisplayReadKey(), 'a');
        QCOMPARE(display->KeyBuffer, std::string("bcdefghi"));
    }

    // Enter pressed while no read is pending is dropped. Enter pressed during a key read does
    // count, as enterAnswersAKeyReadAsCarriageReturn shows.
    void enterTypedAheadIsNotBuffered() {
        QTest::keyClick(display.get(), Qt::Key_Return);
        QTest::keyClick(display.get(), 'q');
        QCOMPARE(display->KeyBuffer, std::string("q"));
    }

    // Ctrl+C arrives as code 3 and Esc as code 27 (0x1b), in the order typed.
    void controlKeysAreBuffered() {
        QTest::keyClick(display.get(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(display.get(), Qt::Key_Escape);
        QCOMPARE(display->KeyBuffer, std::string("\x03\x1b"));
        QVERIFY(display->isVisible());  // Esc is a key for the program, not "close"
    }

    // A key that arrives during the wait goes straight to the read. Afterwards the pending flag is
    // down and the buffer is empty, so the same key cannot answer a second read.
    void readKeyWaitsForTyping() {
        WhileWaiting(*display, [this] { QTest::keyClick(display.get(), 'z'); });
        QCOMPARE(display->DisplayReadKey(), 'z');
        QVERIFY(!display->KeyWaitPending);
        QVERIFY(display->KeyBuffer.empty());
        QCOMPARE(display->Lines(), Expected({" "}));  // no echo
    }

    void enterAnswersAKeyReadAsCarriageReturn() {
        WhileWaiting(*display, [this] { QTest::keyClick(display.get(), Qt::Key_Enter); });
        QCOMPARE(display->DisplayReadKey(), '\r');
    }

    // A stopped key read returns the zero character and takes its pending flag down, so the screen
    // is ready for another read.
    void stopEndsAKeyRead() {
        WhileWaiting(*display, [this] { display->CancelInput(); });
        QCOMPARE(display->DisplayReadKey(), '\0');
        QVERIFY(!display->KeyWaitPending);
    }

    void readLineFieldStandsAfterThePrompt() {
        display->DisplayWriteLine("first");
        display->DisplayWrite("N=");
        QRect field;
        bool visible = false;
        // Position and visibility are recorded inside the wait because the field is hidden again
        // by the time the read returns.
        WhileWaiting(*display, [&] {
            field = display->lineField->geometry();
            visible = display->lineField->isVisible();
            QTest::keyClicks(display->lineField, "42");
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        QCOMPARE(display->DisplayReadLine(), std::string("42"));
        QVERIFY(visible);
        const int lineHeight = display->screenView->LineHeight();
        QCOMPARE(field.top(), lineHeight * 1 + 2);
        QCOMPARE(field.left(), display->screenView->TextWidth(" N=") + 2);
        QVERIFY(!display->lineField->isVisible());
        display->DisplayWrite("next");
        QCOMPARE(display->Lines(), Expected({" first", " N=42", " next"}));
    }

    // Seventy characters of prompt would push the field toward the right edge. It must still be as
    // wide as MinimumFieldCharacters zeros and end inside the screen view.
    void aLongPromptLeavesRoomToType() {
        display->DisplayWrite(std::string(70, 'p'));
        QRect field;
        WhileWaiting(*display, [&] {
            field = display->lineField->geometry();
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        display->DisplayReadLine();
        const int room =
            display->screenView->TextWidth(std::string(DisplayScreen::MinimumFieldCharacters, '0'));
        QVERIFY(field.width() >= room);
        QVERIFY(field.right() < display->screenView->width());
    }

    // The typing must bypass KeyBuffer, or a later key read would receive the characters of the
    // line a second time.
    void keysDuringALineReadGoToTheField() {
        WhileWaiting(*display, [this] {
            QTest::keyClicks(display->lineField, "hi");
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        QCOMPARE(display->DisplayReadLine(), std::string("hi"));
        QVERIFY(display->KeyBuffer.empty());
    }

    void aClickOnTheScreenLeavesTheTypingInTheField() {
        // A widget reports focus only in the active window, so without this wait the focus check
        // could fail for reasons outside the screen.
        display->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(display.get()));
        bool focused = false;
        WhileWaiting(*display, [this, &focused] {
            QTest::mouseClick(display->screenView, Qt::LeftButton, {}, QPoint(200, 100));
            // Focus is noted after the click but before Enter, since Enter ends the read and hides
            // the field.
            focused = display->lineField->hasFocus();
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        display->DisplayReadLine();
        QVERIFY(focused);
    }

    // The caller gets an empty string although "12" was typed, and InputCancelled tells this apart
    // from an empty line entered by the user. The echo still ends the line, so later output does
    // not run on from the typing.
    void stopEndsALineReadButEchoesTheTyping() {
        WhileWaiting(*display, [this] {
            QTest::keyClicks(display->lineField, "12");
            display->CancelInput();
        });
        QCOMPARE(display->DisplayReadLine(), std::string());
        QVERIFY(display->InputCancelled);
        QCOMPARE(display->Lines(), Expected({" 12", " "}));
    }

    // The stop comes while nothing waits. The read has to drop that old cancellation when it
    // starts, or it would return empty before "ok" is typed.
    void aNewReadIsNotCancelledByAnOldStop() {
        display->CancelInput();
        WhileWaiting(*display, [this] {
            QTest::keyClicks(display->lineField, "ok");
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        QCOMPARE(display->DisplayReadLine(), std::string("ok"));
    }

    void consoleServesTheMachine() {
        bool exited = false;
        tarn::DisplayConsole console(*display, [&exited] { exited = true; });
        console.WriteText("A");
        console.EndLine();
        console.WriteLine("B");
        QCOMPARE(display->Lines(), Expected({" A", " B", " "}));
        QVERIFY(!console.KeyWaiting());
        QTest::keyClick(display.get(), 'k');
        QVERIFY(console.KeyWaiting());
        // The key already in the buffer answers this read, so no timer is needed here.
        QCOMPARE(console.ReadKey(), uint8_t('k'));

        // The exit service while a read waits: the read ends, the run stops.
        WhileWaiting(*display, [&console] { console.ProgramExit(); });
        QCOMPARE(console.ReadKey(), uint8_t(0));
        QVERIFY(exited);
        // ProgramExit has to end the wait as well as call the exit handler. A pending flag left up
        // would mean that the screen still believed a read was running.
        QVERIFY(!display->KeyWaitPending && !display->LineInputPending);
    }

    // ---- What the screen does for a step taken back: with its transcript
    // kept, output written after a point is taken back and the lines show as
    // they were; keys and lines given back are read again without waiting.

    void withoutTranscriptNothingIsKept() {
        // KeepTranscript has not been called, so the length stays 0 after output. Truncating to 0
        // must then leave the lines alone and not clear the screen.
        display->DisplayWriteLine("kept on the screen only");
        QCOMPARE(display->TranscriptLength(), uint64_t(0));
        display->TruncateTranscript(0);
        QCOMPARE(display->Lines().front(), std::string(" kept on the screen only"));
    }

    // Every point of a long output, taken back to, shows the lines and the
    // current line of that point: lines scrolled away come back, a cut long
    // line stays cut.
    void truncationShowsTheLinesOfThatPoint() {
        // Switched on before the first point is noted, so that the transcript covers all output
        // from the blank screen on.
        display->KeepTranscript(true);
        struct Point {
            uint64_t length;
            std::vector<std::string> lines;
            int currentLine;
        };
        std::vector<Point> points;
        auto note = [&] {
            points.push_back({display->TranscriptLength(), display->Lines(), display->CurrentLine});
        };
        note();
        for (int i = 1; i <= 14; ++i) {
            display->DisplayWrite("line " + std::to_string(i));
            note();
            // Every third line ends with CR LF instead of CR. Both look the same on the screen,
            // and taking back must cope with either.
            display->DisplayWrite(i % 3 == 0 ? "\r\n" : "\r");
            note();
        }
        display->DisplayWrite(std::string(300, 'x'));
        note();
        display->DisplayWriteLine("y");
        note();
        // The decrement sits in the condition, so the unsigned index runs from size - 1 down to 0
        // without wrapping. The order must be backwards because text cut from the transcript is
        // gone, and the first pass cuts nothing and must change nothing.
        for (size_t k = points.size(); k-- > 0;) {
            display->TruncateTranscript(points[k].length);
            QCOMPARE(display->TranscriptLength(), points[k].length);
            QCOMPARE(display->Lines(), points[k].lines);
            QCOMPARE(display->CurrentLine, points[k].currentLine);
        }
        display->DisplayClear();
        QCOMPARE(display->TranscriptLength(), uint64_t(0));
    }

    // Keys given back go in front of those still waiting, "ab" before "c", because they were read
    // earlier. A key taken from the buffer counts as input taken, just like one typed during a
    // wait.
    void givenBackKeysComeFirstWithoutWaiting() {
        display->KeyBuffer = "c";
        display->GiveBackKeys("ab");
        QCOMPARE(display->KeyBuffer, std::string("abc"));
        NoWaiting(*display);
        QCOMPARE(display->DisplayReadKey(), 'a');
        QVERIFY(display->LastReadTookInput());
    }

    // The given-back line is echoed as if typed, but the field does not appear because there is
    // nothing to wait for.
    void aGivenBackLineIsReadAndEchoedWithoutWaiting() {
        display->GiveBackLine("12");
        NoWaiting(*display);
        QCOMPARE(display->DisplayReadLine(), std::string("12"));
        QVERIFY(display->LastReadTookInput());
        QVERIFY(!display->lineField->isVisible());
        QCOMPARE(display->Lines().front(), std::string(" 12"));
    }

    // CancelInput and EndInputWaits both end a read with nothing taken. The last read shows that
    // the answer belongs to the latest read and does not stick at false.
    void aCancelledReadTookNothing() {
        WhileWaiting(*display, [this] { display->CancelInput(); });
        display->DisplayReadLine();
        QVERIFY(!display->LastReadTookInput());
        WhileWaiting(*display, [this] { display->EndInputWaits(); });
        display->DisplayReadKey();
        QVERIFY(!display->LastReadTookInput());
        WhileWaiting(*display, [this] { QTest::keyClick(display.get(), 'k'); });
        display->DisplayReadKey();
        QVERIFY(display->LastReadTookInput());
    }

    // The machine reads a line and writes a character; both steps taken
    // back leave the screen as it was, and forward again the line is read
    // again without waiting for the user.
    void aMachineStepsBackOverReadAndWrite() {
        // Declared before the machine and so destroyed after it, which keeps the folder in place
        // for as long as the machine exists.
        mmix::test::TempFolder folder;
        mmix::Machine machine;
        machine.Memory.InitMachineMemory(folder.Path());
        machine.Memory.ClearMessages();
        const uint32_t program[] = {
            Encode(0x00, 5, 10, 1),  // TRAP 5,10,$1: a line into the buffer at $1
            Encode(0x00, 5, 2, 2),   // TRAP 5,2,$2: write the character in $2
        };
        // Stores the two words from address 0 with the high byte first. For i = 6, program[1] is
        // 0x00050202 and the shift is 24 - 16 = 8, which gives 2, the y operand.
        for (int i = 0; i < 8; ++i)
            machine.Memory.MemoryWriteByte(
                i, static_cast<uint8_t>(program[i / 4] >> (24 - 8 * (i % 4))));
        machine.State.Registers[1] = 0x100;
        machine.State.Registers[2] = '!';
        machine.Memory.MemoryWriteByte(0x100, 10);
        tarn::DisplayConsole console(*display, {});
        machine.SetConsole(&console);
        mmix::StepHistory history;
        machine.SetRecorder(&history);
        display->KeepTranscript(true);
        // The prompt is written before any instruction runs, so it belongs to the state that
        // stepping back must restore and not to what is taken back.
        display->DisplayWrite("N=");
        const std::vector<std::string> before = display->Lines();

        WhileWaiting(*display, [this] {
            QTest::keyClicks(display->lineField, "42");
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        machine.ExecuteInstruction();
        machine.ExecuteInstruction();
        const std::vector<std::string> after = display->Lines();
        QCOMPARE(after.back(), std::string(" !"));

        // Steps are undone newest first: the write of "!" and then the read. Undoing the read also
        // hands its line back to the screen, and the second run depends on that.
        QVERIFY(history.StepBack(machine));
        QVERIFY(history.StepBack(machine));
        QCOMPARE(display->Lines(), before);
        QCOMPARE(machine.Memory.MemoryReadByte(0x101), uint8_t(0));  // main RAM's pattern

        NoWaiting(*display);
        machine.ExecuteInstruction();
        machine.ExecuteInstruction();
        QCOMPARE(display->Lines(), after);
        // After the two characters "42" are read, the byte behind the buffer's first one holds 2.
        // A read cancelled by NoWaiting would not have delivered them.
        QCOMPARE(machine.Memory.MemoryReadByte(0x101), uint8_t(2));
        // The history is declared after the machine and is destroyed first, so it is detached
        // before it goes out of scope.
        machine.SetRecorder(nullptr);
    }

  private:
    std::unique_ptr<DisplayScreen> display;
};

// Supplies main with a QApplication. The moc file included below holds the meta-object code of the
// class, which has to be compiled here because the class is declared in a .cpp file.
QTEST_MAIN(DisplayTest)
#include "display_test.moc"
