/*
 * Builds and runs the main window of a fixed size. Its menus, toolbar and grid of large buttons
 * each pass their work through command(). The editing screens and reports are made hidden by the
 * registry's factories on first use, kept in m_screens and m_reports, and deleted by the
 * destructor before the rest of the window. The window owns the show document, whose callbacks
 * keep the title, the modified mark and the Edit menu current. File commands ask the document
 * before replacing the show and then call settled() to emit showSettled. Screens run modally.
 * Within a family, viewScreen passes each closed screen's result on to choose the next screen, and
 * closing the window goes through queryClose.
 */
#include "shell/MainMenu.h"

#include "exchange/ExchangeWindows.h"
#include "exchange/PaperworkWindow.h"

#include "check/ShowCheckWindow.h"
#include "check/ShowCompareWindow.h"
#include "cues/CueDialogs.h"
#include "disk/DskOpt.h"
#include "merge/MergeWindow.h"
#include "overview/ShowOverview.h"
#include "print/ReportFiles.h"
#include "quorvel/QVType.h"
#include "shell/DisketteDrive.h"
#include "shell/ErrorHandler.h"
#include "shell/HelpWindow.h"
#include "shell/Notes.h"
#include "shell/OpenBackupWindow.h"
#include "shell/RecoveryGuard.h"
#include "shell/hlpabout.h"
#include "show/ScopeExit.h"
#include "store/Recovery.h"
#include "store/SafeFile.h"
#include "widgets/EditWindow.h"
#include "widgets/ThemeQt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace lumora {

namespace {

// The window's client area below the menu bar, and its colour.
constexpr int kClientWidth = 632, kClientHeight = 404;
// The toolbar height is fixed so the constructor can work out how much client height is left below
// it for the status panel.
constexpr int kToolBarHeight = 38;
// The property of a toolbar action that names its icon (drawn for each theme).
constexpr const char* kIconProperty = "lumoraIcon";

// The large buttons: three columns on a grid of rows.
constexpr int kButtonWidth = 170, kButtonHeight = 34, kButtonTop = 16, kRowPitch = 42;
// These are the left edges of the three button columns. With buttons 170 wide, column 0 spans 30
// to 200 and column 1 starts 31 pixels later.
constexpr int kColumnX[3] = {30, 231, 432};

// Only the Sub and QV screens belong to a family. Any other screen opens once from viewScreen,
// whatever its result.
std::optional<TFamily> FamilyOf(TScreen screen)
{
    switch (screen) {
    case TScreen::SubEditor:
    case TScreen::SubList: return TFamily::Subs;
    case TScreen::QvType:
    case TScreen::QvDevice:
    case TScreen::QvAction:
    case TScreen::QvPosition: return TFamily::Quorvel;
    default: return std::nullopt;
    }
}

// Each entry is one Reset menu item. The table builds the menu and is searched again in reset()
// for the question to ask.
struct TResetCommand {
    TReset what;
    const char* objectName;
    const char* text;
    const char* hint;
    const char* question;
};

// The order of entries is the menu order. All comes last and gets a separator above it.
constexpr TResetCommand kResets[] = {
    {TReset::Cues, "mnuResetCues", "&Cues", "Clear Cues", "Are you sure you want to reset all of the Cues?"},
    {TReset::Subs, "mnuResetSubs", "&Subs", "Clear Subs", "Are you sure you want to reset all of the Submasters?"},
    {TReset::Patches, "mnuResetPatches", "&Patches", "Clear Patches",
     "Are you sure you want to reset all of the Patches?"},
    {TReset::Profiles, "mnuResetProfiles", "P&rofiles", "Default Profiles",
     "Are you sure you want to reset all of the Profiles?"},
    {TReset::Effects, "mnuResetEffects", "&Effects", "Clear Effects",
     "Are you sure you want to reset all of the Effects?"},
    {TReset::Macros, "mnuResetMacros", "&Macros", "Clear Macros", "Are you sure you want to reset all of the Macros?"},
    {TReset::All, "mnuResetAll", "&All", "Clear All", "Are you sure you want to reset the entire show?"},
};

} // namespace

// ---- Title helpers

QString MainWindowTitle(const std::string& fileName)
{
    // An empty file name gives the untitled text.
    QString name = QString::fromLatin1(kTitleUntitled);
    if (!fileName.empty()) {
        name = FromCorePath(ExtractFileName(fileName));
        // A longer name keeps kTitleNameField - 3 characters plus "...", so the result is exactly
        // the field's length.
        if (name.size() > kTitleNameField)
            name = name.left(kTitleNameField - 3) + QStringLiteral("...");
        name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); // a name's own "[*]" stays text
    }
    // The final "[*]" is where Qt shows the modified mark that setWindowModified turns on.
    return QString::fromLatin1(kTitlePrefix) + name + QStringLiteral("[*]");
}

