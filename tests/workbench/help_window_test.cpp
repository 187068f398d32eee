// The help window: the contents, the topics of the help contexts that F1
// opens on controls and menu items, and the links between topics.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "workbench/help_viewer.h"
#include "workbench_fixture.h"

using namespace tarn;
using tarn::test::Workbench;

namespace {

// The line before the first @topic belongs to no topic. Topic 2 ends its lines with CR LF and the
// others with LF, so loading has to accept both. The link shows as "the editor" and leads to topic
// 2.
const char* const HelpText =
    "header line\n"
    "@topic 1 Contents\n"
    "See [[2|the editor]].\n"
    "@topic 2 The editor\r\n"
    "Type here.\r\n"
    "@topic 6 Compiling\n"
    "F9 compiles.\n";

}  // namespace

// Tests on HelpViewer load a small help file directly. Those that need controls or menus run a
// whole main window through the Workbench fixture.
class HelpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // An empty string from Load means success. Topic 0 does not exist in the file and, like 99,
    // leads to the contents, which is topic 1.
    void topicsByContext() {
        mmix::test::TempFolder folder;
        HelpViewer viewer;
        QVERIFY(viewer.Load(folder.Write("tarn.hlp", HelpText)).empty());
        viewer.ShowTopic(0);
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.CurrentContext(), 1);
        QVERIFY(viewer.topicText->toPlainText().contains("See the editor."));
        viewer.ShowTopic(6);
        QCOMPARE(viewer.CurrentContext(), 6);
        QVERIFY(viewer.topicText->toPlainText().contains("F9 compiles."));
        viewer.ShowTopic(99);  // no such topic: the contents
        QCOMPARE(viewer.CurrentContext(), 1);
    }

    // The signal is emitted directly, so the test does not depend on where the link is drawn. The
    // address is "topic:" followed by the number.
    void linksLeadToTheirTopics() {
        mmix::test::TempFolder folder;
        HelpViewer viewer;
        viewer.Load(folder.Write("tarn.hlp", HelpText));
        viewer.ShowTopic(0);
        emit viewer.topicText->anchorClicked(QUrl("topic:2"));
        QCOMPARE(viewer.CurrentContext(), 2);
        viewer.contentsButton->click();
        QCOMPARE(viewer.CurrentContext(), 1);
    }

    // "x" is not a topic number, so loading fails with a message. The viewer must keep that
    // message and show it in place of a topic, so that opening help explains the failure.
    void aBrokenHelpFileSaysWhy() {
        mmix::test::TempFolder folder;
        HelpViewer viewer;
        const std::string error = viewer.Load(folder.Write("tarn.hlp", "@topic x\n"));
        QVERIFY(!error.empty());
        viewer.ShowTopic(0);
        QCOMPARE(viewer.topicText->toPlainText().toStdString(), error);
    }

    void f1OnAControlOpensItsTopic() {
        Workbench bench;
        bench.folder.Write("tarn.hlp", HelpText);
        // The window made by the fixture started without a help file. It is destroyed and started
        // again so that the new one finds the file just written. The other tests that need help in
        // the main window do the same.
        bench.main.reset();
        bench.Start(Workbench::Files{});
        MainWindow& main = *bench.main;
        QVERIFY(main.HelpPresent && main.helpAction->isEnabled());
        main.programEditor->setFocus();
        QTest::keyClick(main.programEditor, Qt::Key_F1);
        QVERIFY(main.helpViewer->isVisible());
        QCOMPARE(main.helpViewer->CurrentContext(), 2);
        // The menu item opens the contents whatever has the focus. The editor still has it here,
        // and F1 there has just opened topic 2.
        main.helpAction->trigger();
        QCOMPARE(main.helpViewer->CurrentContext(), 1);
    }

    // Clicked, the error area takes the focus; F1 then opens the compiler's
    // messages at the one shown, or the error display when there is none.
    void f1OnTheErrorAreaOpensTheHelpOnItsMessage() {
        Workbench bench;
        bench.folder.Write("tarn.hlp", std::string(HelpText) +
                                           "@topic 31 Compiler messages\n"
                                           "  \"; expected\"   no ; after the name\n"
                                           "  \"error in constant\"   not a number\n");
        bench.main.reset();
        bench.Start(Workbench::Files{});
        MainWindow& main = *bench.main;
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // A scrolling text widget receives its mouse events in the viewport, so the click goes
        // there, while the focus it causes belongs to the widget itself.
        QTest::mouseClick(main.errorMessages->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), main.errorMessages);
        QTest::keyClick(main.errorMessages, Qt::Key_F1);
        QCOMPARE(main.helpViewer->CurrentContext(), 2);

        // The semicolon after "I := 1" is left out, which makes the compiler report "error in
        // constant". That message is the second one in topic 31, so finding it takes a search and
        // not just opening the topic.
        bench.SetText("PROGRAM P;\nVAR I,J:INTEGER;\nBEGIN\n  I := 1\n  J := 2\nEND.");
        main.onCompile();
        QTest::mouseClick(main.errorMessages->viewport(), Qt::LeftButton);
        QTest::keyClick(main.errorMessages, Qt::Key_F1);
        QCOMPARE(main.helpViewer->CurrentContext(), 31);
        // The match is left selected with its quotation marks, which shows that the quoted form in
        // the help text is what was found.
        QCOMPARE(main.helpViewer->topicText->textCursor().selectedText(),
                 QString("\"error in constant\""));
    }

    void f1OnAMenuItemOpensItsTopic() {
        Workbench bench;
        bench.folder.Write("tarn.hlp", HelpText);
        bench.main.reset();
        bench.Start(Workbench::Files{});
        MainWindow& main = *bench.main;
        QMenu* compileMenu = nullptr;
        // Menus are found by their exact title. The check below stops the test before a null menu
        // is used if the title changes.
        for (QAction* top : main.menuBar()->actions())
            if (top->text() == "Compile") compileMenu = top->menu();
        QVERIFY(compileMenu);
        // popup returns at once, unlike exec, so the test can go on to highlight an item and press
        // F1 in the open menu. The highlighted item decides the topic, here 6.
        compileMenu->popup(QPoint(0, 0));
        compileMenu->setActiveAction(main.compileAction);
        QTest::keyClick(compileMenu, Qt::Key_F1);
        QCOMPARE(main.helpViewer->CurrentContext(), 6);
    }

    // The fixture writes no help file unless a test does, so this is the plain start: the window
    // works and just the help item is off.
    void withoutAHelpFileTheItemIsDisabled() {
        Workbench bench;
        QVERIFY(!bench.main->HelpPresent);
        QVERIFY(!bench.main->helpAction->isEnabled());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
