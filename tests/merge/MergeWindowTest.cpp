// File > Merge From Show..., driven through the main window's menu and the window's
// real controls.

#include "shell/ShellFixture.h"

#include "check/ShowCompareWindow.h"
#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "merge/MergeWindow.h"
#include "show/ShowFile.h"
#include "support/CueFixtures.h"
#include "support/RecordingUi.h"
#include "support/WindowTests.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

namespace lumora::test {

namespace {

// Looks a control up by object name and ends the whole run if it is missing, so a renamed control
// fails at once instead of giving a null pointer.
template <typename T> T* Child(QWidget* w, const char* name)
{
    T* child = w->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

// On the indicator: a check box is wider than its text in the grid.
void Click(QWidget* w, const char* name)
{
    auto* button = Child<QAbstractButton>(w, name);
    // Clicks 8 pixels in from the left, at mid-height, so the click lands on a check box's
    // indicator rather than past its text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Closes the window when a check inside the handler fails and leaves it early.
struct TCloseOnExit {
    QWidget* w;
    // A failing QVERIFY returns from the modal handler at once. Rejecting the still-visible dialog
    // here lets its exec() return, so the test can report the failure. The cast assumes the window
    // is a QDialog.
    ~TCloseOnExit()
    {
        if (w->isVisible())
            qobject_cast<QDialog*>(w)->reject();
    }
};

QString Summary(QWidget* w)
{
    // The summary label is only current once the event loop has run, so the wait must come before
    // reading it.
    QTest::qWait(10); // the preview follows the controls at the next turn of the event loop
    return Child<QLabel>(w, "lblSummary")->text();
}

// The source through the window's own button and the Open dialog's scripted answer.
void ChooseFile(TShellHarness& h, QWidget* w, const QString& path)
{
    // The answer is queued before the click, because the click opens the Open dialog, which takes
    // the next queued answer.
    h.dialogs.openAnswers.push_back(path);
    Click(w, "btnSourceFile");
}

// This show: cues 1 (Preset) and 2 (Track). The source: cue 1 brighter, cue 3, macro 9
// that cue 3 runs, and notes.
struct TShows {
    // This show has cues numbered 10 and 20 (cue numbers are tenths, so cues 1 and 2), with notes
    // "House". The source is a second editor state, saved to act2.lmr. Its cue 30 runs macro 9,
    // which holds one key.
    explicit TShows(TShellHarness& h)
    {
        SetCues(h.state().show().cueList, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
        h.globals().notes = "House";
        h.main->document().catchUp(); // as if typed: a step of its own
        TRecordingUi ui;
        TEditorState other(ui);
        SetCues(other.show().cueList, {{10, kCuePreset, {{1, 90}}}, {30, kCueTrack, {{2, 40}}}});
        other.show().cueList.cue(2).macro = 9;
        other.show().macro(9).Keys[0] = 4;
        other.show().macro(9).KeyCount = 1;
        other.globals.notes = "Act 2";
        path = h.path(QStringLiteral("act2.lmr"));
        SaveShowFile(other, QFile::encodeName(path).toStdString());
        // The snapshot is taken after catchUp, so undo or cancel must come back to exactly this.
        before = h.state().show();
    }
    QString path;
    TShow before;
};

} // namespace

// Each slot drives the Merge From Show dialog through OnNextModal: a handler queued before the
// menu action runs inside the modal dialog and ends by pressing OK or Cancel.
class TestMergeWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void previewThenOkMergesAsOneChange();
    void cancelChangesNothing();
    void renumberWithoutRoomCannotBeMerged();
    void aDisketteOffersWhatItHolds();
    void aSourceThatCannotBeReadChangesNothing();
    void rangesFollowTheirKindAndPanesGrowWithTheDialog();
    void namesAPersonWouldSayAndTheKeyboardAlone();
};

void TestMergeWindow::cleanup()
{
    // A handler still pending means the dialog it was waiting for never opened.
    QCOMPARE(PendingModalHandlers(), 0);
}

void TestMergeWindow::previewThenOkMergesAsOneChange()
{
    TShellHarness h;
    TShows shows(h);
    QCOMPARE(h.action("mnuMergeFromShow")->text(), QString::fromLatin1(kMenuMergeFromShow));

    QString noSource, nothing, cuesOnly, withMacros, remarksBefore, source;
    bool cuesBeforeSource = true;
    QStringList objects;
    // Values gathered inside the dialog are compared after trigger returns. There a failing
    // QCOMPARE ends the test slot, not just the handler.
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        auto* merge = qobject_cast<TfmMerge*>(w);
        QVERIFY(merge);
        // Checks the changes model's consistency with every change the test makes, reporting
        // through QtTest.
        QAbstractItemModelTester tester(&merge->changesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        noSource = Summary(w);
        // Before a source is chosen, the kinds cannot be picked.
        cuesBeforeSource = Child<QCheckBox>(w, "cbCues")->isEnabled();
        ChooseFile(h, w, shows.path);
        source = Child<QLabel>(w, "lblSource")->text();
        nothing = Summary(w);
        // With a source but no kind chosen, OK stays disabled.
        QVERIFY(!Child<QPushButton>(w, "btnOK")->isEnabled());
        Click(w, "cbCues");
        cuesOnly = Summary(w);
        auto* remarks = Child<QListWidget>(w, "lstRemarks");
        // Records the single remark's text, or the count when it is not exactly one, so a wrong
        // count shows up in the comparison.
        remarksBefore = remarks->count() == 1 ? remarks->item(0)->text() : QString::number(remarks->count());
        Click(w, "cbMacros");
        Child<QSpinBox>(w, "spbMacroFrom")->setValue(9);
        Child<QSpinBox>(w, "spbMacroTo")->setValue(9);
        Click(w, "cbNotes");
        withMacros = Summary(w);
        // Once macro 9 is taken along with cue 3, the remark about its empty macro goes away.
        QCOMPARE(Child<QListWidget>(w, "lstRemarks")->count(), 0);
        QAbstractItemModel* m = Child<QTreeView>(w, "tvChanges")->model();
        // The tree has two levels: top rows are groups, and their children are the changed
        // objects.
        for (int g = 0; g < m->rowCount(); ++g)
            for (int e = 0; e < m->rowCount(m->index(g, 0)); ++e)
                objects << m->index(e, 0, m->index(g, 0)).data().toString();
        Shoot(w, "merge");
        Click(w, "btnOK");
    });
    h.trigger("mnuMergeFromShow");
    // The Open dialog was shown once, with the merge caption.
    QCOMPARE(h.dialogs.openTitles, QStringList{QString::fromLatin1(kMergeCaption)});
    QCOMPARE(noSource, QStringLiteral("Choose the show to merge from."));
    QVERIFY(!cuesBeforeSource);
    QVERIFY2(source.contains(QStringLiteral("act2.lmr")), qPrintable(source));
    QCOMPARE(nothing, QStringLiteral("Choose what to take from the source."));
    QCOMPARE(cuesOnly, QStringLiteral("Cues: 1 added, 1 changed")); // cue 2 tracks cue 1: a line of cue 1
    QCOMPARE(remarksBefore,
             QStringLiteral("cue 3: runs macro 9, which is empty in the show after the merge; the macro is cleared"));
    QCOMPARE(withMacros, QStringLiteral("Cues: 1 added, 1 changed\nMacros: 1 added\nNotes: 1 changed"));
    QCOMPARE(objects, (QStringList{QStringLiteral("cue 1"), QStringLiteral("cue 3 (added)"),
                                   QStringLiteral("macro 9 (added)"), QStringLiteral("notes")}));

    TShow& show = h.state().show();
    QCOMPARE(int{show.cueList.count}, 3);
    // This show's cue 2 tracks cue 1, so after the merge it carries the source's brighter level
    // for channel 1.
    QCOMPARE(int{show.cueList.cue(2).levels[0]}, int{show.cueList.cue(1).levels[0]}); // tracked the new cue 1
    QCOMPARE(int{show.macro(9).Keys[0]}, 4);
    QCOMPARE(QString::fromStdString(h.globals().notes), QStringLiteral("House\r\nAct 2"));
    // The merge marks the show changed once and shows no message.
    QCOMPARE(h.globals().showChanged, 1);
    QVERIFY(h.messages.texts().isEmpty());
    // One step of the show's history: one undo takes the whole merge back.
    QCOMPARE(QString::fromStdString(h.main->document().history().undoStep()->by), QString::fromLatin1(kMergeStepName));
    // Undoing the single merge step restores both the show and the notes.
    h.main->document().undo();
    QVERIFY(h.state().show() == shows.before);
    QCOMPARE(h.globals().notes, std::string("House"));
}

// Under Keep, cue 1 differs between the shows but stays as this show holds it, and the summary
// counts it. Cancel then leaves the show, notes and history as they were.
void TestMergeWindow::cancelChangesNothing()
{
    TShellHarness h;
    TShows shows(h);
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        ChooseFile(h, w, shows.path);
        Click(w, "cbCues");
        Click(w, "rbKeep");
        QCOMPARE(Summary(w), QStringLiteral("Cues: 1 added\nKept as this show holds them: 1 cue"));
        QCOMPARE(Child<QListWidget>(w, "lstRemarks")->item(0)->text(),
                 QStringLiteral("cue 1: kept as this show holds it; the source's differs"));
        Click(w, "btnCancel");
    });
    h.trigger("mnuMergeFromShow");
    QVERIFY(h.state().show() == shows.before);
    QCOMPARE(h.globals().notes, std::string("House"));
    // The history stays at position 1: the cancelled dialog recorded no step.
    QCOMPARE(h.main->document().history().position(), std::size_t{1});
}

