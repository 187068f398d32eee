// The main window's file commands: new text, template, open, save of the
// text, the code and the assembler listing, examples and the listing viewers.

#include <QToolButton>

#include "machine/code_file.h"
#include "workbench/Umain.h"
#include "workbench/Uprimer.h"
#include "workbench/Ushablon.h"
#include "workbench/Utxtfrm.h"
#include "workbench/editor_widgets.h"
#include "workbench/key_text.h"
#include "workbench/text_files.h"

namespace tarn {

namespace {

// A text is saved with the extension "lth" when none is typed, so the first
// filter shows those files beside the "trn" ones.
const FileDialogRequest ProgramTexts{
    NameFilters("Program texts|*.trn *.lth|Pascal program texts|*.pas|all files|*.*"), "lth", true};
// The three requests differ in their filters and in the extension they carry, and each save
// command passes its own, so program text, machine code and assembler text are kept apart in the
// dialogs.
const FileDialogRequest CodeFiles{NameFilters("Lathe program codes|*.cod"), "cod", true};
const FileDialogRequest AssemblerFiles{NameFilters("Assembler text files|*.asm"), "asm", true};

std::filesystem::path LocalPath(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

// Joining puts a line break between lines and none after the last, so three lines give two breaks
// and an empty list gives an empty editor.
void SetEditorText(PascalEditor* editor, const std::vector<std::u32string>& lines) {
    QStringList text;
    for (const std::u32string& line : lines) text << QString::fromStdU32String(line);
    editor->setPlainText(text.join('\n'));
}

}  // namespace

std::vector<std::u32string> TMain::EditorLines() const {
    return pascal::SplitTextLines(ProgPas->toPlainText().toStdU32String());
}

// Template lines come as machine text and are converted one by one. They bring no file encoding
// with them, so the encoding of a file opened earlier is replaced by UTF-8.
void TMain::SetEditorLines(const std::vector<std::string>& lines) {
    std::vector<std::u32string> text;
    for (const std::string& line : lines) text.push_back(pascal::FromMachineText(line));
    SetEditorText(ProgPas, text);
    ProgramEncoding = pascal::TextEncoding::Utf8;
}

// True means the text may be replaced. The question is asked only when ProgramSaved is false,
// because the left side decides first.
bool TMain::ConfirmErase() {
    return ProgramSaved || dialogs_->Confirm(this, "Erase program?");
}

// Callers run this after the new text is in the editor, so ProgramSaved ends up true whatever the
// replacement did to it.
void TMain::AfterNewText() {
    ProgramSaved = true;
    ErrX->clear();
    ErrY->Clear();
    SetCompiledState(false);
    ProgPas->setFocus();
}

void TMain::file1Click() {
    if (!ConfirmErase()) return;
    ProgPas->clear();
    ProgramEncoding = pascal::TextEncoding::Utf8;
    TextModified = true;
    AfterNewText();
}

void TMain::File2Click() {
    if (!ConfirmErase()) return;
    SetEditorLines(Shablon->TemplateLines());
    AfterNewText();
}

void TMain::File3Click() {
    if (!ConfirmErase()) return;
    const QString name = dialogs_->OpenFileName(this, ProgramTexts);
    if (name.isEmpty()) return;
    // The file is read completely before the editor is touched, so a cancelled dialog or a failed
    // read leaves text, encoding and flags as they were.
    const ProgramText text = ReadProgramText(LocalPath(name));
    if (!text.error.empty()) {
        Box(BoxKind::Error, FromLatin(text.error));
        return;
    }
    SetEditorText(ProgPas, text.lines);
    ProgramEncoding = text.encoding;
    TextModified = true;
    AfterNewText();
}

void TMain::File4Click() {
    const std::vector<std::u32string> lines = EditorLines();
    if (lines.empty()) {
        Box(BoxKind::Error, "Attempt to write empty or incorrect file!");
        ProgPas->setFocus();
        return;
    }
    const QString name = dialogs_->SaveFileName(this, ProgramTexts);
    if (!name.isEmpty()) {
        // The encoding is chosen from the lines and the present encoding, but it becomes
        // ProgramEncoding only once the save has succeeded. After an error both ProgramSaved and
        // ProgramEncoding keep their values.
        const pascal::TextEncoding encoding = SavingEncoding(lines, ProgramEncoding);
        const std::string error = SaveProgramText(LocalPath(name), lines, encoding);
        if (error.empty()) {
            ProgramSaved = true;
            ProgramEncoding = encoding;
        } else {
            Box(BoxKind::Error, FromLatin(error));
        }
    }
    ProgPas->setFocus();
}

void TMain::File5Click() {
    const QString name = dialogs_->SaveFileName(this, CodeFiles);
    if (name.isEmpty()) return;
    const std::string error =
        SaveThroughTemporary(LocalPath(name), [this](const std::filesystem::path& file) {
            // A successful compilation sets codeEnd_ to the code address rounded up to a multiple
            // of four, so 258 becomes 260.
            return mmix::WriteCodeFile(file, Machine.Memory, codeEnd_);
        });
    if (!error.empty()) Box(BoxKind::Error, FromLatin(error));
}

void TMain::saveassembler1Click() {
    // The enabled state of compdata stands for a compiled program here; while it is disabled the
    // command ends before a file name is asked for.
    if (!compdata->isEnabled()) {
        Box(BoxKind::Error, "Attempt to write empty or incorrect file!");
        return;
    }
    const QString name = dialogs_->SaveFileName(this, AssemblerFiles);
    if (name.isEmpty()) return;
    const std::string error =
        SaveThroughTemporary(LocalPath(name), [this](const std::filesystem::path& file) {
            return pascal::WriteAssemblerText(Compiled, file);
        });
    if (!error.empty()) Box(BoxKind::Error, FromLatin(error));
}

void TMain::Selectexample1Click() {
    // Choosing an example replaces the text, so unsaved work is asked about
    // first, as New and Open do.
    if (!ConfirmErase()) return;
    Primer->exec();
}

// The name is taken relative to ProgramFolder. The viewer returns an error text, and an empty one
// means that the file is shown.
void TMain::ShowTextFile(const char* name, const char* caption) {
    const std::string error = TxtForm->ShowFile(ProgramFolder / name, caption);
    if (!error.empty()) Box(BoxKind::Error, FromLatin(error));
}

}  // namespace tarn
