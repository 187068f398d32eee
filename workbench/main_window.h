#pragma once
// The main window: the program editor with its error areas and keyword
// lists, the Compile, Screen, Run and Stop buttons, the operator navigation,
// the code table and the main menu. It compiles the edited text, shows the
// result or the first error, and runs the code on the machine model with the
// display screen as its console.

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile.h"
#include "compiler/operator_text.h"
#include "compiler/run_profile.h"
#include "compiler/source_text.h"
#include "machine/instruction_counts.h"
#include "machine/machine.h"
#include "workbench/debugger/breakpoints.h"
#include "workbench/debugger/debug_session.h"
#include "workbench/font_size.h"
#include "workbench/user_dialogs.h"
#include "workbench/workbench_settings.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tarn {

class AboutBox;
class CodeTableMarks;
class CodeTableView;
class CompilationDataWindow;
class CurrentOperatorWindow;
class DebugMarginMarks;
class DebuggedConsole;
class DisplayConsole;
class DisplayScreen;
class EditorMargin;
class ErrorStrip;
class ExamplesWindow;
class FindOperatorDialog;
class HelpViewer;
class OptionsWindow;
class PascalEditor;
class ProfileWindow;
class RegistersWindow;
class RomValueText;
class TemplateWindow;
class TextViewer;
class VariablesWindow;

// Where the workbench finds its files, who answers its boxes and where it
// keeps its settings.
struct WorkbenchSetup {
    std::filesystem::path ProgramFolder;  // the executable's folder
    UserDialogs* Dialogs = nullptr;       // null: real message boxes and file dialogs
    QString SettingsFile;                 // empty: settings last only while it runs
};

class MainWindow : public QMainWindow, private pascal::CompilerEvents {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 792;
    static constexpr int ClientHeight = 554;
    // The error area shows three lines as designed; it grows with its text,
    // down to the bottom of the code table at the most.
    static constexpr int ErrorAreaLines = 3;
    static constexpr int ErrorAreaHeight = 57;

    explicit MainWindow(const WorkbenchSetup& setup, QWidget* parent = nullptr);
    ~MainWindow() override;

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
    // What the run loop did in the last run (the benchmark and the tests
    // read it): instructions, calls of the machine's run, event deliveries.
    struct RunCounts {
        uint64_t Steps = 0;
        uint64_t MachineRuns = 0;
        uint64_t Deliveries = 0;
    };
    const RunCounts& LastRunCounts() const { return runCounts_; }
    // The debugger: its session (Idle when none), and its marks in the
    // editor's strip and the code table.
    const DebugSession& Debugger() const { return debugSession_; }
    const DebugMarginMarks& MarginMarks() const { return *marginMarks_; }
    CodeTableMarks* codeMarks;

    mmix::Machine Machine;
    // The compiler's options, library and listener, and the result of the
    // last compilation, which the code table, the operator list and the
    // compilation data show.
    pascal::CompileSetup CompilerSetup{{}, "lib.cod", this};
    pascal::CompileResult Compiled;

    // ---- Widgets -------------------------------------------------------------
    PascalEditor* programEditor;
    ErrorStrip* errorStrip;
    QPlainTextEdit* errorMessages;
    QLineEdit* keywordField;  // hidden: a chosen keyword on its way to the clipboard and editor
    QLabel* sloganLabel;
    QLabel* keywordsLabel;
    std::array<QComboBox*, 3> keywordLists;  // declarations, statements, operations
    QPushButton* compileButton;
    QPushButton* screenButton;
    QPushButton* runButton;
    QPushButton* debugButton;
    QPushButton* stopButton;
    QLabel* operatorLabel;
    QLabel* addressesLabel;
    QComboBox* operatorList;
    QLabel* beginAddressLabel;
    QLabel* endAddressLabel;
    QToolButton* compilationDataButton;
    QToolButton* currentOperatorButton;
    CodeTableView* codeTable;
    QSplitter* halvesSplitter;  // between the editor's half and the code table's
    QSplitter* sourceSplitter;  // between the editor and the error messages

    // Menu items, menu by menu; the Exit on the menu bar itself last.
    QAction *newProgramAction, *readTemplateAction, *openFileAction, *savePascalTextAction,
        *saveCodeAction, *saveAssemblerAction, *saveListingAction, *changeTemplateAction,
        *exitAction;
    QMenu* recentFilesMenu;
    QAction *cutAction, *copyAction, *pasteAction, *selectAllAction;
    QAction *screenAction, *compilationDataAction, *currentOperatorAction, *registersAction,
        *variablesAction, *romTextAction, *libraryTextAction, *operatorByAddressAction,
        *showHintsAction;
    QAction *fontLargerAction, *fontSmallerAction, *fontNormalAction;  // View > Font size
    QAction *profileAction, *marginCountsAction;  // View > Profile, Counts in margin
    QAction *compileAction, *optionsAction;
    QAction *runAction, *profileRunAction, *stopAction, *debugProgramAction, *continueAction,
        *stepStatementAction, *stepInstructionAction, *runToCursorAction, *stepBackStatementAction,
        *stepBackInstructionAction, *toggleBreakpointAction, *debugAction;
    QAction *selectExampleAction, *aboutExamplesAction;
    QAction *helpAction, *aboutMmixAction, *aboutProgramAction;
    QAction* barExitAction;

