#pragma once
// The message boxes and file dialogs of the workbench behind one interface,
// so that the windows can be driven without a user (the tests answer them).

#include <QString>
#include <utility>

class QWidget;

namespace tarn {

// The four kinds of message box, and the plain box without an icon.
enum class BoxKind { Plain, Warning, Error, Information };

// What a file dialog shows: its filter, default extension and the folder it
// opens in (empty: the current one).
struct FileDialogRequest {
    QString filter;
    QString defaultSuffix;
    bool confirmOverwrite = true;
    QString folder;
};

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    virtual void Message(QWidget* parent, BoxKind kind, const QString& text) = 0;
    // The confirmation box with Yes and Cancel; true only on Yes.
    virtual bool Confirm(QWidget* parent, const QString& text) = 0;
    // The chosen file name, empty when the dialog was cancelled.
    virtual QString OpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString SaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
};

// Texts of the boxes break lines where they hold a carriage return.
QString BoxText(const QString& text);

// Real message boxes and file dialogs.
class QtUserDialogs : public UserDialogs {
  public:
    void Message(QWidget* parent, BoxKind kind, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
};

// For runs without a user (benchmarks, long runs, pictures): a box's text
// goes to the error stream after `prefix`, a confirmation gets `confirmed`,
// and a file dialog is cancelled.
class UnattendedDialogs : public UserDialogs {
  public:
    UnattendedDialogs(QString prefix, bool confirmed)
        : prefix_(std::move(prefix)), confirmed_(confirmed) {}
    void Message(QWidget* parent, BoxKind kind, const QString& text) override;
    bool Confirm(QWidget*, const QString&) override { return confirmed_; }
    QString OpenFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString SaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }

  private:
    QString prefix_;
    bool confirmed_;
};

}  // namespace tarn

namespace tarn {

// A filter written as "Name|pattern|Name|pattern" in the file dialogs' form:
// "Name (pattern);;Name (pattern)".
QString NameFilters(const QString& pairs);

}  // namespace tarn
