// The USITT ASCII and cue list commands of the File menu, their import previews and the
// paperwork lists of the Print menu, driven through the main window's menus and the
// dialogs' widgets.

#include "exchange/ExchangeWindows.h"
#include "check/ShowCompareWindow.h"
#include "exchange/AsciiExportDialog.h"
#include "exchange/CueSheetWindow.h"
#include "exchange/PaperworkWindow.h"
#include "print/Preview.h"
#include "print/ReportEngine.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "check/ShowCompareWindow.h"
#include "show/ValueHelpers.h"
#include "support/CueFixtures.h"
#include "support/RandomShow.h"
#include "support/WindowTests.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace lumora;
using namespace lumora::test;

namespace {

// A file in the manner of another desk: a cue number this console cannot hold, a group,
// a channel above 512 and a good cue.
const char kForeignFile[] = "Ident 3:0\n"
                            "Manufacturer Nordlicht\n"
                            "Cue 1.25\n"
                            "Group 2\n"
                            "Cue 5\n"
                            "  Text Blue wash\n"
                            "  Chan 1/100 513/50\n";

// Collects the text of each row of a list widget in display order, so a test can compare the whole
// list with one QStringList; an empty list gives an empty result.
QStringList Items(QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The dialog's counts table, row by row: "Kind taken skipped".
QStringList Counts(QTableWidget* table)
{
    // Every row must have items in columns 0, 1 and 2; they are joined with single spaces, so the
    // Cues row of the foreign file reads "Cues 1 1" (cue 5 taken, cue 1.25 skipped).
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + " " + table->item(r, 1)->text() + " " + table->item(r, 2)->text();
    return rows;
}

// A file in the manner of a console with numbered cue lists: list 1 with two cues, list
// 2 with one; a channel above 512 in list 2 and a group the file holds besides.
const char kTwoListFile[] = "IDENT 3:0\r\n"
                            "MANUFACTURER Nordlicht\r\n"
                            "CUE 1 1\r\n"
                            "TEXT Preset\r\n"
                            "CHAN 1/50\r\n"
                            "CUE 2 1\r\n"
                            "TEXT Warm\r\n"
                            "CUE 1 2\r\n"
                            "TEXT Other desk\r\n"
                            "CHAN 2/100 600/50\r\n"
                            "GROUP 1\r\n"
                            "CHAN 1/50\r\n"
                            "ENDDATA\r\n";

// Makes the modal dialog the active window (shortcuts such as Alt+letter go to it) and,
// when the answer returns early on a failed check, closes it so the test goes on.
auto Answering(QWidget* dialog)
{
    // Keyboard events, Alt mnemonics among them, reach only the active window; if activation does
    // not come, the test only warns and goes on.
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
    // The guard fires when the handler's local goes out of scope, including the early return a
    // failed QVERIFY makes; a dialog already closed by OK, Cancel or Escape is not visible and is
    // left alone. The widget is assumed to be a QDialog.
    return qScopeGuard([dialog] {
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->reject();
    });
}

// LUMORA_SCREENSHOT_DIR keeps a picture of the widget, to look at.
void Screenshot(QWidget* widget, const QString& name)
{
    // Without the variable nothing is written; with it the file is the directory, a slash, the
    // name and ".png", and a failed save fails the test.
    const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png"));
}

// What the keyboard reaches from first, with Tab, until it comes back round.
QStringList TabChain(QWidget* dialog, QWidget* first)
{
    // Records object names in focus order from first; the loop ends when Tab brings focus back to
    // first or no widget holds it, and stops after 20 steps so a chain that never closes cannot
    // loop for ever.
    QStringList names;
    first->setFocus(Qt::TabFocusReason);
    QWidget* at = first;
    for (int i = 0; i < 20; ++i) {
        names << at->objectName();
        // The click goes to the widget that has the focus now, and the next one is read from the
        // dialog. For the export dialog: rbHexLevels, btnOK, btnCancel, then Tab from btnCancel
        // returns to rbHexLevels and the loop ends.
        QTest::keyClick(at, Qt::Key_Tab);
        at = dialog->focusWidget();
        if (at == nullptr || at == first)
            break;
    }
    return names;
}

// Every control the keyboard reaches has a name a screen reader can say.
void CheckAccessibleNames(QWidget* dialog)
{
    // Hidden widgets, widgets that never take focus, and the direct children of a scroll area (the
    // scroll area itself is what the keyboard reaches) are skipped; every other widget must report
    // a non-empty Name, and a failure names the widget by its object name.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog) || w->focusPolicy() == Qt::NoFocus ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName() + " has no accessible name"));
    }
}

// Cue numbers are in tenths: 10 makes cue 1 and 60 cue 6, as the spreadsheet test reads "cue 6"
// for the cue added here as 60. The number is cast to 16 bits, and the cue is placed by number,
// not at the end.
void AddCue(TShow& show, int number, const char* name)
{
    TCueRecord cue = TCueList::MakeEmptyCue();
    cue.number = static_cast<std::uint16_t>(number);
    cue.name = name;
    show.cueList.InsertSorted(cue);
}

} // namespace

// Each private slot is one QTest case, run in declaration order with cleanup after each; every
// case builds its own harness, so no show state crosses from one case to the next.
class TestExchangeWindows final : public QObject {
    Q_OBJECT

private slots:
    // Each handler queued with OnNextModal must have been used by a dialog that really opened; any
    // left over are then dropped, and the report hook is cleared so one test's capture cannot
    // catch another test's reports.
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
        SetReportPreviewHook(nullptr);
    }

    // The USITT ASCII export, its import preview and the paperwork lists of the Print menu.
    void exportWritesTheShowAsText();
    void exportOffersLevelsInPercentFromTheKeyboard();
    void importPreviewShowsWhatItTakesAndSkipsThenMerges();
    void importPreviewLandsTheCuesAsChosenAndShowsWhatOkWillDo();
    void importPreviewOffersTheFilesCueLists();
    void importPreviewFiltersAndSavesItsDecisions();
    void importPreviewWorksFromTheKeyboardAlone();
    void importPreviewShowsSevenDecisionsAndGrows();
    void aFileThatClearsAllIsProposedAsANewShow();
    void exportThenImportAsANewShowSavesTheSameFile();
    void importAsANewShowReplacesTheShowAfterAsking();
    void cancelledPreviewChangesNothing();
    void aFileThatIsNotUsittAsciiIsRefusedWithItsReason();
    void paperworkListsPreviewFromThePrintMenu();

    // The cue list as a spreadsheet: its import preview, cancelling, columns without a header, a
    // round trip and a refused file.
    void cueListPreviewListsEveryChangeAndOneUndoTakesItBack();
    void cueListPreviewCancelledChangesNothing();
    void cueListWithoutHeaderLetsTheUserSayWhichColumnIsWhat();
    void cueListExportedAndImportedAgainChangesNothing();
    void aFileThatIsNoSpreadsheetIsRefusedWithItsReason();
};

