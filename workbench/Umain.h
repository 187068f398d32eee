#pragma once
// The main window: the program editor with its error areas and keyword
// lists, the Compile, Screen, Run and Stop buttons, the operator navigation,
// the code table and the main menu. It compiles the edited text, shows the
// result or the first error, and runs the code on the machine model with the
// display screen as its console.

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compiler/compile.h"
#include "compiler/source_text.h"
#include "machine/machine.h"
#include "workbench/user_dialogs.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tarn {

class CodeTableView;
class DisplayConsole;
class ErrorStrip;
class HelpViewer;
class PascalEditor;
class TAboutBox;
class TDisplay;
class TForm1;
class TIVarConstForm;
class TOptForm;
class TPrimer;
class TTxtForm;
class Toperator;
class Tshablon;

// Where the workbench finds its files and who answers its boxes.
struct WorkbenchSetup {
    std::filesystem::path ProgramFolder;  // the executable's folder
    UserDialogs* Dialogs = nullptr;       // null: real message boxes and file dialogs
};

class TMain : public QMainWindow, private pascal::CompilerEvents {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 792;
    static constexpr int ClientHeight = 554;

    explicit TMain(const WorkbenchSetup& setup, QWidget* parent = nullptr);
    ~TMain() override;

    // ---- Workbench state ----------------------------------------------------
    bool CompileNeeded = true;
    bool ProgramSaved = true;
    bool TextModified = true;
    bool RomLoaded = false;
    bool ExamplesPresent = false;
    bool HelpPresent = false;
    std::filesystem::path ProgramFolder;
    std::filesystem::path HelpFileName = "tarn.hlp";
    // Program texts are saved in the encoding of the file they were opened
    // from; a new text, a template or an example in UTF-8.
    pascal::TextEncoding ProgramEncoding = pascal::TextEncoding::Utf8;

    // ---- Run state -----------------------------------------------------------
    bool StopRequested = false;
    std::string LastOperator;
    std::array<uint8_t, 1024> SavedMainRam{};
    bool Running() const { return running_; }

    mmix::Machine Machine;
    // The compiler's options, library and listener, and the result of the
    // last compilation, which the code table, the operator list and the
    // compilation data show.
    pascal::CompileSetup CompilerSetup{{}, "lib.cod", this};
    pascal::CompileResult Compiled;

    // ---- Components ----------------------------------------------------------
    PascalEditor* ProgPas;
    ErrorStrip* ErrY;
    QPlainTextEdit* ErrX;
    QLineEdit* Edit1;
    QLabel* Label8;
    QLabel* Label1;
    QComboBox* KeyWords1;
    QComboBox* KeyWords2;
    QComboBox* KeyWords3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QPushButton* BStop;
    QLabel* Label4;
    QLabel* Label5;
    QComboBox* ioperators;
    QLabel* LabBeg;
    QLabel* LabEnd;
    QToolButton* compdata;
    QToolButton* lupa;
    CodeTableView* ICode;

    // Menu items, by component name.
    QAction *file1, *File2, *File3, *File4, *File5, *saveassembler1, *File6, *file7;
    QAction *MEdit1, *MEdit2, *MEdit3, *MEdit4;
    QAction *Wrenscreen1, *Inteldata1, *Currentoperator1, *WrenROM1, *IntelRTL1, *Operator1,
        *Showhints1;
    QAction *Intel1, *Options1;
    QAction *Wren2, *StopWren, *Debug1;
    QAction *Selectexample1, *Aboutexamples1;
    QAction *LatheHelp, *WrenHelp, *N7;
    QAction* N8;

    // ---- The other windows ---------------------------------------------------
    TDisplay* Display;
    TOptForm* OptForm;
    Tshablon* Shablon;
    TPrimer* Primer;
    TTxtForm* TxtForm;
    Toperator* OperatorForm;
    TForm1* FindForm;
    TIVarConstForm* IVarConstForm;
    HelpViewer* Help;

    // ---- Operations ----------------------------------------------------------
    void SetCompiledState(bool compiled);
    void ShowSelectedOperator();
    void FillOperatorWindow();
    // The editor's lines, one character per code point as the compiler counts.
    std::vector<std::u32string> EditorLines() const;
    // The workbench's own Latin-1 lines (a template, an example) as a new text.
    void SetEditorLines(const std::vector<std::string>& lines);

    // ---- Event handlers ------------------------------------------------------
    void ProgPasChange();
    void BitBtn1Click();  // Compile
    void BitBtn4Click();  // Run
    void BStopClick();    // Stop
    void BitBtn5Click();  // Screen
    void KeyWords1Click(QComboBox* list);
    void MEdit3Click();  // Paste
    void file1Click();   // New program
    void File2Click();   // Read template
    void File3Click();   // Open file
    void File4Click();   // Save Pascal text
    void File5Click();   // Save MMIX code
    void saveassembler1Click();
    void file7Click();  // Exit
    void Selectexample1Click();
    void Showhints1Click();
    void ioperatorsChange();
    void ICodeTopLeftChanged();
    void compdataClick();
    void lupaClick();
    void Operator1Click();
    void FindAddress(const QString& address);
    void ShowHelp(int context);  // 0: the contents

  signals:
    // The user confirmed the exit and the window has closed.
    void workbenchEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // pascal::CompilerEvents
    void ShowMessage(pascal::BoxKind kind, const std::string& text) override;
    void SelectOperator(int item) override;
    void ScrollCodeTable(int row) override;

    void BuildComponents();
    void BuildMenu();
    void StartUp();
    void FormShow();
    void ApplyHints();
    bool ConfirmErase();
    void AfterNewText();
    void ShowCompileError();
    void ShowCodeTable();
    void ShowOperators();
    void ScrollCodeTableSelf(int row);
    void InsertKeyword();
    void ApplyPasteRule();
    void ShowTextFile(const char* name, const char* caption);
    void SaveMainRam();
    void RunSlices();
    void EndRun();
    QAction* AddItem(QMenu* menu, QAction*& item, const char* caption, const QKeySequence& keys,
                     int helpContext);
    void Box(BoxKind kind, const QString& text);

    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    std::unique_ptr<DisplayConsole> console_;
    TAboutBox* about_;
    bool running_ = false;
    bool exitApproved_ = false;
    bool exitAfterRun_ = false;
    bool scrollingSelf_ = false;
    int64_t codeEnd_ = 0;
    int operatorsVersion_ = 0;
};

}  // namespace tarn
