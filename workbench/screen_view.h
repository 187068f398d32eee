#pragma once
// The character screen of the display window: a fixed number of text lines
// painted in a fixed-pitch font, display only.

#include <QFrame>
#include <string>
#include <vector>

namespace tarn {

class ScreenView : public QFrame {
    Q_OBJECT
  public:
    // Distance of the first line and of each line's text from the edges.
    static constexpr int Margin = 2;

    explicit ScreenView(QWidget* parent = nullptr);

    // Lines as Latin-1 bytes; repaints later, so many small writes stay cheap.
    void SetLines(const std::vector<std::string>* lines);
    void Changed() { update(); }

    int LineHeight() const;
    int TextWidth(const std::string& text) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const std::vector<std::string>* lines_ = nullptr;
};

}  // namespace tarn
