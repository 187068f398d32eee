// The display screen: its lines, the key buffer, the two reads and Stop.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "workbench/display_console.h"
#include "workbench/display_screen.h"
#include "workbench/screen_view.h"

using tarn::DisplayScreen;

namespace {

// Runs `action` once the current wait has started delivering events, and
// cancels the wait after a few seconds so a broken read fails instead of
// hanging the test.
void WhileWaiting(DisplayScreen& display, std::function<void()> action) {
    QTimer::singleShot(0, &display, std::move(action));
    QTimer::singleShot(5000, &display, [&display] { display.CancelInput(); });
}

std::vector<std::string> Expected(std::initializer_list<const char*> lines) {
    return {lines.begin(), lines.end()};
}

}  // namespace

class DisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        display = std::make_unique<DisplayScreen>();
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display.get()));
    }
    void cleanup() { display.reset(); }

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

    void carriageReturnBreaksLineFeedIsIgnored() {
        display->DisplayWrite("AB\r\nC");
        QCOMPARE(display->Lines(), Expected({" AB", " C"}));
        display->DisplayClear();
        QCOMPARE(display->Lines(), Expected({" "}));
        QCOMPARE(display->CurrentLine, 0);
    }

    void lineIsCutAt255Characters() {
        display->DisplayWrite(std::string(300, 'x'));
        QCOMPARE(display->Lines()[0].size(), DisplayScreen::MaxLineLength);
        display->DisplayWrite("\ry");
        QCOMPARE(display->Lines()[1], std::string(" y"));
    }

    void keysTypedAheadAreBuffered() {
        QTest::keyClicks(display.get(), "abcdefghij");
        QCOMPARE(display->KeyBuffer, std::string("abcdefghi"));  // the tenth is lost
        QCOMPARE(display->DisplayReadKey(), 'a');
        QCOMPARE(display->KeyBuffer, std::string("bcdefghi"));
    }

    void enterTypedAheadIsNotBuffered() {
        QTest::keyClick(display.get(), Qt::Key_Return);
        QTest::keyClick(display.get(), 'q');
        QCOMPARE(display->KeyBuffer, std::string("q"));
    }

    void controlKeysAreBuffered() {
        QTest::keyClick(display.get(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(display.get(), Qt::Key_Escape);
        QCOMPARE(display->KeyBuffer, std::string("\x03\x1b"));
        QVERIFY(display->isVisible());  // Esc is a key for the program, not "close"
    }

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

    void keysDuringALineReadGoToTheField() {
        WhileWaiting(*display, [this] {
            QTest::keyClicks(display->lineField, "hi");
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        QCOMPARE(display->DisplayReadLine(), std::string("hi"));
        QVERIFY(display->KeyBuffer.empty());
    }

    void aClickOnTheScreenLeavesTheTypingInTheField() {
        display->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(display.get()));
        bool focused = false;
        WhileWaiting(*display, [this, &focused] {
            QTest::mouseClick(display->screenView, Qt::LeftButton, {}, QPoint(200, 100));
            focused = display->lineField->hasFocus();
            QTest::keyClick(display->lineField, Qt::Key_Return);
        });
        display->DisplayReadLine();
        QVERIFY(focused);
    }

    void stopEndsALineReadButEchoesTheTyping() {
        WhileWaiting(*display, [this] {
            QTest::keyClicks(display->lineField, "12");
            display->CancelInput();
        });
        QCOMPARE(display->DisplayReadLine(), std::string());
        QVERIFY(display->InputCancelled);
        QCOMPARE(display->Lines(), Expected({" 12", " "}));
    }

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
        QCOMPARE(console.ReadKey(), uint8_t('k'));

        // The exit service while a read waits: the read ends, the run stops.
        WhileWaiting(*display, [&console] { console.ProgramExit(); });
        QCOMPARE(console.ReadKey(), uint8_t(0));
        QVERIFY(exited);
        QVERIFY(!display->KeyWaitPending && !display->LineInputPending);
    }

  private:
    std::unique_ptr<DisplayScreen> display;
};

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
