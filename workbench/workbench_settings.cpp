/*
 * Maps typed settings to string keys and back. The getters and setters go through Value and
 * SetValue, which use the QSettings file if there is one and the map in memory_ otherwise, so the
 * rest of the code need not know which is in use. Checks are made on reading, while setters store
 * what they are given. Changes reach the file at the latest when the destructor calls Sync.
 */
#include "workbench/workbench_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <array>

#include "workbench/font_size.h"

namespace tarn {

namespace {

// The keys of the settings file, one per value.
struct OptionKey {
    // Pairs a key with a pointer to the member it stands for, so that one table drives both
    // reading and writing. An option added to the table is kept without further code.
    const char* key;
    bool pascal::CompilerOptions::*option;
};
constexpr OptionKey OptionKeys[] = {
    {"options/registerVariables", &pascal::CompilerOptions::varInReg},
    {"options/nanCheck", &pascal::CompilerOptions::CB1},
    {"options/overflowControl", &pascal::CompilerOptions::CB2},
    {"options/indexCheck", &pascal::CompilerOptions::CB3},
    {"options/int64ToInteger", &pascal::CompilerOptions::CB4},
};
constexpr const char* CompileAsYouTypeKey = "options/compileAsYouType";
// Indexed by the numeric value of FileDialogKind, so the order must follow the enum. The same
// holds for WindowKeys and KeptWindow.
constexpr std::array<const char*, FileDialogKinds> FolderKeys = {
    "folders/openText",       // FileDialogKind::OpenText
    "folders/saveText",       // FileDialogKind::SaveText
    "folders/saveCode",       // FileDialogKind::SaveCode
    "folders/saveAssembler",  // FileDialogKind::SaveAssembler
    "folders/saveListing",    // FileDialogKind::SaveListing
};
constexpr std::array<const char*, KeptWindows> WindowKeys = {
    "windows/main",             // KeptWindow::Main
    "windows/displayScreen",    // KeptWindow::DisplayScreen
    "windows/currentOperator",  // KeptWindow::CurrentOperator
    "windows/compilationData",  // KeptWindow::CompilationData
    "windows/textViewer",       // KeptWindow::TextViewer
    "windows/helpViewer",       // KeptWindow::HelpViewer
    "windows/profile",          // KeptWindow::Profile
    "windows/registers",        // KeptWindow::Registers
    "windows/variables",        // KeptWindow::Variables
};
// Appended to a window's key, giving for instance "windows/mainMaximized" next to "windows/main".
constexpr const char* MaximizedSuffix = "Maximized";
constexpr const char* FontSizeKey = "view/fontSize";
constexpr const char* RecentFilesKey = "files/recent";

// A flag as the file holds it: true or false, and nothing else.
std::optional<bool> FlagOf(const QVariant& value) {
    // An INI file gives flags back as text, while memory_ holds real booleans; toString brings
    // both to the same form. A missing key gives an empty text and so no value, as do "1" and
    // "True".
    const QString text = value.toString();
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace

WorkbenchSettings::WorkbenchSettings(const QString& file) {
    if (file.isEmpty()) return;
    file_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
    // Reading has to be forced here, since the status checked next would otherwise not yet tell of
    // a file that cannot be parsed.
    file_->allKeys();  // the file is read on the first access
    if (file_->status() != QSettings::NoError) {
        problem_ = "The settings file " + QDir::toNativeSeparators(file) +
                   " cannot be read; the workbench starts with its default settings and leaves "
                   "the file as it is.";
        // With file_ null, later changes go to memory_ and Sync does nothing, which is what keeps
        // the unreadable file untouched.
        file_.reset();
    }
}

WorkbenchSettings::~WorkbenchSettings() {
    Sync();
}

QString WorkbenchSettings::UserFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/tarn/tarn.conf";
}

QVariant WorkbenchSettings::Value(const QString& key) const {
    return file_ ? file_->value(key) : memory_.value(key);
}

void WorkbenchSettings::SetValue(const QString& key, const QVariant& value) {
    if (file_)
        file_->setValue(key, value);
    else
        memory_[key] = value;
}

void WorkbenchSettings::Sync() {
    if (file_) file_->sync();
}

pascal::CompilerOptions WorkbenchSettings::CompilerOptions() const {
    pascal::CompilerOptions options;
    // A missing or unfit entry turns its option off, whatever default the structure has. Members
    // that are not in the table keep that default.
    for (const OptionKey& key : OptionKeys)
        options.*key.option = FlagOf(Value(key.key)).value_or(false);
    return options;
}

void WorkbenchSettings::SetCompilerOptions(const pascal::CompilerOptions& options) {
    for (const OptionKey& key : OptionKeys) SetValue(key.key, options.*key.option);
}

bool WorkbenchSettings::CompileAsYouType() const {
    return FlagOf(Value(CompileAsYouTypeKey)).value_or(false);
}

void WorkbenchSettings::SetCompileAsYouType(bool on) {
    SetValue(CompileAsYouTypeKey, on);
}

QString WorkbenchSettings::Folder(FileDialogKind dialog) const {
    const QString folder = Value(FolderKeys[static_cast<size_t>(dialog)]).toString();
    // The folder is checked at each call, so one deleted or unmounted since it was stored gives an
    // empty name.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void WorkbenchSettings::SetFolder(FileDialogKind dialog, const QString& folder) {
    SetValue(FolderKeys[static_cast<size_t>(dialog)], folder);
}

std::optional<WindowPlace> WorkbenchSettings::Place(KeptWindow window) const {
    const QString key = WindowKeys[static_cast<size_t>(window)];
    const QVariant geometry = Value(key);
    // QSettings restores a rectangle as a QRect from its own notation in the file. Any other text
    // stays a string, and is refused here rather than converted to an empty rectangle.
    if (geometry.typeId() != QMetaType::QRect) return std::nullopt;
    // A missing or unfit maximized flag does not spoil the place; the window then counts as not
    // maximized.
    WindowPlace place{geometry.toRect(), FlagOf(Value(key + MaximizedSuffix)).value_or(false)};
    // A valid rectangle has a width and height of at least 1. Whether it still lies on a screen is
    // left to RestorePlace.
    if (!place.geometry.isValid()) return std::nullopt;
    return place;
}

void WorkbenchSettings::SetPlace(KeptWindow window, const WindowPlace& place) {
    const QString key = WindowKeys[static_cast<size_t>(window)];
    SetValue(key, place.geometry);
    SetValue(key + MaximizedSuffix, place.maximized);
}

int WorkbenchSettings::FontSize() const {
    bool number = false;
    // Going through text reads the number alike from the file and from memory_. Text that is no
    // number fails the conversion, and a number that is not a step is refused too; both give
    // NormalFontSize.
    const int percent = Value(FontSizeKey).toString().toInt(&number);
    return number && IsFontSizeStep(percent) ? percent : NormalFontSize;
}

void WorkbenchSettings::SetFontSize(int percent) {
    SetValue(FontSizeKey, percent);
}

QStringList WorkbenchSettings::RecentFiles() const {
    QStringList files;
    // The first of several equal names stays, which preserves the order: "a", "", "b", "a" gives
    // "a", "b". The limit applies after this filtering, so empty and repeated names take up no
    // places.
    for (const QString& file : Value(RecentFilesKey).toStringList())
        if (!file.isEmpty() && !files.contains(file) && files.size() < MaxRecentFiles)
            files << file;
    return files;
}

// Removing the key makes RecentFiles return an empty list, the same as when nothing was ever
// stored.
void WorkbenchSettings::SetRecentFiles(const QStringList& files) {
    // An empty list is no entry (the file would hold "@Invalid()").
    if (!files.isEmpty())
        SetValue(RecentFilesKey, files);
    else if (file_)
        file_->remove(RecentFilesKey);
    else
        memory_.remove(RecentFilesKey);
}

}  // namespace tarn
