#pragma once
// What the workbench keeps from one start to the next, in one settings file:
// the compiler options and "compile as you type", the last folder of each
// file dialog, the places of its windows, the font size and the recent
// files. Every value is checked as it is read; a missing or unfit value
// gives the default, and a file that cannot be read as settings at all is
// left as it is: nothing is written back into it.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "compiler/compile_result.h"
#include "workbench/window_placement.h"

class QSettings;

namespace tarn {

// The file dialogs, each with its own last folder.
enum class FileDialogKind { OpenText, SaveText, SaveCode, SaveAssembler, SaveListing };
inline constexpr int FileDialogKinds = 5;

// The windows whose place is kept.
enum class KeptWindow {
    Main,
    DisplayScreen,
    CurrentOperator,
    CompilationData,
    TextViewer,
    HelpViewer,
    Profile,
    Registers,
    Variables,
};
inline constexpr int KeptWindows = 9;

class WorkbenchSettings {
  public:
    // The settings in `file`; with an empty name they last only while the
    // workbench runs.
    explicit WorkbenchSettings(const QString& file);
    ~WorkbenchSettings();

    // The file of the user's settings: tarn/tarn.conf in the user's
    // configuration folder.
    static QString UserFile();

    // Empty, or why the file could not be read (the defaults are used then,
    // and the file stays as it was).
    const QString& Problem() const { return problem_; }

    pascal::CompilerOptions CompilerOptions() const;
    void SetCompilerOptions(const pascal::CompilerOptions& options);
    bool CompileAsYouType() const;
    void SetCompileAsYouType(bool on);
    // An existing folder, or empty.
    QString Folder(FileDialogKind dialog) const;
    void SetFolder(FileDialogKind dialog, const QString& folder);
    std::optional<WindowPlace> Place(KeptWindow window) const;
    void SetPlace(KeptWindow window, const WindowPlace& place);
    // One of the font size steps; the normal size otherwise.
    int FontSize() const;
    void SetFontSize(int percent);
    // At most MaxRecentFiles names, the latest first.
    QStringList RecentFiles() const;
    void SetRecentFiles(const QStringList& files);

    // Writes what has changed into the file.
    void Sync();

  private:
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> file_;  // null: kept in `memory_`
    QVariantMap memory_;
    QString problem_;
};

inline constexpr int MaxRecentFiles = 8;

}  // namespace tarn
