#include "workbench/find_operator_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <cctype>

#include "workbench/key_text.h"
#include "workbench/user_dialogs.h"

namespace tarn {

std::optional<std::string> FindAddressText(const std::string& text) {
    if (text.size() > 4) return std::nullopt;
    std::string address(4 - text.size(), '0');
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        address += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return address;
}

FindOperatorDialog::FindOperatorDialog(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle("  Find operator by address");
    setModal(true);
    Edit1 = new QLineEdit("0", this);
    Button1 = new QPushButton("Find", this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &FindOperatorDialog::Button1Click);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addWidget(Button1);
}

void FindOperatorDialog::Button1Click() {
    const auto address = FindAddressText(LatinText(Edit1->text()));
    if (!address) {
        dialogs_.Message(this, BoxKind::Error, "Invalid address!");
        return;
    }
    Edit1->setText(FromLatin(*address));
    emit addressFound(FromLatin(*address));
    accept();
}

}  // namespace tarn
