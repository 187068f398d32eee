/*
 * Builds and drives the main window of the workbench: editor, compile and run controls, code table
 * and menus. The constructor lays out the widgets and menus, creates the secondary windows and
 * connects their signals; StartUp then looks for the ROM and the data files, and FormShow sets the
 * first state from what was found. SetCompiledState switches the controls that need a compiled
 * program together. Buttons and menu items for the same command share a handler. Hints and help
 * numbers are kept as properties on the widgets and actions, where the hint and help code looks
 * them up.
 */
#include "workbench/Umain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "workbench/About.h"
#include "workbench/Findop.h"
#include "workbench/HelpViewer.h"
#include "workbench/Udisplay.h"
#include "workbench/Uivar.h"
#include "workbench/Uoper1.h"
#include "workbench/Uopt.h"
#include "workbench/Uprimer.h"
#include "workbench/Ushablon.h"
#include "workbench/Utxtfrm.h"
#include "workbench/display_console.h"
#include "workbench/editor_widgets.h"
#include "workbench/key_text.h"
#include "workbench/user_dialogs.h"

namespace tarn {

namespace {

// Names of dynamic Qt properties. The code that sets them and the code that reads them must use
// the same name, because reading an unknown property is no error in Qt but gives an invalid value.
const char* const HintProperty = "hint";
const char* const HelpProperty = "helpContext";

// The items go into the lists as they stand here, with their blanks and semicolons, in this order.
const char* const KeyWordItems1[] = {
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
const char* const KeyWordItems2[] = {
    "IF THEN ",       "IF THEN ELSE ", "WHILE DO ",  "REPEAT UNTIL ", "FOR TO DO ",
    "FOR DOWNTO DO ", "WRITE();",      "WRITELN();", "READ();",       "READLN();",
    "BEGIN END;",     "TRUE",          "FALSE",
};
const char* const KeyWordItems3[] = {
    "DIV ",   "MOD ",    "AND ",    "OR ",    "XOR ",   "NOT ",    "ABS();",
    "SQR();", "SUCC();", "PRED();", "ORD();", "CHR();", "TRUNC()", "ROUND()",
};

// Sets a control's hint and help context.
template <typename Widget>
Widget* Described(Widget* widget, const char* hint, int helpContext = 0) {
    // Returns the widget with its own type, so that a control can be created, described and stored
    // in one expression. A help context of 0 sets no property, and a property that is not set
    // reads as 0 later.
    widget->setProperty(HintProperty, QString(hint));
    if (helpContext) widget->setProperty(HelpProperty, helpContext);
    return widget;
}

// Makes a text area show `lines` whole lines without scrolling: a thin
// margin, and a smaller font where the fixed font is too tall for it.
void FitLines(QPlainTextEdit* area, int lines) {
    area->document()->setDocumentMargin(1);
    // The last 2 is the document margin of 1 above and below. An area 57 high with a frame of 1
    // leaves 53, enough for three lines at a line spacing of up to 17.
    const int room = area->height() - 2 * area->frameWidth() - 2;
    QFont font = area->font();
    // A font set in points has a pixelSize of -1. QFontInfo gives the size really used, from which
    // the loop can count down.
    font.setPixelSize(QFontInfo(font).pixelSize());
    // Stops at 6 pixels even if the lines still do not fit, to keep the text readable and the loop
    // finite.
    while (font.pixelSize() > 6 && QFontMetrics(font).lineSpacing() * lines > room)
        font.setPixelSize(font.pixelSize() - 1);
    area->setFont(font);
}

QPushButton* PictureButton(QWidget* parent, const char* caption, QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    // The button is reached with Tab but takes no focus on a click, so clicking it leaves the
    // cursor where it was, for instance in the editor.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

TMain::TMain(const WorkbenchSetup& setup, QWidget* parent)
    : QMainWindow(parent), ProgramFolder(setup.ProgramFolder) {
    // Dialogs passed in by the caller are used but not owned; otherwise the window makes its own.
    // dialogs_ points to the ones in use in both cases, and has to be set first because FindForm
    // and the messages of StartUp need it.
    if (setup.Dialogs) {
        dialogs_ = setup.Dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtUserDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    setWindowTitle("Tarn");
    // Single border, system menu and minimize box only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    BuildComponents();
    BuildMenu();
    // Taken once the client area and the menu bar exist, so that the fixed size has room for both.
    setFixedSize(sizeHint());

    // These windows must exist before StartUp, which already uses Primer and Help, and before the
    // connections below.
    Display = new TDisplay(this);
    // The callback does no more than raise StopRequested; it does not end a run by itself.
    console_ = std::make_unique<DisplayConsole>(*Display, [this] { StopRequested = true; });
    Machine.SetConsole(console_.get());
    OptForm = new TOptForm(this);
    Shablon = new Tshablon(this);
    Primer = new TPrimer(this);
    TxtForm = new TTxtForm(this);
    OperatorForm = new Toperator(this);
    FindForm = new TForm1(*dialogs_, this);
    IVarConstForm = new TIVarConstForm(this);
    Help = new HelpViewer(this);
    about_ = new TAboutBox(this);

    connect(OptForm, &TOptForm::optionsChanged, this, [this] {
        BitBtn1->setEnabled(true);
        Intel1->setEnabled(true);
        CompileNeeded = true;
    });
    // The compiled state is dropped here explicitly, since ProgPasChange passes over
    // SetCompiledState while CompileNeeded is already set.
    connect(Primer, &TPrimer::exampleChosen, this, [this](const std::vector<std::string>& lines) {
        SetEditorLines(lines);
        SetCompiledState(false);
        ProgPas->setFocus();
    });
    connect(Primer, &TPrimer::exampleFailed, this,
            [this](const QString& error) { dialogs_->Message(Primer, BoxKind::Error, error); });
    connect(OperatorForm, &Toperator::shown, this, &TMain::FillOperatorWindow);
    connect(FindForm, &TForm1::addressFound, this, &TMain::FindAddress);
    // The number of the chosen button is cast straight to SortChoice, so the buttons have to stay
    // in the order of that enumeration. The tables are sorted in place and then shown again.
    connect(IVarConstForm, &TIVarConstForm::RadioGroup1Click, this, [this](int choice) {
        Compiled.Data.SortChoice = static_cast<pascal::SortChoice>(choice);
        pascal::SortCompilationData(Compiled.Data);
        IVarConstForm->ShowTables(Compiled.Data.Variables, Compiled.Data.Constants);
    });

    // In this order: FormShow enables controls by RomLoaded, ExamplesPresent and HelpPresent,
    // which StartUp sets.
    StartUp();
    FormShow();
}

TMain::~TMain() {
    // console_ is destroyed with the members after this body. Taking it from the machine first
    // means that the machine is not left with a pointer to a console that is gone.
    Machine.SetConsole(nullptr);
}

// ---- Components -----------------------------------------------------------------

void TMain::BuildComponents() {
    // Everything is placed by fixed coordinates on a client area of fixed size. No layout moves
    // the controls, so one that grows needs its neighbours shifted by hand.
    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    // Left half: keyword lists, editor with its error strip, error messages.
    Label8 = new QLabel("Compiler? It's easy enough!", client);
    Label8->setGeometry(13, 4, 300, 24);
    Label8->setStyleSheet("color: yellow; background-color: navy; font-weight: bold;");
    Label8->setAlignment(Qt::AlignCenter);

    auto* keywordPanel = new QFrame(client);
    keywordPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    keywordPanel->setGeometry(13, 32, 300, 82);
    Label1 = new QLabel("Reserved words:", keywordPanel);
    Label1->setGeometry(6, 2, 200, 18);
    // Pairs the address of each member with its hint, so that the loop can create the three lists
    // alike and store each one in its member.
    const std::pair<QComboBox**, const char*> lists[] = {
        {&KeyWords1, "Reserved words: statements"},
        {&KeyWords2, "Reserved words: operators"},
        {&KeyWords3, "Reserved words: functions and operations"},
    };
    for (int i = 0; i < 3; ++i) {
        auto* list = new QComboBox(keywordPanel);
        list->setEditable(false);
        // The list gets the focus by a click and not by the wheel or Tab. eventFilter relies on
        // this when it drops wheel events over a list without focus.
        list->setFocusPolicy(Qt::ClickFocus);
        list->setMaxVisibleItems(20);
        // The lists start at 6, 103 and 200, each 92 wide with a gap of 5, and the last one ends
        // at 292 in a panel of 300.
        list->setGeometry(6 + i * 97, 24, 92, 24);
        list->installEventFilter(this);
        *lists[i].first = Described(list, lists[i].second, 5);
        // activated comes from a choice by the user, also when the same item is chosen again, and
        // not from setCurrentIndex. So FormShow can select the first items without inserting
        // anything.
        connect(list, &QComboBox::activated, this, [this, list] { KeyWords1Click(list); });
    }
    for (const char* item : KeyWordItems1) KeyWords1->addItem(item);
    for (const char* item : KeyWordItems2) KeyWords2->addItem(item);
    for (const char* item : KeyWordItems3) KeyWords3->addItem(item);
    // The opened lists are made wider than the 92 of the closed ones, so that the longer items can
    // be read.
    KeyWords3->view()->setMinimumWidth(160);
    KeyWords1->view()->setMinimumWidth(200);
    KeyWords2->view()->setMinimumWidth(140);

    ProgPas = Described(new PascalEditor(client), "Pascal program area", 2);
    ProgPas->setFont(fixed);
    ProgPas->setGeometry(30, 120, 283, 321);
    connect(ProgPas, &QPlainTextEdit::textChanged, this, &TMain::ProgPasChange);
    connect(ProgPas, &PascalEditor::pasted, this, &TMain::ApplyPasteRule);

    ErrY = Described(new ErrorStrip(ProgPas, client), "Error string area");
    // The strip ends at 30, where the editor begins, and has the same top and height, so that
    // positions in it can match lines of the editor.
    ErrY->setGeometry(13, 120, 17, 321);

    ErrX = Described(new QPlainTextEdit(client), "Error messages area");
    ErrX->setFont(fixed);
    // Read-only alone would still let the user select text and put the focus here; with the
    // settings below the area only displays.
    ErrX->setReadOnly(true);
    ErrX->setFocusPolicy(Qt::NoFocus);
    ErrX->setTextInteractionFlags(Qt::NoTextInteraction);
    ErrX->setGeometry(30, 441, 283, 57);
    // Comes last because FitLines measures the font and the height set above.
    FitLines(ErrX, 3);

    Edit1 = new QLineEdit(client);
    Edit1->hide();

    // Right half: buttons, navigation, code table.
    auto* buttonPanel = new QFrame(client);
    buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonPanel->setGeometry(330, 4, 450, 44);
    BitBtn1 = Described(PictureButton(buttonPanel, "Compile", QStyle::SP_DialogApplyButton),
                        "Compile Pascal program", 6);
    BitBtn5 = Described(PictureButton(buttonPanel, "Screen", QStyle::SP_ComputerIcon),
                        "Show screen of display", 7);
    BitBtn4 =
        Described(PictureButton(buttonPanel, "Run", QStyle::SP_MediaPlay), "Run code program", 7);
    BStop = Described(PictureButton(buttonPanel, "Stop", QStyle::SP_MediaStop),
                      "Stop running program", 7);
    QPushButton* buttons[] = {BitBtn1, BitBtn5, BitBtn4, BStop};
    // The buttons start at 8, 118, 228 and 338, and the last one ends at 442 in a panel of 450.
    for (int i = 0; i < 4; ++i) buttons[i]->setGeometry(8 + i * 110, 7, 104, 30);
    // When the ROM is not loaded, SetCompiledState leaves this button alone, so it is this line
    // that keeps Run disabled then.
    BitBtn4->setEnabled(false);
    BStop->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TMain::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TMain::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TMain::BitBtn4Click);
    connect(BStop, &QPushButton::clicked, this, &TMain::BStopClick);

    auto* navigation = new QFrame(client);
    navigation->setFrameStyle(QFrame::Panel | QFrame::Raised);
    navigation->setGeometry(330, 52, 450, 70);
    Label4 = new QLabel("operator", navigation);
    Label4->setGeometry(8, 4, 200, 18);
    Label5 = new QLabel("begin       end", navigation);
    Label5->setGeometry(262, 4, 120, 18);
    ioperators = Described(new QComboBox(navigation), "Operators \"navigation\"", 6);
    ioperators->setGeometry(8, 26, 244, 26);
    connect(ioperators, &QComboBox::activated, this, &TMain::ioperatorsChange);
    LabBeg = Described(new QLabel("0000", navigation), "Begin address");
    LabBeg->setGeometry(262, 30, 40, 18);
    LabEnd = Described(new QLabel("0000", navigation), "End address");
    LabEnd->setGeometry(316, 30, 40, 18);
    compdata = new QToolButton(navigation);
    compdata->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    compdata->setGeometry(370, 22, 32, 32);
    // The two tool buttons get the hint as a property like the other controls, but ApplyHints
    // shows it only while they are enabled.
    compdata->setProperty(HintProperty, "Table of constants and variables");
    compdata->setEnabled(false);
    lupa = new QToolButton(navigation);
    lupa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lupa->setGeometry(408, 22, 32, 32);
    lupa->setProperty(HintProperty, "Select current operator");
    lupa->setEnabled(false);
    connect(compdata, &QToolButton::clicked, this, &TMain::compdataClick);
    connect(lupa, &QToolButton::clicked, this, &TMain::lupaClick);

    ICode = Described(new CodeTableView(client), "Executable program table", 6);
    ICode->setGeometry(330, 130, 450, 416);
    ICode->setFont(fixed);
    connect(ICode, &CodeTableView::topRowChanged, this, &TMain::ICodeTopLeftChanged);
}

// Stores the new action in the member passed by reference, so that its enabled state can be
// changed later. An empty key sequence sets no shortcut, and a help context of 0 no property.
QAction* TMain::AddItem(QMenu* menu, QAction*& item, const char* caption, const QKeySequence& keys,
                        int helpContext) {
    item = menu->addAction(caption);
    if (!keys.isEmpty()) item->setShortcut(keys);
    if (helpContext) item->setProperty(HelpProperty, helpContext);
    return item;
}

void TMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    QMenu* MFile = bar->addMenu("File");
    AddItem(MFile, file1, "&New program", Qt::CTRL | Qt::Key_N, 4);
    AddItem(MFile, File2, "Read template", {}, 4);
    AddItem(MFile, File3, "&Open file...", Qt::CTRL | Qt::Key_O, 4);
    MFile->addSeparator();
    AddItem(MFile, File4, "&Save Pascal text...", Qt::CTRL | Qt::Key_S, 8);
    AddItem(MFile, File5, "Save MMIX code...", Qt::Key_F2, 8);
    AddItem(MFile, saveassembler1, "Save assembler...", {}, 8);
    MFile->addSeparator();
    AddItem(MFile, File6, "Change template...", {}, 4);
    MFile->addSeparator();
    AddItem(MFile, file7, "Exit", Qt::Key_F10, 0);

    QMenu* MEdit = bar->addMenu("Edit");
    AddItem(MEdit, MEdit1, "Cut", Qt::CTRL | Qt::Key_X, 5);
    AddItem(MEdit, MEdit2, "Copy", Qt::CTRL | Qt::Key_C, 5);
    AddItem(MEdit, MEdit3, "Paste", Qt::CTRL | Qt::Key_V, 5);
    MEdit->addSeparator();
    AddItem(MEdit, MEdit4, "Select all", Qt::CTRL | Qt::Key_A, 5);

    QMenu* View1 = bar->addMenu("View");
    AddItem(View1, Wrenscreen1, "MMIX screen", Qt::Key_F5, 7);
    View1->addSeparator();
    AddItem(View1, Inteldata1, "Compilation &Data", Qt::CTRL | Qt::Key_D, 6);
    AddItem(View1, Currentoperator1, "Current o&Perator", Qt::CTRL | Qt::Key_P, 0);
    AddItem(View1, WrenROM1, "ROM", {}, 12);
    AddItem(View1, IntelRTL1, "RTL", {}, 12);
    View1->addSeparator();
    AddItem(View1, Operator1, "Operator by address", {}, 0);
    View1->addSeparator();
    AddItem(View1, Showhints1, "Show hints", {}, 3);
    // Hints start switched on. setChecked does not emit triggered, the signal that Showhints1Click
    // is connected to; the tool tips are first set from FormShow.
    Showhints1->setCheckable(true);
    Showhints1->setChecked(true);

    QMenu* Compile1 = bar->addMenu("Compile");
    AddItem(Compile1, Intel1, "Compile", Qt::Key_F9, 6);
    Compile1->addSeparator();
    AddItem(Compile1, Options1, "Options...", {}, 13);

    QMenu* Run1 = bar->addMenu("Run");
    AddItem(Run1, Wren2, "Run", Qt::CTRL | Qt::Key_F9, 7);
    AddItem(Run1, StopWren, "Stop execurion", {}, 7);
    Run1->addSeparator();
    AddItem(Run1, Debug1, "Debug MMIX code", {}, 7);

    QMenu* Examples1 = bar->addMenu("Examples");
    AddItem(Examples1, Selectexample1, "Select example...", Qt::CTRL | Qt::Key_F1, 0);
    Examples1->addSeparator();
    AddItem(Examples1, Aboutexamples1, "About examples...", {}, 0);

    QMenu* MHelp = bar->addMenu("Info");
    AddItem(MHelp, LatheHelp, "Help", {}, 3);
    MHelp->addSeparator();
    AddItem(MHelp, WrenHelp, "About MMIX...", {}, 0);
    MHelp->addSeparator();
    AddItem(MHelp, N7, "About program...", {}, 0);

    N8 = bar->addAction("Exit");
    // Qt treats a shortcut shared by two enabled actions as ambiguous and triggers neither, so
    // only this item on the menu bar keeps F10.
    N8->setShortcut(Qt::Key_F10);
    file7->setShortcut({});  // one F10 for both Exit items; the menu still shows it
    file7->setShortcutVisibleInContextMenu(true);
    // Qt puts what follows the tab in the shortcut column, although the key is no longer bound to
    // this item.
    file7->setText("Exit\tF10");

    // An open menu receives the keys itself, so F1 on a menu item does not come to keyPressEvent;
    // eventFilter catches it.
    for (QMenu* menu : {MFile, MEdit, View1, Compile1, Run1, Examples1, MHelp})
        menu->installEventFilter(this);

    // Run, Stop and Debug start disabled; the rest follow SetCompiledState.
    for (QAction* item : {Wren2, StopWren, Debug1}) item->setEnabled(false);

    connect(file1, &QAction::triggered, this, &TMain::file1Click);
    connect(File2, &QAction::triggered, this, &TMain::File2Click);
    connect(File3, &QAction::triggered, this, &TMain::File3Click);
    connect(File4, &QAction::triggered, this, &TMain::File4Click);
    connect(File5, &QAction::triggered, this, &TMain::File5Click);
    connect(saveassembler1, &QAction::triggered, this, &TMain::saveassembler1Click);
    connect(File6, &QAction::triggered, this, [this] { Shablon->exec(); });
    connect(file7, &QAction::triggered, this, &TMain::file7Click);
    connect(N8, &QAction::triggered, this, &TMain::file7Click);
    // The focus goes to the editor first, so that the user can go on typing at the place of the
    // cut.
    connect(MEdit1, &QAction::triggered, this, [this] {
        ProgPas->setFocus();
        ProgPas->cut();
    });
    connect(MEdit2, &QAction::triggered, this, [this] {
        ProgPas->setFocus();
        ProgPas->copy();
    });
    connect(MEdit3, &QAction::triggered, this, &TMain::MEdit3Click);
    connect(MEdit4, &QAction::triggered, this, [this] {
        ProgPas->setFocus();
        ProgPas->selectAll();
    });
    connect(Wrenscreen1, &QAction::triggered, this, &TMain::BitBtn5Click);
    connect(Inteldata1, &QAction::triggered, this, &TMain::compdataClick);
    connect(Currentoperator1, &QAction::triggered, this, &TMain::lupaClick);
    connect(WrenROM1, &QAction::triggered, this,
            [this] { ShowTextFile("WrenROM.txt", "  MMIX ROM text"); });
    connect(IntelRTL1, &QAction::triggered, this,
            [this] { ShowTextFile("lib.txt", "  Run-time library text"); });
    connect(Operator1, &QAction::triggered, this, &TMain::Operator1Click);
    connect(Showhints1, &QAction::triggered, this, &TMain::Showhints1Click);
    connect(Intel1, &QAction::triggered, this, &TMain::BitBtn1Click);
    connect(Options1, &QAction::triggered, this, [this] { OptForm->exec(); });
    connect(Wren2, &QAction::triggered, this, &TMain::BitBtn4Click);
    connect(StopWren, &QAction::triggered, this, &TMain::BStopClick);
    // Only tells the user what to do; no debugger is started from here.
    connect(Debug1, &QAction::triggered, this, [this] {
        Box(BoxKind::Information,
            "To debug the result MMIX program:\r\r1. Save MMIX code file (<F2>)\r2. Run quern "
            "debugger");
    });
    connect(Selectexample1, &QAction::triggered, this, &TMain::Selectexample1Click);
    connect(Aboutexamples1, &QAction::triggered, this, [this] {
        Box(BoxKind::Information,
            "These examples were selected to test the compiler.\rI hope they will be useful for "
            "learning too!\r\rThe Tarn examples collection");
    });
    connect(LatheHelp, &QAction::triggered, this, [this] { ShowHelp(0); });
    connect(WrenHelp, &QAction::triggered, this, [this] {
        Box(BoxKind::Information,
            "Please, see Web page\rhttps://www-cs-faculty.stanford.edu/~knuth/mmix.html");
    });
    connect(N7, &QAction::triggered, this, [this] { about_->exec(); });
}

// ---- Start-up -------------------------------------------------------------------

void TMain::StartUp() {
    // An empty message means that the ROM is there. Otherwise the message is shown and the window
    // still opens for editing and compiling, with Run, Debug and the Screen button disabled.
    const mmix::StartupReport report = Machine.Memory.InitMachineMemory(ProgramFolder);
    RomLoaded = report.message.empty();
    if (!RomLoaded) Box(BoxKind::Plain, FromLatin(report.message));

    ProgramSaved = true;
    CompileNeeded = true;
    CompilerSetup.LibraryFile = ProgramFolder / "lib.cod";
    Primer->ExamplesFile = ProgramFolder / "examples.txt";
    ExamplesPresent = std::filesystem::is_regular_file(Primer->ExamplesFile);
    if (!ExamplesPresent)
        Box(BoxKind::Warning, "File EXAMPLE.TXT not found!\rUsing of examles is impossible!");
    // The help file by its plain name first, then beside the program.
    if (!std::filesystem::is_regular_file(HelpFileName)) HelpFileName = ProgramFolder / "tarn.hlp";
    // Tested again because the name may have changed in the line above. When neither file exists
    // the Help item is disabled and ShowHelp does nothing.
    HelpPresent = std::filesystem::is_regular_file(HelpFileName);
    if (HelpPresent) Help->Load(HelpFileName);
}

void TMain::FormShow() {
    ShowCodeTable();  // the titles, over the empty rows
    for (QComboBox* list : {KeyWords1, KeyWords2, KeyWords3}) list->setCurrentIndex(0);
    ioperators->setCurrentIndex(0);
    // These controls depend on the files found at start-up and not on the compiled state, so they
    // are set once here and SetCompiledState does not touch them.
    BitBtn5->setEnabled(RomLoaded);
    Wrenscreen1->setEnabled(true);
    Selectexample1->setEnabled(ExamplesPresent);
    Aboutexamples1->setEnabled(ExamplesPresent);
    LatheHelp->setEnabled(HelpPresent);
    ProgPas->clear();
    ErrX->clear();
    ErrY->Clear();
    TextModified = true;
    SetCompiledState(false);
    // Nothing has been typed yet: there is nothing to save.
    ProgramSaved = true;
    ApplyHints();
}

// ---- States ---------------------------------------------------------------------

void TMain::SetCompiledState(bool compiled) {
    // Running needs the ROM as well as a compiled program. Without the ROM these three stay as
    // they were built, disabled, whatever the argument.
    if (RomLoaded) {
        BitBtn4->setEnabled(compiled);
        Wren2->setEnabled(compiled);
        Debug1->setEnabled(compiled);
    }
    compdata->setEnabled(compiled);
    lupa->setEnabled(compiled);
    for (QAction* item : {Operator1, Inteldata1, Currentoperator1, File5, saveassembler1})
        item->setEnabled(compiled);
    // Compile is offered exactly when the compiled state is off, so after a successful compile its
    // button and menu item go grey until something calls for a new one.
    CompileNeeded = !compiled;
    BitBtn1->setEnabled(CompileNeeded);
    Intel1->setEnabled(CompileNeeded);
    // The hints of compdata and lupa depend on whether the buttons are enabled, which has just
    // changed.
    ApplyHints();
}

void TMain::ProgPasChange() {
    // This runs at each change of the text. The test limits SetCompiledState, which goes through
    // all child widgets for their hints, to the first change after a compile.
    if (!CompileNeeded) SetCompiledState(false);
    ProgramSaved = false;
    TextModified = true;
}

// ---- Hints and help -------------------------------------------------------------

void TMain::Showhints1Click() {
    ApplyHints();
}

void TMain::ApplyHints() {
    const bool hints = Showhints1->isChecked();
    // The search goes down through all levels of children. Widgets without the property are passed
    // over, so a tool tip set in another way is kept.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QVariant hint = widget->property(HintProperty);
        if (hint.isValid()) widget->setToolTip(hints ? hint.toString() : QString());
    }
    // Has to follow the loop, which gives these two buttons their hint even when they are
    // disabled; here it is taken back in that case.
    const bool dataHint = hints && compdata->isEnabled();
    compdata->setToolTip(dataHint ? compdata->property(HintProperty).toString() : QString());
    lupa->setToolTip(dataHint ? lupa->property(HintProperty).toString() : QString());
}

// Without a help file the request is dropped silently. Context 0 is what callers pass when no
// particular topic applies.
void TMain::ShowHelp(int context) {
    if (!HelpPresent) return;
    Help->ShowTopic(context);
}

// Sees the events of the keyword lists and the menus before they do. Returning true ends the
// handling of the event; what is not meant for this window goes on to the base class.
bool TMain::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over a keyword list the user has not clicked would insert
    // its items while merely passing over it.
    if (auto* list = qobject_cast<QComboBox*>(watched);
        list && event->type() == QEvent::Wheel && !list->hasFocus())
        return true;
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    // The cast is valid only because other event types have already left above.
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && key->key() == Qt::Key_F1) {
        // The help number is read while the menu is open, since closing it can clear the active
        // item. With no item selected the context is 0. The menu closes before the help appears so
        // that it does not stay in front and hold the keyboard.
        const QAction* item = menu->activeAction();
        const int context = item ? item->property(HelpProperty).toInt() : 0;
        menu->close();
        ShowHelp(context);
        return true;
    }
    if (auto* list = qobject_cast<QComboBox*>(watched); list && IsEnterKey(*key)) {
        KeyWords1Click(list);  // Enter in a closed list inserts its item
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F1) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    int context = 0;
    // Goes from the focused control up through its parents until one has a help number. F1 in the
    // editor gives 2 and on a keyword list 5; with no number on the way up it stays 0.
    for (QWidget* widget = focusWidget(); widget && !context; widget = widget->parentWidget())
        context = widget->property(HelpProperty).toInt();
    ShowHelp(context);
}

