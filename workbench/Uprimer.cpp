/*
 * Builds a modal dialog that lists the titles of example programs and hands the text of the chosen
 * one to whoever listens. A click or an activation in the list goes to ExaListClick, which reads
 * the example with the same row number from the examples file. The outcome leaves by signal:
 * exampleChosen carries the lines after the dialog has closed, and exampleFailed carries an error
 * while it stays open. The list shows only the titles held here, so their order has to match the
 * order of the examples in the file.
 */
#include "workbench/Uprimer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/key_text.h"
#include "workbench/text_files.h"

namespace tarn {

// The position in this array, not the number in the title, is what ReadExample receives. Example 1
// is item 0 and Example 14 is item 13; 15a and 15b take items 14 and 15, so from Example 16 on the
// item equals the printed number. Adding, removing or moving a title shifts the items after it.
const std::array<const char*, 53> ExampleTitles = {
    "Example 1: \"Hello world!\"",
    "Example 2: first program",
    "Example 3: working with INTEGER",
    "Example 4: working with INT64",
    "Example 5: working with DOUBLE (=REAL)",
    "Example 6: INTEGER types",
    "Example 7: INTEGER and DOUBLE",
    "Example 8: numeric functions",
    "Example 9: calculation program",
    "Example 10: fallibility of real numbers",
    "Example 11: working with BOOLEAN",
    "Example 12: logical operations",
    "Example 13: functions for CHAR",
    "Example 14: typed const",
    "Example 15a: irrational memory allocation",
    "Example 15b: rational memory allocation",
    "Example 16: INTEGER and CHAR arrays",
    "Example 17: DOUBLE array",
    "Example 18: BOOLEAN as index",
    "Example 19: digits extraction to the array",
    "Example 20: IF with INTEGER variable",
    "Example 21: IF with BOOLEAN variable",
    "Example 22: sign",
    "Example 23: (-1)^N",
    "Example 24: test for digit",
    "Example 25: WHILE cycle for INTEGER variable",
    "Example 26: WHILE cycle for CHAR variable",
    "Example 27: REPEAT cycle for INTEGER variable",
    "Example 28: REPEAT cycle for CHAR variable",
    "Example 29: FOR/To cycle for INTEGER variable",
    "Example 30: FOR/Downto cycle for INTEGER variable",
    "Example 31: FOR/To cycle for CHAR variable",
    "Example 32: FOR/Downto cycle for CHAR variable",
    "Example 33: FOR/To cycle for BOOLEAN variable",
    "Example 34: FOR/Downto cycle for BOOLEAN variable",
    "Example 35: FOR/To cycle for INT64 variable",
    "Example 36: FOR/Downto cycle for INT64 variable",
    "Example 37: factorial (WHILE cycle)",
    "Example 38: factorial (REPEAT cycle)",
    "Example 39: factorial (FOR cycle)",
    "Example 40: factorial - INTEGER types",
    "Example 41: sum of N serial numbers",
    "Example 42: function NOT table",
    "Example 43: sum of array",
    "Example 44: first negative element",
    "Example 45: hex-characters array",
    "Example 46: array with text",
    "Example 47: text output",
    "Example 48: variable output",
    "Example 49: output decor",
    "Example 50: number input",
    "Example 51: character input",
    "Example 52: example of input/output decor",
};

TPrimer::TPrimer(QWidget* parent) : QDialog(parent) {
    setWindowTitle("  Input  of  example");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setModal(true);

    Label1 = new QLabel("Select  example: ", this);
    Label1->setStyleSheet("color: maroon;");
    ExaList = new QListWidget(this);
    for (const char* title : ExampleTitles) ExaList->addItem(title);
    BitBtn1 = new QPushButton("Cancel", this);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExaList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ExaListClick(ExaList->row(item)); });
    // Activation lets the keyboard choose the current row too, through the same handler as a
    // click.
    connect(ExaList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ExaListClick(ExaList->row(item)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ExaList);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    resize(400, 420);
}

void TPrimer::ExaListClick(int item) {
    const Example example = ReadExample(ExamplesFile, item);
    // A read error leaves the dialog open, so the user can pick another example or cancel.
    if (!example.error.empty()) {
        emit exampleFailed(FromLatin(example.error));
        return;
    }
    if (!example.lines) return;  // the file has no such example
    // The dialog closes before the signal goes out, so slots called directly run with it already
    // accepted. The lines live in the local `example`, which lasts until the emit returns.
    accept();
    emit exampleChosen(*example.lines);
}

}  // namespace tarn
