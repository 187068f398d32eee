/*
 * Builds the main window and keeps its controls in step with the state of the program. The
 * constructor makes the widgets, the menu and the other windows, then reads the data files, shows
 * the start state and reads the settings. An edit reaches onTextChanged, which drops the compiled
 * state through SetCompiledState; ShowRunControls derives Run and Stop from codeRunnable_ and
 * running_. Hints and help topics are dynamic properties on widgets and menu items, read back by
 * ApplyHints, eventFilter and keyPressEvent. Closing goes through onExit, which asks first and
 * lets a run in progress end.
 */
#include "workbench/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

#include "workbench/about_box.h"
#include "workbench/code_table_marks.h"
#include "workbench/compilation_data_window.h"
#include "workbench/current_operator_window.h"
#include "workbench/debug_margin_marks.h"
#include "workbench/debugged_console.h"
#include "workbench/debugger/rom_value_text.h"
#include "workbench/display_console.h"
#include "workbench/display_screen.h"
#include "workbench/editor_widgets.h"
#include "workbench/examples_window.h"
#include "workbench/find_operator_dialog.h"
#include "workbench/help_viewer.h"
#include "workbench/key_text.h"
#include "workbench/options_window.h"
#include "workbench/registers_window.h"
#include "workbench/template_window.h"
#include "workbench/text_viewer.h"
#include "workbench/user_dialogs.h"
#include "workbench/variables_window.h"
#include "workbench/window_placement.h"
#include "workbench/workbench_settings.h"

