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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

namespace lumora::test {

namespace {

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
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Closes the window when a check inside the handler fails and leaves it early.
struct TCloseOnExit {
    QWidget* w;
    ~TCloseOnExit()
    {
        if (w->isVisible())
            qobject_cast<QDialog*>(w)->reject();
    }
};

QString Summary(QWidget* w)
{
    QTest::qWait(10); // the preview follows the controls at the next turn of the event loop
    return Child<QLabel>(w, "lblSummary")->text();
}

// The source through the window's own button and the Open dialog's scripted answer.
void ChooseFile(TShellHarness& h, QWidget* w, const QString& path)
{
    h.dialogs.openAnswers.push_back(path);
    Click(w, "btnSourceFile");
}

// This show: cues 1 (Preset) and 2 (Track). The source: cue 1 brighter, cue 3, macro 9
// that cue 3 runs, and notes.
struct TShows {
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
        before = h.state().show();
    }
    QString path;
    TShow before;
};

} // namespace

class TestMergeWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void previewThenOkMergesAsOneChange();
    void cancelChangesNothing();
    void renumberWithoutRoomCannotBeMerged();
    void aDisketteOffersWhatItHolds();
    void aSourceThatCannotBeReadChangesNothing();
};

void TestMergeWindow::cleanup()
{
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
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        auto* merge = qobject_cast<TfmMerge*>(w);
        QVERIFY(merge);
        QAbstractItemModelTester tester(&merge->changesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        noSource = Summary(w);
        cuesBeforeSource = Child<QCheckBox>(w, "cbCues")->isEnabled();
        ChooseFile(h, w, shows.path);
        source = Child<QLabel>(w, "lblSource")->text();
        nothing = Summary(w);
        QVERIFY(!Child<QPushButton>(w, "btnOK")->isEnabled());
        Click(w, "cbCues");
        cuesOnly = Summary(w);
        auto* remarks = Child<QListWidget>(w, "lstRemarks");
        remarksBefore = remarks->count() == 1 ? remarks->item(0)->text() : QString::number(remarks->count());
        Click(w, "cbMacros");
        Child<QSpinBox>(w, "spbMacroFrom")->setValue(9);
        Child<QSpinBox>(w, "spbMacroTo")->setValue(9);
        Click(w, "cbNotes");
        withMacros = Summary(w);
        QCOMPARE(Child<QListWidget>(w, "lstRemarks")->count(), 0);
        QAbstractItemModel* m = Child<QTreeView>(w, "tvChanges")->model();
        for (int g = 0; g < m->rowCount(); ++g)
            for (int e = 0; e < m->rowCount(m->index(g, 0)); ++e)
                objects << m->index(e, 0, m->index(g, 0)).data().toString();
        Shoot(w, "merge");
        Click(w, "btnOK");
    });
    h.trigger("mnuMergeFromShow");
    QCOMPARE(h.dialogs.openTitles, QStringList{QString::fromLatin1(kMergeCaption)});
    QCOMPARE(noSource, QStringLiteral("Choose the show to merge from."));
    QVERIFY(!cuesBeforeSource);
    QVERIFY2(source.contains(QStringLiteral("act2.lmr")), qPrintable(source));
    QCOMPARE(nothing, QStringLiteral("Choose what to take from the source."));
    QCOMPARE(cuesOnly, QStringLiteral("Cues: 1 added, 2 changed"));
    QCOMPARE(remarksBefore, QStringLiteral("cue 3: runs macro 9, which was not merged"));
    QCOMPARE(withMacros, QStringLiteral("Cues: 1 added, 2 changed\nMacros: 1 added\nNotes: 1 changed"));
    QCOMPARE(objects, (QStringList{QStringLiteral("cue 1"), QStringLiteral("cue 2"), QStringLiteral("cue 3 (added)"),
                                   QStringLiteral("macro 9 (added)"), QStringLiteral("notes")}));

    TShow& show = h.state().show();
    QCOMPARE(int{show.cueList.count}, 3);
    QCOMPARE(int{show.cueList.cue(2).levels[0]}, int{show.cueList.cue(1).levels[0]}); // tracked the new cue 1
    QCOMPARE(int{show.macro(9).Keys[0]}, 4);
    QCOMPARE(QString::fromStdString(h.globals().notes), QStringLiteral("House\r\nAct 2"));
    QCOMPARE(h.globals().showChanged, 1);
    QVERIFY(h.messages.texts().isEmpty());
    // One step of the show's history: one undo takes the whole merge back.
    QCOMPARE(QString::fromStdString(h.main->document().history().undoStep()->by), QString::fromLatin1(kMergeStepName));
    h.main->document().undo();
    QVERIFY(h.state().show() == shows.before);
    QCOMPARE(h.globals().notes, std::string("House"));
}

