// The main window's font size: one size for the editor with its error
// areas, the code table and the display screen (View > Font size).

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "workbench/display_screen.h"
#include "workbench/editor_widgets.h"
#include "workbench/main_window.h"
#include "workbench/workbench_settings.h"

namespace tarn {

void MainWindow::SetFontSize(int percent) {
    fontSize_ = IsFontSizeStep(percent) ? percent : NormalFontSize;
    const QFont fixed = SizedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), fontSize_);

    programEditor->setFont(fixed);
    // The strip stays wide enough for its "?" beside the editor's lines.
    const int strip = QFontMetrics(fixed).horizontalAdvance('?') + 2 * errorStrip->frameWidth() + 2;
    errorStrip->setFixedWidth(std::max(ErrorStripWidth, strip));
    errorRowLayout_->setContentsMargins(errorStrip->width(), 0, 0, 0);

    // The error area keeps its three lines in view.
    const QFont errors = SizedFont(normalErrorFont_, fontSize_);
    errorMessages->setFont(errors);
    const qreal line = std::ceil(QFontMetricsF(errors).lineSpacing());  // as laid out
    errorAreaLeast_ = std::max(ErrorAreaHeight, ErrorAreaHeightFor(ErrorAreaLines * line));
    // Its room to grow into grows with the font.
    errorRow_->setMinimumHeight(SizedLength(ErrorRoomHeight, fontSize_));
    FitErrorArea();

    codeTable->setFont(fixed);
    codeTable->SetRowHeight(SizedLength(CodeTableView::RowHeight, fontSize_));
    codeTable->FitColumns();

    displayScreen->SetFontSize(fontSize_);
    if (!halvesMoved_) SplitHalves();
    settings_->SetFontSize(fontSize_);
}

}  // namespace tarn