namespace tarn {

namespace {

// Names of the dynamic properties that carry hints and help topics. A missing property reads as an
// invalid value, which toInt turns into 0, so topic 0 means that the control has none of its own.
const char* const HintProperty = "hint";
const char* const HelpProperty = "helpContext";
// A text that F1 on a control looks for in its help topic.
const char* const HelpMarkProperty = "helpMark";

// The help topics of the error area: the error display, and the compiler's
// messages, which F1 opens at the message shown.
constexpr int ErrorDisplayContext = 2;
constexpr int CompilerMessagesContext = 31;

// The keyword lists above the editor, left to right: the program's frame
// and declarations, the statements, the operations and functions.
const char* const DeclarationWords[] = {
    "PROGRAM ;",
    "CONST ",
    "VAR ",
    ":INTEGER;",
    ":CHAR;",
    ":BOOLEAN;",
    ":REAL;",
    ":DOUBLE;",
    ":INT64;",
    ":ARRAY [..] OF INTEGER;",
    ":ARRAY [..] OF CHAR;",
    ":ARRAY [..] OF BOOLEAN;",
    ":ARRAY [..] OF REAL;",
    ":ARRAY [..] OF DOUBLE;",
    ":ARRAY [..] OF INT64;",
    "BEGIN END.",
};
const char* const StatementWords[] = {
    "IF THEN ",       "IF THEN ELSE ", "WHILE DO ",  "REPEAT UNTIL ", "FOR TO DO ",
    "FOR DOWNTO DO ", "WRITE();",      "WRITELN();", "READ();",       "READLN();",
    "BEGIN END;",     "TRUE",          "FALSE",
};
const char* const OperationWords[] = {
    "DIV ",   "MOD ",    "AND ",    "OR ",    "XOR ",   "NOT ",    "ABS();",
    "SQR();", "SUCC();", "PRED();", "ORD();", "CHR();", "TRUNC()", "ROUND()",
};

// The span lets word lists of different lengths share one table.
struct KeywordList {
    const char* hint;
    std::span<const char* const> items;
    int popupWidth;  // the open list is at least this wide
};
const KeywordList KeywordLists[] = {
    {"Reserved words: statements", DeclarationWords, 200},
    {"Reserved words: operators", StatementWords, 140},
    {"Reserved words: functions and operations", OperationWords, 160},
};
// BuildWidgets uses one index for this table and for the keywordLists member, so a list added to
// only one of them must stop the build.
static_assert(std::size(KeywordLists) == std::tuple_size_v<decltype(MainWindow::keywordLists)>);

// Sets a control's hint and help context.
template <typename Widget>
Widget* Described(Widget* widget, const char* hint, int helpContext = 0) {
    // The widget comes back with its own type, so it can be created, described and assigned in one
    // expression. With context 0 no topic is stored, and F1 goes on to the parent widget.
    widget->setProperty(HintProperty, QString(hint));
    if (helpContext) widget->setProperty(HelpProperty, helpContext);
    return widget;
}

// Makes a text area show `lines` whole lines without scrolling: a thin
// margin, and a smaller font where the fixed font is too tall for it.
void FitLines(QPlainTextEdit* area, int lines) {
    area->document()->setDocumentMargin(1);
    // The last 2 stands for the document margin of 1 above and below. An area 60 high with a frame
    // of 1 leaves 56, so four lines fit once the line spacing is 14 or less.
    const int room = area->height() - 2 * area->frameWidth() - 2;
    QFont font = area->font();
    // A font set in points reports a pixel size of -1. The size really in use is asked for and
    // set, so that the loop below has a number to count down.
    font.setPixelSize(QFontInfo(font).pixelSize());
    // Shrinking stops at 6 pixels even if the lines still do not fit, which also makes sure that
    // the loop ends.
    while (font.pixelSize() > 6 && QFontMetrics(font).lineSpacing() * lines > room)
        font.setPixelSize(font.pixelSize() - 1);
    area->setFont(font);
}

QPushButton* PictureButton(QWidget* parent, const char* caption, QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    // The button takes the focus by Tab but not by a click, so clicking it leaves the focus, and
    // the caret, where the user was working.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

// The order of the steps matters: dialogs_ is chosen before a window receives it or a box is
// shown, the menu's font actions exist before the display screen shares them, and the windows
// exist before their signals are connected.
MainWindow::MainWindow(const WorkbenchSetup& setup, QWidget* parent)
    : QMainWindow(parent),
      ProgramFolder(setup.ProgramFolder),
      settings_(std::make_unique<WorkbenchSettings>(setup.SettingsFile)) {
    // Dialogs passed in by the setup stay the caller's and must outlive the window. Otherwise
    // ownDialogs_ owns a standard set. In both cases the rest of the code uses only the plain
    // pointer dialogs_.
    if (setup.Dialogs) {
        dialogs_ = setup.Dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtUserDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    setWindowTitle("Tarn");
    BuildWidgets();
    BuildMenu();
    compileTimer_ = new QTimer(this);
    // The timer fires once per start, and starting it again while it runs begins the interval
    // anew. It therefore goes off only when TypingPauseMilliseconds have passed since the last
    // start.
    compileTimer_->setSingleShot(true);
    compileTimer_->setInterval(TypingPauseMilliseconds);
    connect(compileTimer_, &QTimer::timeout, this, &MainWindow::onPauseInTyping);
    // The first size is the client's original one; the window can grow from
    // there, and be maximized, but not shrink below it.
    centralWidget()->setFixedSize(ClientWidth, ClientHeight);
    // While the central widget has a fixed size, the size hint covers exactly that client plus the
    // menu bar.
    resize(sizeHint());
    // Lifts only the upper limit that setFixedSize has set; the lower one remains and keeps the
    // window from shrinking below the first size.
    centralWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    // Having no parent, the screen is not deleted by Qt with this window; the destructor does it.
    displayScreen = new DisplayScreen;  // a window of its own: no parent
    // The font size keys work on the display screen too, for a projector.
    displayScreen->addActions({fontLargerAction, fontSmallerAction, fontNormalAction});
    console_ = std::make_unique<DisplayConsole>(*displayScreen, [this] { StopRequested = true; });
    // The machine gets a plain pointer while console_ keeps the ownership, so the destructor takes
    // the pointer back.
    Machine.SetConsole(console_.get());
    optionsWindow = new OptionsWindow(this);
    templateWindow = new TemplateWindow(this);
    examplesWindow = new ExamplesWindow(this);
    textViewer = new TextViewer(this);
    currentOperatorWindow = new CurrentOperatorWindow(this);
    findOperatorDialog = new FindOperatorDialog(*dialogs_, this);
    compilationDataWindow = new CompilationDataWindow(this);
    helpViewer = new HelpViewer(this);
    BuildProfileViews();
    aboutBox_ = new AboutBox(this);
    BuildDebugger();

    connect(optionsWindow, &OptionsWindow::optionsChanged, this, [this] {
        // New options call for a compilation but leave codeRunnable_ alone: the code compiled
        // before can still be run. SetCompiledState(false) would withdraw it.
        compileButton->setEnabled(true);
        compileAction->setEnabled(true);
        CompileNeeded = true;
    });
    connect(examplesWindow, &ExamplesWindow::exampleChosen, this,
            [this](const std::vector<std::string>& lines) {
                SetEditorLines(lines);
                // Called outright, because onTextChanged leaves the compiled state alone when
                // CompileNeeded is already set, as it is after a change of options.
                SetCompiledState(false);
                programEditor->setFocus();
            });
    connect(examplesWindow, &ExamplesWindow::exampleFailed, this, [this](const QString& error) {
        dialogs_->Message(examplesWindow, BoxKind::Error, error);
    });
    connect(currentOperatorWindow, &CurrentOperatorWindow::shown, this,
            &MainWindow::FillOperatorWindow);
    connect(findOperatorDialog, &FindOperatorDialog::addressFound, this, &MainWindow::FindAddress);
    connect(compilationDataWindow, &CompilationDataWindow::sortChosen, this, [this](int choice) {
        // The choice is stored with the compiled data and the tables already there are sorted
        // again, so no new compilation is needed.
        Compiled.Data.SortChoice = static_cast<pascal::SortChoice>(choice);
        pascal::SortCompilationData(Compiled.Data);
        compilationDataWindow->ShowTables(Compiled.Data.Variables, Compiled.Data.Constants);
    });

    // The data files come first, since ShowStartState enables controls by RomLoaded,
    // ExamplesPresent and HelpPresent.
    ReadDataFiles();
    ShowStartState();
    ReadSettings();
}

MainWindow::~MainWindow() {
    // The console is detached first, so the machine holds no pointer to it while the screen it
    // writes to is deleted. The screen has no parent that would delete it.
    Machine.SetConsole(nullptr);
    delete displayScreen;
}

// ---- Widgets --------------------------------------------------------------------

void MainWindow::BuildWidgets() {
    // The two halves stand side by side with a splitter between them; at
    // the client's first size (ClientWidth by ClientHeight) every control
    // stands where it always did, and a larger window gives its room to the
    // editor and the code table.
    auto* client = new QWidget(this);
    // Repeats as a minimum what the constructor later fixes for the first layout, so the controls
    // placed by coordinates below have their room.
    client->setMinimumSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* leftHalf = new QWidget;
    leftHalf->setMinimumWidth(LeftHalfWidth);
    auto* rightHalf = new QWidget;
    rightHalf->setMinimumWidth(RightHalfWidth);

    // Left half: keyword lists, editor with its error strip, error messages.
    sloganLabel = new QLabel("Compiler? It's easy enough!", leftHalf);
    sloganLabel->setFixedHeight(24);
    sloganLabel->setStyleSheet("color: yellow; background-color: navy; font-weight: bold;");
    sloganLabel->setAlignment(Qt::AlignCenter);

    auto* keywordPanel = new QFrame(leftHalf);
    keywordPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    keywordPanel->setFixedHeight(82);
    keywordsLabel = new QLabel("Reserved words:", keywordPanel);
    keywordsLabel->setGeometry(6, 2, 200, 18);
    for (size_t i = 0; i < keywordLists.size(); ++i) {
        auto* list = new QComboBox(keywordPanel);
        list->setEditable(false);
        list->setFocusPolicy(Qt::ClickFocus);
        list->setMaxVisibleItems(20);
        // Each list is 92 wide with a gap of 5 after it, so the three begin at 6, 103 and 200.
        list->setGeometry(6 + static_cast<int>(i) * 97, 24, 92, 24);
        // eventFilter needs to see the lists' events to hold back the wheel on a list without the
        // focus and to make Enter insert the item.
        list->installEventFilter(this);
        for (const char* item : KeywordLists[i].items) list->addItem(item);
        // The open list belongs to the view, which may be wider than the box; without this, long
        // entries such as the ARRAY declarations would have to fit into 92 pixels.
        list->view()->setMinimumWidth(KeywordLists[i].popupWidth);
        keywordLists[i] = Described(list, KeywordLists[i].hint, 5);
        // The activated signal comes only from the user's choice, also when the same item is
        // chosen again. Setting the index from code, as ShowStartState does, inserts nothing.
        connect(list, &QComboBox::activated, this, [this, list] { onKeywordChosen(list); });
    }

    auto* editorRow = new QWidget;
    programEditor = Described(new PascalEditor(editorRow), "Pascal program area", 2);
    programEditor->setFont(fixed);
    connect(programEditor, &QPlainTextEdit::textChanged, this, &MainWindow::onTextChanged);
    connect(programEditor, &PascalEditor::pasted, this, &MainWindow::ApplyPasteRule);
    connect(programEditor, &PascalEditor::userMovedCaret, this, &MainWindow::onCaretMoved);
    // The strip is given the editor, so the editor has to be made first although the strip stands
    // to its left.
    errorStrip = Described(new ErrorStrip(programEditor, editorRow), "Error string area");
    errorStrip->setFixedWidth(ErrorStripWidth);
    auto* editorLayout = new QHBoxLayout(editorRow);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    editorLayout->addWidget(errorStrip);
    editorLayout->addWidget(programEditor);

    // The error area stands under the editor, not under the strip.
    auto* errorRow = new QWidget;
    errorMessages = Described(new QPlainTextEdit(errorRow), "Error messages area");
    errorMessages->setFont(fixed);
    errorMessages->setReadOnly(true);
    // A click gives it the focus, so that F1 opens the help on its message.
    errorMessages->setFocusPolicy(Qt::ClickFocus);
    errorMessages->setTextInteractionFlags(Qt::NoTextInteraction);
    // No layout has run yet, so the area is given its size by hand; FitLines measures that height
    // to choose the font.
    errorMessages->resize(EditorWidth, ErrorAreaHeight);
    errorMessages->setFixedHeight(ErrorAreaHeight);
    FitLines(errorMessages, ErrorAreaLines);
    // Taken after FitLines, so it is the fitted font and not the system's fixed font.
    normalErrorFont_ = errorMessages->font();
    // Below the area lies room for it to grow into, down to the code
    // table's bottom edge at first.
    errorRowLayout_ = new QVBoxLayout(errorRow);
    errorRowLayout_->setContentsMargins(ErrorStripWidth, 0, 0, 0);
    errorRowLayout_->addWidget(errorMessages);
    // The stretch takes the spare height below the area and so keeps the area at the top of its
    // row.
    errorRowLayout_->addStretch();
    errorRow_ = errorRow;
    errorRow_->setMinimumHeight(ErrorRoomHeight);

    // The error area sits right under the editor; the splitter's grab area
    // overlaps their edges.
    sourceSplitter = new QSplitter(Qt::Vertical);
    sourceSplitter->setHandleWidth(0);
    sourceSplitter->setChildrenCollapsible(false);
    sourceSplitter->addWidget(editorRow);
    sourceSplitter->addWidget(errorRow);
    // The editor row has the factor 1 and the error row 0, so added window height goes to the
    // editor while the error row keeps its size.
    sourceSplitter->setStretchFactor(0, 1);
    sourceSplitter->setStretchFactor(1, 0);
    sourceSplitter->setSizes({EditorHeight, ErrorRoomHeight});

    auto* leftLayout = new QVBoxLayout(leftHalf);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(sloganLabel);
    leftLayout->addSpacing(4);
    leftLayout->addWidget(keywordPanel);
    leftLayout->addSpacing(6);
    leftLayout->addWidget(sourceSplitter, 1);

    keywordField = new QLineEdit(leftHalf);
    keywordField->hide();

    // Right half: buttons, navigation, code table.
    auto* buttonPanel = new QFrame(rightHalf);
    buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonPanel->setFixedHeight(44);
    compileButton = Described(PictureButton(buttonPanel, "Compile", QStyle::SP_DialogApplyButton),
                              "Compile Pascal program", 6);
    screenButton = Described(PictureButton(buttonPanel, "Screen", QStyle::SP_ComputerIcon),
                             "Show screen of display", 7);
    runButton =
        Described(PictureButton(buttonPanel, "Run", QStyle::SP_MediaPlay), "Run code program", 7);
    debugButton =
        Described(PictureButton(buttonPanel, "Debug", QStyle::SP_MediaSkipForward),
                  "Debug program: start it paused before its first statement (F8 steps on)", 15);
    stopButton = Described(PictureButton(buttonPanel, "Stop", QStyle::SP_MediaStop),
                           "Stop running program", 7);
    QPushButton* buttons[] = {compileButton, screenButton, runButton, debugButton, stopButton};
    // The buttons are 84 wide and 88 apart: the first begins at 8 and the fifth at 8 + 4 * 88 =
    // 360.
    for (int i = 0; i < 5; ++i) buttons[i]->setGeometry(8 + i * 88, 7, 84, 30);
    runButton->setEnabled(false);
    debugButton->setEnabled(false);
    stopButton->setEnabled(false);
    connect(compileButton, &QPushButton::clicked, this, &MainWindow::onCompile);
    connect(screenButton, &QPushButton::clicked, this, &MainWindow::onScreen);
    connect(runButton, &QPushButton::clicked, this, &MainWindow::onRun);
    connect(stopButton, &QPushButton::clicked, this, &MainWindow::onStop);

    auto* navigation = new QFrame(rightHalf);
    navigation->setFrameStyle(QFrame::Panel | QFrame::Raised);
    navigation->setFixedHeight(70);
    operatorLabel = new QLabel("operator", navigation);
    operatorLabel->setGeometry(8, 4, 200, 18);
    addressesLabel = new QLabel("begin       end", navigation);
    addressesLabel->setGeometry(262, 4, 120, 18);
    operatorList = Described(new QComboBox(navigation), "Operators \"navigation\"", 6);
    operatorList->setGeometry(8, 26, 244, 26);
    // As with the keyword lists, only the user's choice is reported. An index set from code does
    // not come back through onOperatorChosen.
    connect(operatorList, &QComboBox::activated, this, &MainWindow::onOperatorChosen);
    beginAddressLabel = Described(new QLabel("0000", navigation), "Begin address");
    beginAddressLabel->setGeometry(262, 30, 40, 18);
    endAddressLabel = Described(new QLabel("0000", navigation), "End address");
    endAddressLabel->setGeometry(316, 30, 40, 18);
    compilationDataButton = new QToolButton(navigation);
    compilationDataButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    compilationDataButton->setGeometry(370, 22, 32, 32);
    // Set directly instead of through Described, so this button has no help topic. Its hint is
    // shown only while the button is enabled, which ApplyHints sees to.
    compilationDataButton->setProperty(HintProperty, "Table of constants and variables");
    compilationDataButton->setEnabled(false);
    currentOperatorButton = new QToolButton(navigation);
    currentOperatorButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    currentOperatorButton->setGeometry(408, 22, 32, 32);
    currentOperatorButton->setProperty(HintProperty, "Select current operator");
    currentOperatorButton->setEnabled(false);
    connect(compilationDataButton, &QToolButton::clicked, this, &MainWindow::onCompilationData);
    connect(currentOperatorButton, &QToolButton::clicked, this, &MainWindow::onCurrentOperator);

    codeTable = Described(new CodeTableView(rightHalf), "Executable program table", 6);
    connect(errorMessages, &QPlainTextEdit::textChanged, this, &MainWindow::FitErrorArea);
    codeTable->setFont(fixed);
    connect(codeTable, &CodeTableView::topRowChanged, this, &MainWindow::onCodeTableScrolled);
    connect(codeTable, &QTableWidget::cellClicked, this,
            [this](int row, int) { onCodeRowClicked(row); });

    auto* rightLayout = new QVBoxLayout(rightHalf);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(buttonPanel);
    rightLayout->addSpacing(4);
    rightLayout->addWidget(navigation);
    rightLayout->addSpacing(8);
    rightLayout->addWidget(codeTable, 1);

    halvesSplitter = new QSplitter(Qt::Horizontal);
    halvesSplitter->setHandleWidth(HalvesGap);
    halvesSplitter->setChildrenCollapsible(false);
    halvesSplitter->addWidget(leftHalf);
    halvesSplitter->addWidget(rightHalf);
    halvesSplitter->setSizes({LeftHalfWidth, RightHalfWidth});
    // Once the user has moved it, the splitter keeps the user's choice.
    connect(halvesSplitter, &QSplitter::splitterMoved, this, [this] { halvesMoved_ = true; });
    // The filter lets eventFilter divide the width anew at each resize until halvesMoved_ is set.
    // QSplitter sends splitterMoved for a drag of the handle and not for setSizes, so the sizes
    // set above do not count as the user's choice.
    halvesSplitter->installEventFilter(this);
    auto* clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(13, 4, 12, 8);
    clientLayout->addWidget(halvesSplitter);
}

// The item is a reference to a pointer, so the new action is stored straight into the caller's
// member. It is also returned, which lets a hint be chained to the call. Empty keys or context 0
// leave the action without a shortcut or topic.
QAction* MainWindow::AddItem(QMenu* menu, QAction*& item, const char* caption,
                             const QKeySequence& keys, int helpContext) {
    item = menu->addAction(caption);
    if (!keys.isEmpty()) item->setShortcut(keys);
    if (helpContext) item->setProperty(HelpProperty, helpContext);
    return item;
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    QMenu* fileMenu = bar->addMenu("File");
    AddItem(fileMenu, newProgramAction, "&New program", Qt::CTRL | Qt::Key_N, 4);
    AddItem(fileMenu, readTemplateAction, "Read template", {}, 4);
    AddItem(fileMenu, openFileAction, "&Open file...", Qt::CTRL | Qt::Key_O, 4);
    fileMenu->addSeparator();
    AddItem(fileMenu, savePascalTextAction, "&Save Pascal text...", Qt::CTRL | Qt::Key_S, 8);
    AddItem(fileMenu, saveCodeAction, "Save MMIX code...", Qt::Key_F2, 8);
    AddItem(fileMenu, saveAssemblerAction, "Save assembler...", {}, 8);
    AddItem(fileMenu, saveListingAction, "Save listing...", {}, 8);
    fileMenu->addSeparator();
    AddItem(fileMenu, changeTemplateAction, "Change template...", {}, 4);
    recentFilesMenu = fileMenu->addMenu("Recent files");
    // F1 in an open menu reads the topic from the highlighted action, and for a submenu that is
    // its menuAction, so the topic is set there and not on the menu.
    recentFilesMenu->menuAction()->setProperty(HelpProperty, 4);
    recentFilesMenu->menuAction()->setEnabled(false);
    fileMenu->addSeparator();
    AddItem(fileMenu, exitAction, "Exit", Qt::Key_F10, 0);

    QMenu* editMenu = bar->addMenu("Edit");
    AddItem(editMenu, cutAction, "Cut", Qt::CTRL | Qt::Key_X, 5);
    AddItem(editMenu, copyAction, "Copy", Qt::CTRL | Qt::Key_C, 5);
    AddItem(editMenu, pasteAction, "Paste", Qt::CTRL | Qt::Key_V, 5);
    editMenu->addSeparator();
    AddItem(editMenu, selectAllAction, "Select all", Qt::CTRL | Qt::Key_A, 5);

    QMenu* viewMenu = bar->addMenu("View");
    AddItem(viewMenu, screenAction, "MMIX screen", Qt::Key_F5, 7);
    viewMenu->addSeparator();
    AddItem(viewMenu, compilationDataAction, "Compilation &Data", Qt::CTRL | Qt::Key_D, 6);
    AddItem(viewMenu, currentOperatorAction, "Current o&Perator", Qt::CTRL | Qt::Key_P, 0);
    AddItem(viewMenu, registersAction, "Registers", {}, 18)
        ->setProperty(HintProperty,
                      "Registers of the machine, marked where the last step changed them");
    AddItem(viewMenu, variablesAction, "Variables", {}, 19)
        ->setProperty(HintProperty,
                      "Variables of the program with their values as WRITE shows them");
    AddItem(viewMenu, romTextAction, "ROM", {}, 12);
    AddItem(viewMenu, libraryTextAction, "RTL", {}, 12);
    viewMenu->addSeparator();
    AddItem(viewMenu, operatorByAddressAction, "Operator by address", {}, 0);
    viewMenu->addSeparator();
    AddItem(viewMenu, profileAction, "Profile", {}, 39);
    AddItem(viewMenu, marginCountsAction, "Counts in margin", {}, 39);
    marginCountsAction->setCheckable(true);
    // Set before the handlers are connected. They listen to triggered, which setChecked does not
    // send, so the initial tick runs no handler in any case.
    marginCountsAction->setChecked(true);
    viewMenu->addSeparator();
    AddItem(viewMenu, showHintsAction, "Show hints", {}, 3);
    showHintsAction->setCheckable(true);
    showHintsAction->setChecked(true);
    viewMenu->addSeparator();
    QMenu* fontSizeMenu = viewMenu->addMenu("Font size");
    AddItem(fontSizeMenu, fontLargerAction, "Larger", Qt::CTRL | Qt::Key_Plus, 14);
    // Ctrl+= too: the same key without Shift on many keyboards.
    fontLargerAction->setShortcuts({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal});
    AddItem(fontSizeMenu, fontSmallerAction, "Smaller", Qt::CTRL | Qt::Key_Minus, 14);
    AddItem(fontSizeMenu, fontNormalAction, "Normal size", Qt::CTRL | Qt::Key_0, 14);

    QMenu* compileMenu = bar->addMenu("Compile");
    AddItem(compileMenu, compileAction, "Compile", Qt::Key_F9, 6);
    compileMenu->addSeparator();
    AddItem(compileMenu, optionsAction, "Options...", {}, 13);

    QMenu* runMenu = bar->addMenu("Run");
    AddItem(runMenu, runAction, "Run", Qt::CTRL | Qt::Key_F9, 7);
    AddItem(runMenu, profileRunAction, "Run with profile", Qt::SHIFT | Qt::Key_F9, 39);
    AddItem(runMenu, stopAction, "Stop execurion", Qt::CTRL | Qt::Key_F2, 7);
    runMenu->addSeparator();
    // The first field is a reference to a member pointer, so the loop below creates an item and
    // fills its member from one table row. These five share topic 15; the steps back and the
    // breakpoint item have topics of their own and are added singly.
    const struct {
        QAction*& item;
        const char* caption;
        QKeySequence keys;
        const char* hint;
    } debugItems[] = {
        {debugProgramAction, "Debug", {}, "Start the program paused before its first statement"},
        {continueAction, "Continue", Qt::Key_F6, "Run on to the next breakpoint or the end"},
        {stepStatementAction, "Step statement", Qt::Key_F8, "Run on into the next statement"},
        {stepInstructionAction, "Step instruction", Qt::Key_F7, "Execute one machine instruction"},
        {runToCursorAction, "Run to cursor", Qt::Key_F4, "Run on to the statement at the caret"},
    };
    for (const auto& d : debugItems)
        AddItem(runMenu, d.item, d.caption, d.keys, 15)->setProperty(HintProperty, d.hint);
    AddItem(runMenu, stepBackStatementAction, "Step back statement", Qt::SHIFT | Qt::Key_F8, 17)
        ->setProperty(HintProperty, "Take the program back to the start of its statement");
    AddItem(runMenu, stepBackInstructionAction, "Step back instruction", Qt::SHIFT | Qt::Key_F7, 17)
        ->setProperty(HintProperty, "Take back the last machine instruction");
    runMenu->addSeparator();
    AddItem(runMenu, toggleBreakpointAction, "Toggle breakpoint", Qt::CTRL | Qt::Key_F8, 16)
        ->setProperty(HintProperty,
                      "Set or clear a breakpoint on the caret's statement, or on the code table's "
                      "row");
    runMenu->addSeparator();
    AddItem(runMenu, debugAction, "Debug MMIX code", {}, 7);
    // The debugging items show their hints.
    runMenu->setToolTipsVisible(true);
    // A QMenu shows no tool tips unless told to; here they are for the hints of Registers and
    // Variables.
    viewMenu->setToolTipsVisible(true);

    QMenu* examplesMenu = bar->addMenu("Examples");
    AddItem(examplesMenu, selectExampleAction, "Select example...", Qt::CTRL | Qt::Key_F1, 0);
    examplesMenu->addSeparator();
    AddItem(examplesMenu, aboutExamplesAction, "About examples...", {}, 0);

    QMenu* infoMenu = bar->addMenu("Info");
    AddItem(infoMenu, helpAction, "Help", {}, 3);
    infoMenu->addSeparator();
    AddItem(infoMenu, aboutMmixAction, "About MMIX...", {}, 0);
    infoMenu->addSeparator();
    AddItem(infoMenu, aboutProgramAction, "About program...", {}, 0);

    barExitAction = bar->addAction("Exit");
    // If two enabled actions had the same key, Qt would call it ambiguous and trigger neither. The
    // bar's Exit therefore keeps F10, and the item in the File menu gives it up just below.
    barExitAction->setShortcut(Qt::Key_F10);
    exitAction->setShortcut({});  // one F10 for both Exit items; the menu still shows it
    exitAction->setShortcutVisibleInContextMenu(true);
    // A menu shows the text after the tab in its shortcut column, so F10 can still be read there
    // without being bound to this item.
    exitAction->setText("Exit\tF10");

    // An open menu takes the keys itself, so F1 on an item would not reach keyPressEvent. The
    // filter on each of these menus catches it.
    for (QMenu* menu :
         {fileMenu, editMenu, viewMenu, fontSizeMenu, compileMenu, runMenu, examplesMenu, infoMenu})
        menu->installEventFilter(this);

    // Run, Stop and Debug start disabled; the rest follow SetCompiledState.
    for (QAction* item : {runAction, profileRunAction, stopAction, debugAction, profileAction})
        item->setEnabled(false);

    connect(newProgramAction, &QAction::triggered, this, &MainWindow::onNewProgram);
    connect(readTemplateAction, &QAction::triggered, this, &MainWindow::onReadTemplate);
    connect(openFileAction, &QAction::triggered, this, &MainWindow::onOpenFile);
    connect(savePascalTextAction, &QAction::triggered, this, &MainWindow::onSavePascalText);
    connect(saveCodeAction, &QAction::triggered, this, &MainWindow::onSaveCode);
    connect(saveAssemblerAction, &QAction::triggered, this, &MainWindow::onSaveAssembler);
    connect(saveListingAction, &QAction::triggered, this, &MainWindow::onSaveListing);
    connect(changeTemplateAction, &QAction::triggered, this, [this] { templateWindow->exec(); });
    connect(exitAction, &QAction::triggered, this, &MainWindow::onExit);
    connect(barExitAction, &QAction::triggered, this, &MainWindow::onExit);
    // The editing commands act on the program text whatever had the focus before; setting the
    // focus also leaves the user in the editor afterwards.
    connect(cutAction, &QAction::triggered, this, [this] {
        programEditor->setFocus();
        programEditor->cut();
    });
    connect(copyAction, &QAction::triggered, this, [this] {
        programEditor->setFocus();
        programEditor->copy();
    });
    connect(pasteAction, &QAction::triggered, this, &MainWindow::onPaste);
    connect(selectAllAction, &QAction::triggered, this, [this] {
        programEditor->setFocus();
        programEditor->selectAll();
    });
    connect(screenAction, &QAction::triggered, this, &MainWindow::onScreen);
    connect(compilationDataAction, &QAction::triggered, this, &MainWindow::onCompilationData);
    connect(currentOperatorAction, &QAction::triggered, this, &MainWindow::onCurrentOperator);
    connect(romTextAction, &QAction::triggered, this,
            [this] { ShowTextFile("WrenROM.txt", "  MMIX ROM text"); });
    connect(libraryTextAction, &QAction::triggered, this,
            [this] { ShowTextFile("lib.txt", "  Run-time library text"); });
    connect(operatorByAddressAction, &QAction::triggered, this, &MainWindow::onOperatorByAddress);
    connect(showHintsAction, &QAction::triggered, this, &MainWindow::onShowHints);
    connect(fontLargerAction, &QAction::triggered, this,
            [this] { SetFontSize(NextFontSize(fontSize_, FontSizeChange::Larger)); });
    connect(fontSmallerAction, &QAction::triggered, this,
            [this] { SetFontSize(NextFontSize(fontSize_, FontSizeChange::Smaller)); });
    connect(fontNormalAction, &QAction::triggered, this, [this] { SetFontSize(NormalFontSize); });
    connect(compileAction, &QAction::triggered, this, &MainWindow::onCompile);
    connect(optionsAction, &QAction::triggered, this, [this] {
        optionsWindow->exec();
        // Runs after the modal window has closed, however it was closed, and stores the options it
        // then holds.
        settings_->SetCompilerOptions(optionsWindow->Options());
        settings_->SetCompileAsYouType(optionsWindow->CompileAsYouType());
        // The choice to compile while typing may just have changed. For text already modified the
        // wait is asked for here, without needing another keystroke.
        if (TextModified) AwaitPauseInTyping();
    });
    connect(runAction, &QAction::triggered, this, &MainWindow::onRun);
    connect(profileRunAction, &QAction::triggered, this, &MainWindow::onProfileRun);
    connect(profileAction, &QAction::triggered, this, &MainWindow::onShowProfile);
    connect(marginCountsAction, &QAction::triggered, this, &MainWindow::onMarginCounts);
    connect(stopAction, &QAction::triggered, this, &MainWindow::onStop);
    connect(debugAction, &QAction::triggered, this, [this] {
        Box(BoxKind::Information,
            "To debug the result MMIX program:\r\r1. Save MMIX code file (<F2>)\r2. Run quern "
            "debugger");
    });
    connect(selectExampleAction, &QAction::triggered, this, &MainWindow::onSelectExample);
    connect(aboutExamplesAction, &QAction::triggered, this, [this] {
        Box(BoxKind::Information,
            "These examples were selected to test the compiler.\rI hope they will be useful for "
            "learning too!\r\rThe Tarn examples collection");
    });
    connect(helpAction, &QAction::triggered, this, [this] { ShowHelp(0); });
    connect(aboutMmixAction, &QAction::triggered, this, [this] {
        Box(BoxKind::Information,
            "Please, see Web page\rhttps://www-cs-faculty.stanford.edu/~knuth/mmix.html");
    });
    connect(aboutProgramAction, &QAction::triggered, this, [this] { aboutBox_->exec(); });
}

// ---- Start-up -------------------------------------------------------------------

void MainWindow::ReadDataFiles() {
    // An empty message means success. After a failure the window still opens, but the Screen
    // button stays disabled and SetCompiledState does not make code runnable.
    const mmix::StartupReport report = Machine.Memory.InitMachineMemory(ProgramFolder);
    RomLoaded = report.message.empty();
    if (!RomLoaded) Box(BoxKind::Plain, FromLatin(report.message));

    ProgramSaved = true;
    CompileNeeded = true;
    CompilerSetup.LibraryFile = ProgramFolder / "lib.cod";
    examplesWindow->ExamplesFile = ProgramFolder / "examples.txt";
    // A missing file and a directory of that name both count as absent. ShowStartState then
    // disables both Examples items.
    ExamplesPresent = std::filesystem::is_regular_file(examplesWindow->ExamplesFile);
    if (!ExamplesPresent)
        Box(BoxKind::Warning, "File EXAMPLE.TXT not found!\rUsing of examles is impossible!");
    // The help file by its plain name first, then beside the program.
    if (!std::filesystem::is_regular_file(HelpFileName)) HelpFileName = ProgramFolder / "tarn.hlp";
    HelpPresent = std::filesystem::is_regular_file(HelpFileName);
    // Loaded only when present; ShowHelp checks the same flag, so F1 does nothing without the
    // file.
    if (HelpPresent) helpViewer->Load(HelpFileName);
}

void MainWindow::ShowStartState() {
    ShowCodeTable();  // the titles, over the empty rows
    for (QComboBox* list : keywordLists) list->setCurrentIndex(0);
    operatorList->setCurrentIndex(0);
    screenButton->setEnabled(RomLoaded);
    screenAction->setEnabled(true);
    selectExampleAction->setEnabled(ExamplesPresent);
    aboutExamplesAction->setEnabled(ExamplesPresent);
    helpAction->setEnabled(HelpPresent);
    // Clearing the editor can run onTextChanged, which marks the text as unsaved, so the flags are
    // given their starting values only after it.
    programEditor->clear();
    ClearErrorArea();
    TextModified = true;
    SetCompiledState(false);
    // Nothing has been typed yet: there is nothing to save.
    ProgramSaved = true;
    ApplyHints();
}

// ---- States ---------------------------------------------------------------------

void MainWindow::SetCompiledState(bool compiled) {
    // Without the ROM codeRunnable_ is left as it was, so a successful compilation gives the
    // listing and the tables but does not offer Run.
    if (RomLoaded) {
        codeRunnable_ = compiled;
        debugAction->setEnabled(compiled);
    }
    // Has to follow the change of codeRunnable_, from which the run controls are worked out.
    ShowRunControls();
    compilationDataButton->setEnabled(compiled);
    currentOperatorButton->setEnabled(compiled);
    for (QAction* item : {operatorByAddressAction, compilationDataAction, currentOperatorAction,
                          saveCodeAction, saveAssemblerAction, saveListingAction})
        item->setEnabled(compiled);
    // CompileNeeded is the opposite of the state given, and Compile is enabled by it: after a
    // success there is nothing to compile until the text or the options change.
    CompileNeeded = !compiled;
    compileButton->setEnabled(CompileNeeded);
    compileAction->setEnabled(CompileNeeded);
    // The tool tips of the two navigation buttons depend on whether the buttons are enabled, which
    // has just changed.
    ApplyHints();
}

// Run is offered for runnable code while no run is going on (a Run inside a
// run would start the program again within it); Stop only during a run.
void MainWindow::ShowRunControls() {
    // Both flags count: runnable code during a run gives Run off and Stop on, and the end of the
    // run reverses them. Code that starts or ends a run has to call this after changing running_.
    runButton->setEnabled(codeRunnable_ && !running_);
    runAction->setEnabled(codeRunnable_ && !running_);
    profileRunAction->setEnabled(codeRunnable_ && !running_);
    stopButton->setEnabled(running_);
    stopAction->setEnabled(running_);
    ShowDebugControls();
}

void MainWindow::onTextChanged() {
    // Only the first edit after a compilation goes through the whole change of state; later
    // keystrokes find CompileNeeded set and skip it.
    if (!CompileNeeded) SetCompiledState(false);
    ProgramSaved = false;
    TextModified = true;
    operatorsVersionAtEdit_ = operatorsVersion_;
    // The marked place belongs to the text as it was before the edit, so an empty list takes the
    // mark away.
    programEditor->SetMarks(EditorMarks::Statement, {});
    AwaitPauseInTyping();
}

// ---- Hints and help -------------------------------------------------------------

void MainWindow::onShowHints() {
    ApplyHints();
}

// The hint texts stay in their properties and only the tool tips are filled or emptied, so hints
// can be switched off and on again. The search goes through all descendants, including windows
// that are children of this one, but not the display screen, which has no parent.
void MainWindow::ApplyHints() {
    const bool hints = showHintsAction->isChecked();
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QVariant hint = widget->property(HintProperty);
        // Widgets without a hint property are passed over, which leaves any tool tip they set
        // themselves untouched.
        if (hint.isValid()) widget->setToolTip(hints ? hint.toString() : QString());
    }
    for (QAction* item : findChildren<QAction*>()) {
        const QVariant hint = item->property(HintProperty);
        if (hint.isValid()) item->setToolTip(hints ? hint.toString() : QString());
    }
    // This comes after the loop to correct it: the loop has given both buttons their hints,
    // enabled or not, and Qt shows tool tips on disabled widgets too. One button's state serves
    // for both, since SetCompiledState switches them together.
    const bool dataHint = hints && compilationDataButton->isEnabled();
    compilationDataButton->setToolTip(
        dataHint ? compilationDataButton->property(HintProperty).toString() : QString());
    currentOperatorButton->setToolTip(
        dataHint ? currentOperatorButton->property(HintProperty).toString() : QString());
}

void MainWindow::ShowHelp(int context, const QString& mark) {
    if (!HelpPresent) return;
    helpViewer->ShowTopic(context, mark);
}

// The help quotes each message in double quotes.
void MainWindow::SetErrorAreaHelp(const QString& message) {
    const bool shown = !message.isEmpty();
    // With a message the topic is 31 and the mark is the message in quotes, so Type mismatch is
    // looked for as "Type mismatch". With no message the topic is 2 and the mark is empty.
    errorMessages->setProperty(HelpProperty, shown ? CompilerMessagesContext : ErrorDisplayContext);
    errorMessages->setProperty(HelpMarkProperty, shown ? '"' + message + '"' : QString());
}

// Serves three kinds of objects: the halves' splitter, the keyword lists and the menus. Returning
// true ends the event here; whatever is not handled goes on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == halvesSplitter) {
        // The resize is not used up: the event goes on to the splitter after the widths have been
        // divided.
        if (event->type() == QEvent::Resize && !halvesMoved_) SplitHalves();
        return QMainWindow::eventFilter(watched, event);
    }
    // The wheel over a keyword list the user has not clicked would insert
    // its items while merely passing over it.
    if (auto* list = qobject_cast<QComboBox*>(watched);
        list && event->type() == QEvent::Wheel && !list->hasFocus())
        return true;
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && key->key() == Qt::Key_F1) {
        const QAction* item = menu->activeAction();
        // The topic is read before the menu is closed, while the highlighted item is still known.
        // With no item highlighted it is 0.
        const int context = item ? item->property(HelpProperty).toInt() : 0;
        menu->close();
        ShowHelp(context);
        return true;
    }
    if (auto* list = qobject_cast<QComboBox*>(watched); list && IsEnterKey(*key)) {
        onKeywordChosen(list);  // Enter in a closed list inserts its item
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F1) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    int context = 0;
    QString mark;
    // Climbs from the focused widget to the first ancestor with a topic. The loop ends right after
    // finding one, so the mark comes from the same widget as the topic. With no focus, or no topic
    // on the way up, ShowHelp gets 0.
    for (QWidget* widget = focusWidget(); widget && !context; widget = widget->parentWidget()) {
        context = widget->property(HelpProperty).toInt();
        mark = widget->property(HelpMarkProperty).toString();
    }
    ShowHelp(context, mark);
}

