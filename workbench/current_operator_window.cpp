/*
 * Lays out a window with one highlighted line of text above a four-column, read-only grid. It
 * fills in only the column titles: the owner writes the rest straight into the public widgets. The
 * shown signal, emitted from showEvent, tells the owner when to do so.
 */
#include "workbench/current_operator_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "workbench/key_text.h"

namespace tarn {

CurrentOperatorWindow::CurrentOperatorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle("  Current operator");
    operatorText = new QLabel(this);
    QFont labelFont("Courier New");
    labelFont.setPixelSize(19);
    labelFont.setBold(true);
    operatorText->setFont(labelFont);
    operatorText->setStyleSheet("color: yellow; background-color: navy; padding: 4px;");
    operatorText->setMinimumHeight(32);

    codeRows = new QTableWidget(8, 4, this);  // 9 rows with the title row
    codeRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    codeRows->verticalHeader()->hide();
    codeRows->verticalHeader()->setDefaultSectionSize(24);
    for (int c = 0; c < 4; ++c) codeRows->setColumnWidth(c, ColumnWidths[static_cast<size_t>(c)]);
    codeRows->setHorizontalHeaderLabels(CodeTableTitles());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operatorText);
    layout->addWidget(codeRows);
    // Tall enough for the titles and nine code rows, the most an operator
    // commonly has, and wide enough for the four columns.
    const int gridHeight =
        codeRows->horizontalHeader()->sizeHint().height() + 9 * 24 + 2 * codeRows->frameWidth() + 2;
    codeRows->setMinimumHeight(gridHeight);
    // The width is the four columns plus 40 pixels for what surrounds them: 50 + 92 + 138 + 288 +
    // 40 = 608.
    int width = 40;
    for (int column : ColumnWidths) width += column;
    resize(width, sizeHint().height());
}

void CurrentOperatorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Only a show made by the program itself asks for the content to be filled.
    if (!event->spontaneous()) emit shown();
}

}  // namespace tarn
