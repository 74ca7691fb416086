// Crash recovery and backups in the editor: snapshots written while the show holds
// unsaved changes, offered back after an editor was killed, and the earlier version of
// a show kept by each Save that replaces it.

#include "store/Recovery.h"
#include "disk/DskOpt.h"
#include "shell/Notes.h"
#include "shell/PlatformQt.h"
#include "shell/QtUserInterface.h"
#include "shell/RecoveryGuard.h"
#include "shell/ShellFixture.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "support/FifoReleaser.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Reply = IMessagePresenter::Reply;
using Buttons = IMessagePresenter::Buttons;

namespace {

std::string Encoded(const QString& path)
{
    // Converts a path to the local 8-bit file-name encoding, the form the core's std::string path
    // functions take and return.
    return QFile::encodeName(path).toStdString();
}

QStringList Snapshots(const QString& folder)
{
    // Lists only regular files matching *.snapshot, so a file set aside as .snapshot.damaged is
    // not counted; a missing folder gives an empty list.
    QStringList paths;
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.snapshot")}, QDir::Files))
        paths << info.absoluteFilePath();
    return paths;
}

// The snapshots in folder that read back whole.
QStringList GoodSnapshots(const QString& folder)
{
    // A file that does not read back as a snapshot is left out, so polling this waits for one that
    // reads back whole.
    QStringList good;
    for (const QString& path : Snapshots(folder))
        if (ReadRecoverySnapshot(Encoded(path)))
            good << path;
    return good;
}

// The editor program, started offscreen with the test's own home and data folders and
// a one-second snapshot interval.
class TChildEditor final {
public:
    TChildEditor(const QString& home, const QString& dataHome, const QStringList& args)
    {
        // HOME, XDG_DATA_HOME and LOCALAPPDATA are all pointed into the test's temporary folder,
        // so the child's recovery folder is the same one this process inspects.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        env.insert(QStringLiteral("LOCALAPPDATA"), dataHome); // where Windows keeps it
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Sets the snapshot interval to one second, so the child writes its first snapshot soon
        // after it has unsaved changes.
        env.insert(QString::fromLatin1(kSnapshotIntervalVariable), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        // The child's error output appears in the test's own output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starting is asynchronous; started() waits for it.
        m_process.start(QStringLiteral(LUMORA_EDITOR_PATH), args);
    }
    // Killing in the destructor means a test that fails early never leaves a child editor running.
    ~TChildEditor() { crash(); }

    // Waits up to ten seconds for the process to start.
    bool started() { return m_process.waitForStarted(10000); }
    bool running() const { return m_process.state() == QProcess::Running; }
    // SIGKILL: no destructor, no clean-up of any kind runs.
    void crash()
    {
        // Only a running or starting process is killed; the wait lets the process end before the
        // test reads the files it left.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QProcess m_process;
};

void AnswerOptions(bool ok)
{
    // Answers the disk options window: All is ticked (clicked only when not already ticked, since
    // a click toggles it), then OK or Cancel is pressed.
    OnNextModal([=](QWidget* w) {
        auto* options = qobject_cast<TfmDskOpt*>(w);
        QVERIFY(options);
        auto* all = options->findChild<QCheckBox*>(QStringLiteral("chkAll"));
        if (!all->isChecked())
            QTest::mouseClick(all, Qt::LeftButton);
        QTest::mouseClick(options->findChild<QPushButton*>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")),
                          Qt::LeftButton);
    });
}

// Types into the Notes window through its real controls and keeps the text.
void TypeNotes(TShellHarness& h, const QString& text)
{
    // h is captured by reference; the harness must outlive the trigger, which returns only after
    // the window closes.
    OnNextModal([&h, text](QWidget* w) {
        auto* notes = qobject_cast<TfmNotes*>(w);
        QVERIFY(notes);
        QTest::keyClicks(notes->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")), text);
        // Queued inside the handler, just before Close, so this Yes is taken by the keep-changes
        // question and by no earlier one.
        h.messages.answerYes(); // "Do you want to keep the changes you have made?"
        QTest::mouseClick(notes->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    h.trigger("mnuShowNotes");
}

// A diskette in memory that takes its time, and lets a test look in while it is written.
class TSlowDiskette final : public IRawDiskBackend {
public:
    // Starts as a zeroed image of a whole diskette; reads and writes copy straight in and out of
    // it.
    std::vector<std::uint8_t> medium = std::vector<std::uint8_t>(kDisketteBytes, 0);
    // Called before each write, so a test can look at the editor in the middle of a transfer.
    std::function<void()> onWrite;
    int writes = 0;

    // Only drive A reports itself as removable.
    bool isRemovable(char drive) override { return drive == 'A'; }
    bool open(char, bool, bool) override { return true; }
    bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) override
    {
        std::memcpy(buffer, medium.data() + offset, length);
        return true;
    }
    bool writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length) override
    {
        if (onWrite)
            onWrite();
        // Every sixteenth write sleeps 2 ms, so a long transfer takes real time and a short timer
        // comes due during it.
        if (++writes % 16 == 0)
            std::this_thread::sleep_for(2ms);
        std::memcpy(medium.data() + offset, buffer, length);
        return true;
    }
    bool flush() override { return true; }
    bool close() override { return true; }
};

// A snapshot as a killed editor leaves it, with its notes.
QByteArray SnapshotWithNotes(const std::string& notes, const std::string& fileName)
{
    // A fresh state with only its notes set is compiled into a show image and encoded with the
    // given show file name, the bytes a crashed editor would leave.
    TRecordingUi ui;
    TEditorState state(ui);
    state.globals.notes = notes;
    TShowImage scratch;
    CompileSnapshotImage(state, scratch);
    const auto bytes = EncodeRecoverySnapshot(scratch.file(), fileName, 1000);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestRecovery final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dataFolderIsTheOneTheCommandLineUses();
    void recoveryQuestionHasYesNoAndLater();
    void saveDialogStartsAtAFileItIsGiven();
    void snapshotFollowsTheShowAndGoesWithSaveNewAndCleanExit();
    void killedEditorsChangesAreOfferedAndRecoveredByteForByte();
    void liveEditorsSnapshotIsLeftAloneLaterKeepsItNoDeletesIt();
    void damagedSnapshotIsReportedAndPutAside();
    void noSnapshotIsWrittenWhileADiskTransferRuns();
    void saveKeepsTheVersionItReplacesTenAtMost();
    void backupThatCannotBeWrittenStopsTheSave();
    void openBackupListsTheBackupsByShowAndOpensOneUntitled();
    void snapshotIsOfferedWhenItsLockCannotBeCreated();
    void fifosNeverHoldUpTheEditor();

private:
    // Replaced in init for each test; replacing it removes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_temp;
    // The data subfolder of m_temp, where every editor in a test keeps its recovery and backups
    // folders.
    QString m_dataHome;
};

void TestRecovery::init()
{
    // Setting the variables in this process makes EditorDataLocation, RecoveryLocation and
    // BackupsLocation resolve inside the new temporary folder for every harness the test builds.
    m_temp = std::make_unique<QTemporaryDir>();
    m_dataHome = m_temp->filePath(QStringLiteral("data"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome));
    qputenv("LOCALAPPDATA", QFile::encodeName(m_dataHome)); // where Windows keeps it
}

void TestRecovery::cleanup()
{
    QCOMPARE(PendingModalHandlers(), 0);
    CancelModalHandlers();
}

void TestRecovery::dataFolderIsTheOneTheCommandLineUses()
{
    TShellHarness h; // the program's application name
    // The data location is the data home with the application name appended.
    QCOMPARE(EditorDataLocation(), m_dataHome + QStringLiteral("/Lumora Offline Editor"));
#ifdef _WIN32
    // The core's answer, in its own separators; Qt's comes from the shell, not the environment.
    QCOMPARE(EditorDataLocation(), QDir::fromNativeSeparators(FromCorePath(EditorDataFolder())));
    QCOMPARE(BackupsLocation(), QDir::fromNativeSeparators(FromCorePath(DefaultBackupsFolder())));
    QSKIP("XDG_DATA_HOME and HOME are the Linux desktop's; Windows takes LOCALAPPDATA, as above");
#endif
    // The core's std::string folder and Qt's location agree in the encoded form.
    QCOMPARE(Encoded(EditorDataLocation()), EditorDataFolder());
    QCOMPARE(Encoded(BackupsLocation()), DefaultBackupsFolder());
    QCOMPARE(EditorDataLocation(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));

    // With XDG_DATA_HOME unset the location falls back to .local/share under HOME, and the two
    // answers still agree.
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(Encoded(EditorDataLocation()), EditorDataFolder());
    QCOMPARE(EditorDataLocation(), QDir::homePath() + QStringLiteral("/.local/share/Lumora Offline Editor"));
    const QByteArray home = qgetenv("HOME");
    // HOME ending in extra separators still gives the same folder from both the core and Qt.
    qputenv("HOME", QFile::encodeName(m_temp->path()) + "//");
    QCOMPARE(Encoded(EditorDataLocation()), EditorDataFolder());
    // Restores HOME; XDG_DATA_HOME is set again by the next init.
    qputenv("HOME", home);
}

void TestRecovery::recoveryQuestionHasYesNoAndLater()
{
    // The desktop's box: Yes, No and Later, which (as closing the box) keeps the snapshot.
    TMessageBoxPresenter presenter;
    QStringList buttons;
    // Records each button's label without its & mnemonic, then presses the box's Cancel button,
    // which the presenter reports as Reply::Cancel.
    OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons())
            buttons << b->text().remove(QLatin1Char('&'));
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(presenter.present(IUserInterface::Icon::Warning, QStringLiteral("q"), Buttons::YesNoLater), Reply::Cancel);
    // Sorted because the order of buttons in a QMessageBox depends on the platform's style.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Later"), QStringLiteral("No"), QStringLiteral("Yes")}));

    // TQtUserInterface asks with YesNoLater buttons and turns the scripted Reply::No into
    // Answer::No.
    TScriptedPresenter scripted;
    TQtUserInterface ui(scripted);
    scripted.answerNo();
    QCOMPARE(ui.askYesNoLater("q", IUserInterface::Icon::Warning), IUserInterface::Answer::No);
    QCOMPARE(scripted.boxes.back().buttons, Buttons::YesNoLater);

    const std::int64_t at = QDateTime(QDate(2026, 5, 6), QTime(7, 8)).toSecsSinceEpoch();
    // The question names only the file's name, not its folder, and the time as hours and minutes
    // in local time; an empty path gives Untitled.
    QCOMPARE(RecoverQuestion("/shows/Act 1.lmr", at),
             std::string("The editor was not closed properly. Recover the changes to Act 1.lmr made at 07:08?"));
    QCOMPARE(RecoverQuestion("", at),
             std::string("The editor was not closed properly. Recover the changes to Untitled made at 07:08?"));
}

void TestRecovery::saveDialogStartsAtAFileItIsGiven()
{
    // The desktop's Save dialog given a show's path (where a recovered show came from):
    // it starts in that folder with that name, which is chosen as it stands.
    TQtShellDialogs dialogs;
    const QString old = m_temp->filePath(QStringLiteral("Act 1.lmr"));
    QString directory;
    // Records the folder the dialog starts in and accepts it with the name it was given.
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        directory = dialog->directory().absolutePath();
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = dialogs.saveShowFile(nullptr, old);
    QVERIFY(chosen);
    QCOMPARE(*chosen, old);
    QCOMPARE(directory, QDir(m_temp->path()).absolutePath());
}

void TestRecovery::snapshotFollowsTheShowAndGoesWithSaveNewAndCleanExit()
{
    TShellHarness h;
    // A 10 ms interval lets the test see several ticks within short waits; locked() shows the
    // guard took its lock in the recovery folder.
    auto guard = std::make_unique<TRecoveryGuard>(*h.main, RecoveryLocation(), 10ms);
    QVERIFY(guard->locked());
    const QString snapshot = guard->snapshotPath();
    // Several ticks pass, yet nothing is written while showChanged is 0.
    QTest::qWait(60);
    QVERIFY(!QFileInfo::exists(snapshot)); // nothing unsaved, nothing kept

    // TypeNotes keeps the text, which sets showChanged, so the next tick writes the snapshot.
    TypeNotes(h, QStringLiteral("Pick up cue 12"));
    QCOMPARE(h.globals().showChanged, 1);
    QTRY_VERIFY(QFileInfo::exists(snapshot));
    auto taken = ReadRecoverySnapshot(Encoded(snapshot));
    QVERIFY(taken);
    {
        TRecordingUi ui;
        TEditorState state(ui);
        // Loaded into a fresh state to check the notes survive the snapshot round trip.
        LoadRecoverySnapshot(state, *taken);
        QCOMPARE(state.globals.notes, std::string("Pick up cue 12"));
    }

    // An unchanged show is not written again; a change is. The file is in place before the
    // writer's report of it reaches the window, so the count is read after that report.
    guard->waitForWrites();
    const int written = guard->snapshotsWritten();
    QTest::qWait(60);
    // With nothing changed over about six ticks, the count stays the same.
    QCOMPARE(guard->snapshotsWritten(), written);
    TypeNotes(h, QStringLiteral(" and 13"));
    QTRY_COMPARE(guard->snapshotsWritten(), written + 1);
    taken = ReadRecoverySnapshot(Encoded(snapshot));
    QVERIFY(taken);
    // The raw image holds the notes at kNotesOffset; "Pick up cue 12" (14 bytes) plus " and 13"
    // (7) is the 21 bytes read.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(taken->image.data() + kNotesOffset), 21),
             QByteArray("Pick up cue 12 and 13"));

    // Saving clears showChanged, so no later tick writes a snapshot either.
    const QString show = h.saveAs(QStringLiteral("saved.lmr"));
    QCOMPARE(h.globals().showChanged, 0);
    guard->waitForWrites();
    QVERIFY(!QFileInfo::exists(snapshot)); // Save removes it at once
    QTest::qWait(60);
    QVERIFY(!QFileInfo::exists(snapshot));

    // Reset Subs asks first; answered Yes it changes the saved show, and the new snapshot names
    // the saved file.
    h.messages.answerYes();
    h.trigger("mnuResetSubs");
    QTRY_VERIFY(QFileInfo::exists(snapshot));
    taken = ReadRecoverySnapshot(Encoded(snapshot));
    QVERIFY(taken);
    QCOMPARE(QString::fromStdString(taken->fileName), show);
    h.messages.answerYes();
    // New's question is answered Yes; the new show has no unsaved changes.
    h.trigger("mnuNew");
    guard->waitForWrites();
    QVERIFY(!QFileInfo::exists(snapshot)); // New removes it

    h.messages.answerYes();
    h.trigger("mnuResetMacros");
    QTRY_VERIFY(QFileInfo::exists(snapshot));
    // Destroying the guard removes its snapshot and its lock; hidden files are listed too, so
    // nothing at all may remain.
    guard.reset(); // a clean exit
    QVERIFY(!QFileInfo::exists(snapshot));
    QCOMPARE(QDir(RecoveryLocation()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(h.messages.allAnswered());
}

void TestRecovery::killedEditorsChangesAreOfferedAndRecoveredByteForByte()
{
    // A show with something in every kind, saved by the editor.
    const QString original = m_temp->filePath(QStringLiteral("Act 1.lmr"));
    QByteArray expected;
    {
        TRecordingUi ui;
        TEditorState state(ui);
        // The first file is the show the child opens; the second is what the child holds after
        // appending ", check the fog" to the notes "Act 1".
        test::FillRandomShow(state.show(), 5);
        state.globals.notes = "Act 1";
        SaveShowFile(state, Encoded(original));
        // What the killed editor held: the file with its notes added to.
        state.globals.notes = "Act 1, check the fog";
        const QString after = m_temp->filePath(QStringLiteral("expected.lmr"));
        SaveShowFile(state, Encoded(after));
        expected = ReadFile(after);
    }
    const QByteArray originalBytes = ReadFile(original);

    const QString recovery = m_dataHome + QStringLiteral("/Lumora Offline Editor/recovery");
    {
        // The child opens the show and appends to its notes, so it has unsaved changes and writes
        // a snapshot within its one-second interval.
        TChildEditor child(m_temp->filePath(QStringLiteral("home")), m_dataHome,
                           {original, QStringLiteral("--append-notes"), QStringLiteral(", check the fog")});
        QVERIFY(child.started());
        QTRY_VERIFY_WITH_TIMEOUT(!GoodSnapshots(recovery).isEmpty(), 30000);
        // Still running shows the snapshot came from a live editor; the kill then leaves it behind
        // as a crash would.
        QVERIFY(child.running());
        child.crash();
    }
    QCOMPARE(GoodSnapshots(recovery).size(), 1);
    const QString left = GoodSnapshots(recovery).front();
    QCOMPARE(ReadFile(original), originalBytes); // the show file itself was never touched

    TShellHarness h;
    // A one-hour interval keeps timed writes out of the test; only offerLeftSnapshots and Save
    // act.
    TRecoveryGuard guard(*h.main, RecoveryLocation(), 1h);
    h.messages.answerYes();
    QVERIFY(guard.offerLeftSnapshots());
    QCOMPARE(h.messages.boxes.size(), std::size_t{1});
    const auto& box = h.messages.boxes.front();
    QCOMPARE(box.buttons, Buttons::YesNoLater);
    QVERIFY2(box.text.startsWith(
                 QStringLiteral("The editor was not closed properly. Recover the changes to Act 1.lmr made at ")),
             qPrintable(box.text));
    // The recovered show comes back untitled and marked as changed, though the snapshot names Act
    // 1.lmr.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    QCOMPARE(h.globals().showChanged, 1);
    QCOMPARE(h.globals().notes, std::string("Act 1, check the fog"));
    // The recovered changes now live in this editor's own snapshot.
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(GoodSnapshots(recovery), QStringList{QFileInfo(guard.snapshotPath()).absoluteFilePath()});

    // Save As offers the show's own file; saved elsewhere it is the killed editor's show.
    const QString saved = h.path(QStringLiteral("recovered.lmr"));
    // The answer for the Save dialog, which opens because the recovered show has no file of its
    // own.
    h.dialogs.saveAnswers.push_back(saved);
    h.trigger("mnuSave");
    // The dialog started at the original show's path, as recorded by the snapshot.
    QCOMPARE(h.dialogs.folders.back(), original);
    // The saved file is byte for byte the one built from the same show and notes above.
    QCOMPARE(ReadFile(saved), expected);
    QCOMPARE(h.globals().showChanged, 0);
    guard.waitForWrites();
    // Saving removes this editor's snapshot too.
    QVERIFY(GoodSnapshots(recovery).isEmpty());
    QVERIFY(h.messages.allAnswered());
}

void TestRecovery::liveEditorsSnapshotIsLeftAloneLaterKeepsItNoDeletesIt()
{
    const QString recovery = m_dataHome + QStringLiteral("/Lumora Offline Editor/recovery");
    // The first child opens no show but still has unsaved notes, so it writes a snapshot and keeps
    // running.
    TChildEditor first(m_temp->filePath(QStringLiteral("home")), m_dataHome,
                       {QStringLiteral("--append-notes"), QStringLiteral("first editor")});
    QVERIFY(first.started());
    QTRY_VERIFY_WITH_TIMEOUT(!GoodSnapshots(recovery).isEmpty(), 30000);
    const QString theirs = GoodSnapshots(recovery).front();
    const QByteArray theirBytes = ReadFile(theirs);

    {
        // A second editor while the first runs: no question, and its own snapshot apart.
        TShellHarness h;
        TRecoveryGuard second(*h.main, RecoveryLocation(), 1h);
        // The first child is still running, so its snapshot is not offered and no question is
        // asked.
        QVERIFY(!second.offerLeftSnapshots());
        QVERIFY(h.messages.boxes.empty());
        h.globals().notes = "second editor";
        h.globals().showChanged = 1;
        // snapshotNow writes at once instead of waiting for the one-hour interval.
        QVERIFY(second.snapshotNow());
        second.waitForWrites();
        QCOMPARE(second.snapshotsWritten(), 1);
        QVERIFY(second.snapshotPath() != theirs);
        // Both snapshots lie side by side in the same folder.
        QCOMPARE(Snapshots(recovery).size(), 2);
    }
    QCOMPARE(Snapshots(recovery), QStringList{theirs}); // the second one's went with its clean exit
    // The running editor's snapshot is left byte for byte as it was.
    QCOMPARE(ReadFile(theirs), theirBytes);
    QVERIFY(first.running());

    first.crash();
    {
        TShellHarness h;
        TRecoveryGuard later(*h.main, RecoveryLocation(), 1h);
        h.messages.answerCancel(); // Later
        // Later leaves the file untouched and nothing is loaded, so offerLeftSnapshots reports
        // nothing recovered.
        QVERIFY(!later.offerLeftSnapshots());
        QCOMPARE(h.messages.boxes.size(), std::size_t{1});
        QCOMPARE(ReadFile(theirs), theirBytes);
        QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
        QCOMPARE(h.globals().showChanged, 0);
    }
    {
        TShellHarness h;
        TRecoveryGuard no(*h.main, RecoveryLocation(), 1h);
        h.messages.answerNo();
        // No deletes the snapshot and loads nothing.
        QVERIFY(!no.offerLeftSnapshots());
        QCOMPARE(h.messages.boxes.size(), std::size_t{1});
        QVERIFY(!QFileInfo::exists(theirs));
        QCOMPARE(h.globals().notes, std::string());
    }
    // Nothing is left behind: no snapshot, no lock.
    QCOMPARE(QDir(recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestRecovery::damagedSnapshotIsReportedAndPutAside()
{
    const QString recovery = m_dataHome + QStringLiteral("/Lumora Offline Editor/recovery");
    QDir().mkpath(recovery);
    // One cut short, one whole but with a cue section no editor writes.
    QByteArray cut;
    {
        TRecordingUi ui;
        TEditorState state(ui);
        const auto bytes = EncodeRecoverySnapshot(state.image().file(), "/shows/cut.lmr", 1000);
        // Dropping the last 100 bytes leaves a snapshot that fails to read back.
        cut = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size() - 100));
    }
    // An image that encodes and reads back whole but fails when it is loaded into a show.
    std::vector<std::uint8_t> image(kShowFileSize, 0);
    image[kCueOffset + 512] = 1;
    image[kCueOffset + 514] = 5; // no such cue type
    const auto badBytes = EncodeRecoverySnapshot(image, "/shows/bad.lmr", 2000);
    const QByteArray bad(reinterpret_cast<const char*>(badBytes.data()), static_cast<qsizetype>(badBytes.size()));
    // Both are named as snapshots the guard scans for, so each is picked up.
    const QString cutPath = recovery + QStringLiteral("/editor-1-1.snapshot");
    const QString badPath = recovery + QStringLiteral("/editor-2-2.snapshot");
    WriteFile(cutPath, cut);
    WriteFile(badPath, bad);

    TShellHarness h;
    TRecoveryGuard guard(*h.main, RecoveryLocation(), 1h);
    h.messages.answerYes(); // the whole one is offered; taking it fails
    // Nothing was recovered, so it reports false even though Yes was given to the whole one.
    QVERIFY(!guard.offerLeftSnapshots());
    QStringList errors;
    for (const auto& box : h.messages.boxes)
        if (box.icon == IUserInterface::Icon::Error)
            errors << box.text;
    // One error box for each damaged snapshot.
    QCOMPARE(errors.size(), 2);
    for (const QString& text : errors)
        QVERIFY2(text.startsWith(QString::fromLatin1(kMsgRecoveryDamaged)), qPrintable(text));
    // Kept aside under another name, byte for byte; never loaded in part.
    QVERIFY(!QFileInfo::exists(cutPath));
    QVERIFY(!QFileInfo::exists(badPath));
    QCOMPARE(ReadFile(cutPath + QStringLiteral(".damaged")), cut);
    QCOMPARE(ReadFile(badPath + QStringLiteral(".damaged")), bad);
    // The show is left as it started: unchanged and without cues.
    QCOMPARE(h.globals().showChanged, 0);
    QVERIFY(h.state().show().cueList.count == 0);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));

    h.messages.clear();
    QVERIFY(!guard.offerLeftSnapshots()); // reported once, then left where it lies
    QVERIFY(h.messages.boxes.empty());
}

void TestRecovery::noSnapshotIsWrittenWhileADiskTransferRuns()
{
    TScriptedPresenter messages;
    TFakeDialogs dialogs;
    TFakeHelp help;
    TFixedShowsFolder shows(m_temp->filePath(QStringLiteral("My Shows")));
    // The slow diskette stands in as the disk backend, so the test can watch the editor during
    // each write.
    auto disk = std::make_shared<TSlowDiskette>();
    TShellServices services;
    services.messages = &messages;
    services.dialogs = &dialogs;
    services.showsFolder = &shows;
    services.help = &help;
    services.disk = disk;
    auto main = StartEditor(services, {});
    // 400 cues make the write run to well over a hundred disk writes.
    test::FillRandomShow(main->state().show(), 9, {.cues = 400});
    // Marked as changed so that a snapshot would be due on each tick.
    main->state().globals.showChanged = 1;

    // The timer starts with the transfer, and would be due many times over while it runs.
    std::unique_ptr<TRecoveryGuard> guard;
    int writtenDuringTransfer = 0;
    bool busyThroughout = true;
    disk->onWrite = [&] {
        // The guard is built on the first write, so its 1 ms timer starts with the transfer
        // itself.
        if (!guard)
            guard = std::make_unique<TRecoveryGuard>(*main, RecoveryLocation(), 1ms);
        // Summed over every write, so any snapshot written during the transfer makes this nonzero.
        writtenDuringTransfer += guard->snapshotsWritten();
        // The editor must report busy on every single write.
        busyThroughout = busyThroughout && main->ui().busy();
    };
    AnswerOptions(true);
    // Returns after the transfer has run, so the checks below see all its writes.
    main->findChild<QAction*>(QStringLiteral("mnuWriteShowDisk"))->trigger();
    QVERIFY(messages.boxes.empty());
    QVERIFY(guard);
    QVERIFY(disk->writes > 100);
    QVERIFY(busyThroughout);
    QCOMPARE(writtenDuringTransfer, 0);
    QCOMPARE(guard->snapshotsWritten(), 0);
    QVERIFY(!QFileInfo::exists(guard->snapshotPath()));
    QVERIFY(guard->ticksHeldBack() > 0); // it did come due during the transfer

    // Once the transfer is over, the snapshot follows.
    QTRY_COMPARE(guard->snapshotsWritten(), 1);
    QVERIFY(ReadRecoverySnapshot(Encoded(guard->snapshotPath())));
    // The guard, built on *main, is destroyed before main.
    guard.reset();
    main.reset();
}

void TestRecovery::saveKeepsTheVersionItReplacesTenAtMost()
{
    TShellHarness h;
    h.globals().notes = "save 1";
    // Saving a new file leaves no backup and asks nothing.
    const QString show = h.saveAs(QStringLiteral("Finale.lmr"));
    QVERIFY(h.messages.boxes.empty());
    const std::string root = Encoded(BackupsLocation());
    QVERIFY(ListBackups(root, "Finale").empty()); // the first save of a new file replaces nothing

    QByteArray previous = ReadFile(show);
    for (int save = 2; save <= 12; ++save) {
        h.globals().notes = "save " + std::to_string(save);
        h.globals().showChanged = 1;
        // Odd saves use the menu and even ones the toolbar, so both Save controls are checked.
        h.trigger(save % 2 ? "mnuSave" : "tbSave");
        QCOMPARE(h.globals().showChanged, 0);
        const auto kept = ListBackups(root, "Finale");
        // Each save keeps the version it replaced, up to ten: save 2 leaves 1 backup, save 11
        // leaves 10, and save 12 still 10.
        QCOMPARE(kept.size(), std::min<std::size_t>(save - 1, 10));
        // The last listed backup is the newest, holding the bytes the show file had before this
        // save.
        QCOMPARE(ReadFile(QFile::decodeName(QByteArray::fromStdString(kept.back()))), previous);
        // The name is the show's name, a group of eight digits and one of six, an optional
        // numbered suffix and .lmr.
        QVERIFY(QFileInfo(QFile::decodeName(QByteArray::fromStdString(kept.back())))
                    .fileName()
                    .contains(QRegularExpression(QStringLiteral("^Finale-\\d{8}-\\d{6}(-\\d+)?\\.lmr$"))));
        previous = ReadFile(show);
    }
    // Eleven saves replaced versions 1 to 11: the newest ten, from version 2 on, are kept.
    const auto kept = ListBackups(root, "Finale");
    TRecordingUi ui;
    TEditorState oldest(ui);
    oldest.setAllPresent();
    // The first listed backup is the oldest one kept.
    LoadShowFile(oldest, kept.front());
    QCOMPARE(oldest.globals.notes, std::string("save 2"));
    QVERIFY(h.messages.boxes.empty());
}

void TestRecovery::backupThatCannotBeWrittenStopsTheSave()
{
    TShellHarness h;
    const QString show = h.saveAs(QStringLiteral("Finale.lmr"));
    const QByteArray before = ReadFile(show);

    // A file where the backups folder should be.
    QDir().mkpath(EditorDataLocation());
    // A file stands where the backups folder should be, so no backup can be written.
    WriteFile(BackupsLocation(), "not a folder");
    h.globals().notes = "unsaved";
    h.globals().showChanged = 1;
    h.trigger("mnuSave");
    // One error box, whose text is kMsgBackupFailed followed by a new line and more detail.
    QCOMPARE(h.messages.boxes.size(), std::size_t{1});
    QCOMPARE(h.messages.boxes[0].icon, IUserInterface::Icon::Error);
    QVERIFY2(h.messages.boxes[0].text.startsWith(QString::fromLatin1(kMsgBackupFailed) + QLatin1Char('\n')),
             qPrintable(h.messages.boxes[0].text));
    // The show file is untouched, the show stays unsaved, and no other file is left in the show's
    // folder.
    QCOMPARE(ReadFile(show), before);
    QCOMPARE(h.globals().showChanged, 1);
    QCOMPARE(h.globals().notes, std::string("unsaved"));
    QCOMPARE(QDir(h.temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Finale.lmr")});
}

void TestRecovery::openBackupListsTheBackupsByShowAndOpensOneUntitled()
{
    TShellHarness h;
    h.globals().notes = "first version";
    const QString show = h.saveAs(QStringLiteral("Finale.lmr"));
    h.globals().notes = "second version";
    // Marks the show as changed by the notes, so Save writes and keeps the first version.
    h.state().changedBy("Show Notes");
    h.trigger("mnuSave"); // keeps the first version
    h.globals().notes = "third version, never saved";
    h.state().changedBy("Show Notes");
    h.messages.answerYes();
    // New discards the unsaved third version but keeps it as a backup, which the notice reports.
    h.trigger("mnuNew"); // keeps the third
    QCOMPARE(h.notice(), QString::fromLatin1(kMsgUnsavedKept));
    QCOMPARE(h.globals().notes, std::string());

    auto* item = h.action("mnuOpenBackup");
    QCOMPARE(item->text().remove(QLatin1Char('&')), QStringLiteral("Open Backup..."));
    QStringList listed;
    // Checks the window's title and its tree: one group per show, named by its canonical native
    // path, and one child per backup with its reason and file name.
    OnNextModal([&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Open Backup"));
        auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("tvBackups"));
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 1);
        const QTreeWidgetItem* group = tree->topLevelItem(0);
        listed << group->text(0);
        for (int i = 0; i < group->childCount(); ++i)
            listed << group->child(i)->text(1) + QLatin1Char('|') + group->child(i)->text(2).left(7);
        Shoot(w, "open-backup");
        // The newest is chosen: Enter opens it.
        QCOMPARE(tree->currentItem(), group->child(0));
        QTest::keyClick(tree, Qt::Key_Return);
    });
    item->trigger();
    // Newest first: the version discarded by New, then the one replaced by Save.
    QCOMPARE(listed, (QStringList{QDir::toNativeSeparators(QFileInfo(show).canonicalFilePath()), QStringLiteral("discarded by New|Finale-"),
                                  QStringLiteral("replaced by Save|Finale-")}));
    QCOMPARE(h.globals().notes, std::string("third version, never saved"));
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    // The backup opens as an untitled, unchanged show.
    QCOMPARE(h.globals().showChanged, 0);
    // Save As puts it back: it starts at the show the backup belongs to.
    h.dialogs.saveAnswers.push_back(std::nullopt);
    h.trigger("mnuSaveAs");
    QCOMPARE(h.dialogs.folders.back(), QDir::toNativeSeparators(QFileInfo(show).canonicalFilePath()));

    // A changed show asks first, as Open does.
    h.globals().showChanged = 1;
    h.messages.answerNo();
    item->trigger();
    // The second box of the test, after New's question earlier.
    QCOMPARE(h.messages.texts().size(), 2);
    QCOMPARE(h.globals().notes, std::string("third version, never saved"));
}

void TestRecovery::snapshotIsOfferedWhenItsLockCannotBeCreated()
{
    const QString recovery = m_dataHome + QStringLiteral("/Lumora Offline Editor/recovery");
    QDir().mkpath(recovery);
    const QString snapshot = recovery + QStringLiteral("/editor-1-1.snapshot");
    // A snapshot left by a crashed editor, whose show was Act 2.lmr.
    WriteFile(snapshot, SnapshotWithNotes("changes of a crashed editor", "/shows/Act 2.lmr"));
    // Nothing can be created at the lock's name (here: a folder stands there).
    QVERIFY(QDir().mkpath(recovery + QStringLiteral("/editor-1-1.lock")));

    TShellHarness h;
    TRecoveryGuard guard(*h.main, RecoveryLocation(), 1h);
    h.messages.answerYes();
    // The snapshot is still offered and recovered even though no lock can be made for it.
    QVERIFY(guard.offerLeftSnapshots());
    QCOMPARE(h.messages.boxes.size(), std::size_t{1});
    QVERIFY2(h.messages.boxes[0].text.startsWith(
                 QStringLiteral("The editor was not closed properly. Recover the changes to Act 2.lmr made at ")),
             qPrintable(h.messages.boxes[0].text));
    QCOMPARE(h.globals().notes, std::string("changes of a crashed editor"));
    QCOMPARE(h.globals().showChanged, 1);
}

void TestRecovery::fifosNeverHoldUpTheEditor()
{
#ifdef _WIN32
    QSKIP("FIFOs are POSIX; Windows has none in its file system");
#else
    const QString recovery = m_dataHome + QStringLiteral("/Lumora Offline Editor/recovery");
    QDir().mkpath(recovery);
    const QString fifo = m_temp->filePath(QStringLiteral("fifo.lmr"));
    const QString lockFifo = recovery + QStringLiteral("/editor-2-2.lock");
    // Two FIFOs: one where a show would be opened, and one at the lock name of a good snapshot.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(lockFifo).constData(), 0600), 0);
    const TFifoReleaser release({Encoded(fifo), Encoded(lockFifo)});
    // A snapshot that is a FIFO in disguise, and a good one whose lock is a FIFO.
    const QString planted = recovery + QStringLiteral("/editor-1-1.snapshot");
    // A symbolic link named as a snapshot, pointing at the FIFO.
    QVERIFY(QFile::link(fifo, planted));
    WriteFile(recovery + QStringLiteral("/editor-2-2.snapshot"), SnapshotWithNotes("kept", "/shows/Act 3.lmr"));

    TShellHarness h;
    // Opening the FIFO reports an error naming the file type and leaves the editor untitled.
    h.main->openShowFile(fifo); // as the command line opens a show
    QCOMPARE(h.messages.texts(),
             QStringList{QString::fromLatin1(kMsgErrorReadingFile) + QStringLiteral("\na FIFO, not a regular file")});
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));

    h.messages.clear();
    TRecoveryGuard guard(*h.main, RecoveryLocation(), 1h);
    h.messages.answerYes();
    // Only the planted snapshot gives an error; the good snapshot whose lock is a FIFO is offered
    // and recovered.
    QVERIFY(guard.offerLeftSnapshots());
    QStringList errors;
    for (const auto& box : h.messages.boxes)
        if (box.icon == IUserInterface::Icon::Error)
            errors << box.text;
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QString::fromLatin1(kMsgRecoveryDamaged)), qPrintable(errors[0]));
    QVERIFY2(errors[0].endsWith(QStringLiteral("(a FIFO, not a regular file)")), qPrintable(errors[0]));
    // The link is no longer at the snapshot's name.
    QVERIFY(!QFileInfo(planted).isSymLink());
    QCOMPARE(h.globals().notes, std::string("kept"));
#endif
}

int RunRecoveryTests(int argc, char** argv)
{
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryTest.moc"
