// The main window's settings from one start to the next: read when the
// workbench starts, each written when it changes; the window places when the
// workbench ends.

#include <array>

#include "workbench/compilation_data_window.h"
#include "workbench/current_operator_window.h"
#include "workbench/display_screen.h"
#include "workbench/help_viewer.h"
#include "workbench/main_window.h"
#include "workbench/options_window.h"
#include "workbench/profile_window.h"
#include "workbench/registers_window.h"
#include "workbench/text_viewer.h"
#include "workbench/variables_window.h"
#include "workbench/window_placement.h"
#include "workbench/workbench_settings.h"

namespace tarn {

std::array<QWidget*, KeptWindows> MainWindow::KeptWindowWidgets() {
    // In the order of KeptWindow.
    return {this,       displayScreen, currentOperatorWindow, compilationDataWindow, textViewer,
            helpViewer, profileWindow, registersWindow,       variablesWindow};
}

void MainWindow::ReadSettings() {
    if (!settings_->Problem().isEmpty()) Box(BoxKind::Warning, settings_->Problem());
    optionsWindow->SetOptions(settings_->CompilerOptions());
    optionsWindow->SetCompileAsYouType(settings_->CompileAsYouType());
    if (settings_->FontSize() != NormalFontSize) SetFontSize(settings_->FontSize());
    recentFiles_ = settings_->RecentFiles();
    ShowRecentFiles();
    const auto windows = KeptWindowWidgets();
    for (size_t k = 0; k < windows.size(); ++k) {
        const std::optional<WindowPlace> place = settings_->Place(static_cast<KeptWindow>(k));
        if (place) RestorePlace(windows[k], *place);
    }
}

// Windows that have never been shown keep the place of an earlier start.
void MainWindow::KeepWindowPlaces() {
    const auto windows = KeptWindowWidgets();
    for (size_t k = 0; k < windows.size(); ++k)
        if (windows[k] == this || windows[k]->testAttribute(Qt::WA_Moved))
            settings_->SetPlace(static_cast<KeptWindow>(k), PlaceOf(windows[k]));
    settings_->Sync();
}

}  // namespace tarn
