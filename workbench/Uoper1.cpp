/*
 * Builds a separate window with a heading label above a read-only four-column table, and emits
 * shown() when the program shows it, so that the contents can be supplied from outside.
 */
#include "workbench/Uoper1.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "workbench/key_text.h"

namespace tarn {

// Qt::Window keeps this a top-level window although it has a parent, which still owns and deletes
// it.
Toperator::Toperator(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle("  Current operator");
    opLab = new QLabel(this);
    QFont labelFont("Courier New");
    labelFont.setPixelSize(19);
    labelFont.setBold(true);
    opLab->setFont(labelFont);
    opLab->setStyleSheet("color: yellow; background-color: navy; padding: 4px;");
    opLab->setMinimumHeight(32);

    OpGrid = new QTableWidget(8, 4, this);  // 9 rows with the title row
    OpGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OpGrid->verticalHeader()->hide();
    OpGrid->verticalHeader()->setDefaultSectionSize(24);
    // The same widths are summed in the resize below: 50 + 92 + 138 + 288 = 568, plus 40 spare
    // gives 608, so change both together.
    const int widths[] = {50, 92, 138, 288};
    for (int c = 0; c < 4; ++c) OpGrid->setColumnWidth(c, widths[c]);
    OpGrid->setHorizontalHeaderLabels(CodeTableTitles());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(opLab);
    layout->addWidget(OpGrid);
    // Tall enough for the titles and nine code rows, the most an operator
    // commonly has, and wide enough for the four columns.
    const int gridHeight =
        OpGrid->horizontalHeader()->sizeHint().height() + 9 * 24 + 2 * OpGrid->frameWidth() + 2;
    OpGrid->setMinimumHeight(gridHeight);
    // The height hint comes from the layout, so the grid's minimum height must be set first.
    resize(50 + 92 + 138 + 288 + 40, sizeHint().height());
}

void Toperator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window, and
    // emit no signal.
    if (!event->spontaneous()) emit shown();
}

}  // namespace tarn