void TestExchangeWindows::exportWritesTheShowAsText()
{
    // The harness stands in for the file dialogs and message boxes: queued answers are consumed in
    // order, and each question asked and each starting path are recorded.
    TShellHarness h;
    AddCue(h.state().show(), 10, "Opening");
    const QString path = h.path("show.asc");
    // The save dialog takes this queued path instead of waiting for the user.
    h.dialogs.fileSaveAnswers.push_back(path);
    // The handler must be queued before the menu is triggered, since the choices dialog runs modal
    // inside trigger and the handler is what answers it.
    OnNextModal([](QWidget* w) {
        auto* choices = qobject_cast<TfmAsciiExport*>(w);
        QVERIFY(choices);
        QCOMPARE(choices->windowTitle(), QString("Export USITT ASCII"));
        QVERIFY(choices->findChild<QRadioButton*>("rbHexLevels")->isChecked()); // the exact byte unless asked
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.trigger("mnuExportAscii");
    const QByteArray text = ReadFile(path);
    // The file uses CRLF line ends, opens with the IDENT header and closes with ENDDATA; the cue
    // stored as 10 is written as CUE 1.
    QVERIFY(text.startsWith("IDENT 3:0\r\n"));
    QVERIFY(text.contains("\r\nCUE 1\r\nTEXT Opening\r\n"));
    QVERIFY(text.endsWith("ENDDATA\r\n"));
    // The dialog suggested the show's name in the shows folder (untitled), and the export
    // says where it wrote.
    QCOMPARE(h.dialogs.fileStarts, QStringList{QDir(h.main->showsFolder()).filePath("Untitled.asc")});
    QCOMPARE(h.messages.texts(),
             QStringList{QStringLiteral("The USITT ASCII file was saved as %1.").arg(QDir::toNativeSeparators(path))});
    // Cleared so the next check sees only the overwrite question.
    h.messages.clear();

    // An existing file is replaced only when the user agrees.
    WriteFile(path, "keep");
    h.dialogs.fileSaveAnswers.push_back(path);
    // No to the overwrite question, which comes after the choices and the save path.
    h.messages.answerNo();
    OnNextModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton); });
    h.trigger("mnuExportAscii");
    QCOMPARE(ReadFile(path), QByteArray("keep"));
    QCOMPARE(h.messages.texts(), QStringList{"Overwrite existing file?"});

    // A saved show: both dialogs start beside it, Export with its name.
    const QString show = h.saveAs("Act One.lmr");
    h.dialogs.fileStarts.clear();
    // Rejecting the choices dialog ends the export before any file dialog, so no starting path is
    // recorded.
    OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    h.trigger("mnuExportAscii"); // cancelled in its choices: no file dialog
    QVERIFY(h.dialogs.fileStarts.isEmpty());
    // OK in the choices, but no save answer is queued, so the file dialog is cancelled and records
    // only its start.
    OnNextModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton); });
    h.trigger("mnuExportAscii"); // the file dialog cancelled
    // The import's open dialog likewise has no queued answer: it records its start and returns.
    h.trigger("mnuImportAscii");
    const QString folder = QFileInfo(show).absolutePath();
    // Export starts at the show's name with the .asc ending beside it; import starts in the folder
    // itself.
    QCOMPARE(h.dialogs.fileStarts, (QStringList{folder + "/Act One.asc", folder}));
}

void TestExchangeWindows::exportOffersLevelsInPercentFromTheKeyboard()
{
    TShellHarness h;
    AddCue(h.state().show(), 10, "Opening");
    // Channel 1 of cue 1 at the full byte 255, which the percent export must write as CHAN 1/100.
    h.state().show().cueList.cue(1).levels[0] = 255;
    h.globals().notes = "Bring the gobo";
    const QString path = h.path("percent.asc");

    // Escape: nothing asked further, nothing written.
    OnNextModal([](QWidget* w) {
        // Escape in the choices dialog cancels: no save path is asked for, so the absence of the
        // file shows nothing went further.
        const auto answering = Answering(w);
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    h.trigger("mnuExportAscii");
    QVERIFY(!QFile::exists(path));

    // Alt+P chooses percent, Enter is OK.
    h.dialogs.fileSaveAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        Screenshot(w, "export-dialog");
        CheckAccessibleNames(w);
        // Only one radio button is in the chain, followed by the two buttons.
        QCOMPARE(TabChain(w, w->findChild<QRadioButton*>("rbHexLevels")),
                 QStringList({"rbHexLevels", "btnOK", "btnCancel"}));
        QTest::keyClick(w->focusWidget(), Qt::Key_P, Qt::AltModifier);
        // QTRY polls, because the mnemonic's click lands after a short delay and a plain check
        // would see the old state.
        QTRY_VERIFY(w->findChild<QRadioButton*>("rbPercentLevels")->isChecked()); // a mnemonic clicks after a moment
        // Return triggers OK from the focused radio button, and the queued path is then used.
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuExportAscii");
    const QByteArray text = ReadFile(path);
    QVERIFY(text.contains("\r\nCHAN 1/100\r\n"));
    // The notes go along, in the editor's own record.
    QVERIFY(text.contains("\r\n$LUMORANOTES\r\n$$LUMORADATA 4272696E672074686520676F626F\r\n"));
}

void TestExchangeWindows::importPreviewShowsWhatItTakesAndSkipsThenMerges()
{
    // The show holds cues 5 and 6 (50 and 60 in tenths), so the file's cue 5 meets an existing
    // cue.
    TShellHarness h;
    AddCue(h.state().show(), 50, "Old five");
    AddCue(h.state().show(), 60, "Six");
    // The undo below returns to the show as it stands after this point.
    h.main->document().catchUp();
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        auto* preview = qobject_cast<TfmAsciiImport*>(w);
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QString("Import USITT ASCII"));
        QVERIFY(preview->findChild<QLabel*>("lblSource")->text().contains("Made by: Nordlicht"));
        QVERIFY(preview->findChild<QRadioButton*>("rbOpenShow")->isChecked());
        // Each note carries the file line it comes from: cue 1.25 cannot be held in tenths, the
        // GROUP and its lines are skipped, channel 513 is over 512, and the missing ENDDATA is
        // noted where reading ended.
        QCOMPARE(Items(preview->findChild<QListWidget*>("lstNotes")),
                 QStringList({"line 3: cue 1.25 skipped: this console numbers cues in tenths",
                              "line 4: GROUP skipped with its lines: this console has no groups",
                              "line 7: channel above 512 skipped (this console has 512 channels)",
                              "line 7: no ENDDATA: the file was read to its end"}));
        // Rows read "Kind taken skipped": one cue taken and one skipped, the group skipped,
        // channel 513 counted as one skipped value.
        const QStringList counts = Counts(preview->findChild<QTableWidget*>("tblCounts"));
        QVERIFY(counts.contains("Cues 1 1"));
        QVERIFY(counts.contains("Groups 0 1"));
        QVERIFY(counts.contains("Other values 0 1"));
        QVERIFY(preview->findChild<QLabel*>("lblSummary")->text().startsWith("Taken: 1 cue, "));
        // With a single cue list in the file the list chooser stays hidden.
        QVERIFY(!preview->findChild<QComboBox*>("cbCueList")->isVisible()); // one cue list: nothing to choose
        Screenshot(preview, "import-preview");
        QTest::mouseClick(preview->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.trigger("mnuImportAscii");
    const TCueList& cues = h.state().show().cueList;
    // Two cues, not three: the file's cue 5 replaces the show's "Old five" in place and cue 6
    // stays.
    QCOMPARE(int(cues.count), 2);
    QCOMPARE(cues.cue(1).name.str(), std::string("Blue wash"));
    // CHAN 1/100 lands as the full byte 255.
    QCOMPARE(int(cues.cue(1).levels[0]), 255);
    QCOMPARE(cues.cue(2).name.str(), std::string("Six"));
    // The import marks the show as changed.
    QCOMPARE(int(h.globals().showChanged), 1);

    // The whole import is one step of the show's history: undo takes it back whole.
    QCOMPARE(h.main->document().history().undoStep()->by, std::string(kAsciiImportStep));
    h.main->document().undo();
    QCOMPARE(cues.cue(1).name.str(), std::string("Old five"));
    // Undo brings back both the old name and channel 1 at 0, showing that one step held the name
    // and the level.
    QCOMPARE(int(cues.cue(1).levels[0]), 0);
}

// The rows of the changes tree, each kind's objects and their lines, indented.
QStringList TreeLines(const TDiffTreeModel& model)
{
    // A depth-first walk over column 0: kinds at depth 0, objects indented two spaces ("  cue 3"),
    // their lines four; the std::function lets the lambda call itself.
    QStringList lines;
    const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex at = model.index(r, 0, parent);
            lines << QString(depth * 2, QLatin1Char(' ')) + model.data(at, Qt::DisplayRole).toString();
            walk(at, depth + 1);
        }
    };
    walk({}, 0);
    return lines;
}

