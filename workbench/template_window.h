#pragma once
// The program template: a small editor whose text "Read template" puts into
// the main editor. The text stays until the workbench ends.

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace tarn {

class TemplateWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TemplateWindow(QWidget* parent = nullptr);

    QPlainTextEdit* templateText;
    QPushButton* okButton;

    std::vector<std::string> TemplateLines() const;

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tarn