// ---- Creation

TfmMain::TfmMain(const TShellServices& services, TWindowRegistry windows, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(services), m_registry(std::move(windows))
{
    setObjectName(QStringLiteral("fmMain"));
    // The interface is made first because the document is built on it.
    m_ui = std::make_unique<TQtUserInterface>(*m_services.messages);
    // The show, reset to an empty show; the title follows its file name.
    m_document = std::make_unique<TShowDocument>(*m_ui, ToCorePath(BackupsLocation()));
    // Each file name change also forgets any Save As start. startSaveAsAt therefore has to run
    // after the document call that sets the name, as openRecoveredShow and fileOpenBackup do.
    m_document->setOnFileName([this] {
        setWindowTitle(MainWindowTitle(m_document->fileName()));
        setWindowModified(m_document->changed());
        m_saveAsStart.clear();
    });
    m_document->setOnHistory([this] {
        updateEditMenu();
        setWindowModified(m_document->changed());
        // An undo first records what a window left unrecorded, which mostly is nothing:
        // the pictures of the show are drawn again only when the show moved.
        if (const std::uint64_t moves = m_document->history().moves(); moves != m_historyMoves) {
            // The count is kept so that only a real change of moves emits historyMoved.
            m_historyMoves = moves;
            emit historyMoved();
        }
    });
    // A disk backend is made here only when the services bring none, with the drive path taken
    // from the settings.
    if (!m_services.disk) {
        m_services.driveAPath = DriveAForRun(std::nullopt, m_services.settings);
        m_services.disk = MakeDiskBackend(m_services.driveAPath, m_services.sysfsRoot);
    }
    m_disk = std::make_unique<TDirDisk>(m_services.disk);
    m_disk->NeedWriteWarn = false; // the commands ask (Show Options) before anything is written
    m_dialogs = std::make_unique<TCueDialogs>(*m_ui, this);
    // The context refers to the state, the services, this window and the cue dialogs. Screens get
    // it from MadeOnce, so it must exist before any screen is made.
    m_context = std::make_unique<TShellContext>(TShellContext{state(), m_services, *this, *m_dialogs});

    buildMenus();
    buildToolBar();
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    PaintRoles(central, {{QPalette::Window, TThemeColour::Panel}});
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    // The buttons are placed by fixed geometry on the central panel, with no layout.
    buildButtons(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
    m_ui->setStatusBar(statusBar());
    buildDesktopItems();

    // The window is fixed to the client area plus the menu bar, so the client area stays 632 by
    // 404.
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(kClientWidth, kClientHeight + menuHeight);
    // centralHeight is the panel's height once the toolbar and status bar are taken out of the
    // client area.
    const int centralHeight = kClientHeight - kToolBarHeight - statusBar()->sizeHint().height();

    m_statusPanel = new QLabel(QString::fromLatin1(kMsgLoadingEditor), central);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    m_statusPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_statusPanel->setLineWidth(2);
    m_statusPanel->setAlignment(Qt::AlignCenter);
    QFont italic(QStringLiteral("Arial"));
    italic.setItalic(true);
    italic.setPointSize(10);
    m_statusPanel->setFont(italic);
    PaintRoles(m_statusPanel,
               {{QPalette::Window, TThemeColour::StatusPanel}, {QPalette::WindowText, TThemeColour::StatusPanelText}});
    m_statusPanel->setAutoFillBackground(true);
    // This is the bottom of the sixth button row: 16 + 5 × 42 + 34 = 260.
    const int buttonsBottom = kButtonTop + 5 * kRowPitch + kButtonHeight;
    const QSize panelSize(320, 32);
    // The panel is centred across the 632 pixels at x = 156 and centred in the space below the
    // buttons, never above 260. With a 22-pixel status bar, centralHeight is 344 and y is 260 +
    // (344 - 260 - 32) / 2 = 286.
    m_statusPanel->setGeometry((kClientWidth - panelSize.width()) / 2,
                               buttonsBottom + std::max(0, (centralHeight - buttonsBottom - panelSize.height()) / 2),
                               panelSize.width(), panelSize.height());
    m_ui->setStatusPanel(m_statusPanel); // visible with the loading text until start-up ends
    // Sectors done of a diskette transfer, at the right of the status bar while one runs.
    auto* diskProgress = new QProgressBar(statusBar());
    diskProgress->setObjectName(QStringLiteral("DiskProgress"));
    diskProgress->setMaximumWidth(220);
    diskProgress->hide();
    statusBar()->addPermanentWidget(diskProgress);
    m_ui->setProgressBar(diskProgress);

    // The globals are set for an empty, new show.
    auto& g = state().globals;
    g.notes.clear();
    g.driveLetter = 'A';
    // The empty name makes the document show the untitled title.
    ChangeFileName({});
    g.importing = 0;
    g.programFolder = ToCorePath(QCoreApplication::applicationDirPath()) + '/';
    const QString shows = m_services.showsFolder ? m_services.showsFolder->location() : QString();
    // The shows folder is kept only if it is named and can be created. Otherwise it stays empty,
    // and the file dialogs get no start folder from it.
    if (!shows.isEmpty() && QDir().mkpath(shows))
        m_showsFolder = shows;
    g.showsFolder = m_showsFolder.toStdString();
    ReportFolder().ensure(); // the reports' private folder; a report says so if it cannot be had
    g.newShow = 1;
    g.loadedFromDiskette = 0;
    g.loadedFromFile = 0;

    // The window moves by the distance between its frame centre and the centre of the primary
    // screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

TfmMain::~TfmMain()
{
    // The windows use the state and the interface: they go first.
    for (QDialog*& w : m_screens)
        delete std::exchange(w, nullptr);
    for (QDialog*& w : m_reports)
        delete std::exchange(w, nullptr);
    delete m_notes;
    delete m_about;
    delete m_showOptions;
    // The interface no longer points at the panel and progress bar, which are children of this
    // window and are deleted with it.
    m_ui->setStatusPanel(nullptr);
    m_ui->setProgressBar(nullptr);
}

// A shortcut is set only when one is given. Triggering runs the work inside command.
QAction* TfmMain::addAction(QMenu* menu, const char* objectName, const QString& text, std::function<void()> work,
                            const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, work = std::move(work)] { command(work); });
    return action;
}

// A control is disabled when the registry has no factory for its screen. Objects that are neither
// actions nor widgets are left alone.
void TfmMain::enableScreen(QObject* control, TScreen which)
{
    const bool exists = m_registry.screen(which) != nullptr;
    if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(exists);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(exists);
}

void TfmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addAction(
        file, "mnuNew", tr("&New"), [this] { fileNew(); }, Qt::Key_F2);
    addAction(
        file, "mnuOpen", tr("&Open"), [this] { fileOpen(); }, Qt::Key_F3);
    addAction(file, "mnuImport", tr("&Import..."), [this] { fileImport(); });
    addAction(
        file, "mnuSave", tr("&Save"), [this] { fileSave(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(file, "mnuSaveAs", tr("S&ave As..."), [this] { fileSaveAs(); });
    file->addSeparator();
    addAction(
        file, "mnuReadShowDisk", tr("&Read Show Disk"), [this] { readShowDisk(); }, QKeySequence(Qt::CTRL | Qt::Key_R));
    addAction(
        file, "mnuWriteShowDisk", tr("&Write Show Disk"), [this] { writeShowDisk(); },
        QKeySequence(Qt::CTRL | Qt::Key_W));
    // Other consoles' files, other shows and the backups: one group after the console's own
    // commands (exchange/ExchangeWindows.cpp, merge/MainMerge.cpp, MainTools.cpp).
    file->addSeparator();
    addAction(file, "mnuImportAscii", tr(kMenuImportAscii), [this] { ImportUsittAsciiCommand(*this); });
    addAction(file, "mnuExportAscii", tr(kMenuExportAscii), [this] { ExportUsittAsciiCommand(*this); });
    addAction(file, "mnuImportCueSheet", tr(kMenuImportCueSheet), [this] { ImportCueSheetCommand(*this); });
    addAction(file, "mnuExportCueSheet", tr(kMenuExportCueSheet), [this] { ExportCueSheetCommand(*this); });
    addAction(file, "mnuMergeFromShow", tr(kMenuMergeFromShow), [this] { mergeFromShow(); });
    addAction(file, "mnuCompareWith", tr(kCompareWithMenu), [this] { compareWith(); });
    addAction(file, "mnuOpenBackup", tr(kMenuOpenBackup), [this] { fileOpenBackup(); });
    file->addSeparator();
    // Exit goes through close(), so it meets closeEvent and the question about saving.
    addAction(file, "mnuExit", tr("E&xit"), [this] { close(); });
    buildEditMenu();

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    struct TViewItem {
        const char* objectName;
        const char* text;
        TScreen screen;
        bool follow;
    };
    // Each item's follow flag reaches viewScreen. When it is false, the screen opens once even
    // inside a family.
    const auto viewItems = [&](std::initializer_list<TViewItem> items) {
        for (const TViewItem& item : items) {
            QAction* action =
                addAction(view, item.objectName, tr(item.text), [this, item] { viewScreen(item.screen, item.follow); });
            enableScreen(action, item.screen);
        }
    };
    viewItems({{"mnuCueEditor", "&Cue Editor", TScreen::CueEditor, true},
               {"mnuCueList", "C&ue List", TScreen::CueList, true},
               {"mnuTrack", "&Track", TScreen::Track, true}});
    view->addSeparator();
    viewItems({{"mnuSubEditor", "&Submaster Editor", TScreen::SubEditor, true},
               {"mnuSubList", "Su&bmaster List", TScreen::SubList, true}});
    view->addSeparator();
    viewItems({{"mnuPatch", "P&atch", TScreen::Patch, true},
               {"mnuProfile", "&Profile", TScreen::Profile, true},
               {"mnuEffect", "&Effect", TScreen::Effect, true},
               {"mnuMacro", "&Macro", TScreen::Macro, true}});
    view->addSeparator();
    // From this menu QV Action and QV Position open once and close back here.
    viewItems({{"mnuQvType", "QV Type ", TScreen::QvType, true},
               {"mnuQvDevice", "QV Device ", TScreen::QvDevice, true},
               {"mnuQvAction", "QV Action", TScreen::QvAction, false},
               {"mnuQvPosition", "QV Position", TScreen::QvPosition, false}});
    view->addSeparator();
    addAction(view, "mnuShowNotes", tr("S&how Notes"), [this] { viewNotes(); });
    view->addSeparator();
    QAction* overview =
        addAction(view, "mnuShowOverview", tr(kShowOverviewMenu), [this] { showView(TView::ShowOverview); });
    // Show Overview is usable only when the registry has a view for it.
    overview->setEnabled(m_registry.view(TView::ShowOverview) != nullptr);
    view->addSeparator();
    buildThemeMenu(view);

    QMenu* resetMenu = menuBar()->addMenu(tr("&Reset"));
    resetMenu->setObjectName(QStringLiteral("mnuReset"));
    for (const TResetCommand& r : kResets) {
        if (r.what == TReset::All)
            resetMenu->addSeparator();
        QAction* action = addAction(resetMenu, r.objectName, tr(r.text), [this, what = r.what] { reset(what); });
        // The short hint appears in the status bar while the item is highlighted.
        action->setStatusTip(tr(r.hint));
    }

    QMenu* print = menuBar()->addMenu(tr("&Print"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    struct TPrintItem {
        const char* objectName;
        const char* text;
        TReport report;
    };
    const auto printItems = [&](QMenu* menu, std::initializer_list<TPrintItem> items) {
        for (const TPrintItem& item : items) {
            QAction* action =
                addAction(menu, item.objectName, tr(item.text), [this, which = item.report] { printReport(which); });
            // A print item is disabled when the registry has no report window for it.
            action->setEnabled(m_registry.report(item.report) != nullptr);
        }
    };
    QMenu* quorvel = print->addMenu(tr("Quorvel"));
    quorvel->setObjectName(QStringLiteral("mnuPrintQuorvel"));
    printItems(quorvel, {{"mnuPrintQvType", "Type", TReport::QvType},
                         {"mnuPrintQvAction", "Action", TReport::QvAction},
                         {"mnuPrintQvDevice", "Device", TReport::QvDevice},
                         {"mnuPrintQvPosition", "Position", TReport::QvPosition}});
    QMenu* cues = print->addMenu(tr("Cues"));
    cues->setObjectName(QStringLiteral("mnuPrintCues"));
    printItems(cues, {{"mnuPrintCueLevels", "Cue Levels", TReport::CueLevels},
                      {"mnuPrintCueList", "List", TReport::CueList},
                      {"mnuPrintTrack", "Track", TReport::Track}});
    printItems(print, {{"mnuPrintEffects", "Effects", TReport::Effects},
                       {"mnuPrintMacros", "Macros", TReport::Macros},
                       {"mnuPrintPatches", "Patches", TReport::Patches},
                       {"mnuPrintProfiles", "Profiles", TReport::Profiles}});
    QMenu* subs = print->addMenu(tr("SubMaster"));
    subs->setObjectName(QStringLiteral("mnuPrintSubMaster"));
    printItems(subs, {{"mnuPrintSubs", "Subs", TReport::Subs}, {"mnuPrintSubList", "List", TReport::SubList}});
    // The paperwork lists have no dialog of choices: each prints at once, whatever windows exist.
    QMenu* paperwork = print->addMenu(tr("&Paperwork"));
    paperwork->setObjectName(QStringLiteral("mnuPrintPaperwork"));
    struct TPaperworkItem {
        const char* objectName;
        const char* text;
        TPaperwork which;
    };
    // The paperwork items are never disabled.
    for (const TPaperworkItem& item :
         {TPaperworkItem{"mnuPaperworkHookup", "Channel &Hookup", TPaperwork::ChannelHookup},
          TPaperworkItem{"mnuPaperworkDimmers", "&Dimmer Schedule", TPaperwork::DimmerSchedule},
          TPaperworkItem{"mnuPaperworkCueSheet", "&Cue Sheet", TPaperwork::CueSheet}})
        addAction(paperwork, item.objectName, tr(item.text),
                  [this, which = item.which] { PaperworkCommand(*this, which); });
    print->addSeparator();
    addAction(print, "mnuPrinterSetup", tr("Printer Setup..."), [this] { printerSetup(); });

    // The window's own help context: F1 anywhere in it (editing windows have their own).
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("actHelpContext"));
    f1->setShortcut(Qt::Key_F1);
    // The base class's addAction is named because this class's own addAction hides it. The action
    // is added to the window, not a menu, so F1 works anywhere in it.
    QMainWindow::addAction(f1);
    connect(f1, &QAction::triggered, this, [this] { command([this] { helpContents(); }); });

    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    addAction(tools, "mnuCheckShow", tr(kCheckShowMenu), [this] { checkShow(); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addAction(help, "mnuContents", tr("&Contents"), [this] { helpContents(); });
    help->addSeparator();
    addAction(help, "mnuAbout", tr("&About"), [this] { helpAbout(); });
}

// Given "Open|Open a saved Show", the text and tooltip are "Open" and the status tip is "Open a
// saved Show". Without a bar, the whole hint is the tooltip and there is no status tip.
QAction* TfmMain::toolAction(const char* objectName, const char* icon, const QString& hint, std::function<void()> work)
{
    // "Tooltip|long hint": the long hint goes to the status bar.
    const qsizetype bar = hint.indexOf(u'|');
    QAction* action = m_toolBar->addAction(bar < 0 ? hint : hint.left(bar));
    action->setObjectName(QString::fromLatin1(objectName));
    action->setProperty(kIconProperty, QString::fromLatin1(icon)); // the icon follows the theme
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1));
    connect(action, &QAction::triggered, this, [this, work = std::move(work)] { command(work); });
    return action;
}

void TfmMain::buildToolBar()
{
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setIconSize(QSize(24, 24));
    // 18 buttons must fit the 632 pixels of the window.
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 1px; }"
                                            "QToolButton { padding: 2px; margin: 0px; }"));
    // With the toggle action disabled and no context menu, the toolbar cannot be hidden.
    m_toolBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    toolAction("tbNew", "new", tr("New|Create a new Show"), [this] { fileNew(); });
    toolAction("tbOpen", "open", tr("Open|Open a saved Show"), [this] { fileOpen(); });
    toolAction("tbSave", "save", tr("Save|Save the current Show"), [this] { fileSave(); });
    m_toolBar->addSeparator();
    struct TToolScreen {
        const char* objectName;
        const char* icon;
        const char* hint;
        TScreen screen;
    };
    // Each toolbar screen button opens its screen with the follow flag left to its default, and is
    // disabled without a factory.
    const auto screens = [&](std::initializer_list<TToolScreen> items) {
        for (const TToolScreen& item : items)
            enableScreen(
                toolAction(item.objectName, item.icon, tr(item.hint), [this, s = item.screen] { viewScreen(s); }),
                item.screen);
    };
    screens({{"tbCueEditor", "cueeditor", "Cue Editor|Show Cue Editor Screen", TScreen::CueEditor},
             {"tbCueList", "cuelist", "Cue List|Show Cue List Screen", TScreen::CueList},
             {"tbTrack", "track", "Track|Show Track Screen", TScreen::Track}});
    m_toolBar->addSeparator();
    screens({{"tbSubEditor", "subeditor", "Sub Editor|Show Submaster Editor Screen", TScreen::SubEditor},
             {"tbSubList", "sublist", "Sub List|Show Submaster List Screen", TScreen::SubList}});
    m_toolBar->addSeparator();
    screens({{"tbPatch", "patch", "Patch|Show Patch Screen", TScreen::Patch},
             {"tbProfile", "profile", "Profile|Show Profile Screen", TScreen::Profile},
             {"tbEffects", "effects", "Effects|Show Effects Screen", TScreen::Effect},
             {"tbMacros", "macros", "Macros|Show Macro Screen", TScreen::Macro}});
    m_toolBar->addSeparator();
    screens({{"tbQvType", "qvtype", "QV Type", TScreen::QvType},
             {"tbQvDevice", "qvdevice", "QV Device", TScreen::QvDevice},
             {"tbQvAction", "qvaction", "QV Action", TScreen::QvAction},
             {"tbQvPosition", "qvposition", "QV Position", TScreen::QvPosition}});
    m_toolBar->addSeparator();
    toolAction("tbShowNotes", "notes", tr("Show Notes|Edit the Show Notes"), [this] { viewNotes(); });
    toolAction("tbHelp", "help", tr("Help|System Help"), [this] { helpContents(); });

    // The icons, drawn for the theme: strokes that read on a light or a dark toolbar.
    FollowTheme(m_toolBar, [this] {
        // Only actions carrying the icon property get an icon, so separators are skipped. The icon
        // is set again for the current theme each time the theme changes.
        for (QAction* action : m_toolBar->actions())
            if (const QString icon = action->property(kIconProperty).toString(); !icon.isEmpty())
                action->setIcon(QIcon(ThemedIconPath(icon, CurrentThemeKind())));
    });
}

// The position comes from the column and row. Column 2, row 3 lands at x = 432, y = 16 + 3 × 42 =
// 142.
QPushButton* TfmMain::bigButton(QWidget* parent, const char* objectName, const QString& text, int column, int row,
                                std::function<void()> work)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(10);
    button->setFont(font);
    button->setGeometry(kColumnX[column], kButtonTop + row * kRowPitch, kButtonWidth, kButtonHeight);
    // Buttons never take Enter as default and get focus by Tab only, not by a click.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this, work = std::move(work)] { command(work); });
    return button;
}