// ---- Closing --------------------------------------------------------------------

void MainWindow::onExit() {
    const QString question = ProgramSaved ? "Do you really want to exit?"
                                          : "Program is not saved!\rDo you really want to exit?";
    if (!dialogs_->Confirm(this, question)) return;
    // Lets closeEvent through without asking a second time. It is set only after the user has
    // agreed, so a refusal leaves the window as it was.
    exitApproved_ = true;
    if (running_) {
        // The run unwinds first; it closes the window when it has ended.
        exitAfterRun_ = true;
        onStop();
        return;
    }
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing by the window frame arrives here without approval. The event is refused and onExit
    // asks; on agreement it calls close, which brings a second event here with exitApproved_ set.
    if (!exitApproved_) {
        event->ignore();
        onExit();
        return;
    }
    // Approval alone is not enough while the machine runs, because the run loop still uses this
    // window. The close is refused now and follows after the run through exitAfterRun_.
    if (running_) {
        event->ignore();
        return;
    }
    // The places are recorded while the windows are still open; hiding them first would lose which
    // ones were showing.
    KeepWindowPlaces();
    for (QWidget* window : KeptWindowWidgets())
        if (window != this) window->hide();
    event->accept();
    emit workbenchEnded();
}

// ---- Boxes ----------------------------------------------------------------------

void MainWindow::Box(BoxKind kind, const QString& text) {
    dialogs_->Message(this, kind, text);
}

void MainWindow::ShowMessage(pascal::BoxKind kind, const std::string& text) {
    // While compiling as the user types, a box would interrupt the typing. The text is kept in
    // heldBoxes_ instead, without its kind, and the compiler goes on at once.
    if (compilingAsYouType_) {
        heldBoxes_ << FromLatin(text);
        return;
    }
    // The compiler has its own BoxKind, so each value is translated. Warning and Error keep their
    // meaning and every other kind is shown as Plain.
    const BoxKind shown = kind == pascal::BoxKind::Warning ? BoxKind::Warning
                          : kind == pascal::BoxKind::Error ? BoxKind::Error
                                                           : BoxKind::Plain;
    dialogs_->Message(this, shown, FromLatin(text));
}

}  // namespace tarn