    // ---- The other windows ---------------------------------------------------
    DisplayScreen* displayScreen;
    OptionsWindow* optionsWindow;
    TemplateWindow* templateWindow;
    ExamplesWindow* examplesWindow;
    TextViewer* textViewer;
    CurrentOperatorWindow* currentOperatorWindow;
    FindOperatorDialog* findOperatorDialog;
    CompilationDataWindow* compilationDataWindow;
    RegistersWindow* registersWindow;
    VariablesWindow* variablesWindow;
    HelpViewer* helpViewer;
    ProfileWindow* profileWindow;
    EditorMargin* editorMargin;  // the profile's counts beside the editor's lines

    // ---- Operations ----------------------------------------------------------
    void SetCompiledState(bool compiled);
    void ShowSelectedOperator();
    void FillOperatorWindow();
    // The editor's lines, one character per code point as the compiler counts.
    std::vector<std::u32string> EditorLines() const;
    // The workbench's own Latin-1 lines (a template, an example) as a new text.
    void SetEditorLines(const std::vector<std::string>& lines);
    // The editor, its error areas, the code table and the display screen at
    // `percent` of their normal font size (a step of font_size.h).
    void SetFontSize(int percent);
    int FontSize() const { return fontSize_; }
    // Reads a program text into the editor, as Open does with the chosen
    // file; false, after an error box, when it cannot be read.
    bool OpenProgramFile(const std::filesystem::path& file);
    const QStringList& RecentFiles() const { return recentFiles_; }
    // The profile of the last run with profile, if any.
    const std::optional<pascal::RunProfile>& LastProfile() const { return lastProfile_; }

    // ---- Event handlers ------------------------------------------------------
    void onTextChanged();
    void onCompile();
    void onRun();
    void onProfileRun();
    void onShowProfile();
    void onMarginCounts();
    void onStop();
    // The debugger's commands. Given while no program runs, each starts one
    // paused before its first statement; Continue and Run to cursor then go
    // on at once.
    void onDebug();
    void onContinue();
    void onStepStatement();
    void onStepInstruction();
    void onRunToCursor();
    void onStepBackStatement();
    void onStepBackInstruction();
    // Ctrl+F8: the code table's current row when the table has the focus,
    // else the statement at the editor's caret.
    void onToggleBreakpoint();
    void onStripClicked(int line);
    void onCodeRowDoubleClicked(int row);  // row from 0
    void onRegisters();
    void onVariables();
    void onScreen();
    void onKeywordChosen(QComboBox* list);
    void onPaste();
    void onNewProgram();
    void onReadTemplate();
    void onOpenFile();
    void onOpenRecentFile(const QString& name);
    void onSavePascalText();
    void onSaveCode();
    void onSaveAssembler();
    void onSaveListing();
    void onExit();
    void onSelectExample();
    void onShowHints();
    void onOperatorChosen();
    void onCodeTableScrolled();
    void onCaretMoved();
    void onPauseInTyping();
    void onCodeRowClicked(int row);  // row from 0
    void onCompilationData();
    void onCurrentOperator();
    void onOperatorByAddress();
    void FindAddress(const QString& address);
    // 0: the contents; `mark` is a text of the topic to show (HelpViewer).
    void ShowHelp(int context, const QString& mark = {});

  signals:
    // The user confirmed the exit and the window has closed.
    void workbenchEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The first layout: the two halves, the gap between them, the editor
    // with its strip and the error area under it.
    static constexpr int LeftHalfWidth = 300;
    static constexpr int RightHalfWidth = 450;
    static constexpr int HalvesGap = 17;
    static constexpr int ErrorStripWidth = 17;
    static constexpr int EditorWidth = 283;
    static constexpr int EditorHeight = 321;
    // The error area and the room under it that it grows into: down to the
    // code table's bottom edge.
    static constexpr int ErrorRoomHeight = 105;
    // A pause in typing this long compiles, with compile as you type.
    static constexpr int TypingPauseMilliseconds = 400;

    // pascal::CompilerEvents
    void ShowMessage(pascal::BoxKind kind, const std::string& text) override;
    void SelectOperator(int item) override;
    void ScrollCodeTable(int row) override;

