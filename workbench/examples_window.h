#pragma once
// The example window: a list of the example titles; a click on one loads
// that example of the collection into the editor.

#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tarn {

class ExamplesWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ExamplesWindow(QWidget* parent = nullptr);

    QLabel* promptLabel;
    QListWidget* titleList;
    QPushButton* cancelButton;

    // The collection the titles refer to.
    std::filesystem::path ExamplesFile;

    // A click on title `item`: reads that example and, when the file has it,
    // closes the window with it.
    void onTitleClicked(int item);

  signals:
    void exampleChosen(const std::vector<std::string>& lines);
    void exampleFailed(const QString& error);
};

}  // namespace tarn
