// tarn-screenshot: starts the workbench in a larger window than its first
// one, loads an example, compiles and runs it, and saves a picture of the
// screen with the main window and the display screen beside it. Boxes are
// written to the error stream instead of waiting for a user; no settings are
// read or kept.
//
//   tarn-screenshot picture.png [example number from 1]
//       [debug LINE COUNT]
//
// With "debug" the example is debugged instead of run: a breakpoint on
// line LINE, Continue COUNT times, and the picture shows the paused
// session with the variables window below the display screen.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "workbench/display_screen.h"
#include "workbench/editor_widgets.h"
#include "workbench/examples_window.h"
#include "workbench/key_text.h"
#include "workbench/main_window.h"
#include "workbench/user_dialogs.h"
#include "workbench/variables_window.h"

namespace {

// The main window's size in the picture: room for the editor's whole lines
// and the code table's comments.
constexpr QSize PictureWindowSize(1280, 800);

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarn-screenshot picture.png [example number]\n");
        return 2;
    }
    const QString picture = argv[1];
    const int example = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 1;
    const bool debug = argc > 5 && std::string_view(argv[3]) == "debug";
    const int breakpointLine = debug ? std::atoi(argv[4]) : 0;
    const int continues = debug ? std::atoi(argv[5]) : 0;

    tarn::UnattendedDialogs dialogs("tarn-screenshot: ", true);
    tarn::WorkbenchSetup setup;
    setup.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    setup.Dialogs = &dialogs;
    tarn::MainWindow window(setup);
    window.move(0, 0);
    window.resize(PictureWindowSize);
    window.show();

    int status = 0;
    QTimer::singleShot(300, &window, [&] {
        window.examplesWindow->onTitleClicked(example - 1);
        window.onCompile();
        if (window.runButton->isEnabled()) {
            const int right = window.frameGeometry().right() + 8;
            if (debug) {
                // The display screen at the top, the variables window below
                // it down to the main window's bottom.
                window.displayScreen->move(right, 0);
                const int top = window.displayScreen->frameGeometry().bottom() + 8;
                window.variablesWindow->setGeometry(
                    right, top, window.variablesWindow->minimumSizeHint().width(),
                    window.frameGeometry().bottom() - top);
                window.onStripClicked(breakpointLine);
                for (int k = 0; k < continues; ++k) window.onContinue();
                window.programEditor->setFocus();
            } else {
                window.displayScreen->move(right, 180);
                window.onRun();
            }
        }
        QTimer::singleShot(300, &window, [&] {
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            if (!shot.save(picture)) {
                std::fprintf(stderr, "tarn-screenshot: cannot write %s\n", qPrintable(picture));
                status = 1;
            }
            QCoreApplication::exit(status);
        });
    });
    application.exec();
    return status;
}
