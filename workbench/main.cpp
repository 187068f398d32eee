// Tarn: the workbench program. Its data files lie beside the executable.

#include <QApplication>
#include <filesystem>

#include "workbench/Umain.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    tarn::WorkbenchSetup setup;
    setup.ProgramFolder = folder;
    tarn::TMain window(setup);
    // The window has closed after the exit question: nothing else may veto.
    QObject::connect(&window, &tarn::TMain::workbenchEnded, &application,
                     [] { QCoreApplication::exit(0); });
    window.show();
    return application.exec();
}