void TfmMain::buildButtons(QWidget* central)
{
    struct TButton {
        const char* objectName;
        const char* text;
        int column, row;
        TScreen screen;
    };
    // Column 0 leaves row 3 empty, and column 1's row 5 goes to Show Notes below.
    static constexpr TButton kButtons[] = {
        {"btnCueEditor", "Cue Editor", 0, 0, TScreen::CueEditor},
        {"btnCueList", "Cue List", 0, 1, TScreen::CueList},
        {"btnTrack", "Track", 0, 2, TScreen::Track},
        {"btnSubEditor", "Submaster Editor", 0, 4, TScreen::SubEditor},
        {"btnSubList", "Submaster List", 0, 5, TScreen::SubList},
        {"btnPatch", "Patch", 1, 0, TScreen::Patch},
        {"btnProfile", "Profile", 1, 1, TScreen::Profile},
        {"btnEffect", "Effect", 1, 2, TScreen::Effect},
        {"btnMacro", "Macro", 1, 3, TScreen::Macro},
        {"btnQvType", "QV Type", 2, 0, TScreen::QvType},
        {"btnQvDevice", "QV Device", 2, 1, TScreen::QvDevice},
        {"btnQvAction", "QV Action", 2, 2, TScreen::QvAction},
        {"btnQvPosition", "QV Position", 2, 3, TScreen::QvPosition},
    };
    for (const TButton& b : kButtons)
        enableScreen(
            bigButton(central, b.objectName, tr(b.text), b.column, b.row, [this, s = b.screen] { viewScreen(s); }),
            b.screen);
    bigButton(central, "btnShowNotes", tr("Show Notes"), 1, 5, [this] { viewNotes(); });
}