// Renumbering after cue 1 would collide with this show's cue 2, so the dialog shows an error and
// disables OK.
void TestMergeWindow::renumberWithoutRoomCannotBeMerged()
{
    TShellHarness h;
    TShows shows(h);
    QString error, summary;
    bool okWhenNoRoom = true;
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        ChooseFile(h, w, shows.path);
        Click(w, "cbCues");
        Click(w, "rbRenumber");
        Child<QDoubleSpinBox>(w, "spbRenumberAfter")->setValue(1); // cue 2 is in the way
        Summary(w);
        error = Child<QLabel>(w, "lblError")->text();
        okWhenNoRoom = Child<QPushButton>(w, "btnOK")->isEnabled();
        Child<QDoubleSpinBox>(w, "spbRenumberAfter")->setValue(2);
        // After cue 2, the source's cues 1 and 3 go to 3 and 5: the first goes one whole cue
        // after, and the spacing is kept.
        summary = Summary(w);
        Shoot(w, "merge-renumber");
        Click(w, "btnOK");
    });
    h.trigger("mnuMergeFromShow");
    // startsWith allows the label to add detail after the message.
    QVERIFY2(error.startsWith(QString::fromLatin1(kMsgMergeRenumberNoRoom)), qPrintable(error));
    QVERIFY(!okWhenNoRoom);
    QCOMPARE(summary, QStringLiteral("Cues: 2 added"));
    // The four cues are 1, 2, 3 and 5.
    QCOMPARE(int{h.state().show().cueList.count}, 4);
    QCOMPARE(int{h.state().show().cueList.cue(4).number}, 50); // cue 3 of the source, after 2 + 1
}

