/*
 * Shows the cost of a profiled run as a table: ShowProfile() empties it, adds a row for each
 * statement through AddRow(), marks the costliest one, and then appends the summary rows in
 * italics. The share cells carry no text, only a number and perhaps a mark under two item roles,
 * which ShareBarDelegate turns into a bar and a percentage when the cell is painted. Statement
 * rows come first, so an index into the profile's Rows is also a table row.
 */
#include "workbench/profile_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "workbench/key_text.h"

namespace tarn {

namespace {

constexpr int ShareColumnWidth = 160;
const QColor BarColour(0x4A, 0x7F, 0xC1);     // steel blue
const QColor MarkedColour(0xC8, 0x32, 0x32);  // red: the costliest statement

QString Percent(double share) {
    return QString::number(100.0 * share, 'f', 1) + "%";
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The base class paints the cell's background and selection first; the bar and the percentage go
// on top of them.
void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const double share = index.data(ShareRole).toDouble();
    const bool marked = index.data(MarkRole).toBool();
    // The percentage at the right, the bar in the room left of it.
    const QRect area = option.rect.adjusted(2, 3, -2, -3);
    // Room for the widest percentage is kept in every row, whatever its own text, so that the bars
    // of all rows share one scale.
    const int textWidth = option.fontMetrics.horizontalAdvance("100.0%") + 4;
    // A column narrower than the text would give a negative width; the bar then has no room and
    // only the percentage is drawn.
    const int barWidth = std::max(area.width() - textWidth, 0);
    painter->save();
    // The width is cut to whole pixels: with 110 pixels of room a share of 0.25 gives a bar of 27.
    painter->fillRect(
        QRect(area.left(), area.top(), static_cast<int>(barWidth * share), area.height()),
        marked ? MarkedColour : BarColour);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, Percent(share));
    painter->restore();
}

ProfileWindow::ProfileWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle("  Profile");
    summaryLabel = new QLabel(this);
    profileTable = new QTableWidget(0, 5, this);
    profileTable->setHorizontalHeaderLabels(
        {"Line", "Entered", "Instructions", "Share", "Statement"});
    profileTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    profileTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    profileTable->verticalHeader()->hide();
    profileTable->verticalHeader()->setDefaultSectionSize(20);
    profileTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    profileTable->horizontalHeader()->setStretchLastSection(true);
    // A view does not take ownership of its delegate, so the table is made the parent that deletes
    // it.
    profileTable->setItemDelegateForColumn(ShareColumn, new ShareBarDelegate(profileTable));
    profileTable->setColumnWidth(LineColumn, 45);
    profileTable->setColumnWidth(EnteredColumn, 70);
    profileTable->setColumnWidth(InstructionsColumn, 90);
    profileTable->setColumnWidth(ShareColumn, ShareColumnWidth);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    profileTable->setFont(fixed);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addWidget(profileTable);
    resize(720, 420);
}

// Appends one row and puts an item in each of the five columns; ShowProfile() relies on that when
// it sets fonts through item() without a null check.
void ProfileWindow::AddRow(const QString& line, const QString& entered, uint64_t instructions,
                           uint64_t total, const QString& statement) {
    const int row = profileTable->rowCount();
    profileTable->insertRow(row);
    profileTable->setItem(row, LineColumn, Cell(line, Qt::AlignRight));
    profileTable->setItem(row, EnteredColumn, Cell(entered, Qt::AlignRight));
    profileTable->setItem(row, InstructionsColumn,
                          Cell(QString::number(instructions), Qt::AlignRight));
    auto* share = new QTableWidgetItem;
    // A run of no instructions gets the share 0 instead of a division by zero. Otherwise 300 of
    // 1200 is stored as 0.25 and painted as 25.0%.
    share->setData(ShareBarDelegate::ShareRole,
                   total == 0 ? 0.0 : static_cast<double>(instructions) / total);
    profileTable->setItem(row, ShareColumn, share);
    profileTable->setItem(row, StatementColumn, Cell(statement, Qt::AlignLeft));
}

void ProfileWindow::ShowProfile(const pascal::RunProfile& profile, const QString& ending) {
    // Deletes the old items together with their marks and fonts, so nothing of an earlier profile
    // remains.
    profileTable->setRowCount(0);
    const uint64_t total = profile.Total;
    // A row whose Line is 0 gets an empty line cell.
    for (const pascal::ProfileRow& r : profile.Rows)
        AddRow(r.Line == 0 ? QString() : QString::number(r.Line), QString::number(r.Entered),
               r.Instructions, total, FromLatin(r.Statement));
    // Must be taken before the summary rows are added: it is both the number of statements and the
    // first row to set in italics.
    statementRows_ = profileTable->rowCount();

    // max_element gives the first of equal rows: with 40, 90 and 90 instructions row 1 is marked.
    const auto costliest = std::max_element(
        profile.Rows.begin(), profile.Rows.end(),
        [](const auto& a, const auto& b) { return a.Instructions < b.Instructions; });
    // The end iterator means a profile without rows and must not be dereferenced, hence the order
    // of the two tests.
    costliestRow_ = costliest == profile.Rows.end() || costliest->Instructions == 0
                        ? -1
                        : static_cast<int>(costliest - profile.Rows.begin());
    if (costliestRow_ >= 0) {
        profileTable->item(costliestRow_, ShareColumn)->setData(ShareBarDelegate::MarkRole, true);
        QFont bold = profileTable->font();
        bold.setBold(true);
        for (int c = 0; c < profileTable->columnCount(); ++c)
            profileTable->item(costliestRow_, c)->setFont(bold);
    }

    AddRow({}, {}, total, total, "total");
    AddRow({}, {}, profile.Library, total, "run-time library");
    AddRow({}, {}, profile.Rom, total, "ROM");
    for (const pascal::RoutineCost& routine : profile.RomRoutines)
        AddRow({}, {}, routine.Instructions, total, "  " + FromLatin(routine.Name));
    if (profile.Elsewhere != 0) AddRow({}, {}, profile.Elsewhere, total, "elsewhere");
    QFont italic = profileTable->font();
    italic.setItalic(true);
    for (int row = statementRows_; row < profileTable->rowCount(); ++row)
        for (int c = 0; c < profileTable->columnCount(); ++c)
            profileTable->item(row, c)->setFont(italic);

    // The number is filled in first, so that a "%1" within the ending would not be taken for a
    // placeholder.
    summaryLabel->setText(QString("%1 instructions.  %2").arg(total).arg(ending));
}

}  // namespace tarn