// ---- Program start

void TfmMain::createWindows()
{
    // Every window is made up front. Each accessor makes its window only once, so later calls
    // return the same window.
    notesWindow();
    aboutBox();
    showOptions();
    for (int i = 0; i < kScreenCount; ++i)
        screen(static_cast<TScreen>(i));
    for (int i = 0; i < kReportCount; ++i)
        report(static_cast<TReport>(i));
}

void TfmMain::startupFinished()
{
    m_ui->hideStatus();
}

TfmNotes& TfmMain::notesWindow()
{
    // The notes window is made on first use and is a child of this window, deleted in the
    // destructor.
    if (!m_notes)
        m_notes = new TfmNotes(state(), this);
    return *m_notes;
}

TfmAbout& TfmMain::aboutBox()
{
    if (!m_about)
        m_about = new TfmAbout(this);
    return *m_about;
}

TfmDskOpt& TfmMain::showOptions()
{
    if (!m_showOptions)
        m_showOptions = new TfmDskOpt(state(), this);
    return *m_showOptions;
}

namespace {

// A screen's or report's window, made hidden through its factory on first use (none
// without a factory).
QDialog* MadeOnce(QDialog*& w, const TWindowFactory* factory, TShellContext& context, QWidget* parent)
{
    // A slot is filled only when it is empty and a factory exists. A factory that returns null
    // leaves it empty, so the next call tries again.
    if (!w && factory) {
        w = (*factory)(context, parent);
        if (w)
            w->hide();
    }
    return w;
}

} // namespace