void TestMergeWindow::aDisketteOffersWhatItHolds()
{
    TShellHarness h;
    TShows shows(h);
    TRecordingUi ui;
    TEditorState other(ui);
    SetCues(other.show().cueList, {{70, kCueTrack, {{3, 100}}}});
    // Marks only the section that holds cues, the same index the diskette case of the merge model
    // tests marks for cues.
    other.globals.presence = {0, 0, 0, 0, 0, 1, 0};
    TDirDisk writer(h.disk);
    QVERIFY(WriteShowDisk(other, writer, 'A'));
    // A copy of the medium, to show that merging from it wrote nothing back.
    const std::vector<std::uint8_t> medium = h.disk->medium;
    bool macros = true, notes = true;
    QString source;
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        Click(w, "btnSourceDrive");
        source = Child<QLabel>(w, "lblSource")->text();
        // A diskette holds no macros or notes, so neither kind can be chosen.
        macros = Child<QCheckBox>(w, "cbMacros")->isEnabled();
        notes = Child<QCheckBox>(w, "cbNotes")->isEnabled();
        Click(w, "cbCues");
        Summary(w);
        Shoot(w, "merge-diskette");
        Click(w, "btnOK");
    });
    h.trigger("mnuMergeFromShow");
    QCOMPARE(source, QStringLiteral("From the diskette in drive A into the show in the editor."));
    QVERIFY(!macros);
    QVERIFY(!notes);
    // Cue 7 from the diskette joins this show's two cues.
    QCOMPARE(int{h.state().show().cueList.count}, 3);
    QVERIFY(h.disk->medium == medium);
    QVERIFY(h.messages.texts().isEmpty());
}