// ---- Closing --------------------------------------------------------------------

void TMain::file7Click() {
    const QString question = ProgramSaved ? "Do you really want to exit?"
                                          : "Program is not saved!\rDo you really want to exit?";
    if (!dialogs_->Confirm(this, question)) return;
    // Must be set before close(), which leads to closeEvent; without the approval closeEvent would
    // refuse and ask the question again.
    exitApproved_ = true;
    // The window cannot go away underneath a run that is still on the call stack, so the exit is
    // noted and the run asked to stop.
    if (running_) {
        // The run unwinds first; it closes the window when it has ended.
        exitAfterRun_ = true;
        // Follows the setting of exitAfterRun_, so that the end of the run finds the wish to exit
        // already noted.
        BStopClick();
        return;
    }
    close();
}

void TMain::closeEvent(QCloseEvent* event) {
    // The close button of the title bar arrives here without approval. This event is refused and
    // file7Click asks; on a yes with no run going on it calls close() again, and that second event
    // is let through.
    if (!exitApproved_) {
        event->ignore();
        file7Click();
        return;
    }
    // Even an approved close waits while a run is unwinding, for instance when the user clicks the
    // close button once more in the meantime.
    if (running_) {
        event->ignore();
        return;
    }
    // Hides the secondary windows so that none stays on the screen after the main one has closed.
    // The casts give the list the single element type it needs.
    for (QWidget* window : {static_cast<QWidget*>(Display), static_cast<QWidget*>(TxtForm),
                            static_cast<QWidget*>(OperatorForm),
                            static_cast<QWidget*>(IVarConstForm), static_cast<QWidget*>(Help)})
        window->hide();
    event->accept();
    emit workbenchEnded();
}

// ---- Boxes ----------------------------------------------------------------------

void TMain::Box(BoxKind kind, const QString& text) {
    dialogs_->Message(this, kind, text);
}

void TMain::ShowMessage(pascal::BoxKind kind, const std::string& text) {
    // Translates the compiler's kind of box into the workbench's own. Kinds other than warning and
    // error are shown as a plain box.
    const BoxKind shown = kind == pascal::BoxKind::Warning ? BoxKind::Warning
                          : kind == pascal::BoxKind::Error ? BoxKind::Error
                                                           : BoxKind::Plain;
    dialogs_->Message(this, shown, FromLatin(text));
}

}  // namespace tarn