QDialog* TfmMain::screen(TScreen which)
{
    return MadeOnce(m_screens[static_cast<std::size_t>(which)], m_registry.screen(which), *m_context, this);
}

QDialog* TfmMain::report(TReport which)
{
    return MadeOnce(m_reports[static_cast<std::size_t>(which)], m_registry.report(which), *m_context, this);
}

// ---- Title

void TfmMain::ChangeFileName(const std::string& name)
{
    m_document->setFileName(name); // the title follows
}

// ---- Commands

void TfmMain::command(const std::function<void()>& work)
{
    // Every menu, toolbar and button action runs here, inside RunCommand.
    RunCommand(*m_ui, work);
}

// showSettled tells listeners that a command has put a different show in place or saved it.
void TfmMain::settled()
{
    emit showSettled();
}

void TfmMain::fileNew()
{
    // If the user does not agree to start a new show, the current one stays.
    if (!m_document->askStartNew())
        return;
    m_document->newShow();
    settled();
}

void TfmMain::fileOpen()
{
    if (!m_document->askOpenOver())
        return;
    state().globals.newShow = 0;
    const auto chosen = m_services.dialogs->openShowFile(this, QString(), m_showsFolder);
    if (!chosen)
        return;
    loadShow(ToCorePath(*chosen));
}

