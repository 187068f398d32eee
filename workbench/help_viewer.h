#pragma once
// The help window: shows one topic of the help file at a time, with links to
// other topics and a way back to the contents.

#include <QWidget>
#include <filesystem>
#include <string>

#include "workbench/help/help_file.h"

class QPushButton;
class QTextBrowser;

namespace tarn {

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Reads the help file; the error text, empty when it was read.
    std::string Load(const std::filesystem::path& file);
    // Shows the topic of the help context, or the contents when the file has
    // no such topic (context 0 asks for the contents). When `mark` stands in
    // the topic, its first place is selected and scrolled into view.
    void ShowTopic(int context, const QString& mark = {});
    int CurrentContext() const { return current_; }

    QTextBrowser* topicText;
    QPushButton* contentsButton;

  private:
    help::HelpFile file_;
    std::string error_;
    int current_ = -1;
};

}  // namespace tarn
