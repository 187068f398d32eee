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
    QObject::connect(&window, &tarn::TMain::workbenchEnded, &application, &QApplication::quit);
    window.show();
    return application.exec();
}