void TfmMain::openShowFile(const QString& path)
{
    // Opening a show passed in from outside runs as a command, like one chosen from the menu.
    command([this, path] { loadShow(ToCorePath(path)); });
}

void TfmMain::openQvTypeFile(const QString& path)
{
    // Once the window is up (it runs modally from here).
    QTimer::singleShot(0, this, [this, path] {
        if (auto* window = qobject_cast<TfmQVType*>(screen(TScreen::QvType)); window && window->isVisible())
            window->importTypeFile(path);
    });
    viewScreen(TScreen::QvType);
}

void TfmMain::loadShow(const std::string& name)
{
    // On a failed open, nothing else happens: no cleanup, no signal and no remembered show.
    if (!m_document->open(name))
        return;
    // What killed saves of this show left beside it; lumora-cli, which may only look at a
    // show, leaves the folder as it is.
    RemoveStaleTempFiles(name);
    settled();
    rememberShow(name);
}

void TfmMain::fileOpenBackup()
{
    if (!m_document->askOpenOver())
        return;
    TfmOpenBackup window(ListAllBackups(ToCorePath(BackupsLocation())), this);
    // Closing the chooser or choosing nothing leaves the current show.
    if (window.exec() != QDialog::Accepted || !window.chosen())
        return;
    if (!m_document->openBackup(*window.chosen()))
        return;
    settled();
    // Save As for a restored backup starts at the show file the backup came from.
    startSaveAsAt(m_document->recoveredFrom());
}