void TestExchangeWindows::importPreviewLandsTheCuesAsChosenAndShowsWhatOkWillDo()
{
    TShellHarness h;
    // Cue 1 a Preset of channels 1-4 at 50 %, cues 2-8 Track cues, cue 3 with channel 2 hard at 30 %.
    std::vector<TCueSetup> setup{{10, kCuePreset, {{1, 50}, {2, 50}, {3, 50}, {4, 50}}}};
    for (int n = 2; n <= 8; ++n)
        setup.push_back({static_cast<std::uint16_t>(n * 10), kCueTrack, {}});
    // Index 2 is cue 3: channel 2 is made hard at 30 % there, so cue 3 holds 50, 30, 50, 50 on
    // channels 1-4.
    setup[2].hardPercents = {{2, 30}};
    SetCues(h.state().show().cueList, setup);
    h.main->document().catchUp();
    // A full copy of the show, to compare the whole show after Undo.
    const auto before = std::make_unique<TShow>(h.state().show());
    const QString path = h.path("moves.asc");
    // The file touches only cue 3, setting channel 2 to 80 %.
    WriteFile(path, "IDENT 3:0\r\nCUE 3\r\nCHAN 2/80\r\nENDDATA\r\n");

    // As the file gives them, chosen by a click: the preview follows, OK does it.
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        auto* preview = qobject_cast<TfmAsciiImport*>(w);
        auto* moves = w->findChild<QRadioButton*>("rbLandMoves");
        auto* asFile = w->findChild<QRadioButton*>("rbLandAsFile");
        QCOMPARE(moves->text(), QString("as &moves on this show's cues"));
        QCOMPARE(asFile->text(), QString("as the &file gives them"));
        QVERIFY(moves->isChecked()); // the default into an open show
        // Only cue 3 is counted as changed, though the tracked cues after it move too.
        QCOMPARE(w->findChild<QLabel*>("lblChanges")->text(), QString("Cues: 1 changed"));
        const QStringList asMoves = TreeLines(preview->changesModel());
        QVERIFY2(asMoves.contains("  cue 3"), qPrintable(asMoves.join("\n")));
        QVERIFY2(asMoves.contains("    the file's moves (line 2): 1 level changes"), qPrintable(asMoves.join("\n")));
        QVERIFY(asMoves.contains(QString("    the tracked levels of cues 4\u20138 follow it")));
        QVERIFY(w->findChild<QTreeView*>("tvChanges")->isVisible());
        Screenshot(w, "import-preview-moves");

        // Clicked at x 6, halfway down, so the click hits the button's indicator.
        QTest::mouseClick(asFile, Qt::LeftButton, {}, QPoint(6, asFile->height() / 2));
        QVERIFY(asFile->isChecked());
        const QStringList replaced = TreeLines(preview->changesModel());
        // As the file gives it, cue 3 becomes the file's cue: channel 2 goes 30 to 80 and channels
        // 1, 3 and 4 go 50 to 0, which makes four changes.
        QVERIFY2(replaced.contains("    replaced by the file's cue (line 2): 4 levels change"),
                 qPrintable(replaced.join("\n")));
        QVERIFY(replaced.contains(QString("    type: Track \u2192 Preset")));
        // rfind at position 0 checks that the report text begins with this line.
        QVERIFY(preview->reportText().rfind("Cues land as the file gives them.\n", 0) == 0);
        // A new show brings back its own landing; the open show then its own.
        QTest::mouseClick(w->findChild<QRadioButton*>("rbNewShow"), Qt::LeftButton, {}, QPoint(6, 8));
        // Switching to a new show checks its own landing, as the file gives them.
        QVERIFY(asFile->isChecked());
        QTest::mouseClick(w->findChild<QRadioButton*>("rbOpenShow"), Qt::LeftButton, {}, QPoint(6, 8));
        // Back in the open show, moves is checked again: the choice made earlier for the open show
        // is not kept.
        QVERIFY(moves->isChecked());
        // As the file gives them, chosen again so that OK lands the cues that way.
        QTest::mouseClick(asFile, Qt::LeftButton, {}, QPoint(6, asFile->height() / 2));
        Screenshot(w, "import-preview-as-file");
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.trigger("mnuImportAscii");
    const TCueList& cues = h.state().show().cueList;
    // Cue 3 now has the file's type, and channel 1 has lost its tracked 50 %.
    QCOMPARE(int(cues.cue(3).type), int(kCuePreset));
    QCOMPARE(int(cues.cue(3).levels[0]), 0);
    // Cue 4 is a Track cue with nothing of its own, so it follows cue 3 down to 0.
    QCOMPARE(int(cues.cue(4).levels[0]), 0); // the Track cues after it follow
    // One Undo takes the import back whole.
    h.main->document().undo();
    // One Undo restores the whole show, equal to the copy taken before the import.
    QVERIFY(h.state().show() == *before);

    // As moves, from the keyboard (Alt+M, then Enter): tracking kept.
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        // As the file gives them is checked first, so that Alt+M has a change to make.
        QTest::mouseClick(w->findChild<QRadioButton*>("rbLandAsFile"), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::keyClick(w->focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(w->findChild<QRadioButton*>("rbLandMoves")->isChecked());
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuImportAscii");
    QCOMPARE(int(cues.cue(3).type), int(kCueTrack));
    // As moves, cue 3 keeps its Track type and channel 1 keeps the 50 % it tracks from cue 1.
    QCOMPARE(int(cues.cue(3).levels[0]), int(PercentToLevel(50)));
    QVERIFY(!TCueList::IsHard(cues.cue(3), 1));
    QVERIFY(TCueList::IsHard(cues.cue(3), 2));
    // Channel 2 at 80 % tracks on through cue 8, the last Track cue.
    QCOMPARE(int(cues.cue(8).levels[1]), int(PercentToLevel(80)));
    QCOMPARE(h.main->document().history().undoStep()->by, std::string(kAsciiImportStep));
}

void TestExchangeWindows::importAsANewShowReplacesTheShowAfterAsking()
{
    TShellHarness h;
    AddCue(h.state().show(), 60, "Six");
    // The show has unsaved changes and its own notes, both of which a new show must drop.
    h.globals().showChanged = 1;
    h.globals().notes = "old notes";
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        auto* newShow = w->findChild<QRadioButton*>("rbNewShow");
        // On its circle: the click lands at x 6, halfway down the button.
        QTest::mouseClick(newShow, Qt::LeftButton, {}, QPoint(6, newShow->height() / 2)); // on its circle
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    // Queued before trigger: the question is asked after OK, while the menu action still runs.
    h.messages.answerYes(); // start a new show, as File > New asks
    h.trigger("mnuImportAscii");
    QCOMPARE(h.messages.texts(),
             QStringList{"Are you sure you want to start a new project?\nAny unsaved data will be lost.\n"
                         "The changes will be kept as a backup first: File > Open Backup... brings them back."});
    const TCueList& cues = h.state().show().cueList;
    // Only the file's cue 5 (50) is left: cue 1.25 was skipped, and the old cue 6 went with the
    // old show.
    QCOMPARE(int(cues.count), 1);
    QCOMPARE(int(cues.cue(1).number), 50);
    QCOMPARE(h.globals().notes, std::string());
    // The new show is unsaved, so it is marked as changed and the title shows "Untitled".
    QCOMPARE(int(h.globals().showChanged), 1);
    // "[*]" is Qt's placeholder for the window's modified mark.
    QCOMPARE(h.main->windowTitle(), QString("Lumora Offline Editor - Untitled[*]"));
}

void TestExchangeWindows::importPreviewOffersTheFilesCueLists()
{
    TShellHarness h;
    const QString path = h.path("lists.asc");
    WriteFile(path, kTwoListFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        auto* lists = w->findChild<QComboBox*>("cbCueList");
        QVERIFY(lists->isVisible());
        // One entry per cue list in the file: list 1 with cues 1 and 2, list 2 with its single
        // cue.
        QCOMPARE(lists->count(), 2);
        QCOMPARE(lists->itemText(0), QString("List 1: cue list, 2 cues"));
        QCOMPARE(lists->itemText(1), QString("List 2: cue list, 1 cue"));
        QCOMPARE(lists->currentIndex(), 0); // the first in the file
        auto* notes = w->findChild<QListWidget*>("lstNotes");
        QVERIFY(Items(notes).contains("line 8: cue list 2 (1 cue) not taken: this console has one cue list"));
        // The channel 600 of list 2 is not reported while list 2 is not taken.
        QVERIFY(!Items(notes).join("\n").contains("channel above 512")); // a decision on a list not taken
        Screenshot(w, "import-preview-two-lists");

        // Alt+L reaches the list; the arrow takes list 2, and the decisions follow.
        QTest::keyClick(w->focusWidget(), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(w->focusWidget(), lists);
        QTest::keyClick(lists, Qt::Key_Down);
        QCOMPARE(lists->currentIndex(), 1);
        QVERIFY(Items(notes).contains("line 3: cue list 1 (2 cues) not taken: this console has one cue list"));
        QVERIFY(Items(notes).contains("line 10: channel above 512 skipped (this console has 512 channels)"));
        // The first row counts the cue lists: one taken, one skipped.
        QCOMPARE(Counts(w->findChild<QTableWidget*>("tblCounts")).first(), QString("Cue lists 1 1"));
        // Its channel above 512 adds a kind: the dialog grows, the decisions keep their seven lines.
        auto* table = w->findChild<QTableWidget*>("tblCounts");
        QVERIFY(Counts(table).contains("Other values 0 1"));
        // The counts table, with its added row, still ends above the notes list.
        QVERIFY(table->geometry().bottom() < notes->geometry().top());
        // Seven rows are visible: the viewport's height divided by the height of one row.
        QCOMPARE(notes->viewport()->height() / notes->sizeHintForRow(0), 7);
        QVERIFY(w->findChild<QLabel*>("lblSummary")->text().startsWith("Taken: 1 cue, "));
        Screenshot(w, "import-preview-list-2");
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.trigger("mnuImportAscii");
    const TCueList& cues = h.state().show().cueList;
    // List 2's cue is cue 1 in the show, with CHAN 2/100 landed as 255 on channel 2.
    QCOMPARE(cues.cue(1).name.str(), std::string("Other desk"));
    QCOMPARE(int(cues.cue(1).levels[1]), 255);
}

void TestExchangeWindows::importPreviewFiltersAndSavesItsDecisions()
{
    TShellHarness h;
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    const QString report = h.path("report.txt");
    WriteFile(report, "keep");
    h.dialogs.fileOpenAnswers.push_back(path);
    // Two save answers and two message answers, consumed in order: the first save meets No and
    // keeps the file, the second meets Yes and replaces it.
    h.dialogs.fileSaveAnswers.push_back(report);
    h.dialogs.fileSaveAnswers.push_back(report);
    h.messages.answerNo();  // an existing file: kept
    h.messages.answerYes(); // then replaced
    OnNextModal([report](QWidget* w) {
        const auto answering = Answering(w);
        auto* preview = qobject_cast<TfmAsciiImport*>(w);
        auto* notes = w->findChild<QListWidget*>("lstNotes");
        auto* notTaken = w->findChild<QCheckBox*>("chkNotTaken");
        // Four notes: three skipped items and the missing-ENDDATA note.
        QCOMPARE(notes->count(), 4);
        // Checking "not taken" leaves only what was skipped; the missing-ENDDATA note is not a
        // skip and drops out.
        QTest::mouseClick(notTaken, Qt::LeftButton);
        QCOMPARE(Items(notes), QStringList({"line 3: cue 1.25 skipped: this console numbers cues in tenths",
                                            "line 4: GROUP skipped with its lines: this console has no groups",
                                            "line 7: channel above 512 skipped (this console has 512 channels)"}));
        Screenshot(w, "import-preview-not-taken");
        QTest::keyClick(w->focusWidget(), Qt::Key_T, Qt::AltModifier); // and back
        QTRY_VERIFY(!notTaken->isChecked());
        QCOMPARE(notes->count(), 4);

        QTest::mouseClick(w->findChild<QPushButton*>("btnSaveReport"), Qt::LeftButton);
        // The first save was refused at the overwrite question, so the file still reads "keep".
        QCOMPARE(ReadFile(report), QByteArray("keep"));
        QTest::keyClick(w->focusWidget(), Qt::Key_S, Qt::AltModifier);
        // The whole report, whatever the list shows.
        QTRY_COMPARE(ReadFile(report), QByteArray::fromStdString(preview->reportText()));
        QVERIFY(ReadFile(report).endsWith("skipped: 1 cue, 1 group, 1 value.\n"));
        // Cancel ends the preview with nothing imported, which the showChanged check below
        // confirms.
        QTest::mouseClick(w->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    h.trigger("mnuImportAscii");
    QCOMPARE(h.messages.texts(), QStringList({"Overwrite existing file?", "Overwrite existing file?"}));
    QCOMPARE(int(h.globals().showChanged), 0);
}

void TestExchangeWindows::importPreviewWorksFromTheKeyboardAlone()
{
    TShellHarness h;
    AddCue(h.state().show(), 60, "Six");
    const QString path = h.path("lists.asc");
    WriteFile(path, kTwoListFile);
    // Escape cancels; nothing changes.
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        // Escape cancels the preview; the show keeps its single cue.
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    h.trigger("mnuImportAscii");
    QCOMPARE(int(h.state().show().cueList.count), 1);

    // Tab reaches every control in order; Enter is OK, whichever control has the focus.
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        CheckAccessibleNames(w);
        // With two cue lists in the file the list chooser is shown, so it is in the chain between
        // the landing choice and the counts.
        QCOMPARE(TabChain(w, w->findChild<QRadioButton*>("rbOpenShow")),
                 QStringList({"rbOpenShow", "rbLandMoves", "cbCueList", "tblCounts", "chkNotTaken", "lstNotes",
                              "tvChanges", "btnSaveReport", "btnOK", "btnCancel"}));
        // Focus on the notes list: Return still acts as OK, as the default button.
        w->findChild<QListWidget*>("lstNotes")->setFocus();
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuImportAscii");
    const TCueList& cues = h.state().show().cueList;
    // List 1 is taken by default: its cues 1 and 2 join cue 6, and being placed by number, cue 6
    // becomes the third.
    QCOMPARE(int(cues.count), 3); // cues 1 and 2 of list 1 joined the show's cue 6
    QCOMPARE(cues.cue(3).name.str(), std::string("Six"));
}

void TestExchangeWindows::importPreviewShowsSevenDecisionsAndGrows()
{
    TShellHarness h;
    const QString path = h.path("many.asc");
    // One cue followed by twelve maker records, built so the preview has 13 notes, more than the
    // seven rows the list shows.
    QByteArray text = "IDENT 3:0\r\nCUE 1\r\n";
    for (int n = 1; n <= 12; ++n)
        text += "$$MAKER" + QByteArray::number(n) + " 1\r\n";
    WriteFile(path, text);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        auto* notes = w->findChild<QListWidget*>("lstNotes");
        QCOMPARE(notes->count(), 13);
        const int row = notes->sizeHintForRow(0);
        // However many notes there are, the list opens seven rows high.
        QCOMPARE(notes->viewport()->height() / row, 7);
        const int before = notes->height();
        // 300 wider and 240 taller; the events let the layout settle before the sizes are read.
        w->resize(w->width() + 300, w->height() + 240);
        QApplication::processEvents();
        // All of the added height goes to the notes list.
        QCOMPARE(notes->height(), before + 240);
        Screenshot(w, "import-preview-enlarged");
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    h.trigger("mnuImportAscii");
}

void TestExchangeWindows::aFileThatClearsAllIsProposedAsANewShow()
{
    TShellHarness h;
    const QString path = h.path("whole.asc");
    // CLEAR ALL at the top of a file makes a new show the proposed target.
    WriteFile(path, "IDENT 3:0\r\nMANUFACTURER Nordlicht\r\nCLEAR ALL\r\nCLEAR PATCH\r\nCUE 5\r\nENDDATA\r\n");
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        QVERIFY(w->findChild<QRadioButton*>("rbNewShow")->isChecked());
        // Into a new show, CLEAR ALL needs no note.
        QVERIFY(!Items(w->findChild<QListWidget*>("lstNotes")).join("\n").contains("not carried out"));
        QTest::mouseClick(w->findChild<QRadioButton*>("rbOpenShow"), Qt::LeftButton, {},
                          QPoint(6, w->findChild<QRadioButton*>("rbOpenShow")->height() / 2));
        QVERIFY(Items(w->findChild<QListWidget*>("lstNotes"))
                    .contains("line 3: CLEAR ALL not carried out: the import goes into the open show"));
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    h.trigger("mnuImportAscii");
}

void TestExchangeWindows::exportThenImportAsANewShowSavesTheSameFile()
{
    TShellHarness h;
    // A random show from seed 31 with 30 cues.
    FillRandomShow(h.state().show(), 31, {.cues = 30});
    // An unusual dimmer record on patch page 2, which the round trip must carry too.
    h.state().show().patch(2).dimmer(7) = {700, 150, 3, false, true}; // as a diskette may hold
    // A byte after the last cue record, outside any cue, which must survive the round trip.
    h.state().image().cue()[kCueSectionSize - 1] = 0xAB;              // after the last cue record
    // Notes holding bytes above 127, so the notes' record must carry them byte for byte.
    h.globals().notes = "Tour: \xE9t\xE9 2026";
    h.globals().showChanged = 1;
    // The saved show's bytes before the round trip.
    const QByteArray before = ReadFile(h.saveAs("before.lmr"));

    const QString path = h.path("round.asc");
    h.dialogs.fileSaveAnswers.push_back(path);
    OnNextModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton); });
    h.trigger("mnuExportAscii");

    // The file starts with CLEAR ALL: a new show is proposed, and OK takes it.
    h.dialogs.fileOpenAnswers.push_back(path);
    // The exported file starts with CLEAR ALL, so the new show is proposed.
    OnNextModal([](QWidget* w) {
        QVERIFY(w->findChild<QRadioButton*>("rbNewShow")->isChecked());
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.messages.answerYes(); // start a new show, as File > New asks
    h.trigger("mnuImportAscii");
    QCOMPARE(h.globals().notes, std::string("Tour: \xE9t\xE9 2026"));
    // Saved again after the import, the show must match the first save byte for byte, the unusual
    // dimmer, the stray byte and the notes included.
    QVERIFY(ReadFile(h.saveAs("after.lmr")) == before);
}

void TestExchangeWindows::cancelledPreviewChangesNothing()
{
    TShellHarness h;
    AddCue(h.state().show(), 60, "Six");
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    // Cancel in the preview: the show keeps its one cue and stays unchanged.
    OnNextModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnCancel"), Qt::LeftButton); });
    h.trigger("mnuImportAscii");
    QCOMPARE(int(h.state().show().cueList.count), 1);
    QCOMPARE(int(h.globals().showChanged), 0);
}

void TestExchangeWindows::aFileThatIsNotUsittAsciiIsRefusedWithItsReason()
{
    TShellHarness h;
    const QString path = h.path("picture.asc");
    // Ten bytes with an explicit length so the embedded zeros are written too.
    WriteFile(path, QByteArray("\x89PNG\r\n\x1A\n\0\0", 10));
    h.dialogs.fileOpenAnswers.push_back(path);
    // No dialog handler is queued: the file is refused before any preview opens.
    h.trigger("mnuImportAscii");
    // The reason given names the line where binary data was found.
    QCOMPARE(h.messages.texts(), QStringList{"This is not a USITT ASCII file: it holds binary data (line 2)."});
    QCOMPARE(int(h.globals().showChanged), 0);
}

void TestExchangeWindows::paperworkListsPreviewFromThePrintMenu()
{
    TShellHarness h;
    AddCue(h.state().show(), 15, "Door slam");
    QStringList titles;
    QList<int> pages;
    QStringList firstPages;
    // rowsPerPage is set by the hook from the paper size each report has.
    int rowsPerPage = 0; // on the paper of the locale (no printer setup here)
    // The hook takes each report instead of the preview window, recording its title, page count
    // and first page's text.
    SetReportPreviewHook([&](const TReportDocument& doc, const QString& title) {
        titles << title;
        pages << doc.pageCount();
        // The small epsilon keeps a quotient that should be whole from falling just below it and
        // losing a row when truncated.
        rowsPerPage = static_cast<int>((doc.paperSizeMm().height() - 2 * 12.7 - 25) / 4.4 + 1e-6);
        firstPages << doc.pages.front().textList().join(QLatin1Char('|'));
        // The PDF is saved only when LUMORA_REPORT_PDF_DIR is set, and a failed save fails the
        // test.
        const QByteArray dir = qgetenv("LUMORA_REPORT_PDF_DIR");
        if (!dir.isEmpty())
            QVERIFY(SaveReportPdf(doc, QString::fromLocal8Bit(dir) + QLatin1Char('/') + title + ".pdf", title));
    });
    // The hookup: both pages untouched, so page 1 is chosen; the keyboard alone takes page 2.
    QString chosen;
    QStringList names;
    // Closes a dialog left open by a check that failed and left its handler early.
    struct TRejectOnExit {
        QWidget* w;
        ~TRejectOnExit()
        {
            if (w->isVisible())
                qobject_cast<QDialog*>(w)->reject();
        }
    };
    OnNextModal([&](QWidget* w) {
        const TRejectOnExit close{w};
        // Records whether page 1 is checked when the dialog opens, before any key is pressed.
        chosen = w->findChild<QRadioButton*>(QStringLiteral("rbPage1"))->isChecked() ? QStringLiteral("1") : QString();
        // The accessible name of every button, sorted and compared after the dialog closes.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            names << b->accessibleName();
        Shoot(w, "paperwork-pages");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Alt+2 goes to the focused widget of the active dialog and checks page 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
        // A mnemonic clicks its button as a short animation.
        QTRY_VERIFY_WITH_TIMEOUT(w->findChild<QRadioButton*>(QStringLiteral("rbPage2"))->isChecked(), 10000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuPaperworkHookup");
    QCOMPARE(chosen, QStringLiteral("1"));
    names.sort();
    QCOMPARE(names, (QStringList{"Both pages", "Cancel", "OK", "Page 1", "Page 2"}));
    // Escape cancels: no preview.
    OnNextModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    h.trigger("mnuPaperworkDimmers");
    OnNextModal([&](QWidget* w) {
        const TRejectOnExit close{w};
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Alt+B chooses both pages.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(w->findChild<QRadioButton*>(QStringLiteral("rbBoth"))->isChecked(), 10000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuPaperworkDimmers");
    // The cue sheet has no choice to make, so no handler is queued and it goes straight to the
    // hook.
    h.trigger("mnuPaperworkCueSheet"); // no choice to make: no dialog
    QCOMPARE(titles, QStringList({"Channel Hookup", "Dimmer Schedule", "Cue Sheet"}));
    // 512 dimmers of page 2 (52 a page on Letter, 55 on A4); 1,024 of both pages; one cue.
    const auto pagesFor = [&](int rows) { return (rows + rowsPerPage - 1) / rowsPerPage; };
    QCOMPARE(pages, QList<int>({pagesFor(512), pagesFor(1024), 1}));
    // The hookup printed page 2 only, and says so in its heading.
    QVERIFY2(firstPages[0].contains(QStringLiteral("Untitled, Patch page 2")), qPrintable(firstPages[0]));
    QVERIFY2(firstPages[0].contains(QStringLiteral("Page 1 of %1").arg(pages[0])), qPrintable(firstPages[0]));
    QVERIFY2(firstPages[1].contains(QStringLiteral("Patch pages 1 and 2")), qPrintable(firstPages[1]));
    QVERIFY2(firstPages[2].contains(QStringLiteral("Page 1 of 1")), qPrintable(firstPages[2]));
    // Save as PDF starts in the shows folder (the show has no file yet) with its name.
    QCOMPARE(QFileInfo(LastPreviewPdfStart()).fileName(), QStringLiteral("Untitled - Cue Sheet.pdf"));
    QCOMPARE(QFileInfo(LastPreviewPdfStart()).absolutePath(), QFileInfo(h.main->showsFolder()).absoluteFilePath());
    QVERIFY(TReportPreview::PdfSavedText(QStringLiteral("/x/y.pdf")).contains(QDir::toNativeSeparators(QStringLiteral("/x/y.pdf"))));

    // An empty show has nothing to list: said so, no preview.
    h.state().show().ResetCues();
    h.trigger("mnuPaperworkCueSheet");
    // Still three titles: no report reached the hook.
    QCOMPARE(titles.size(), 3);
    QCOMPARE(h.messages.texts(), QStringList{kMsgNoCues});
    SetReportPreviewHook(nullptr);
}

// ---- The cue list as a spreadsheet

namespace {

// The changes the preview lists, as "~ cue 1: name: ... | time up: ...".
QStringList Changes(QTreeView* tree)
{
    // Reads three levels: groups, their entries and each entry's lines, giving "entry: line |
    // line", such as "cue 6: name: ... | time up: 0 → 4".
    QStringList entries;
    QAbstractItemModel* model = tree->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        for (int e = 0; e < model->rowCount(group); ++e) {
            const QModelIndex entry = model->index(e, 0, group);
            QStringList lines;
            for (int l = 0; l < model->rowCount(entry); ++l)
                lines << model->index(l, 0, entry).data().toString();
            entries << entry.data().toString() + ": " + lines.join(" | ");
        }
    }
    return entries;
}

// A stage manager's sheet as Excel saves it: a title row, a label with a comma, a new
// cue, a row it cannot take and a column it does not know.
const char kStageManagersSheet[] = "\xEF\xBB\xBFHamlet - LX,,,,\r\n"
                                   "Cue,Label,Time,Page,Link\r\n"
                                   "6,\"Ghost, cold\",4,12,\r\n"
                                   "6.5,Battlements,2,12,\r\n"
                                   "7,Dawn,1:99,13,\r\n"
                                   "8,Loop,,14,99\r\n";

} // namespace

void TestExchangeWindows::cueListPreviewListsEveryChangeAndOneUndoTakesItBack()
{
    TShellHarness h;
    // Cues 6 and 7; cue 6 has channel 5 (levels[4]) at 128, which a Track cue added after it
    // tracks.
    AddCue(h.state().show(), 60, "Six");
    AddCue(h.state().show(), 70, "Seven");
    h.state().show().cueList.cue(1).levels[4] = 128;
    h.main->document().catchUp();
    const QString path = h.path("hamlet.csv");
    WriteFile(path, kStageManagersSheet);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        QVERIFY(qobject_cast<TfmCueSheetImport*>(w));
        QCOMPARE(w->windowTitle(), QString("Import Cue List"));
        QCOMPARE(w->findChild<QLabel*>("lblSource")->text(),
                 QString("File: hamlet.csv    UTF-8 with BOM, comma-separated, header on line 2"));
        // Since the header names the columns, the column choosers stay hidden.
        QVERIFY(!w->findChild<QWidget*>("grpColumns")->isVisible()); // the header says which column is what
        QCOMPARE(w->findChild<QLabel*>("lblSummary")->text(),
                 QString("Cues: 1 added, 1 changed\nRows taken: 2; not taken: 2\nColumns not taken: Page"));
        QCOMPARE(Changes(w->findChild<QTreeView*>("tvChanges")),
                 QStringList({"cue 6: name: \"Six\" \u2192 \"Ghost, cold\" | time up: 0 \u2192 4",
                              "cue 6.5 (added): Track \"Battlements\", 1 channel above 0 | time up: 2"}));
        QCOMPARE(Items(w->findChild<QListWidget*>("lstRowsNotTaken")),
                 QStringList({"line 5: cue 7: Up \"1:99\" is not a time of 0 to 999.9 s (seconds, m:ss or h:mm:ss)",
                              "line 6: cue 8: Link 99: the show holds no cue 99"}));
        QCOMPARE(Items(w->findChild<QListWidget*>("lstColumnsNotTaken")),
                 QStringList({"column 4 \"Page\": not a column of this console's cues"}));
        QCOMPARE(Items(w->findChild<QListWidget*>("lstRemarks")),
                 QStringList({"the title row above the header (line 1) is not a cue"}));
        CheckAccessibleNames(w);
        QCOMPARE(
            TabChain(w, w->findChild<QTreeView*>("tvChanges")),
            QStringList({"tvChanges", "lstRowsNotTaken", "lstColumnsNotTaken", "lstRemarks", "btnOK", "btnCancel"}));
        Screenshot(w, "cue-list-import-preview");
        // Return acts as OK from the focused tree.
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuImportCueSheet");
    const TCueList& cues = h.state().show().cueList;
    // Three cues: 6, the new 6.5 and the untouched 7.
    QCOMPARE(int(cues.count), 3);
    QCOMPARE(cues.cue(1).name.str(), std::string("Ghost, cold"));
    // 6.5 is stored in tenths as 65.
    QCOMPARE(int(cues.cue(2).number), 65);
    QCOMPARE(int(cues.cue(2).type), int(kCueTrack));
    QCOMPARE(int(cues.cue(2).levels[4]), 128);              // it tracks cue 6
    QCOMPARE(cues.cue(3).name.str(), std::string("Seven")); // its row was not taken
    QCOMPARE(int(h.globals().showChanged), 1);

    // One step of the show's history: one Undo takes the whole import back.
    QCOMPARE(h.main->document().history().undoStep()->by, std::string(kCueSheetImportStep));
    h.main->document().undo();
    QCOMPARE(int(cues.count), 2);
    QCOMPARE(cues.cue(1).name.str(), std::string("Six"));
    // Undo also restores cue 6's time up to 0.
    QCOMPARE(int(cues.cue(1).timeUp), 0);
}

void TestExchangeWindows::cueListPreviewCancelledChangesNothing()
{
    TShellHarness h;
    AddCue(h.state().show(), 60, "Six");
    const QString path = h.path("hamlet.csv");
    WriteFile(path, kStageManagersSheet);
    // The number of history moves before, which must not change after a cancel.
    const std::uint64_t moves = h.main->document().history().moves();
    // Both ways of cancelling, Escape and the Cancel button, are run against the same show.
    for (const bool escape : {true, false}) {
        h.dialogs.fileOpenAnswers.push_back(path);
        OnNextModal([escape](QWidget* w) {
            const auto answering = Answering(w);
            if (escape)
                QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(w->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        });
        h.trigger("mnuImportCueSheet");
        QCOMPARE(int(h.state().show().cueList.count), 1);
        QCOMPARE(h.state().show().cueList.cue(1).name.str(), std::string("Six"));
        QCOMPARE(int(h.globals().showChanged), 0);
        // No step was added, so nothing waits to be undone.
        QCOMPARE(h.main->document().history().moves(), moves);
    }
}

void TestExchangeWindows::cueListWithoutHeaderLetsTheUserSayWhichColumnIsWhat()
{
    TShellHarness h;
    const QString path = h.path("numbers.csv");
    // Three rows and no header, so the user must say which column is which.
    WriteFile(path, "12,Opening,5\r\n13,Sunset,8\r\n13.5,Night,3\r\n");
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        QVERIFY(w->findChild<QWidget*>("grpColumns")->isVisible());
        QVERIFY(w->findChild<QLabel*>("lblSource")->text().endsWith("no header recognised"));
        auto* ok = w->findChild<QPushButton*>("btnOK");
        auto* summary = w->findChild<QLabel*>("lblSummary");
        // OK stays disabled until some column holds the cue numbers.
        QVERIFY(!ok->isEnabled());
        QCOMPARE(summary->text(), QString("Choose the column that holds the cue numbers."));
        auto* first = w->findChild<QComboBox*>("cbColumn1");
        auto* second = w->findChild<QComboBox*>("cbColumn2");
        auto* third = w->findChild<QComboBox*>("cbColumn3");
        QCOMPARE(first->currentText(), QString("(not taken)"));
        CheckAccessibleNames(w);
        Screenshot(w, "cue-list-import-columns");
        // The keyboard alone: the first column is the Cue, the second the Label.
        first->setFocus();
        // Down moves from "(not taken)" to "Cue"; the summary then counts the three cues as added.
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(first->currentText(), QString("Cue"));
        QVERIFY(ok->isEnabled());
        QVERIFY(summary->text().startsWith("Cues: 3 added"));
        // Tab goes from the first chooser to the second.
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Down);
        // Two steps down, past "Cue", reach "Label".
        QTest::keyClick(second, Qt::Key_Down);
        QCOMPARE(second->currentText(), QString("Label"));
        // A kind chosen for two columns is taken in the first; the other is listed.
        third->setCurrentIndex(int(TCueSheetColumn::Label));
        QCOMPARE(Items(w->findChild<QListWidget*>("lstColumnsNotTaken")),
                 QStringList({"column 3: a second Label column (column 2 is taken)"}));
        // With the third column as Up the conflict goes, and the list of columns not taken is
        // hidden.
        third->setCurrentIndex(int(TCueSheetColumn::Up));
        QVERIFY(!w->findChild<QListWidget*>("lstColumnsNotTaken")->isVisible());
        Screenshot(w, "cue-list-import-columns-chosen");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    h.trigger("mnuImportCueSheet");
    const TCueList& cues = h.state().show().cueList;
    QCOMPARE(int(cues.count), 3);
    QCOMPARE(cues.cue(2).name.str(), std::string("Sunset"));
    // The third row's time 3 is stored in tenths of a second as 30.
    QCOMPARE(int(cues.cue(3).timeUp), 30);
}

void TestExchangeWindows::cueListExportedAndImportedAgainChangesNothing()
{
    TShellHarness h;
    FillRandomShow(h.state().show(), 31, {.cues = 30});
    // A name beginning with "=", which a spreadsheet would read as a formula.
    h.state().show().cueList.cue(3).name = "=1+2";
    const QString path = h.path("cues.csv");
    h.dialogs.fileSaveAnswers.push_back(path);
    // No choices dialog for this export: the queued path is used directly.
    h.trigger("mnuExportCueSheet");
    const QByteArray text = ReadFile(path);
    // The file opens with a UTF-8 BOM and a header naming every column of this console's cues.
    QVERIFY(text.startsWith("\xEF\xBB\xBF"
                            "Cue,Label,Up,Up Delay,Down,Down Delay,Follow,Link,Macro\r\n"));
    // The name is written with a leading apostrophe.
    QVERIFY(text.contains(",'=1+2,")); // the paperwork's formula guard

    const std::uint64_t moves = h.main->document().history().moves();
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        const auto answering = Answering(w);
        // Re-reading the file gives no change for any of the 30 rows, the guarded name included.
        QCOMPARE(w->findChild<QLabel*>("lblSummary")->text(), QString("The import changes nothing.\nRows taken: 30"));
        QCOMPARE(Changes(w->findChild<QTreeView*>("tvChanges")), QStringList());
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.trigger("mnuImportCueSheet");
    // OK on an import that changes nothing adds no history step and leaves the show unchanged.
    QCOMPARE(h.main->document().history().moves(), moves); // no step
    QCOMPARE(int(h.globals().showChanged), 0);

    // An existing file is replaced only when the user agrees.
    WriteFile(path, "keep");
    h.dialogs.fileSaveAnswers.push_back(path);
    // No to the overwrite question: the existing file stays as it was.
    h.messages.answerNo();
    h.trigger("mnuExportCueSheet");
    QCOMPARE(ReadFile(path), QByteArray("keep"));
}

void TestExchangeWindows::aFileThatIsNoSpreadsheetIsRefusedWithItsReason()
{
    TShellHarness h;
    const QString path = h.path("cues.xlsx");
    // Eight bytes with an explicit length so the embedded zeros are written too.
    WriteFile(path, QByteArray("PK\x03\x04\x14\0\x06\0", 8));
    h.dialogs.fileOpenAnswers.push_back(path);
    // No handler is queued: the file is refused before any preview opens.
    h.trigger("mnuImportCueSheet");
    // The message gives the reason on its second line and tells how to get a usable file.
    QCOMPARE(h.messages.texts(), QStringList{"The file is not a spreadsheet's text (CSV or tab-separated).\n"
                                             "it is a workbook (.xlsx or .ods), not text: save the sheet as CSV "
                                             "first"});
    QCOMPARE(int(h.globals().showChanged), 0);
}

LUMORA_EDITOR_TEST_MAIN(TestExchangeWindows)

#include "ExchangeWindowsTest.moc"
