/*
 * Turns a flat list of rows into a three-column tree, with element rows hung under the array row
 * before them. ShowRows compares the new list with the copy in shown_ and either refreshes the
 * existing items in place or has Rebuild make them anew. The refresh relies on the tree holding
 * its items in row order, as Rebuild made them. When the program shows the window, rowsWanted asks
 * for rows, which come back through ShowRows.
 */
#include "workbench/variables_window.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "workbench/debug_colours.h"
#include "workbench/key_text.h"

namespace tarn {

namespace {

// The values also index Titles and ColumnWidths, so all three must keep the same order.
enum Column { NameColumn, TypeColumn, ValueColumn };
const char* const Titles[] = {"name", "type", "value"};
constexpr int ColumnWidths[] = {110, 150, 200};

// Both cases of Set and Changed are written out because ShowRows reuses items: an empty brush
// clears the colour left by the previous values.
void Fill(QTreeWidgetItem* item, const VariableRow& row) {
    item->setText(NameColumn, FromLatin(row.Name));
    item->setText(TypeColumn, FromLatin(row.Type));
    item->setText(ValueColumn, FromLatin(row.Value));
    QFont font = item->font(ValueColumn);
    font.setItalic(!row.Set);
    item->setFont(ValueColumn, font);
    item->setForeground(ValueColumn, row.Set ? QBrush() : QBrush(debug_colours::NotSet));
    for (int c = 0; c < static_cast<int>(std::size(Titles)); ++c)
        item->setBackground(c, row.Changed ? QBrush(debug_colours::Changed) : QBrush());
}

// Compares what fixes the shape of the tree and leaves out Value, Set and Changed, so a change of
// values alone keeps the items. Lists of different length are unequal, since std::equal gets both
// ends.
bool SameNames(const std::vector<VariableRow>& a, const std::vector<VariableRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const VariableRow& x, const VariableRow& y) {
                          return x.Name == y.Name && x.Type == y.Type && x.Element == y.Element;
                      });
}

}  // namespace

VariablesWindow::VariablesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setWindowTitle("  Variables");
    variableTree = new QTreeWidget(this);
    variableTree->setColumnCount(static_cast<int>(std::size(Titles)));
    QStringList titles;
    for (const char* title : Titles) titles << title;
    variableTree->setHeaderLabels(titles);
    variableTree->header()->setDefaultAlignment(Qt::AlignLeft);
    variableTree->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    variableTree->setUniformRowHeights(true);
    int width = 2 * variableTree->frameWidth() + 24;
    // The column widths add up to 460, so the tree is at least 484 pixels wide plus its two frame
    // edges.
    for (size_t c = 0; c < std::size(ColumnWidths); ++c) {
        variableTree->setColumnWidth(static_cast<int>(c), ColumnWidths[c]);
        width += ColumnWidths[c];
    }
    variableTree->setMinimumSize(width, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(variableTree);
}

void VariablesWindow::ShowRows(const std::vector<VariableRow>& rows) {
    if (!SameNames(rows, shown_)) {
        Rebuild(rows);
        return;
    }
    // The walk is depth first, the order of the rows: A, A[1], A[2], B take rows 0 to 3. SameNames
    // has made sure that there is one row per item, which keeps r in range.
    size_t r = 0;
    for (int top = 0; top < variableTree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = variableTree->topLevelItem(top);
        Fill(item, rows[r++]);
        for (int child = 0; child < item->childCount(); ++child)
            Fill(item->child(child), rows[r++]);
    }
    shown_ = rows;
}

// Clearing deletes the old items, so a pointer from ItemOf must not be kept across a rebuild.
// Folded arrays open again.
void VariablesWindow::Rebuild(const std::vector<VariableRow>& rows) {
    variableTree->clear();
    QTreeWidgetItem* array = nullptr;
    for (const VariableRow& row : rows) {
        // An element row with no array row before it becomes a top-level item.
        QTreeWidgetItem* item =
            row.Element && array ? new QTreeWidgetItem(array) : new QTreeWidgetItem(variableTree);
        if (!row.Element) array = item;
        Fill(item, row);
    }
    variableTree->expandAll();
    shown_ = rows;
}

QTreeWidgetItem* VariablesWindow::ItemOf(const QString& name) const {
    const QList<QTreeWidgetItem*> found =
        variableTree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, NameColumn);
    return found.isEmpty() ? nullptr : found.first();
}

// An unmarked item has the default brush, whose style is NoBrush. A null item counts as unmarked,
// so the result of ItemOf can be passed straight in.
bool VariablesWindow::Marked(const QTreeWidgetItem* item) {
    return item && item->background(NameColumn).style() != Qt::NoBrush;
}

void VariablesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // and do not ask for rows.
    if (!event->spontaneous()) emit rowsWanted();
}

}  // namespace tarn
