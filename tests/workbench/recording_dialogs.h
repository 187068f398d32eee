#pragma once
// Message boxes and file dialogs answered by the test: every box is recorded,
// questions get the prepared answers, file dialogs the prepared names.

#include <QString>
#include <QStringList>
#include <deque>

#include "workbench/user_dialogs.h"

namespace tarn::test {

class RecordingDialogs : public UserDialogs {
  public:
    struct Box {
        BoxKind kind;
        QString text;
    };
    std::vector<Box> boxes;
    QStringList questions;
    std::deque<bool> answers;   // Confirm answers; Cancel when none is left
    std::deque<QString> files;  // file dialog answers; cancelled when none is left
    std::vector<FileDialogRequest> fileDialogs;

    void Message(QWidget*, BoxKind kind, const QString& text) override {
        boxes.push_back({kind, text});
    }
    bool Confirm(QWidget*, const QString& text) override {
        questions << text;
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString OpenFileName(QWidget*, const FileDialogRequest& request) override {
        return Next(request);
    }
    QString SaveFileName(QWidget*, const FileDialogRequest& request) override {
        return Next(request);
    }

    QString LastText() const { return boxes.empty() ? QString() : boxes.back().text; }

  private:
    QString Next(const FileDialogRequest& request) {
        fileDialogs.push_back(request);
        if (files.empty()) return {};
        QString name = files.front();
        files.pop_front();
        return name;
    }
};

}  // namespace tarn::test
