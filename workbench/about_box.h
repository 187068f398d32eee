#pragma once
// The About box: what the workbench is and what it is for.

#include <QDialog>

namespace tarn {

// The banner that a run writes first on the display screen.
inline constexpr const char* RunBanner = "Tarn - Pascal compiler for MMIX";

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace tarn
