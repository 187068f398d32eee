// Tarn: the workbench program. Its data files lie beside the executable or,
// in an installed tree, in ../share/tarn relative to it.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "common/data_folders.h"
#include "common/version.h"
#include "machine/memory.h"
#include "workbench/main_window.h"
#include "workbench/window_placement.h"

namespace {

constexpr const char* Usage =
    "usage: tarn [OPTIONS] [FILE]\n"
    "  FILE             a program text (*.trn, *.pas) to open in the editor\n"
    "  --help           print this usage and exit\n"
    "  --version        print the version and exit\n"
    "Qt's own options, such as -platform NAME, are accepted as well.\n"
    "exit status: 0 the workbench was ended, 1 no display or a usage error\n";

bool HelpAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") return true;
    }
    return false;
}

// The program text named on the command line (empty when none is), or a
// usage error in `error`. Qt has taken its own options out already.
QString ProgramFileArgument(QStringList arguments, QString& error) {
    arguments.removeFirst();
    for (const QString& argument : arguments) {
        if (argument.startsWith('-') && argument.size() > 1)
            error = "unknown option " + argument + " (tarn --help shows the usage)";
    }
    if (error.isEmpty() && arguments.size() > 1)
        error = "only one FILE can be opened, got " + arguments[1] + " too";
    return arguments.isEmpty() ? QString() : arguments.front();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (common::VersionAsked(argc, argv)) return common::PrintVersion("tarn");
    if (HelpAsked(argc, argv)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    // Without a display the toolkit would fail with its own message; say it
    // in one line instead.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "tarn: no display found (set DISPLAY, or run it under Xvfb)\n");
        return 1;
    }
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    // The desktop shows the windows with the icon of the desktop entry.
    QGuiApplication::setDesktopFileName("tarn");
    QString error;
    const QString file = ProgramFileArgument(QCoreApplication::arguments(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tarn: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    tarn::WorkbenchSetup setup;
    setup.ProgramFolder = common::FolderHolding(
        mmix::RomFileName, common::DataFolders(common::ProgramFolder(argv[0])));
    setup.SettingsFile = tarn::WorkbenchSettings::UserFile();
    tarn::MainWindow window(setup);
    // The window has closed after the exit question: nothing else may veto.
    QObject::connect(&window, &tarn::MainWindow::workbenchEnded, &application,
                     [] { QCoreApplication::exit(0); });
    tarn::ShowInFront(&window, nullptr, tarn::Placement::CentredOver);
    if (!file.isEmpty()) window.OpenProgramFile(file.toStdString());
    return application.exec();
}