void TfmMain::startSaveAsAt(const std::string& showPath)
{
    if (showPath.empty())
        return;
    const QString old = FromCorePath(showPath);
    const QFileInfo info(old);
    // The old path is kept if its folder still exists or there is no shows folder. Otherwise, for
    // /gone/x.shw the start becomes x.shw inside the shows folder.
    m_saveAsStart =
        info.dir().exists() || m_showsFolder.isEmpty() ? old : QDir(m_showsFolder).filePath(info.fileName());
}

void TfmMain::openRecoveredShow(const TRecoverySnapshot& snapshot)
{
    m_document->openRecovered(snapshot);
    startSaveAsAt(snapshot.fileName);
}

void TfmMain::fileImport()
{
    TfmDskOpt& options = showOptions();
    const QString caption = options.windowTitle();
    options.setWindowTitle(QString::fromLatin1(kImportOptionsCaption));
    // The options window gets its usual title back on every way out of this function.
    const TScopeExit restore([&] { options.setWindowTitle(caption); });

    // The file is chosen first and the options second. Cancelling either leaves the show as it is.
    const auto chosen = m_services.dialogs->openShowFile(this, QString::fromLatin1(kImportDialogTitle), m_showsFolder);
    if (!chosen)
        return;
    if (options.exec() != QDialog::Accepted)
        return;
    m_document->importFrom(ToCorePath(*chosen));
}

void TfmMain::fileSave()
{
    // A show with no file name is saved through Save As.
    if (m_document->fileName().empty()) {
        fileSaveAs();
        return;
    }
    // The name is taken before saving, and that name is the one remembered.
    const std::string name = m_document->fileName();
    m_document->save();
    rememberShow(name);
    settled();
}

