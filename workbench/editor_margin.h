#pragma once
// A margin inside the program editor, left of its lines: text k stands
// beside line k however the editor scrolls. It shows the instructions a
// profiled run spent on each line.

#include <QStringList>
#include <QWidget>

namespace tarn {

class PascalEditor;

class EditorMargin : public QWidget {
    Q_OBJECT
  public:
    explicit EditorMargin(PascalEditor* editor);

    // The texts beside the lines, right-aligned; none hides the margin and
    // gives its room back to the lines.
    void SetTexts(const QStringList& texts);
    const QStringList& Texts() const { return texts_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Place();

    PascalEditor* editor_;
    QStringList texts_;
};

}  // namespace tarn
