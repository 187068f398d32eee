/*
 * Lists the example titles in a modal window and passes on the lines of the one picked. Mouse and
 * keyboard both lead to onTitleClicked, which reads the collection at that moment, so ExamplesFile
 * must be set before a title is picked.
 */
#include "workbench/examples_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/examples/example_titles.h"
#include "workbench/key_text.h"
#include "workbench/text_files.h"

namespace tarn {

ExamplesWindow::ExamplesWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("  Input  of  example");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setModal(true);

    promptLabel = new QLabel("Select  example: ", this);
    promptLabel->setStyleSheet("color: maroon;");
    titleList = new QListWidget(this);
    for (const char* title : ExampleTitles) titleList->addItem(title);
    cancelButton = new QPushButton("Cancel", this);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(titleList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { onTitleClicked(titleList->row(item)); });
    // Activation covers the keyboard, such as Enter on the current row.
    connect(titleList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { onTitleClicked(titleList->row(item)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(titleList);
    layout->addWidget(cancelButton, 0, Qt::AlignHCenter);
    resize(400, 420);
}

void ExamplesWindow::onTitleClicked(int item) {
    const Example example = ReadExample(ExamplesFile, item);
    // A read error leaves the window open, so that another title can be picked.
    if (!example.error.empty()) {
        emit exampleFailed(FromLatin(example.error));
        return;
    }
    if (!example.lines) return;  // the file has no such example
    // Accepting first hides the modal window before the receivers of exampleChosen run.
    accept();
    emit exampleChosen(*example.lines);
}

}  // namespace tarn