void TfmMain::fileSaveAs()
{
    // Save As starts from the start path set for a restored show, otherwise from the shows folder.
    const auto chosen = m_services.dialogs->saveShowFile(this, m_saveAsStart.isEmpty() ? m_showsFolder : m_saveAsStart);
    if (!chosen)
        return;
    const std::string name = ToCorePath(*chosen);
    m_document->saveAs(name);
    rememberShow(name);
    settled();
}

void TfmMain::readShowDisk()
{
    if (!m_document->askReadDiskInto())
        return;
    if (showOptions().exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // the dialog leaves the screen
    m_document->readShowDisk(*m_disk);
}

void TfmMain::writeShowDisk()
{
    if (showOptions().exec() != QDialog::Accepted)
        return;
    // The options window leaves the screen before the diskette is written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_document->writeShowDisk(*m_disk);
}

void TfmMain::reset(TReset what)
{
    const TResetCommand* r = nullptr;
    // The table is searched for the entry of this reset. Without one, nothing is asked or reset.
    for (const TResetCommand& candidate : kResets)
        if (candidate.what == what)
            r = &candidate;
    if (!r || !m_ui->askYesNo(r->question, IUserInterface::Icon::Warning))
        return;
    m_document->reset(what);
    // Screens that keep a current effect or cue start again when those sections were reset, and
    // All counts for both.
    if (what == TReset::Effects || what == TReset::All)
        emit effectsReset();
    if (what == TReset::Cues || what == TReset::All)
        emit cuesReset();
}

int TfmMain::openScreenOnce(TScreen which)
{
    QDialog* w = screen(which);
    if (!w)
        return QDialog::Rejected;
    // Modal to the main window only: the windows of their own (the Show Overview) stay
    // usable beside it, while the main window waits for it as the console does.
    w->setWindowModality(Qt::WindowModal);
    // m_editing is true while a screen runs and is put back afterwards, so a screen opened from
    // within another keeps it true.
    const bool wasEditing = std::exchange(m_editing, true);
    const TScopeExit notEditing([this, wasEditing] { m_editing = wasEditing; });
    // Only Track shows the loading text, and only for a show that is not new. The text is hidden
    // again after the window closes.
    if (which != TScreen::Track)
        return w->exec();
    if (state().globals.newShow == 0)
        m_ui->showStatus(kMsgLoadingTrack);
    const TScopeExit hidePanel([this] { m_ui->hideStatus(); });
    return w->exec();
}

void TfmMain::viewScreen(TScreen which, bool followNavigation)
{
    const auto family = FamilyOf(which);
    // A screen outside a family, or one asked not to follow, opens once.
    if (!family || !followNavigation) {
        openScreenOnce(which);
        return;
    }
    // FamilyScreen turns the family and the closed screen's result into the next screen to open.
    // No screen ends the loop.
    for (std::optional<TScreen> next = which; next;)
        next = FamilyScreen(*family, openScreenOnce(*next));
}

void TfmMain::viewScreenAt(TScreen which, const TShowPlace& place)
{
    // An editing screen is first pointed at the place and then shown. Other screens just open.
    if (auto* editor = qobject_cast<TEditWindow*>(screen(which)))
        editor->openAt(place);
    viewScreen(which);
}

void TfmMain::viewNotes()
{
    notesWindow().exec();
}

void TfmMain::printReport(TReport which)
{
    // A report with no window does nothing.
    if (QDialog* w = report(which))
        w->exec();
}

void TfmMain::printerSetup()
{
    m_services.dialogs->printerSetup(this);
}

void TfmMain::helpContents()
{
    // Without a help service, help does nothing.
    if (m_services.help)
        m_services.help->showTopic(kHelpContents);
}

void TfmMain::helpAbout()
{
    aboutBox().exec();
}

// ---- Closing

bool TfmMain::queryClose()
{
    switch (m_document->askSaveBeforeClose()) {
    case IUserInterface::Answer::Yes:
        // Close only when the show really was saved: a failed save, or a Save As the
        // user cancels, keeps the window open with the show still marked as changed.
        return RunCommand(*m_ui, [this] { fileSave(); }) && !m_document->changed();
    // Not saving closes only if the document keeps the unsaved show for the Exit reason.
    case IUserInterface::Answer::No: return m_document->keepUnsaved(TBackupReason::Exit);
    case IUserInterface::Answer::Cancel: return false;
    }
    // This return is reached only by an answer that no case above covers.
    return false;
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (queryClose()) {
        // The views close only once closing is certain. A refusal leaves everything open.
        closeViews();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace lumora