void TestMergeWindow::aSourceThatCannotBeReadChangesNothing()
{
    TShellHarness h;
    TShows shows(h);
    QByteArray bytes = ReadFile(shows.path);
    // Writes an invalid value into cue record 1's type, so the file has the right size but cannot
    // be read.
    bytes[static_cast<qsizetype>(kCueOffset + 514)] = 9;
    const QString damaged = h.path(QStringLiteral("damaged.lmr"));
    WriteFile(damaged, bytes);
    const QString text = h.path(QStringLiteral("notes.txt"));
    // Ten bytes, which is why the first message reports 10 bytes.
    WriteFile(text, "not a show");
    // With no diskette present, the drive button must fail.
    h.disk->present = false;
    QString summary;
    bool cues = true;
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        // A cancelled Open dialog is not an error and adds no message.
        h.dialogs.openAnswers.push_back(std::nullopt);
        Click(w, "btnSourceFile"); // cancelled: no box
        ChooseFile(h, w, text);
        ChooseFile(h, w, damaged);
        Click(w, "btnSourceDrive"); // no diskette in the drive
        summary = Summary(w);
        cues = Child<QCheckBox>(w, "cbCues")->isEnabled();
        Click(w, "btnCancel");
    });
    h.trigger("mnuMergeFromShow");
    // The four messages come in the order of the attempts. The cancelled one adds none, and the
    // empty drive gives two.
    QCOMPARE(h.messages.texts(),
             (QStringList{QString::fromLatin1(kMsgIncompatibleFile) +
                              QStringLiteral("\n10 bytes; a show file has 1367881, a diskette image 1474560"),
                          QString::fromLatin1(kMsgErrorReadingData) + QStringLiteral("\nInvalid cue type."),
                          QStringLiteral("Please make sure there is a diskette in drive A."),
                          QString::fromLatin1(kMsgErrorReadingDisk)}));
    // After every failed source, the dialog still asks for one, and no kind can be chosen.
    QCOMPARE(summary, QStringLiteral("Choose the show to merge from."));
    QVERIFY(!cues);
    QVERIFY(h.state().show() == shows.before);
    QCOMPARE(h.main->document().history().position(), std::size_t{1});
}

