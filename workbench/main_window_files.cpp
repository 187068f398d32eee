// The main window's file commands: new text, template, open, save of the
// text, the code, the assembler text and the listing, examples and the
// listing viewers.

#include <QFileInfo>
#include <QToolButton>

#include "compiler/listing_text.h"
#include "machine/code_file.h"
#include "workbench/editor_widgets.h"
#include "workbench/examples_window.h"
#include "workbench/key_text.h"
#include "workbench/main_window.h"
#include "workbench/template_window.h"
#include "workbench/text_files.h"
#include "workbench/text_viewer.h"
#include "workbench/workbench_settings.h"

namespace tarn {

namespace {

// The file dialogs by FileDialogKind. A text is saved with the extension
// "lth" when none is typed, so the first filter shows those files beside the
// "trn" ones.
constexpr const char* ProgramTexts =
    "Program texts|*.trn *.lth|Pascal program texts|*.pas|all files|*.*";
// One row per kind of file dialog. AskFileName reads it: `open` picks the open or the save dialog,
// and `filters` and `suffix` go into the request.
struct FileDialog {
    FileDialogKind kind;
    bool open;
    const char* filters;
    const char* suffix;
};
// Indexed directly by the value of FileDialogKind, so the rows must stand in the enum's order.
// Both text kinds share one filter string and suffix.
constexpr FileDialog FileDialogs[] = {
    {FileDialogKind::OpenText, true, ProgramTexts, "lth"},
    {FileDialogKind::SaveText, false, ProgramTexts, "lth"},
    {FileDialogKind::SaveCode, false, "Lathe program codes|*.cod", "cod"},
    {FileDialogKind::SaveAssembler, false, "Assembler text files|*.asm", "asm"},
    {FileDialogKind::SaveListing, false, "Listing files|*.lst", "lst"},
};
// A kind added to the enum without a row here stops the build instead of letting AskFileName read
// past the end of the table.
static_assert(std::size(FileDialogs) == FileDialogKinds);
// The count alone would not notice two rows in each other's place. With SaveCode and SaveAssembler
// exchanged, the build fails here; otherwise code would be saved under the assembler filter and
// folder.
static_assert([] {
    for (size_t k = 0; k < std::size(FileDialogs); ++k)
        if (FileDialogs[k].kind != static_cast<FileDialogKind>(k)) return false;
    return true;
}());

std::filesystem::path LocalPath(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

// Replaces the whole document, and Qt drops the undo history with it. Breaks go between lines
// only: "a" and "b" become "a\nb", with none at the end.
void SetEditorText(PascalEditor* editor, const std::vector<std::u32string>& lines) {
    QStringList text;
    for (const std::u32string& line : lines) text << QString::fromStdU32String(line);
    editor->setPlainText(text.join('\n'));
}

}  // namespace

std::vector<std::u32string> MainWindow::EditorLines() const {
    return pascal::SplitTextLines(programEditor->toPlainText().toStdU32String());
}

// Takes lines in the machine's character set and converts them for the editor. They bring no file
// encoding along, so a later save starts from UTF-8.
void MainWindow::SetEditorLines(const std::vector<std::string>& lines) {
    std::vector<std::u32string> text;
    for (const std::string& line : lines) text.push_back(pascal::FromMachineText(line));
    SetEditorText(programEditor, text);
    ProgramEncoding = pascal::TextEncoding::Utf8;
}

// True means the caller may replace the text. The question is put only while ProgramSaved is
// false.
bool MainWindow::ConfirmErase() {
    return ProgramSaved || dialogs_->Confirm(this, "Erase program?");
}

// The common end of New, template and Open, called once the new text is in the editor. It drops
// the error marks and the compiled state, which belonged to the previous text.
void MainWindow::AfterNewText() {
    ProgramSaved = true;
    ClearErrorArea();
    SetCompiledState(false);
    programEditor->setFocus();
}

void MainWindow::onNewProgram() {
    if (!ConfirmErase()) return;
    programEditor->clear();
    ProgramEncoding = pascal::TextEncoding::Utf8;
    // While this is set, StartDebugging refuses to begin a session; a successful onCompile clears
    // it.
    TextModified = true;
    AfterNewText();
}

void MainWindow::onReadTemplate() {
    if (!ConfirmErase()) return;
    SetEditorLines(templateWindow->TemplateLines());
    AfterNewText();
}

// Returns an empty name when the dialog is cancelled, and callers then stop without a message.
// Each kind has its own folder, updated only by a chosen name: "/a/b/x.trn" stores "/a/b".
QString MainWindow::AskFileName(FileDialogKind kind) {
    const FileDialog& dialog = FileDialogs[static_cast<size_t>(kind)];
    const FileDialogRequest request{NameFilters(dialog.filters), dialog.suffix, true,
                                    settings_->Folder(kind)};
    const QString name =
        dialog.open ? dialogs_->OpenFileName(this, request) : dialogs_->SaveFileName(this, request);
    if (!name.isEmpty()) settings_->SetFolder(kind, QFileInfo(name).absolutePath());
    return name;
}

void MainWindow::onOpenFile() {
    if (!ConfirmErase()) return;
    const QString name = AskFileName(FileDialogKind::OpenText);
    if (!name.isEmpty()) OpenProgramFile(LocalPath(name));
}

// The file is read in full before the editor is touched, so after a failed read the old text, its
// encoding and its flags stand as they were.
bool MainWindow::OpenProgramFile(const std::filesystem::path& file) {
    const ProgramText text = ReadProgramText(file);
    if (!text.error.empty()) {
        Box(BoxKind::Error, FromLatin(text.error));
        return false;
    }
    SetEditorText(programEditor, text.lines);
    ProgramEncoding = text.encoding;
    TextModified = true;
    AfterNewText();
    RememberRecentFile(file);
    return true;
}

void MainWindow::onSavePascalText() {
    const std::vector<std::u32string> lines = EditorLines();
    if (lines.empty()) {
        Box(BoxKind::Error, "Attempt to write empty or incorrect file!");
        programEditor->setFocus();
        return;
    }
    const QString name = AskFileName(FileDialogKind::SaveText);
    if (!name.isEmpty()) {
        // The encoding for saving may differ from the current one. It becomes ProgramEncoding only
        // after the write succeeds; after a failure ProgramSaved is also left alone, so unsaved
        // text still brings the erase question.
        const pascal::TextEncoding encoding = SavingEncoding(lines, ProgramEncoding);
        const std::string error = SaveProgramText(LocalPath(name), lines, encoding);
        if (error.empty()) {
            ProgramSaved = true;
            ProgramEncoding = encoding;
            RememberRecentFile(LocalPath(name));
        } else {
            Box(BoxKind::Error, FromLatin(error));
        }
    }
    programEditor->setFocus();
}

void MainWindow::onSaveCode() {
    const QString name = AskFileName(FileDialogKind::SaveCode);
    if (name.isEmpty()) return;
    // The bytes come from the machine's memory, not from Compiled. onCompile sets codeEnd_ to the
    // code address rounded up to a multiple of 4, so 4097 gives 4100.
    if (!mmix::WriteCodeFile(LocalPath(name), Machine.Memory, codeEnd_))
        Box(BoxKind::Error, FromLatin(CannotWriteFile(LocalPath(name))));
}

// The button's enabled state serves as the test for data to save. A refusal and a cancelled dialog
// both return an empty name, so callers need one check; the refusal has already shown its box.
QString MainWindow::AskCompiledSaveName(FileDialogKind kind) {
    if (!compilationDataButton->isEnabled()) {
        Box(BoxKind::Error, "Attempt to write empty or incorrect file!");
        return {};
    }
    return AskFileName(kind);
}

void MainWindow::onSaveAssembler() {
    const QString name = AskCompiledSaveName(FileDialogKind::SaveAssembler);
    if (name.isEmpty()) return;
    if (!pascal::WriteAssemblerText(Compiled, LocalPath(name)))
        Box(BoxKind::Error, FromLatin(CannotWriteFile(LocalPath(name))));
}

// The listing as tarnc --listing prints it, in the encoding of the program's
// file and with the line ends of the workbench's texts.
void MainWindow::onSaveListing() {
    const QString name = AskCompiledSaveName(FileDialogKind::SaveListing);
    if (name.isEmpty()) return;
    std::vector<std::string> lines;
    // The listing is decoded as a whole, split into lines, and each line encoded again, since
    // SaveTextLines takes lines of bytes already in the target encoding.
    for (const std::u32string& line :
         pascal::SplitTextLines(pascal::FromMachineText(pascal::ListingText(Compiled))))
        lines.push_back(pascal::EncodeText(line, ProgramEncoding));
    const std::string error = SaveTextLines(LocalPath(name), lines);
    if (!error.empty()) Box(BoxKind::Error, FromLatin(error));
}

void MainWindow::onSelectExample() {
    // Choosing an example replaces the text, so unsaved work is asked about
    // first, as New and Open do.
    if (!ConfirmErase()) return;
    examplesWindow->exec();
}

// The name is resolved against ProgramFolder, so it does not depend on the current directory.
void MainWindow::ShowTextFile(const char* name, const char* caption) {
    const std::string error = textViewer->ShowFile(ProgramFolder / name, caption);
    if (!error.empty()) Box(BoxKind::Error, FromLatin(error));
}

}  // namespace tarn
