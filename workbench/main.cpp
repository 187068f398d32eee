// Tarn: the workbench program. Its data files lie beside the executable.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "workbench/Umain.h"
#include "workbench/window_placement.h"

int main(int argc, char* argv[]) {
    // Without a display the toolkit would fail with its own message; say it
    // in one line instead.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "tarn: no display found (set DISPLAY, or run it under Xvfb)\n");
        return 1;
    }
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    tarn::WorkbenchSetup setup;
    setup.ProgramFolder = folder;
    tarn::TMain window(setup);
    // The window has closed after the exit question: nothing else may veto.
    QObject::connect(&window, &tarn::TMain::workbenchEnded, &application,
                     [] { QCoreApplication::exit(0); });
    tarn::ShowInFront(&window, nullptr, tarn::Placement::CentredOver);
    return application.exec();
}