// Each kind's range controls must be enabled exactly while that kind is chosen. The whole-page box
// follows Replace. The tree and remarks must grow when the dialog is enlarged.
void TestMergeWindow::rangesFollowTheirKindAndPanesGrowWithTheDialog()
{
    TShellHarness h;
    TShows shows(h);
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        ChooseFile(h, w, shows.path);
        // Each kind, and the controls that belong to it: enabled exactly while it is chosen.
        const struct {
            const char* choose;
            std::vector<const char*> follow;
        } kinds[] = {
            {"cbCues", {"spbCueFrom", "spbCueTo"}},
            {"cbSubs", {"spbSubPageFrom", "spbSubPageTo", "spbSubFrom", "spbSubTo"}},
            {"cbEffects", {"spbEffectFrom", "spbEffectTo"}},
            {"cbMacros", {"spbMacroFrom", "spbMacroTo"}},
            {"cbPatch1", {"spbDimmerFrom", "spbDimmerTo", "cbWholePage"}},
            {"cbPatch2", {"spbDimmerFrom", "spbDimmerTo", "cbWholePage"}},
            {"cbProfiles", {"spbProfileFrom", "spbProfileTo"}},
            {"cbQvTypes", {"spbQvTypeFrom", "spbQvTypeTo"}},
            {"cbQvDevices", {"spbQvDeviceFrom", "spbQvDeviceTo"}},
            {"cbQvActions", {"spbQvActionFrom", "spbQvActionTo"}},
            {"cbQvPositions", {"spbQvPositionFrom", "spbQvPositionTo"}},
            {"rbRenumber", {"spbRenumberAfter"}},
        };
        for (const auto& kind : kinds) {
            for (const char* name : kind.follow)
                QVERIFY2(!Child<QWidget>(w, name)->isEnabled(), name);
            Click(w, kind.choose);
            for (const char* name : kind.follow)
                QVERIFY2(Child<QWidget>(w, name)->isEnabled(), name);
            // A check box is unchosen by a second click. The Renumber radio button can only be
            // left by choosing another policy in its group.
            if (QString::fromLatin1(kind.choose).startsWith(QLatin1String("cb")))
                Click(w, kind.choose);
            else
                Click(w, "rbReplace");
            for (const char* name : kind.follow)
                QVERIFY2(!Child<QWidget>(w, name)->isEnabled(), name);
        }
        // The whole page goes with Replace only.
        Click(w, "cbPatch1");
        // Choosing a patch page enables the whole-page box while the policy is Replace.
        QVERIFY(Child<QWidget>(w, "cbWholePage")->isEnabled());
        Click(w, "rbKeep");
        QVERIFY(!Child<QWidget>(w, "cbWholePage")->isEnabled());
        Click(w, "rbReplace");
        // This second click unchooses patch page 1, so only Cues is chosen for the size checks.
        Click(w, "cbPatch1");

        // Both panes take a share of a taller dialog; the left column keeps its size.
        Click(w, "cbCues"); // remarks: cue 3's macro
        Summary(w);
        auto* tree = Child<QTreeView>(w, "tvChanges");
        auto* remarks = Child<QListWidget>(w, "lstRemarks");
        QVERIFY(remarks->isVisible());
        // Layout after showing and after resizing only settles on later turns of the event loop.
        QTest::qWait(20);
        Shoot(w, "merge-default-size");
        const int treeBefore = tree->height(), remarksBefore = remarks->height(), widthBefore = tree->width();
        w->resize(w->width() + 400, w->height() + 400);
        QTest::qWait(20);
        // Growing by 400 pixels each way must give the tree more than 100 of the extra height, the
        // remarks more than 60, and the tree more than 300 of the extra width.
        QVERIFY2(tree->height() > treeBefore + 100, qPrintable(QString::number(tree->height())));
        QVERIFY2(remarks->height() > remarksBefore + 60, qPrintable(QString::number(remarks->height())));
        QVERIFY(tree->width() > widthBefore + 300);
        Shoot(w, "merge-enlarged");
        Click(w, "btnCancel");
    });
    h.trigger("mnuMergeFromShow");
}