void TestMergeWindow::cancelChangesNothing()
{
    TShellHarness h;
    TShows shows(h);
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        ChooseFile(h, w, shows.path);
        Click(w, "cbCues");
        Click(w, "rbKeep");
        QCOMPARE(Summary(w), QStringLiteral("Cues: 1 added"));
        Click(w, "btnCancel");
    });
    h.trigger("mnuMergeFromShow");
    QVERIFY(h.state().show() == shows.before);
    QCOMPARE(h.globals().notes, std::string("House"));
    QCOMPARE(h.main->document().history().position(), std::size_t{1});
}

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
        summary = Summary(w);
        Shoot(w, "merge-renumber");
        Click(w, "btnOK");
    });
    h.trigger("mnuMergeFromShow");
    QVERIFY2(error.startsWith(QString::fromLatin1(kMsgMergeRenumberNoRoom)), qPrintable(error));
    QVERIFY(!okWhenNoRoom);
    QCOMPARE(summary, QStringLiteral("Cues: 2 added"));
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
    other.globals.presence = {0, 0, 0, 0, 0, 1, 0};
    TDirDisk writer(h.disk);
    QVERIFY(WriteShowDisk(other, writer, 'A'));
    const std::vector<std::uint8_t> medium = h.disk->medium;
    bool macros = true, notes = true;
    QString source;
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
        Click(w, "btnSourceDrive");
        source = Child<QLabel>(w, "lblSource")->text();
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
    QCOMPARE(int{h.state().show().cueList.count}, 3);
    QVERIFY(h.disk->medium == medium);
    QVERIFY(h.messages.texts().isEmpty());
}

void TestMergeWindow::aSourceThatCannotBeReadChangesNothing()
{
    TShellHarness h;
    TShows shows(h);
    QByteArray bytes = ReadFile(shows.path);
    bytes[static_cast<qsizetype>(kCueOffset + 514)] = 9;
    const QString damaged = h.path(QStringLiteral("damaged.lmr"));
    WriteFile(damaged, bytes);
    const QString text = h.path(QStringLiteral("notes.txt"));
    WriteFile(text, "not a show");
    h.disk->present = false;
    QString summary;
    bool cues = true;
    OnNextModal([&](QWidget* w) {
        const TCloseOnExit close{w};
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
    QCOMPARE(h.messages.texts(),
             (QStringList{QString::fromLatin1(kMsgIncompatibleFile), QString::fromLatin1(kMsgErrorReadingData),
                          QStringLiteral("Please make sure there is a diskette in drive A."),
                          QString::fromLatin1(kMsgErrorReadingDisk)}));
    QCOMPARE(summary, QStringLiteral("Choose the show to merge from."));
    QVERIFY(!cues);
    QVERIFY(h.state().show() == shows.before);
    QCOMPARE(h.main->document().history().position(), std::size_t{1});
}

} // namespace lumora::test

LUMORA_EDITOR_TEST_MAIN(lumora::test::TestMergeWindow)

#include "MergeWindowTest.moc"
