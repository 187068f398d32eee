/*
 * Shows register rows that others supply and keeps the list of registers the user has added. The
 * window reads no values itself: it emits rowsWanted() when it is shown or a register is entered,
 * and the receiver can take the numbers from Registers() and hand the finished rows to ShowRows().
 * A change is kept only as the background of a row's cells, and RowMarked() reads it back from
 * there.
 */
#include "workbench/registers_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "workbench/debug_colours.h"

namespace tarn {

namespace {

// The columns stand in the same order in Titles, ColumnWidths and the cells array of ShowRows(); a
// new column has to be added to all of them.
enum Column { NameColumn, HexColumn, SignedColumn, DoubleColumn };
const char* const Titles[] = {"register", "hexadecimal", "integer", "double"};
constexpr int ColumnWidths[] = {64, 160, 170, 190};
constexpr int VisibleRows = 20;

}  // namespace

RegistersWindow::RegistersWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setWindowTitle("  Registers");
    registerTable = new QTableWidget(0, static_cast<int>(std::size(Titles)), this);
    registerTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    registerTable->verticalHeader()->hide();
    registerTable->verticalHeader()->setDefaultSectionSize(20);
    registerTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    registerTable->horizontalHeader()->setStretchLastSection(true);
    registerTable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList titles;
    for (const char* title : Titles) titles << title;
    registerTable->setHorizontalHeaderLabels(titles);
    // The column widths add up to 584 pixels; the frame on both sides and 24 pixels more make the
    // minimum width.
    int width = 2 * registerTable->frameWidth() + 24;
    for (size_t c = 0; c < std::size(ColumnWidths); ++c) {
        registerTable->setColumnWidth(static_cast<int>(c), ColumnWidths[c]);
        width += ColumnWidths[c];
    }
    // The factor 20 is the row height set above, so 20 rows take 400 pixels below the header. Both
    // must change together.
    registerTable->setMinimumSize(
        width, registerTable->horizontalHeader()->sizeHint().height() + VisibleRows * 20);

    auto* addLabel = new QLabel("Add register:", this);
    addField = new QLineEdit(this);
    addField->setPlaceholderText("$F1");
    addField->setMaxLength(3);
    addField->setFixedWidth(60);
    addButton = new QPushButton("Add", this);
    connect(addButton, &QPushButton::clicked, this, &RegistersWindow::AddRegister);
    connect(addField, &QLineEdit::returnPressed, this, &RegistersWindow::AddRegister);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addLabel);
    addRow->addWidget(addField);
    addRow->addWidget(addButton);
    addRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(registerTable, 1);
    layout->addLayout(addRow);
}

std::vector<int> RegistersWindow::Registers() const {
    std::vector<int> registers = StandardRegisters();
    registers.insert(registers.end(), added_.begin(), added_.end());
    return registers;
}

void RegistersWindow::AddRegister() {
    // Text that gives no number stays in the field after the beep, so it can be corrected.
    const std::optional<int> number = RegisterNumber(addField->text().trimmed().toStdString());
    if (!number) {
        QApplication::beep();
        return;
    }
    addField->clear();
    const std::vector<int> shown = Registers();
    // Looks among the standard registers as well as the added ones, so no entry puts a register
    // into the list twice. The rows are asked for in either case.
    if (std::find(shown.begin(), shown.end(), *number) == shown.end()) added_.push_back(*number);
    emit rowsWanted();
}

void RegistersWindow::ShowRows(const std::vector<RegisterRow>& rows) {
    // Surplus rows go away here, and setItem() below replaces the remaining items, so marks of the
    // previous call do not survive.
    registerTable->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const RegisterRow& row = rows[r];
        const std::string* cells[] = {&row.Name, &row.Hex, &row.Signed, &row.Double};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
            if (row.Changed) item->setBackground(debug_colours::Changed);
            registerTable->setItem(static_cast<int>(r), c, item);
        }
    }
}

// An item without a background has a brush of style NoBrush that still reports a colour, so the
// style is tested too. A row outside the table has no item and counts as unmarked.
bool RegistersWindow::RowMarked(int row) const {
    const QTableWidgetItem* item = registerTable->item(row, NameColumn);
    return item && item->background().color() == debug_colours::Changed &&
           item->background().style() != Qt::NoBrush;
}

void RegistersWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they ask for no new rows.
    if (!event->spontaneous()) emit rowsWanted();
}

}  // namespace tarn
