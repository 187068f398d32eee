// How the main window shares out its room: a window larger than the first
// one gives the editor's half enough width for a whole line of 80 columns
// and the rest to the code table, until the user moves the splitter. It is
// shared out whenever the splitter gets a new size (eventFilter).

#include <QSplitter>
#include <algorithm>

#include "compiler/compile_result.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"

namespace tarn {

void MainWindow::SplitHalves() {
    const int total = halvesSplitter->width() - halvesSplitter->handleWidth();
    const int extra = std::max(total - LeftHalfWidth - RightHalfWidth, 0);
    const int wanted =
        errorStrip->width() + programEditor->WidthForColumns(pascal::SourceColumns) - LeftHalfWidth;
    const int left = LeftHalfWidth + std::clamp(wanted, 0, extra);
    halvesSplitter->setSizes({left, total - left});
}

}  // namespace tarn
