#pragma once
// The compiler options window. Its first five check boxes are the compiler
// options, the sixth turns compiling as you type on. Cancel, Esc and closing
// the window put the marks back as they were when it was shown.

#include <QDialog>
#include <array>

#include "compiler/compile_result.h"

class QCheckBox;
class QPushButton;

namespace tarn {

class OptionsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsWindow(QWidget* parent = nullptr);

    QCheckBox* registerVariablesBox;
    QCheckBox* int64ToIntegerBox;
    QCheckBox* overflowControlBox;
    QCheckBox* indexCheckBox;
    QCheckBox* nanCheckBox;
    QCheckBox* compileAsYouTypeBox;
    QPushButton* okButton;
    QPushButton* cancelButton;

    // The marks as the compiler reads them.
    pascal::CompilerOptions Options() const;
    // Sets the marks, with the overflow control enabled as its rule says.
    void SetOptions(const pascal::CompilerOptions& options);
    bool CompileAsYouType() const;
    void SetCompileAsYouType(bool on);

    void reject() override;

  signals:
    // The window was closed with a mark changed since it was shown: the
    // program must be compiled again.
    void optionsChanged();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void RememberShownMarks();
    void ReportChangedMarks();
    void UpdateOverflowControl();
    void RestoreShownMarks();
    std::array<QCheckBox*, 5> Boxes() const {
        return {registerVariablesBox, nanCheckBox, overflowControlBox, indexCheckBox,
                int64ToIntegerBox};
    }

    std::array<bool, 5> shownMarks_{};
    bool shownOverflowEnabled_ = false;
    bool shownCompileAsYouType_ = false;
    bool shown_ = false;
};

}  // namespace tarn
