// File > Open, Import, Save and Save As through the main window's menus and toolbar.

#include "shell/ShellFixture.h"
#include "disk/DskOpt.h"
#include "show/ShowImage.h"
#include "support/SystemReasons.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using Icon = IUserInterface::Icon;

namespace {

// First line of each wrong-size message; the size and the expected size follow after a newline.
const QString kIncompatible =
    QStringLiteral("The file you selected is incompatible with this version of the Lumora Offline Editor.");
// The lines below New's and Open's question when the show holds changes.
const QString kLostButKept = QStringLiteral("\nAny unsaved data will be lost.\nThe changes will be kept as a backup "
                                            "first: File > Open Backup... brings them back.");

// The image the state holds, copied into a QByteArray so it can be compared byte for byte with a
// file's contents.
QByteArray Image(TShellHarness& h)
{
    const auto file = h.state().image().file();
    return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
}

// Fills the bytes after the 1000th cue record, which no unpack reads: they tell whose
// Cue section an image holds.
void MarkCuePadding(QByteArray& bytes, char mark)
{
    // Files marked with different letters differ only in this run of bytes and in what else their
    // callers set, so comparing the Cue section of an image tells which file it came from.
    for (std::size_t i = kCueOffset + 610'000; i < kCueOffset + kCueSectionSize; ++i)
        bytes[static_cast<qsizetype>(i)] = mark;
}

void SetNotes(QByteArray& bytes, const char* notes)
{
    // The whole field is zeroed first so shorter notes leave no bytes of earlier ones; the copy
    // then stops before the terminating NUL.
    for (std::size_t i = 0; i < kNotesSize; ++i)
        bytes[static_cast<qsizetype>(kNotesOffset + i)] = 0;
    for (std::size_t i = 0; notes[i]; ++i)
        bytes[static_cast<qsizetype>(kNotesOffset + i)] = notes[i];
}

// Answers the Show Options dialog: checks the named boxes (all others clear), then OK or Cancel.
void ChooseSections(QStringList boxes, bool ok, QString* caption = nullptr)
{
    AnswerShowOptions(boxes, ok, true, [caption](TfmDskOpt* options) {
        // The caption is optional; when given, it receives the dialog's title while it is shown,
        // since after an import the title is back to "Lumora Show Options".
        if (caption)
            *caption = options->windowTitle();
    });
}

} // namespace

// Each test builds its own TShellHarness and queues every answer (file names, Yes or No, section
// boxes) before triggering the command, because the dialogs come up while the command runs; it
// then checks the message boxes, title, globals and image.
class TestFileCommands final : public QObject {
    Q_OBJECT

private slots:
    void showNamedAtStartOpensLikeOpen();
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    void openOfAFileOfTheWrongSizeChangesNothing_data();
    void openOfAFileOfTheWrongSizeChangesNothing();
    void openAsksFirstWhenTheShowChanged();
    void openCancelledLeavesTheShow();
    void saveAsWritesTheShowAndOpenReadsItBack();
    void saveUsesTheCurrentNameWithoutADialog();
    void failedSaveLeavesTheShowChanged();
    void notesAreWrittenBySaveReadByOpenNeverByImport();
    void importOfCuesOnlyKeepsEverythingElse();
    void importWithNoBoxCheckedChangesNothingButTheFlag();
    void importCancelledRestoresTheDialogs_data();
    void importCancelledRestoresTheDialogs();
    void failedImportIsReportedAfterItsCleanUp();
    void importOfALongerFileUsesItsHead();
    void openAndImportSayWhyAShowCannotBeRead();
    void newOverChangesSaysWhereTheyAreKeptAndTheNoticeStays();
    void openRemovesWhatKilledSavesOfTheShowLeftBesideIt();
};

void TestFileCommands::openOfAFileOfTheWrongSizeChangesNothing_data()
{
    QTest::addColumn<int>("delta");
    // The file then has 1367880 or 1367882 bytes, one off each way from a show file's 1367881.
    QTest::newRow("one byte short") << -1;
    QTest::newRow("one byte over") << 1;
}

void TestFileCommands::openOfAFileOfTheWrongSizeChangesNothing()
{
    QFETCH(int, delta);
    TShellHarness h;
    const QString named = h.path(QStringLiteral("first.lmr"));
    // A good show is opened first so there is a named show whose state the wrong file must leave
    // alone.
    WriteFile(named, ShowFileBytes([](QByteArray& b) { SetNotes(b, "first"); }));
    h.dialogs.openAnswers.push_back(named);
    h.trigger("mnuOpen");
    const QByteArray imageBefore = Image(h);
    const TShow showBefore = h.state().show();

    // The 'W' padding and the extra 'W' byte would show up in the image comparison if the wrong
    // file were read by mistake.
    QByteArray bytes = ShowFileBytes([](QByteArray& b) { MarkCuePadding(b, 'W'); });
    // With delta 1 the added byte is 'W'; with -1 the last byte is dropped and the message reads
    // "1367880 bytes; a show file has 1367881".
    bytes.resize(bytes.size() + delta, 'W');
    const QString wrong = h.path(QStringLiteral("wrong.lmr"));
    WriteFile(wrong, bytes);
    h.dialogs.openAnswers.push_back(wrong);
    h.trigger("tbOpen");

    // The console's message, and why below it.
    QCOMPARE(h.messages.texts(),
             QStringList{kIncompatible + QStringLiteral("\n%1 bytes; a show file has 1367881").arg(1367881 + delta)});
    QCOMPARE(h.messages.boxes[0].icon, Icon::Error);
    // Title, file name, notes, image and show all still come from first.lmr.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - first.lmr[*]"));
    QCOMPARE(QString::fromStdString(h.globals().fileName), named);
    QCOMPARE(h.globals().notes, std::string("first"));
    QCOMPARE(Image(h), imageBefore);
    QVERIFY(h.state().show() == showBefore);
}

void TestFileCommands::showNamedAtStartOpensLikeOpen()
{
    TShellHarness h;
    const QString named = h.path(QStringLiteral("named.lmr"));
    WriteFile(named, ShowFileBytes([](QByteArray& b) { SetNotes(b, "from the command line"); }));
    // Opens the named file with no file dialog and no question.
    h.main->openShowFile(named);
    QVERIFY(h.messages.texts().isEmpty());
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - named.lmr[*]"));
    QCOMPARE(h.globals().notes, std::string("from the command line"));
    QCOMPARE(h.globals().loadedFromFile, 1);
    QCOMPARE(h.globals().newShow, 0);

    // A file that is not a show, or none at all, gets its box and changes nothing.
    const QString wrong = h.path(QStringLiteral("wrong.lmr"));
    // A 100-byte file fails the size check and a missing file fails on read with the system's
    // reason, each with its own box, in that order.
    WriteFile(wrong, QByteArray(100, 'x'));
    h.main->openShowFile(wrong);
    h.main->openShowFile(h.path(QStringLiteral("missing.lmr")));
    QCOMPARE(h.messages.texts(), (QStringList{kIncompatible + QStringLiteral("\n100 bytes; a show file has 1367881"),
                                              QStringLiteral("Error Reading File.\n") + QString::fromStdString(test::NoSuchFileReason())}));
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - named.lmr[*]"));
    QCOMPARE(h.globals().notes, std::string("from the command line"));
    // The busy state is cleared even after both failures.
    QVERIFY(!h.main->ui().busy());
}

void TestFileCommands::openAsksFirstWhenTheShowChanged()
{
    TShellHarness h;
    h.globals().showChanged = 1;
    // The No answer is queued before the trigger because the question comes while the command
    // runs.
    h.messages.answerNo();
    h.trigger("mnuOpen");
    QCOMPARE(h.messages.texts(),
             QStringList{QStringLiteral("Are you sure you want to open a new project?") + kLostButKept});
    QCOMPARE(h.messages.boxes[0].icon, Icon::Warning);
    // After No the show and its flags stay as they were: newShow still 1 and showChanged still 1.
    QVERIFY(h.dialogs.openTitles.isEmpty()); // no dialog after No
    QCOMPARE(h.globals().newShow, 1);
    QCOMPARE(h.globals().showChanged, 1);
}

void TestFileCommands::openCancelledLeavesTheShow()
{
    TShellHarness h;
    // An empty answer cancels the file dialog.
    h.dialogs.openAnswers.push_back(std::nullopt);
    h.trigger("mnuOpen");
    QCOMPARE(h.dialogs.openTitles, QStringList{QString()}); // the system's default title
    // The dialog starts in the shows folder.
    QCOMPARE(h.dialogs.folders, QStringList{h.showsFolder->location()});
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    QCOMPARE(h.globals().loadedFromFile, 0);
    QCOMPARE(h.globals().newShow, 0); // set before the dialog, as the program always did
    QVERIFY(h.messages.boxes.empty());
}

void TestFileCommands::saveAsWritesTheShowAndOpenReadsItBack()
{
    TShellHarness h;
    h.state().show().ClearPatches();
    h.globals().showChanged = 1;
    // The title shows only the file's name, "season.lmr", not the folders before it.
    const QString file = h.saveAs(QStringLiteral("Documents/My Shows/season.lmr"));
    // A saved show is 1'367'881 bytes, the size Open demands.
    QCOMPARE(QFileInfo(file).size(), qint64(1'367'881));
    QCOMPARE(h.dialogs.folders, QStringList{h.showsFolder->location()});
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - season.lmr[*]"));
    QCOMPARE(h.globals().showChanged, 0);
    // The file holds exactly the image in memory.
    QCOMPARE(ReadFile(file), Image(h));
    const TPatches saved = h.state().show().patches;

    h.messages.answerYes();
    // New with Yes replaces the patches, so finding them again after Open proves they came from
    // the file.
    h.trigger("mnuNew");
    QVERIFY(!(h.state().show().patches == saved));
    h.dialogs.openAnswers.push_back(file);
    h.trigger("mnuOpen");
    QVERIFY(h.state().show().patches == saved);
    QCOMPARE(h.globals().loadedFromFile, 1);
    // An Open sets all seven presence flags, where a cues-only import sets only the sixth.
    QCOMPARE(h.globals().presence, (TPresenceFlags{1, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - season.lmr[*]"));
    QCOMPARE(h.globals().showChanged, 0);
    QVERIFY(!h.main->ui().busy());
}

void TestFileCommands::saveUsesTheCurrentNameWithoutADialog()
{
    TShellHarness h;
    const QString file = h.path(QStringLiteral("named.lmr"));
    h.dialogs.saveAnswers.push_back(file);
    // An untitled Save takes the Save As path and uses the queued answer, so saveCalls becomes 1.
    h.trigger("tbSave"); // untitled: Save runs Save As
    QCOMPARE(h.dialogs.saveCalls, 1);
    // The file is removed so that finding it again proves mnuSave wrote it, and saveCalls staying
    // at 1 proves it asked for no name.
    QFile::remove(file);
    h.globals().showChanged = 1;
    h.trigger("mnuSave");
    QCOMPARE(h.dialogs.saveCalls, 1);
    QCOMPARE(QFileInfo(file).size(), qint64(1'367'881));
    QCOMPARE(h.globals().showChanged, 0);
}

void TestFileCommands::failedSaveLeavesTheShowChanged()
{
    TShellHarness h;
    h.globals().showChanged = 1;
    // The folder does not exist, so the write fails and the box gives the system's reason below
    // the message.
    const QString file = h.saveAs(QStringLiteral("no-such-folder/lost.lmr"));
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Error Writing to LMR File.\n") + QString::fromStdString(test::NoSuchFolderReason())});
    QVERIFY(!h.messages.boxes[0].busyCursor);
    // The title takes the new name although the write failed, and the later Save uses that name.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - lost.lmr[*]"));
    QCOMPARE(h.globals().showChanged, 1); // a failed save is no save
    QVERIFY(!QFileInfo::exists(file));

    // the same through Save, with the name now current
    h.messages.clear();
    h.trigger("mnuSave");
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Error Writing to LMR File.\n") + QString::fromStdString(test::NoSuchFolderReason())});
    QCOMPARE(h.globals().showChanged, 1);
}

void TestFileCommands::notesAreWrittenBySaveReadByOpenNeverByImport()
{
    TShellHarness h;
    // The notes hold a CRLF line break, which must be written and read back byte for byte.
    h.globals().notes = "Focus call 9am\r\nBring gels";
    const QString file = h.saveAs(QStringLiteral("notes.lmr"));
    // Twenty-five bytes: "Focus call 9am" (14), "\r\n" (2) and "Bring gel" (9).
    QCOMPARE(ReadFile(file).mid(kNotesOffset, 25), QByteArray("Focus call 9am\r\nBring gel"));

    h.messages.answerYes();
    h.trigger("mnuNew");
    // New clears the notes, so the notes seen after Open can only come from the file.
    QVERIFY(h.globals().notes.empty());
    h.dialogs.openAnswers.push_back(file);
    h.trigger("mnuOpen");
    QCOMPARE(h.globals().notes, std::string("Focus call 9am\r\nBring gels"));

    h.globals().notes = "changed here";
    h.dialogs.openAnswers.push_back(file);
    ChooseSections({QStringLiteral("chkAll")}, true);
    // Importing every section leaves the notes as edited, yet it still marks the show changed.
    h.trigger("mnuImport");
    QCOMPARE(h.globals().notes, std::string("changed here"));
    QCOMPARE(h.globals().showChanged, 1);
}

void TestFileCommands::importOfCuesOnlyKeepsEverythingElse()
{
    TShellHarness h;
    // The two files differ in their cue padding, their notes and byte 0, so each part of the
    // result shows which file it came from.
    const QByteArray first = ShowFileBytes([](QByteArray& b) {
        MarkCuePadding(b, 'A');
        SetNotes(b, "first notes");
    });
    const QByteArray second = ShowFileBytes([](QByteArray& b) {
        MarkCuePadding(b, 'B');
        SetNotes(b, "second notes");
        b[0] = b[0] ^ 1; // a Patch byte that differs from the first file
    });
    const QString firstFile = h.path(QStringLiteral("first.lmr"));
    const QString secondFile = h.path(QStringLiteral("second.lmr"));
    WriteFile(firstFile, first);
    WriteFile(secondFile, second);

    h.dialogs.openAnswers.push_back(firstFile);
    h.trigger("mnuOpen");
    // After Open the image equals the file exactly.
    QCOMPARE(Image(h), first);

    h.dialogs.openAnswers.push_back(secondFile);
    QString caption;
    ChooseSections({QStringLiteral("chkCues")}, true, &caption);
    h.trigger("mnuImport");
    QCOMPARE(caption, QStringLiteral("Choose Item(s) to Import"));
    QCOMPARE(h.dialogs.openTitles.last(), QStringLiteral("Choose File to Import From"));

    // The expected result is the first file with only its Cue section taken from the second, so
    // the first file's byte 0 and notes must remain.
    QByteArray expected = first;
    expected.replace(kCueOffset, kCueSectionSize, second.mid(kCueOffset, kCueSectionSize));
    QCOMPARE(Image(h), expected);
    QCOMPARE(h.globals().notes, std::string("first notes"));
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - first.lmr[*]"));
    QCOMPARE(QString::fromStdString(h.globals().fileName), firstFile);
    QCOMPARE(h.globals().showChanged, 1);
    QCOMPARE(h.globals().loadedFromFile, 1);
    QCOMPARE(h.globals().importing, 0);
    // The import gives the options dialog its usual title back after its own caption.
    QCOMPARE(h.main->showOptions().windowTitle(), QStringLiteral("Lumora Show Options"));
    QCOMPARE(h.globals().presence, (TPresenceFlags{0, 0, 0, 0, 0, 1, 0}));
}

void TestFileCommands::importWithNoBoxCheckedChangesNothingButTheFlag()
{
    TShellHarness h;
    const QString file = h.path(QStringLiteral("other.lmr"));
    WriteFile(file, ShowFileBytes([](QByteArray& b) {
                  MarkCuePadding(b, 'X');
                  // The imported file differs from the show in both its cue padding and byte 0, so
                  // importing any section would change the image.
                  b[0] = b[0] ^ 1;
              }));
    h.state().show().ClearPatches();
    const TShow before = h.state().show();
    const QByteArray imageBefore = Image(h);
    h.dialogs.openAnswers.push_back(file);
    // An empty list leaves every box clear before OK.
    ChooseSections({}, true);
    h.trigger("mnuImport");
    QVERIFY(h.state().show() == before);
    QCOMPARE(Image(h), imageBefore);
    // Although nothing was imported, the show is still marked changed.
    QCOMPARE(h.globals().showChanged, 1);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
}

void TestFileCommands::importCancelledRestoresTheDialogs_data()
{
    // An import can be cancelled in the file dialog or in the options dialog; both must undo the
    // same setup.
    QTest::addColumn<bool>("cancelFileDialog");
    QTest::newRow("file dialog cancelled") << true;
    QTest::newRow("options cancelled") << false;
}

void TestFileCommands::importCancelledRestoresTheDialogs()
{
    QFETCH(bool, cancelFileDialog);
    TShellHarness h;
    const QString file = h.path(QStringLiteral("x.lmr"));
    WriteFile(file, ShowFileBytes([](QByteArray& b) { MarkCuePadding(b, 'X'); }));
    const QByteArray imageBefore = Image(h);
    if (cancelFileDialog) {
        h.dialogs.openAnswers.push_back(std::nullopt);
    } else {
        h.dialogs.openAnswers.push_back(file);
        ChooseSections({QStringLiteral("chkAll")}, false);
    }
    h.trigger("mnuImport");
    // In both cases the import's file dialog was shown exactly once, with the import title.
    QCOMPARE(h.dialogs.openTitles, QStringList{QStringLiteral("Choose File to Import From")});
    QCOMPARE(h.main->showOptions().windowTitle(), QStringLiteral("Lumora Show Options"));
    QCOMPARE(h.globals().importing, 0);
    // A cancelled import leaves the show unchanged and unmarked.
    QCOMPARE(h.globals().showChanged, 0);
    QCOMPARE(Image(h), imageBefore);

    // the next Open has the default title again
    h.dialogs.openAnswers.push_back(std::nullopt);
    // An empty title on the next Open proves the import's title was reset.
    h.trigger("mnuOpen");
    QCOMPARE(h.dialogs.openTitles.last(), QString());
}

void TestFileCommands::failedImportIsReportedAfterItsCleanUp()
{
    TShellHarness h;
    const QString file = h.path(QStringLiteral("short.lmr"));
    // One byte short; the import reports "the file holds only 1367880 bytes", not Open's
    // wrong-size wording.
    WriteFile(file, ShowFileBytes().left(1'367'880));
    h.dialogs.openAnswers.push_back(file);
    ChooseSections({QStringLiteral("chkAll")}, true);
    h.trigger("mnuImport");
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Error Reading File.\nthe file holds only 1367880 bytes")});
    const auto& box = h.messages.boxes[0];
    QCOMPARE(box.icon, Icon::Error);
    // The box records the state as it was when shown: busy cursor off, importing reset and the
    // options caption restored, so the clean-up runs before the report.
    QVERIFY(!box.busyCursor);
    QCOMPARE(box.importing, 0);
    QCOMPARE(box.optionsCaption, QStringLiteral("Lumora Show Options"));
    QCOMPARE(h.globals().showChanged, 0);
}

void TestFileCommands::importOfALongerFileUsesItsHead()
{
    TShellHarness h;
    QByteArray bytes = ShowFileBytes([](QByteArray& b) { MarkCuePadding(b, 'L'); });
    const QByteArray head = bytes;
    // A hundred 'T' bytes past the end are ignored: there is no error box and the Cue section
    // matches the file's head.
    bytes.append(QByteArray(100, 'T'));
    const QString file = h.path(QStringLiteral("long.lmr"));
    WriteFile(file, bytes);
    h.dialogs.openAnswers.push_back(file);
    ChooseSections({QStringLiteral("chkCues")}, true);
    h.trigger("mnuImport");
    QVERIFY(h.messages.boxes.empty());
    QCOMPARE(Image(h).mid(kCueOffset, kCueSectionSize), head.mid(kCueOffset, kCueSectionSize));
}

// The error box says what lay underneath its message, as lumora-cli's line does.
void TestFileCommands::openAndImportSayWhyAShowCannotBeRead()
{
    TShellHarness h;
    // One cue gives the saved file a first cue record whose type byte can be damaged.
    h.state().show().cueList.InsertCue(10, kCueTrack);
    QByteArray bytes = ReadFile(h.saveAs(QStringLiteral("good.lmr")));
    bytes[static_cast<qsizetype>(kCueOffset + 514)] = 9; // the first cue's type: none the console knows
    const QString damaged = h.path(QStringLiteral("damaged.lmr"));
    WriteFile(damaged, bytes);
    const QString expected = QStringLiteral("Error reading data from file.\nInvalid cue type.");

    h.dialogs.openAnswers.push_back(damaged);
    h.trigger("mnuOpen");
    h.dialogs.openAnswers.push_back(damaged);
    ChooseSections({QStringLiteral("chkCues")}, true);
    h.trigger("mnuImport");
    // Open and Import give the same two-line message for the damaged file.
    QCOMPARE(h.messages.texts(), (QStringList{expected, expected}));
    // The failed Open keeps good.lmr as the current show.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - good.lmr[*]"));
}

int RunFileCommandsTests(int argc, char** argv)
{
    // Runs every slot of TestFileCommands through QTest::qExec and returns its result.
    TestFileCommands test;
    return QTest::qExec(&test, argc, argv);
}

// New on a changed show: the console's question and, below it, that the changes are kept
// as a backup; after it the notice stays in the status bar, under a hint only while the
// hint shows, until the next notice or a click puts it away.
void TestFileCommands::newOverChangesSaysWhereTheyAreKeptAndTheNoticeStays()
{
    TShellHarness h;
    h.globals().notes = "never saved";
    // Marking the show changed makes New ask its question.
    h.state().changedBy("Show Notes");
    h.messages.answerYes();
    h.trigger("tbNew");
    QCOMPARE(h.messages.texts(),
             QStringList{QStringLiteral("Are you sure you want to start a new project?") + kLostButKept});
    const QString kept = QString::fromLatin1(kMsgUnsavedKept);
    QCOMPARE(h.notice(), kept);

    // The pointer on the Open button: its hint covers the notice, which is back after.
    QVERIFY(h.action("tbOpen")->showStatusText(h.main.get()));
    QCOMPARE(h.main->statusBar()->currentMessage(), QStringLiteral("Open a saved Show"));
    QCOMPARE(h.notice(), QString());
    // An empty status tip event, like the one sent when the pointer leaves, brings the notice
    // back.
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(h.main.get(), &gone);
    QCOMPARE(h.notice(), kept);

    auto* label = h.main->statusBar()->findChild<QLabel*>(QStringLiteral("NoticeLabel"));
    // The window must be shown and exposed for the click to reach the label.
    h.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.main.get()));
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(h.notice(), QString());
}

// A save that was killed left its temporary file beside the show: opening the show in the
// editor removes it, and no other file; an open that fails touches nothing.
void TestFileCommands::openRemovesWhatKilledSavesOfTheShowLeftBesideIt()
{
    TShellHarness h;
    const QString show = h.path(QStringLiteral("act1.lmr"));
    WriteFile(show, ShowFileBytes([](QByteArray&) {}));
    // The other files differ from this one in the show's name, the ending or the part after "~",
    // and all of them must survive the Open.
    const QString killed = h.path(QStringLiteral(".act1.lmr~0123456789abcdef.tmp"));
    const QStringList others = {h.path(QStringLiteral(".act2.lmr~0123456789abcdef.tmp")),
                                h.path(QStringLiteral(".act1.lmr.lock")),
                                h.path(QStringLiteral(".act1.lmr~draft.tmp"))};
    const QStringList all = QStringList(others) << killed; // a list of its own, not a reference to a temporary
    for (const QString& file : all)
        WriteFile(file, QByteArray("part of a show"));

    WriteFile(h.path(QStringLiteral("wrong.lmr")), QByteArray(100, 'x'));
    WriteFile(h.path(QStringLiteral(".wrong.lmr~0123456789abcdef.tmp")), QByteArray("part"));
    // A failed Open of wrong.lmr must leave its temporary file in place.
    h.main->openShowFile(h.path(QStringLiteral("wrong.lmr")));
    QVERIFY(QFileInfo::exists(h.path(QStringLiteral(".wrong.lmr~0123456789abcdef.tmp"))));

    h.dialogs.openAnswers.push_back(show);
    h.trigger("mnuOpen");
    QCOMPARE(QString::fromStdString(h.globals().fileName), show);
    // Only the killed save's file is gone after a successful Open; each of the others is checked
    // by name.
    QVERIFY(!QFileInfo::exists(killed));
    for (const QString& file : others)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
}

#include "FileCommandsTest.moc"