    void BuildWidgets();
    void SplitHalves();
    void ReadSettings();
    void RememberRecentFile(const std::filesystem::path& file);
    void ForgetRecentFile(const QString& name);
    void ShowRecentFiles();
    void KeepWindowPlaces();
    // The windows whose places are kept, in the order of KeptWindow.
    std::array<QWidget*, KeptWindows> KeptWindowWidgets();
    // The file name chosen in one of the file dialogs, which opens in its
    // last folder; empty when it was cancelled.
    QString AskFileName(FileDialogKind kind);
    // The same for a file of what the compilation made: empty, after an
    // error box, before a successful compilation.
    QString AskCompiledSaveName(FileDialogKind kind);
    void BuildMenu();
    void ReadDataFiles();
    void ShowStartState();
    void ApplyHints();
    bool ConfirmErase();
    void AfterNewText();
    void ShowCompileError();
    void ClearErrorArea();  // both error areas, and the help on the message
    // The error area as tall as its lines, three at least (as designed).
    void FitErrorArea();
    int ErrorAreaHeightFor(qreal textHeight) const;
    // What F1 on the error area opens: the error display, or while a compile
    // error is shown the compiler's messages at that message.
    void SetErrorAreaHelp(const QString& message);
    void ShowCodeTable();
    void ShowOperators();
    void ScrollCodeTableSelf(int row);
    void ShowOperatorAddresses();
    // Whether the operator list belongs to the text in the editor: compiled
    // since its last change.
    bool OperatorsMatchText() const;
    int OperatorAtCaret() const;
    void MarkOperatorSource(int item);
    // Marks a place of the text in the editor and brings it into view.
    void MarkSource(const pascal::SourceSpan& span, QColor colour);
    // After a halt: marks the statement the run stopped in.
    void MarkHaltedStatement();
    // With compile as you type: (re)starts the wait for a pause in typing.
    void AwaitPauseInTyping();
    void InsertKeyword();
    void ApplyPasteRule();
    void ShowTextFile(const char* name, const char* caption);
    void ShowRunControls();
    void ShowDebugControls();
    void ShowDisplayScreen();
    void SaveMainRam();
    // Run and Run with profile: the run of the compiled code, its
    // instructions counted by address when `counted`.
    void RunCompiledCode(bool counted);
    // What Run and Debug do before the first instruction: the display screen
    // cleared with its first lines, the run begun at 0 with empty texts,
    // main RAM saved.
    void BeginRun();
    // A slice of a run: at most `maxSteps` instructions. A debugged run
    // pauses when its goal is reached.
    struct SliceOutcome {
        uint64_t Steps = 0;
        bool Paused = false;
    };
    using RunSlice = std::function<SliceOutcome(uint64_t maxSteps)>;
    // Runs slices with window events delivered between them until the run
    // ends, is stopped or pauses; `watch` names the last operator entered.
    void RunSlices(const mmix::RunWatch& watch, const RunSlice& slice);
    // The last operator the run entered, for its closing line and the mark
    // of a halt.
    void NoteLastOperator(const mmix::RunWatch& watch);
    void EndRun();
    // The debugger's side of the window.
    void BuildDebugger();
    bool StartDebugging();
    void DebugTo(DebugGoal goal, int statement = NoOperator);
    void RunToGoal();
    void ShowPause();
    void ClearPause();
    void EndDebugging();
    void ShowDebugValues();
    void ShowBreakpoints();
    // The statements of the last compilation while the editor shows its
    // text, else null.
    const ProgramStatements* StatementsOfText() const;
    void AfterCompilationForDebugger();
    void onTextLinesChanged(int position, int removed, int added);
    void BuildProfileViews();
    // After a run with profile: the Profile window and the margin's counts.
    void ShowRunProfile();
    void ShowMarginCounts();
    QAction* AddItem(QMenu* menu, QAction*& item, const char* caption, const QKeySequence& keys,
                     int helpContext);
    void Box(BoxKind kind, const QString& text);

    std::unique_ptr<WorkbenchSettings> settings_;
    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    std::unique_ptr<DisplayConsole> console_;
    std::unique_ptr<DebuggedConsole> debuggedConsole_;  // the console while debugging
    AboutBox* aboutBox_;
    DebugSession debugSession_{Machine};
    std::unique_ptr<DebugMarginMarks> marginMarks_;
    Breakpoints breakpoints_;
    ProgramStatements statements_;  // of the last successful compilation
    std::unique_ptr<RomValueText> valueText_;
    int textLines_ = 1;       // the editor's line count before its last change
    int textCharacters_ = 1;  // and its characters
    bool running_ = false;
    bool codeRunnable_ = false;  // compiled code and the ROM are there
    RunCounts runCounts_;
    std::optional<mmix::InstructionCounts> instructionCounts_;  // of a run with profile
    std::optional<pascal::RunProfile> lastProfile_;
    int64_t lastOperatorAddress_ = -1;  // of the run, as its RunWatch noted it
    bool exitApproved_ = false;
    bool exitAfterRun_ = false;
    bool scrollingSelf_ = false;
    bool halvesMoved_ = false;
    int fontSize_ = NormalFontSize;
    QStringList recentFiles_;               // absolute names, the latest first
    QFont normalErrorFont_;                 // the error area's font at the normal size
    QWidget* errorRow_;                     // the error area with its room, under the editor
    QVBoxLayout* errorRowLayout_;           // indents the error area by the strip's width
    int errorAreaLeast_ = ErrorAreaHeight;  // three lines at the font size
    int64_t codeEnd_ = 0;
    int operatorsVersion_ = 0;
    int operatorsVersionAtEdit_ = 0;  // operatorsVersion_ at the last change of the text
    QTimer* compileTimer_;            // a pause in typing, with compile as you type
    bool compilingAsYouType_ = false;
    QStringList heldBoxes_;  // texts of the boxes held back while compiling as you type
};

}  // namespace tarn
