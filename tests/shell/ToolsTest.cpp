// Tools > Check Show... and File > Compare With..., driven through the main window's
// menus and the windows' real widgets.

#include "shell/ShellFixture.h"

#include "check/ShowCheckWindow.h"
#include "check/ShowCompareWindow.h"
#include "cues/CueEdit2.h"
#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "effects/EffectWindow.h"
#include "macros/Macro2.h"
#include "patch/PatchEditor.h"
#include "quorvel/QVDevice.h"
#include "quorvel/QVType.h"
#include "quorvel/qvAction.h"
#include "quorvel/qvPosition.h"
#include "shell/MainMenu.h"
#include "show/ShowFile.h"
#include "subs/SubEdit.h"
#include "support/ConsistentShow.h"
#include "support/RecordingUi.h"
#include "widgets/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace lumora::test {

namespace {

// Buttons, tables and trees of a window (not the parts inside a view) without a name.
QStringList Unnamed(QWidget* window)
{
    // Collects the object names of buttons and item views that have no accessible name, so a test
    // can require an empty list.
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        bool insideView = false;
        // Walks the ancestors up to, but not including, the window, so children of a view such as
        // header sections or viewport widgets are skipped.
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            insideView = insideView || qobject_cast<QAbstractItemView*>(up);
        const bool interactive = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
        if (interactive && !insideView && w->accessibleName().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

void DoubleClickRow(QTableView* table, int row)
{
    // Column 1 is the cell aimed at, and the click point is the centre of that cell.
    const QModelIndex index = table->model()->index(row, 1);
    const QPoint at = table->visualRect(index).center();
    // A plain click first makes the row current, then the double-click lands on the same point.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

int RowOf(QTableView* table, const QString& object)
{
    // A linear search over the Object column; it returns -1 when no finding names the object, and
    // the caller must check for that.
    for (int r = 0; r < table->model()->rowCount(); ++r)
        if (table->model()->index(r, TCheckFindingsModel::ColObject).data().toString() == object)
            return r;
    return -1;
}

// Faults of three kinds: a cue linking nowhere, a cue running an empty macro, two
// devices on one DMX channel.
void PlantFaults(TShow& show)
{
    // Cue numbers are in tenths: 10 shows as "cue 1" and 125 as "cue 12.5", so cue(1) is cue 1 and
    // cue(2) is cue 12.5.
    show.cueList.InsertCue(10, kCueTrack);
    show.cueList.InsertCue(125, kCuePreset);
    // Cue 12.5 is made to link to 130, a cue 13 that was never inserted.
    show.cueList.cue(2).link = 130;
    show.cueList.cue(1).macro = 5;
    // Type 1 gets a name, its first attribute a name and a width of 1, which the two devices below
    // use.
    TQVType& type = show.quorvel.type(1);
    type.name = "Spot";
    type.attrNames[0] = "Pan";
    type.width[0] = 1;
    show.quorvel.device(1) = {"Left", 1, 20, {}};
    show.quorvel.device(2) = {"Right", 1, 21, {}};
}

} // namespace

class TestTools : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void toolsMenuStandsBeforeHelp();
    void aCleanShowSaysSo();
    void findingsListSortAndOpenTheirWindows();
    void aCueFindingOpensTheCueEditor();
    void eachFindingOpensItsWindowAtItsObject();
    void compareWithAShowFile();
    void compareWithADisketteImage();
    void compareWithNothingChosenOrABadFile();
    void compareSaysOnceThatTrackedLevelsFollow();
};

void TestTools::cleanup()
{
    // Each test must have used every modal handler it queued; the leftover ones are then dropped.
    QCOMPARE(PendingModalHandlers(), 0);
    CancelModalHandlers();
}

void TestTools::toolsMenuStandsBeforeHelp()
{
    TShellHarness h;
    QStringList titles;
    // Collects the menu bar's titles in order, so the last two positions can be checked.
    for (QAction* a : h.main->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles.last(), QStringLiteral("&Help"));
    QCOMPARE(titles.at(titles.size() - 2), QStringLiteral("&Tools"));
    QCOMPARE(h.action("mnuCheckShow")->text(), QString::fromLatin1(kCheckShowMenu));
    QCOMPARE(h.action("mnuCompareWith")->text(), QString::fromLatin1(kCompareWithMenu));
    QVERIFY(h.action("mnuCheckShow")->isEnabled());
}

void TestTools::aCleanShowSaysSo()
{
    TShellHarness h;
    QString summary;
    int rows = -1;
    // The handler is queued before the trigger, because the check window is modal: it runs inside
    // that window's event loop, and trigger returns only after the window is closed.
    OnNextModal([&](QWidget* w) {
        summary = w->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
        rows = w->findChild<QTableView*>(QStringLiteral("grdFindings"))->model()->rowCount();
        // Every button and view in the window must have an accessible name.
        QCOMPARE(Unnamed(w), QStringList());
        Shoot(w, "check-clean");
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    h.trigger("mnuCheckShow");
    // The values captured inside the handler are compared only after trigger has returned.
    QCOMPARE(summary, QString::fromLatin1(kCheckClean));
    QCOMPARE(rows, 0);
    QVERIFY(h.messages.texts().isEmpty());
}

void TestTools::findingsListSortAndOpenTheirWindows()
{
    TScreenLog log;
    TShellHarness h(FakeScreens(log, {TScreen::CueEditor, TScreen::Macro}));
    PlantFaults(h.state().show());
    QStringList summaries;
    QStringList firstKinds;
    OnNextModal([&](QWidget* w) {
        auto* table = w->findChild<QTableView*>(QStringLiteral("grdFindings"));
        auto* check = qobject_cast<TfmCheckShow*>(w);
        // The tester lives only while the handler runs and reports any model inconsistency as a
        // QtTest failure.
        QAbstractItemModelTester tester(&check->findingsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        summaries << w->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
        Shoot(w, "check-findings");
        // Sorted by object (the show's order) at first: the cues come first.
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->model()->index(0, TCheckFindingsModel::ColObject).data().toString(), QStringLiteral("cue 1"));
        // A click on the Kind header puts errors first, then warnings.
        auto* header = table->horizontalHeader();
        // Clicks 10 pixels into the Kind header section at half the header's height, which sorts
        // by kind.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(TCheckFindingsModel::ColKind) + 10, header->height() / 2));
        for (int r = 0; r < 3; ++r)
            firstKinds << table->model()->index(r, TCheckFindingsModel::ColKind).data().toString();

        // The Quorvel device window does not exist (yet): nothing opens.
        DoubleClickRow(table, RowOf(table, QStringLiteral("QV device 2")));
        QVERIFY(log.visits.empty());
        // The cue's window does; the show is checked again when it closes.
        h.state().show().cueList.cue(2).link = 0; // as if fixed in the cue editor
        DoubleClickRow(table, RowOf(table, QStringLiteral("cue 12.5")));
        summaries << w->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    h.trigger("mnuCheckShow");
    QCOMPARE(summaries,
             (QStringList{QStringLiteral("2 errors and 1 warning."), QStringLiteral("1 error and 1 warning.")}));
    // The kinds in words.
    QCOMPARE(firstKinds,
             (QStringList{QStringLiteral("DMX channels shared with another device"),
                          QStringLiteral("link to a missing cue"), QStringLiteral("cue runs an empty macro")}));
    QCOMPARE(log.screens(), std::vector<TScreen>{TScreen::CueEditor});
}

void TestTools::aCueFindingOpensTheCueEditor()
{
    TShellHarness h(EditorWindows());
    PlantFaults(h.state().show());
    QString opened;
    OnNextModal([&](QWidget* w) {
        auto* table = w->findChild<QTableView*>(QStringLiteral("grdFindings"));
        // The cue editor comes up modal over the check window, so a second handler, restricted to
        // its class, is queued before the double-click.
        OnNextModal(TfmCueEdit2::staticMetaObject.className(), [&](QWidget* editor) {
            opened = QString::fromLatin1(editor->metaObject()->className());
            qobject_cast<QDialog*>(editor)->reject();
        });
        // The double-click returns only after the cue editor's handler has rejected it; after that
        // the check window is accepted.
        DoubleClickRow(table, RowOf(table, QStringLiteral("cue 12.5")));
        qobject_cast<QDialog*>(w)->accept();
    });
    h.trigger("mnuCheckShow");
    QCOMPARE(opened, QString::fromLatin1(TfmCueEdit2::staticMetaObject.className()));
}

// One fault of each kind of object, each at an object other than the first of its window.
void PlantOneOfEach(TShow& show)
{
    // Cue numbers 10, 20 and 30 give cues 1, 2 and 3.
    show.cueList.InsertCue(10, kCuePreset);
    show.cueList.InsertCue(20, kCueTrack);
    show.cueList.InsertCue(30, kCueTrack);
    // Cue 3 links to 990, which is cue 99, a cue that does not exist.
    show.cueList.cue(3).link = 990; // cue 3
    show.sub(3, 7).Levels[99] = 1;  // sub 3/7, type None
    show.effect(4).StepCount = 2;   // effect 4: an entry on step 3
    show.effect(4).Entries[0] = {5, 10, 3};
    show.macro(41).Keys[0] = kKeyRunPosition; // macro 41: runs an empty position
    show.macro(41).Keys[1] = 13;
    show.macro(41).KeyCount = 2;
    show.patch(2).dimmer(17).Channel = 600; // dimmer 2/17
    show.patch(1).dimmer(40).Channel = 0;
    show.patch(2).dimmer(40).Channel = 0; // channel 40: set by cue 1, no dimmer
    // Index 39 is channel 40, the channel that has no dimmer on either page.
    show.cueList.cue(1).levels[39] = 200;
    for (const int t : {1, 3}) { // QV type 3: the name of type 1
        show.quorvel.type(t).name = "Spot";
        show.quorvel.type(t).attrNames[0] = "Pan";
    }
    show.quorvel.device(1) = {"Left", 1, 20, {}}; // QV device 2: on device 1's channel
    show.quorvel.device(2) = {"Right", 1, 20, {}};
    // Index 4 is step 5; the action window's step grid is expected at row 4.
    show.quorvel.action(7).positions[4] = 101;  // QV action 7, step 5
    show.quorvel.device(9) = {"Far", 1, 0, {}}; // QV position 12, slot 3: no address
    // Slot index 2 is slot 3; the position sheet reports slotRow 3 for it.
    show.quorvel.position(12).slotDevices[2] = 9;
}

// Enter or a double-click on a finding opens its window at the object it names.
void TestTools::eachFindingOpensItsWindowAtItsObject()
{
    TShellHarness h(EditorWindows());
    PlantOneOfEach(h.state().show());
    struct TCase {
        const char* object;
        const char* window;
        std::function<void(QWidget*)> check;
    };
    const auto grid = [](QWidget* w, const char* name) { return w->findChild<TGrid*>(QString::fromLatin1(name)); };
    // Each case names the finding's object, the class of the window it should open, and a check of
    // where that window stands; grid rows are zero-based, so dimmer 17 is row 16.
    const std::vector<TCase> cases = {
        {"cue 3", "lumora::TfmCueEdit2",
         [](QWidget* w) { QCOMPARE(qobject_cast<TfmCueEdit2*>(w)->session().currentIndex(), 3); }},
        {"sub 3/7", "lumora::TfmSubEdit",
         [](QWidget* w) {
             QCOMPARE(qobject_cast<TfmSubEdit*>(w)->session().page(), 3);
             QCOMPARE(qobject_cast<TfmSubEdit*>(w)->session().sub(), 7);
         }},
        {"effect 4", "lumora::TfmEffect",
         [](QWidget* w) { QCOMPARE(qobject_cast<TfmEffect*>(w)->sheet().current(), 4); }},
        {"macro 41", "lumora::TfmMacro2",
         [](QWidget* w) { QCOMPARE(qobject_cast<TfmMacro2*>(w)->sheet().current(), 41); }},
        {"dimmer 2/17", "lumora::TfmPatch",
         [&](QWidget* w) {
             QCOMPARE(qobject_cast<TfmPatch*>(w)->sheet().page(), 2);
             QCOMPARE(grid(w, "tsGrid1")->currentIndex().row(), 16);
         }},
        {"channel 40", "lumora::TfmPatch",
         [&](QWidget* w) {
             QCOMPARE(qobject_cast<TfmPatch*>(w)->sheet().page(), 1);
             QCOMPARE(grid(w, "tsGrid1")->currentIndex().row(), 39); // dimmer 40, where 1:1 puts it
         }},
        {"QV type 3", "lumora::TfmQVType",
         [](QWidget* w) { QCOMPARE(qobject_cast<TfmQVType*>(w)->sheet().currentType(), 3); }},
        {"QV device 2", "lumora::TfmQVDevice",
         [&](QWidget* w) { QCOMPARE(grid(w, "tsGrid1")->currentIndex().row(), 1); }},
        {"QV action 7", "lumora::TfmQVAction",
         [&](QWidget* w) {
             QCOMPARE(qobject_cast<TfmQVAction*>(w)->sheet().currentAction(), 7);
             QCOMPARE(grid(w, "tsGrid2")->currentIndex().row(), 4);
         }},
        {"QV position 12", "lumora::TfmQVPosition",
         [](QWidget* w) {
             QCOMPARE(qobject_cast<TfmQVPosition*>(w)->sheet().position(), 12);
             QCOMPARE(qobject_cast<TfmQVPosition*>(w)->sheet().slotRow(), 3);
         }},
    };
    QStringList opened, objects;
    OnNextModal(TfmCheckShow::staticMetaObject.className(), [&](QWidget* w) {
        auto* table = w->findChild<QTableView*>(QStringLiteral("grdFindings"));
        // Every finding's object is recorded, so the count check after the run can show the whole
        // list if it fails.
        for (int r = 0; r < table->model()->rowCount(); ++r)
            objects << table->model()->index(r, TCheckFindingsModel::ColObject).data().toString();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const TCase& c = cases[i];
            const int row = RowOf(table, QString::fromLatin1(c.object));
            // A missing object is skipped here, but it still fails the test, since opened must
            // match every case.
            if (row < 0)
                continue;
            // The handler is tied to the expected window class, so opening the wrong window leaves
            // it pending and the QTRY below fails.
            OnNextModal(c.window, [&](QWidget* editor) {
                opened << QString::fromLatin1(c.object);
                c.check(editor);
                // The editor is rejected only if it is still shown after the check.
                if (editor->isVisible())
                    qobject_cast<QDialog*>(editor)->reject();
            });
            // Even cases use Enter on the current row, odd ones a double-click, so both ways are
            // tested across the ten cases.
            if (i % 2 == 0) { // Enter on one, a double-click on the next
                table->setFocus();
                // Column 0 is made current, and the table has focus so that Enter reaches it.
                table->setCurrentIndex(table->model()->index(row, 0));
                QTest::keyClick(table, Qt::Key_Return);
            } else {
                DoubleClickRow(table, row);
            }
            // Waits until this case's editor has opened and closed before the next case starts.
            QTRY_COMPARE(PendingModalHandlers(), 0);
        }
        // The check window is still shown, so Enter was taken by the table and not by the dialog's
        // default button.
        QVERIFY(w->isVisible()); // Enter opened the finding, not the dialog's Close
        qobject_cast<QDialog*>(w)->accept();
    });
    h.trigger("mnuCheckShow");
    QStringList expected;
    for (const TCase& c : cases)
        expected << QString::fromLatin1(c.object);
    QCOMPARE(opened, expected);
    // Exactly one finding for each planted fault: ten rows for ten cases.
    QVERIFY2(objects.size() == static_cast<int>(cases.size()), qPrintable(objects.join(QStringLiteral(", "))));
    QVERIFY(h.messages.texts().isEmpty());
}

void TestTools::compareWithAShowFile()
{
    TShellHarness h;
    // The file: a consistent show; the editor: the same show with a cue and a dimmer changed.
    TRecordingUi ui;
    // A second editor state, built apart from the harness, supplies the show that is saved to the
    // file.
    TEditorState other(ui);
    FillConsistentFullShow(other.show(), 9);
    other.globals.notes = "Act 1";
    other.show().sub(1, 1).Name = "Trimmed"; // saved padded to 16 characters
    const QString path = h.path(QStringLiteral("act1.lmr"));
    SaveShowFile(other, QFile::encodeName(path).toStdString());
    // The editor starts from a copy of the saved show, so only the two edits below can differ.
    h.state().show() = other.show();
    h.state().globals.notes = "Act 1";
    // A timeUp of 42 is shown as 4.2, which is the first line checked below.
    h.state().show().cueList.cue(3).timeUp = 42;
    h.state().show().patch(2).dimmer(600).Level = 55;
    // The editor holds the name as typed: no difference once compiled.
    h.dialogs.openAnswers.push_back(path);

    QStringList objects;
    QString heading, result, firstLine;
    OnNextModal([&](QWidget* w) {
        auto* compare = qobject_cast<TfmCompare*>(w);
        QVERIFY(compare);
        QAbstractItemModelTester tester(&compare->diffModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        heading = compare->heading()->text();
        // Every button and view of the compare window must have an accessible name.
        QCOMPARE(Unnamed(w), QStringList());
        result = w->findChild<QLabel*>(QStringLiteral("lblResult"))->text();
        QTreeView* tree = compare->tree();
        QAbstractItemModel* m = tree->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex group = m->index(g, 0);
            // Every group must be open when the window comes up.
            QVERIFY(tree->isExpanded(group));
            for (int e = 0; e < m->rowCount(group); ++e)
                objects << m->index(g, 0).data().toString() + QStringLiteral(": ") +
                               m->index(e, 0, group).data().toString();
        }
        firstLine = m->index(0, 0, m->index(0, 0, m->index(0, 0))).data().toString();
        Shoot(w, "compare");
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    h.trigger("mnuCompareWith");
    // Exactly one Open dialog was shown, with the compare caption as its title.
    QCOMPARE(h.dialogs.openTitles, QStringList{QString::fromLatin1(kCompareCaption)});
    QVERIFY2(heading.contains(QStringLiteral("act1.lmr")), qPrintable(heading));
    QCOMPARE(result, QStringLiteral("2 objects differ."));
    const QString cue3 = QString::fromStdString(CueObjectName(other.show().cueList.cue(3).number));
    // Each group title carries its count, and each entry names the object that differs: the edited
    // cue and dimmer 2/600.
    QCOMPARE(objects, (QStringList{QStringLiteral("Cues (1): ") + cue3, QStringLiteral("Patch (1): dimmer 2/600")}));
    QVERIFY2(firstLine.startsWith(QStringLiteral("time up: ")) && firstLine.endsWith(QStringLiteral("\u2192 4.2")),
             qPrintable(firstLine));
    QVERIFY(h.messages.texts().isEmpty());
    // Comparing must leave the editor's show-changed flag at 0.
    QCOMPARE(h.globals().showChanged, 0);
}

void TestTools::compareWithADisketteImage()
{
    TShellHarness h;
    TRecordingUi ui;
    TEditorState other(ui);
    FillConsistentFullShow(other.show(), 4);
    const QString img = h.path(QStringLiteral("tour.img"));
    // The image file is zero-filled to diskette size before the show is written into it through a
    // disk backend over that file.
    WriteFile(img, QByteArray(static_cast<qsizetype>(kDisketteBytes), '\0'));
    // The presence flags choose the parts written to the diskette; the heading below names the
    // ones that were compared.
    other.globals.presence = {1, 0, 0, 0, 0, 1, 0};
    TDirDisk disk(MakeDiskBackend(ToCorePath(img)));
    QVERIFY(WriteShowDisk(other, disk, 'A'));
    h.state().show() = other.show();
    h.state().show().macro(1).Keys = {1}; // not on the diskette: no difference
    h.dialogs.openAnswers.push_back(img);

    QString heading, result;
    OnNextModal([&](QWidget* w) {
        heading = w->findChild<QLabel*>(QStringLiteral("lblCompared"))->text();
        result = w->findChild<QLabel*>(QStringLiteral("lblResult"))->text();
        Shoot(w, "compare-diskette");
        qobject_cast<QDialog*>(w)->reject();
    });
    h.trigger("mnuCompareWith");
    QVERIFY2(heading.contains(QStringLiteral("Compared: Patch, Cue.")), qPrintable(heading));
    QCOMPARE(result, QString::fromLatin1(kDiffSame));
    QVERIFY(h.messages.texts().isEmpty());
}

// One hard level changed in cue 5 of a tracking show: one entry whose last line says which
// cues' tracked levels follow it; with many cues changed the list keeps one row a cue.
void TestTools::compareSaysOnceThatTrackedLevelsFollow()
{
    TShellHarness h;
    TRecordingUi ui;
    TEditorState other(ui);
    TCueList& list = other.show().cueList;
    list.InsertCue(10, kCuePreset);
    // Cue 1 (number 10) is a preset with channel 1 at 128 made hard; levels are indexed from 0,
    // SetHard takes the channel from 1.
    list.cue(1).levels[0] = 128;
    TCueList::SetHard(list.cue(1), 1, true);
    // Cues 2 to 60 (numbers 20 to 600) are tracking cues, and Retrack carries cue 1's level
    // through them.
    for (int k = 2; k <= 60; ++k)
        list.InsertCue(static_cast<std::uint16_t>(k * 10), kCueTrack);
    list.Retrack();
    const QString path = h.path(QStringLiteral("act1.lmr"));
    SaveShowFile(other, QFile::encodeName(path).toStdString());

    // Each call queues a fresh Open answer and handler, then returns the entry names of the Cues
    // group and the lines of the entries that are expanded.
    const auto compare = [&](const char* shot) {
        QStringList entries, lines;
        h.dialogs.openAnswers.push_back(path);
        OnNextModal([&](QWidget* w) {
            auto* window = qobject_cast<TfmCompare*>(w);
            QTreeView* tree = window->tree();
            QAbstractItemModel* m = tree->model();
            // The Cues group is expected to be the first group of the tree.
            const QModelIndex cues = m->index(0, 0);
            for (int e = 0; e < m->rowCount(cues); ++e) {
                const QModelIndex entry = m->index(e, 0, cues);
                entries << entry.data().toString();
                if (tree->isExpanded(entry))
                    for (int l = 0; l < m->rowCount(entry); ++l)
                        lines << m->index(l, 0, entry).data().toString();
            }
            Shoot(w, shot);
            qobject_cast<QDialog*>(w)->reject();
        });
        h.trigger("mnuCompareWith");
        return std::pair{entries, lines};
    };

    h.state().show() = other.show();
    TCueList& mine = h.state().show().cueList;
    // A hard level of 200 in cue 5 changes the tracked levels of cues 6 to 60 too, yet only cue 5
    // is listed, with the followers told on its last line.
    mine.cue(5).levels[0] = 200;
    TCueList::SetHard(mine.cue(5), 1, true);
    mine.Retrack();
    const auto [oneEntry, oneLines] = compare("compare-tracking");
    QCOMPARE(oneEntry, QStringList{QStringLiteral("cue 5")});
    QVERIFY2(oneLines.size() <= 3, qPrintable(oneLines.join(QStringLiteral(" | "))));
    QCOMPARE(oneLines.last(), QStringLiteral("the tracked levels of cues 6\u201360 follow it"));

    // Every fifth cue changed: still a row a changed cue, each with its own followers.
    for (int k = 10; k <= 60; k += 5) {
        // Cues 10, 15 and so on up to 60 each get a hard level on channel 2 equal to their own
        // number, so each of them differs.
        mine.cue(k).levels[1] = static_cast<std::uint8_t>(k);
        TCueList::SetHard(mine.cue(k), 2, true);
    }
    mine.Retrack();
    const auto [manyEntries, manyLines] = compare("compare-tracking-many");
    // Cue 5 plus the 11 cues from 10 to 60 in steps of 5 give 12 entries; cue 10's followers are
    // cues 11 to 14, up to cue 15.
    QCOMPARE(manyEntries.size(), 12);
    QCOMPARE(manyEntries.first(), QStringLiteral("cue 5"));
    QVERIFY(manyLines.contains(QStringLiteral("the tracked levels of cues 11\u201314 follow it")));
    QVERIFY(h.messages.texts().isEmpty());
}

void TestTools::compareWithNothingChosenOrABadFile()
{
    TShellHarness h;
    // An empty answer stands for a cancelled Open dialog.
    h.dialogs.openAnswers.push_back(std::nullopt);
    h.trigger("mnuCompareWith"); // cancelled: no window, no box
    QVERIFY(h.messages.texts().isEmpty());

    const QString bad = h.path(QStringLiteral("notes.txt"));
    // The file is 10 bytes long, the length of "not a show", and that length is reported in the
    // message.
    WriteFile(bad, "not a show");
    h.dialogs.openAnswers.push_back(bad);
    h.trigger("mnuCompareWith");
    QCOMPARE(h.messages.texts(),
             QStringList{QString::fromLatin1(kMsgIncompatibleFile) +
                         QStringLiteral("\n10 bytes; a show file has 1367881, a diskette image 1474560")});
}

} // namespace lumora::test

int RunToolsTests(int argc, char** argv)
{
    // qExec runs each private slot in turn, with cleanup after each one, and returns nonzero when
    // any of them fails.
    lumora::test::TestTools test;
    return QTest::qExec(&test, argc, argv);
}

#include "ToolsTest.moc"
