#pragma once
// The dialog "Find operator by address".

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace tarn {

class UserDialogs;

// Up to 4 hexadecimal digits, padded with leading zeros to 4 and upper case;
// nothing for a longer text or one with another character.
std::optional<std::string> FindAddressText(const std::string& text);

class FindOperatorDialog : public QDialog {
    Q_OBJECT
  public:
    FindOperatorDialog(UserDialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* addressField;
    QPushButton* findButton;

    void onFind();

  signals:
    // A valid address, 4 upper-case digits.
    void addressFound(const QString& address);

  private:
    UserDialogs& dialogs_;
};

}  // namespace tarn