// Checks that every focusable control has a spoken name, that named controls and choices have
// distinct mnemonics, and that the Tab order runs down the dialog. It then merges using keys alone
// and cancels with Escape.
void TestMergeWindow::namesAPersonWouldSayAndTheKeyboardAlone()
{
    TShellHarness h;
    TShows shows(h);
    QStringList unnamed, noMnemonic, spoken;
    QString focusAfterTabs, duplicate;
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        ChooseFile(h, w, shows.path);
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                                 qobject_cast<QAbstractItemView*>(c);
            // Skips controls that are not buttons, spin boxes or item views, widgets inside an
            // item view, and widgets that take no focus.
            if (!control || c->parent()->inherits("QAbstractItemView") || !c->focusPolicy())
                continue;
            const QString name = c->accessibleName();
            // A name that is empty, merely repeats the object name, or still carries a mnemonic
            // '&' is not a name a person would say.
            if (name.isEmpty() || name == c->objectName() || name.contains(QLatin1Char('&')))
                unnamed << c->objectName() + "=" + name;
            if (qobject_cast<QAbstractSpinBox*>(c))
                spoken << name;
        }
        // Every label that names a control, and every check box and radio button, has a
        // mnemonic of its own.
        QMap<QChar, QString> mnemonics;
        const auto mnemonic = [&](const QString& text, const QString& who) {
            const int at = text.indexOf(QLatin1Char('&'));
            // An '&' as the last character marks no key.
            if (at < 0 || at + 1 >= text.size()) {
                noMnemonic << who;
                return;
            }
            // Lowercased, so that Alt+C and Alt+c count as one key.
            const QChar key = text.at(at + 1).toLower();
            if (mnemonics.contains(key))
                duplicate += who + " and " + mnemonics[key] + "; ";
            mnemonics[key] = who;
        };
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->buddy())
                mnemonic(label->text(), label->objectName());
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->objectName() != "btnOK" && b->objectName() != "btnCancel")
                mnemonic(b->text(), b->objectName());

        // Tab goes down the screen: the source, each kind before its range, the policies,
        // the preview, OK and Cancel.
        QStringList chain;
        // The walk stops at btnCancel. The 200 cap ends it if the chain loops without reaching it.
        for (QWidget* at = Child<QWidget>(w, "btnSourceFile"); chain.size() < 200; at = at->nextInFocusChain()) {
            if (!at->objectName().isEmpty())
                chain << at->objectName();
            if (at->objectName() == "btnCancel")
                break;
        }
        // Only the relative order of these names is checked, so other controls may sit between
        // them in the chain.
        const QStringList order = {"btnSourceFile",    "btnSourceDrive", "cbCues",        "spbCueFrom",  "spbCueTo",
                                   "cbSubs",           "spbSubPageTo",   "spbSubFrom",    "cbEffects",   "spbMacroTo",
                                   "cbPatch1",         "cbPatch2",       "spbDimmerFrom", "cbWholePage", "cbProfiles",
                                   "cbQvPositions",    "cbNotes",        "rbReplace",     "rbKeep",      "rbRenumber",
                                   "spbRenumberAfter", "tvChanges",      "lstRemarks",    "btnOK",       "btnCancel"};
        // A name missing from the chain has index -1, which fails the check whether it is the
        // earlier or the later name.
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(chain.indexOf(order[i - 1]) >= 0 && chain.indexOf(order[i - 1]) < chain.indexOf(order[i]),
                     qPrintable(order[i] + QStringLiteral(" in ") + chain.join(QLatin1Char(' '))));

        // The keyboard: Tab from the first button goes through the source, then Cues.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Child<QPushButton>(w, "btnSourceFile")->setFocus();
        // Each key goes to whatever has focus at that moment, so the presses follow focus as it
        // moves.
        const auto key = [w](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(w->focusWidget(), k, m); };
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        // Two Tabs from btnSourceFile pass btnSourceDrive and reach cbCues.
        focusAfterTabs = w->focusWidget()->objectName();
        key(Qt::Key_Space); // Cues chosen
        key(Qt::Key_Tab);
        // Selects the whole From value so the typed 3 replaces it, leaving source cue 1 out of
        // range.
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("3"));
        Summary(w);
        key(Qt::Key_Return); // OK
    });
    h.trigger("mnuMergeFromShow");
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    QVERIFY2(noMnemonic.isEmpty(), qPrintable(noMnemonic.join(QLatin1String(", "))));
    QVERIFY2(duplicate.isEmpty(), qPrintable(duplicate));
    QVERIFY(spoken.contains(QStringLiteral("Cues from")));
    QVERIFY(spoken.contains(QStringLiteral("Subs on each page to")));
    QVERIFY(spoken.contains(QStringLiteral("Renumber after cue")));
    QCOMPARE(focusAfterTabs, QStringLiteral("cbCues"));
    // Cues from 3: only cue 3 of the source came in.
    QCOMPARE(int{h.state().show().cueList.count}, 3);
    // Source cue 1 was out of range, so this show's cue 1 keeps its own level.
    QCOMPARE(int{h.state().show().cueList.cue(1).levels[0]}, int{shows.before.cueList.cue(1).levels[0]});

    // Escape cancels.
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Sends Escape to the focus widget, or to the dialog itself if nothing has focus.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    // The position is taken before the dialog opens, so Escape must add no history step.
    const std::size_t steps = h.main->document().history().position();
    h.trigger("mnuMergeFromShow");
    QCOMPARE(h.main->document().history().position(), steps);
}

} // namespace lumora::test

LUMORA_EDITOR_TEST_MAIN(lumora::test::TestMergeWindow)

#include "MergeWindowTest.moc"
