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

    Label1 = new QLabel("Select  example: ", this);
    Label1->setStyleSheet("color: maroon;");
    ExaList = new QListWidget(this);
    for (const char* title : ExampleTitles) ExaList->addItem(title);
    BitBtn1 = new QPushButton("Cancel", this);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExaList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ExaListClick(ExaList->row(item)); });
    connect(ExaList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ExaListClick(ExaList->row(item)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ExaList);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    resize(400, 420);
}

void ExamplesWindow::ExaListClick(int item) {
    const Example example = ReadExample(ExamplesFile, item);
    if (!example.error.empty()) {
        emit exampleFailed(FromLatin(example.error));
        return;
    }
    if (!example.lines) return;  // the file has no such example
    accept();
    emit exampleChosen(*example.lines);
}

}  // namespace tarn
