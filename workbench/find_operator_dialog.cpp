/*
 * Asks for an address and announces it in one fixed form. onFind passes the typed text through
 * FindAddressText; a refused text brings an error box and leaves the dialog open, while a good one
 * is written back to the field, emitted and ends the dialog.
 */
#include "workbench/find_operator_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <cctype>

#include "common/hex_digit.h"
#include "workbench/key_text.h"
#include "workbench/user_dialogs.h"

namespace tarn {

std::optional<std::string> FindAddressText(const std::string& text) {
    if (text.size() > 4) return std::nullopt;
    // The length check above keeps this unsigned subtraction from wrapping. "1f" starts from "00"
    // and becomes "001F"; an empty text gives "0000".
    std::string address(4 - text.size(), '0');
    for (char c : text) {
        if (!common::HexDigitValue(c)) return std::nullopt;
        address += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return address;
}

FindOperatorDialog::FindOperatorDialog(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle("  Find operator by address");
    setModal(true);
    addressField = new QLineEdit("0", this);
    findButton = new QPushButton("Find", this);
    findButton->setDefault(true);
    connect(findButton, &QPushButton::clicked, this, &FindOperatorDialog::onFind);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(addressField);
    layout->addWidget(findButton);
}

void FindOperatorDialog::onFind() {
    const auto address = FindAddressText(LatinText(addressField->text()));
    if (!address) {
        dialogs_.Message(this, BoxKind::Error, "Invalid address!");
        return;
    }
    addressField->setText(FromLatin(*address));
    emit addressFound(FromLatin(*address));
    accept();
}

}  // namespace tarn
