#pragma once
// The compiler options window. Its five check boxes are the compiler options;
// they live as long as the workbench runs. Cancel, Esc and closing the window
// put the marks back as they were when it was shown.

#include <QDialog>
#include <array>

#include "compiler/compile_result.h"

class QCheckBox;
class QPushButton;

namespace tarn {

class TOptForm : public QDialog {
    Q_OBJECT
  public:
    explicit TOptForm(QWidget* parent = nullptr);

    QCheckBox* varInReg;
    QCheckBox* CB4;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The marks as the compiler reads them.
    pascal::CompilerOptions Options() const;

    void reject() override;

  signals:
    // The window was closed with a mark changed since it was shown: the
    // program must be compiled again.
    void optionsChanged();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void FormShow();
    void FormHide();
    void varInRegClick();
    void BitBtn2Click();
    std::array<QCheckBox*, 5> Boxes() const { return {varInReg, CB1, CB2, CB3, CB4}; }

    std::array<bool, 5> shownMarks_{};
    bool shownCB2Enabled_ = false;
    bool shown_ = false;
};

}  // namespace tarn
