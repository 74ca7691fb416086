// The show document's file commands, without a window.

#include "document/ShowDocument.h"
#include "disk/ShowDisk.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "store/Recovery.h"
#include "store/SaveLock.h"
#include "support/FakeDiskBackend.h"
#include "support/Files.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

using namespace lumora;
using namespace lumora::test;
using Answer = IUserInterface::Answer;

namespace {
using test::ReadBytes;
using test::WriteBytes;

// A show as New leaves it.
TShow NewShow()
{
    TShow show;
    // ResetShow after default construction gives the show that newShow is compared with.
    show.ResetShow();
    return show;
}

// A show file of a random show with these notes; the show it holds is returned.
TShow WriteShow(const std::string& path, std::uint32_t seed, const std::string& notes)
{
    TRecordingUi ui;
    TShowDocument document(ui);
    FillRandomShow(document.show(), seed);
    document.state().globals.notes = notes;
    // TBackup::None keeps this helper's save out of the backup lists that later tests count.
    document.saveAs(path, TBackup::None);
    return document.show();
}

struct DocumentTest : ::testing::Test {
    TTempDir dir;
    TRecordingUi ui;
    // The backups folder lives in the test's temporary directory, so backups from one test never
    // reach another.
    TShowDocument document{ui, dir.file("backups")};
    int titles = 0; // times the file name was set

    DocumentTest()
    {
        // Registered after construction, so titles counts only the file-name updates the test
        // itself causes.
        document.setOnFileName([this] { ++titles; });
    }
    TShowGlobals& g() { return document.state().globals; }
};

} // namespace

TEST_F(DocumentTest, NewEmptiesTheShowTheNameAndTheNotes)
{
    FillRandomShow(document.show(), 1);
    g().fileName = "/shows/old.lmr";
    g().notes = "old notes";
    g().showChanged = 1;
    g().newShow = 0;
    document.newShow();
    EXPECT_TRUE(document.show() == NewShow());
    EXPECT_EQ(document.fileName(), "");
    EXPECT_EQ(g().notes, "");
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(g().newShow, 1);
    // newShow sets the file name exactly once.
    EXPECT_EQ(titles, 1);
}

TEST_F(DocumentTest, OpenTakesEverySectionTheNotesAndTheName)
{
    const std::string path = dir.file("a.lmr");
    const TShow written = WriteShow(path, 7, "focus at nine");
    // The changed flag is set beforehand so the test can see that open clears it.
    g().showChanged = 1;
    ASSERT_TRUE(document.open(path));
    EXPECT_TRUE(document.show() == written);
    EXPECT_EQ(g().notes, "focus at nine");
    EXPECT_EQ(document.fileName(), path);
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(g().loadedFromFile, 1);
    EXPECT_EQ(g().newShow, 0);
    // The busy state is cleared again once open returns.
    EXPECT_FALSE(ui.busy());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DocumentTest, OpenThatFailsChangesNothing)
{
    const std::string path = dir.file("a.lmr");
    WriteShow(path, 7, "first");
    ASSERT_TRUE(document.open(path));
    const TShow before = document.show();

    const std::string wrongSize = dir.file("wrong.lmr");
    // One byte more than a show file. The message's second line gives both sizes: 1367882 against
    // 1367881.
    WriteBytes(wrongSize, std::vector<std::uint8_t>(kShowFileSize + 1, 0x55));
    EXPECT_FALSE(document.open(wrongSize));
    // The console's message, and why below it.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{std::string(kMsgIncompatibleFile) + "\n1367882 bytes; a show "
                                                                                          "file has 1367881"});

    // A missing file throws ELumoraError instead of showing a message. Neither failure touches the
    // show, the name or the notes.
    EXPECT_THROW(document.open(dir.file("missing.lmr")), ELumoraError);
    EXPECT_TRUE(document.show() == before);
    EXPECT_EQ(document.fileName(), path);
    EXPECT_EQ(g().notes, "first");
    EXPECT_FALSE(ui.busy());
}

TEST_F(DocumentTest, SaveAsKeepsTheReplacedFileAsABackupFirst)
{
    const std::string path = dir.file("show.lmr");
    WriteShow(path, 3, "the old one");
    const auto old = ReadBytes(path);
    FillRandomShow(document.show(), 4);
    g().showChanged = 1;
    // Saving over an existing file first copies the old bytes into the backups folder, so exactly
    // one backup holds the file WriteShow made.
    document.saveAs(path);
    EXPECT_EQ(document.fileName(), path);
    EXPECT_FALSE(document.changed());

    const auto backups = ListBackups(dir.file("backups"), "show");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), old);
    TRecordingUi otherUi;
    // A second document reads the file back, so the comparison shows what is on disk, not what is
    // in memory.
    TShowDocument reopened(otherUi);
    ASSERT_TRUE(reopened.open(path));
    EXPECT_TRUE(reopened.show() == document.show());

    // Save writes to the same name without a new question.
    document.show().ResetCues();
    g().showChanged = 1;
    document.save();
    EXPECT_FALSE(document.changed());
    // Save makes a backup too: the bytes saveAs wrote are kept, giving two.
    EXPECT_EQ(ListBackups(dir.file("backups"), "show").size(), 2u);
}

// File > Save while lumora-cli saves the same show: the editor's save waits, says so in
// the status panel, then keeps what the other save wrote and replaces it.
TEST_F(DocumentTest, SaveWaitsForAnotherSaveOfTheShowAndSaysSo)
{
    const std::string path = dir.file("show.lmr");
    WriteShow(path, 3, "the old one");
    ASSERT_TRUE(document.open(path));
    g().notes = "the editor's";
    g().showChanged = 1;

    TSaveLock other;
    // The other holder takes the show's save lock, so document.save must wait for it.
    ASSERT_EQ(other.tryLock(path), TSaveLock::TTry::Held);
    std::thread otherSave([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The other save writes under a side name and renames it over the show, so the path
        // changes in one step.
        WriteShow(path + ".other", 5, "the other one"); // what it saved
        std::filesystem::rename(path + ".other", path);
        other.release();
    });
    ui.clear();
    document.save();
    otherSave.join();

    // The wait is announced both as a notice and as the first status text, with only the file's
    // base name.
    EXPECT_EQ(ui.notices(), std::vector<std::string>{"Waiting for another save of show.lmr to finish..."});
    EXPECT_EQ(ui.statusTexts().front(), "Waiting for another save of show.lmr to finish...");
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(ReadShowFile(path).notes, "the editor's");
    const auto backups = ListBackups(dir.file("backups"), "show");
    ASSERT_EQ(backups.size(), 1u);
    // The single backup holds the other save's notes. This shows the backup was taken after the
    // wait, from what the other save left.
    EXPECT_EQ(ReadShowFile(backups[0]).notes, "the other one");
}

TEST_F(DocumentTest, AFailedSaveLeavesTheShowChangedAndTheOldFileAlone)
{
    const std::string path = dir.file("show.lmr");
    WriteShow(path, 3, "keep me");
    const auto old = ReadBytes(path);

    struct Case {
        const char* what;
        std::string backups;
        std::string target;
        const char* message;
    };
    const Case cases[] = {
        {"no backups folder", "", path, kMsgBackupFailed},
        {"backups folder is a file", path, path, kMsgBackupFailed},
        {"target folder missing", dir.file("backups"), dir.file("none/show.lmr"), kMsgErrorWritingFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.setBackupsFolder(c.backups);
        g().showChanged = 1;
        try {
            document.saveAs(c.target);
            ADD_FAILURE() << "saved";
        } catch (const ELumoraError& e) {
            // rfind at position 0 checks that the error text starts with the expected message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_TRUE(document.changed());
        EXPECT_EQ(document.fileName(), c.target); // the title already shows the new name
        // Whichever way the save fails, the existing file keeps its old bytes.
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_FALSE(ui.busy());
    }
}

TEST_F(DocumentTest, ImportTakesOnlyTheChosenSectionsAndNeverTheNotesOrName)
{
    const std::string first = dir.file("first.lmr");
    const std::string second = dir.file("second.lmr");
    const TShow a = WriteShow(first, 11, "first notes");
    const TShow b = WriteShow(second, 12, "second notes");
    ASSERT_TRUE(document.open(first));

    // Only the Cue flag is set, so only the second file's cue list is taken.
    g().presence = {};
    g().presence[static_cast<int>(TSection::Cue)] = 1;
    document.importFrom(second);
    EXPECT_TRUE(document.show().cueList == b.cueList);
    EXPECT_TRUE(document.show().subs == a.subs);
    EXPECT_TRUE(document.show().patches == a.patches);
    EXPECT_EQ(g().notes, "first notes");
    EXPECT_EQ(document.fileName(), first);
    EXPECT_TRUE(document.changed());
    // importing is cleared once the import ends.
    EXPECT_EQ(g().importing, 0);

    // A failed import changes nothing and still ends the import.
    g().showChanged = 0;
    // A failed import throws, yet importing is still reset to 0 and the changed flag stays
    // cleared.
    EXPECT_THROW(document.importFrom(dir.file("missing.lmr")), ELumoraError);
    EXPECT_EQ(g().importing, 0);
    EXPECT_FALSE(document.changed());
    EXPECT_FALSE(ui.busy());
}

TEST_F(DocumentTest, QuestionsAreAskedOnlyWhenSomethingWouldBeLost)
{
    struct Case {
        bool changed;
        bool named;
        bool openAsks, readDiskAsks, closeAsks;
    };
    // A named, unchanged show asks only before a diskette read. A changed show asks at every step.
    // An unnamed, unchanged show asks none of the three.
    const Case cases[] = {
        {false, false, false, false, false},
        {false, true, false, true, false},
        {true, false, true, true, true},
        {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "changed " << c.changed << " named " << c.named);
        g().showChanged = c.changed ? 1 : 0;
        g().fileName = c.named ? "/shows/Romeo.lmr" : "";
        ui.clear();
        // One No is queued for each question expected, plus one for askStartNew, which always
        // asks.
        for (int i = 0; i < 1 + c.openAsks + c.readDiskAsks + c.closeAsks; ++i)
            ui.answerNo();
        // askOpenOver and askReadDiskInto return true when they do not ask. When asked, the queued
        // No makes them return false.
        EXPECT_EQ(document.askOpenOver(), !c.openAsks);
        EXPECT_EQ(document.askReadDiskInto(), !c.readDiskAsks);
        // askSaveBeforeClose returns No whether it asked or not.
        EXPECT_EQ(document.askSaveBeforeClose(), Answer::No);
        EXPECT_FALSE(document.askStartNew());
        // Below the console's words: the changes are kept as a backup first.
        const std::string lost = std::string("\n") + kMsgUnsavedLost + "\n" + kMsgUnsavedWillBeKept;
        std::vector<std::string> expected;
        if (c.openAsks)
            expected.push_back(kMsgOpenNew + lost);
        if (c.readDiskAsks)
            expected.push_back(kMsgImportDiskInto);
        if (c.closeAsks)
            expected.push_back(c.named ? "The project Romeo.lmr has changed! Do you want to save the changes?"
                                       : kMsgSaveNewShow);
        expected.push_back(c.changed ? kMsgStartNew + lost : kMsgStartNew);
        EXPECT_EQ(ui.messages(), expected);
        // allAnswered confirms every queued answer was used, so no question was skipped or added.
        EXPECT_TRUE(ui.allAnswered());
    }
}

TEST(DocumentWithoutBackups, QuestionClaimsNoBackup)
{
    TRecordingUi ui;
    TShowDocument document{ui}; // no folder for backups: nothing will be kept
    document.state().changedBy("Cue Editor");
    ui.answerNo();
    EXPECT_FALSE(document.askStartNew());
    // With no backups folder, the question says the changes will be lost and has no line saying
    // they will be kept.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{std::string(kMsgStartNew) + "\n" + kMsgUnsavedLost});
}

// New, Open and Exit over unsaved changes keep them as a backup of their show first; the
// backup is listed under the show with the reason and opens to the show that was dropped.
TEST_F(DocumentTest, ChangesThatACommandDropsAreKeptAsABackupFirst)
{
    const std::string root = dir.file("backups");
    const std::string show = dir.file("Romeo.lmr");
    const std::string other = dir.file("Juliet.lmr");
    WriteShow(show, 5, "saved notes");
    WriteShow(other, 6, "other notes");
    const struct {
        const char* name;
        bool titled;
        TBackupReason reason;
        std::function<bool(TShowDocument&)> drop;
    } cases[] = {
        {"New", true, TBackupReason::New, [](TShowDocument& d) { return d.askStartNew(); }},
        {"Open", true, TBackupReason::Open, [&](TShowDocument& d) { return d.open(other); }},
        {"Exit", true, TBackupReason::Exit, [](TShowDocument& d) { return d.keepUnsaved(TBackupReason::Exit); }},
        {"New, untitled", false, TBackupReason::New, [](TShowDocument& d) { return d.askStartNew(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The backups root is emptied for each case, so each one should leave exactly one backup.
        std::filesystem::remove_all(root);
        if (c.titled)
            ASSERT_TRUE(document.open(show));
        else
            document.newShow();
        // The random show gets 30 cues, and changedBy marks it as changed, so the command has
        // unsaved changes to drop.
        FillRandomShow(document.show(), 7, {.cues = 30});
        g().notes = "unsaved notes";
        document.state().changedBy("Cue Editor");
        const TShow dropped = document.show();
        ui.clear();
        // Only the New cases need a Yes to go ahead; Open and Exit ask nothing here.
        if (std::string(c.name).rfind("New", 0) == 0)
            ui.answerYes();
        ASSERT_TRUE(c.drop(document));
        EXPECT_EQ(ui.notices(), std::vector<std::string>{kMsgUnsavedKept});

        const auto shows = ListAllBackups(root);
        ASSERT_EQ(shows.size(), 1u);
        // A titled show's backup is listed under its canonical path. An untitled one has an empty
        // path and the name "Untitled".
        EXPECT_EQ(shows[0].showPath, c.titled ? std::filesystem::weakly_canonical(show).string() : "");
        EXPECT_EQ(shows[0].showName, c.titled ? "Romeo" : "Untitled");
        ASSERT_EQ(shows[0].backups.size(), 1u);
        EXPECT_EQ(shows[0].backups[0].reason, BackupReasonText(c.reason));

        // Opened again: the show that was dropped, untitled, Save As starting at its show.
        ASSERT_TRUE(document.openBackup(shows[0].backups[0].path));
        EXPECT_TRUE(document.show() == dropped);
        EXPECT_EQ(g().notes, "unsaved notes");
        EXPECT_EQ(document.fileName(), "");
        EXPECT_EQ(document.recoveredFrom(), shows[0].showPath);
        EXPECT_FALSE(document.changed());
        EXPECT_TRUE(ui.allAnswered());
    }

    // Nothing unsaved, nothing kept.
    ui.clear();
    ASSERT_TRUE(document.open(show));
    ui.answerYes();
    // The show was just opened with nothing changed, so starting a new one keeps no backup and the
    // count stays at the one left by the last case.
    EXPECT_TRUE(document.askStartNew());
    EXPECT_TRUE(ui.notices().empty());
    EXPECT_EQ(ListAllBackups(root).size(), 1u);
}

TEST_F(DocumentTest, ChangesThatCannotBeKeptAreDroppedOnlyWhenTheUserSaysSo)
{
    // A file where the backups folder should be means the unsaved changes cannot be kept.
    std::ofstream(dir.file("backups")) << "a file where the folder should be";
    g().notes = "unsaved";
    document.state().changedBy("Show Notes");
    for (const bool discard : {false, true}) {
        SCOPED_TRACE(discard);
        ui.clear();
        ui.answerYes(); // start a new project
        if (discard)
            ui.answerYes();
        else
            ui.answerNo();
        // The second answer decides the result. In both cases askStartNew only asks, so the notes
        // are still "unsaved" afterwards.
        EXPECT_EQ(document.askStartNew(), discard);
        ASSERT_EQ(ui.messages().size(), 2u);
        const std::string question = ui.messages()[1];
        // The second question starts with kMsgUnsavedNotKept followed by the folder's path, and
        // ends with kMsgDiscardAnyway.
        EXPECT_EQ(question.rfind(std::string(kMsgUnsavedNotKept) + "\n" + dir.file("backups"), 0), 0u) << question;
        EXPECT_EQ(question.substr(question.size() - std::string(kMsgDiscardAnyway).size()), kMsgDiscardAnyway);
        EXPECT_TRUE(ui.notices().empty());
        EXPECT_EQ(g().notes, "unsaved");
    }
}

TEST_F(DocumentTest, EachResetClearsItsKindOnlyAndKeepsTheName)
{
    TShow filled;
    FillRandomShow(filled, 21);
    struct Case {
        TReset what;
        bool cues, subs, patches, profiles, effects, macros, quorvel; // reset afterwards
    };
    // Quorvel is cleared only by Reset All; each of the other kinds clears its own part only.
    const Case cases[] = {
        {TReset::Cues, true, false, false, false, false, false, false},
        {TReset::Subs, false, true, false, false, false, false, false},
        {TReset::Patches, false, false, true, false, false, false, false},
        {TReset::Profiles, false, false, false, true, false, false, false},
        {TReset::Effects, false, false, false, false, true, false, false},
        {TReset::Macros, false, false, false, false, false, true, false},
        {TReset::All, true, true, true, true, true, true, true},
    };
    const TShow empty = NewShow();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        document.show() = filled;
        g().fileName = "/shows/kept.lmr";
        g().notes = "notes";
        g().loadedFromFile = g().loadedFromDiskette = 1;
        g().showChanged = 0;
        document.reset(c.what);
        const TShow& s = document.show();
        EXPECT_TRUE(s.cueList == (c.cues ? empty : filled).cueList);
        EXPECT_TRUE(s.subs == (c.subs ? empty : filled).subs);
        EXPECT_TRUE(s.patches == (c.patches ? empty : filled).patches);
        EXPECT_TRUE(s.profiles == (c.profiles ? empty : filled).profiles);
        EXPECT_TRUE(s.effects == (c.effects ? empty : filled).effects);
        EXPECT_TRUE(s.macros == (c.macros ? empty : filled).macros);
        EXPECT_TRUE(s.quorvel == (c.quorvel ? empty : filled).quorvel);
        const bool all = c.what == TReset::All;
        // Only Reset All clears the notes and the loaded-from flags. Every kind keeps the file
        // name and sets the changed flag.
        EXPECT_EQ(g().notes, all ? "" : "notes");
        EXPECT_EQ(g().loadedFromFile, all ? 0 : 1);
        EXPECT_EQ(g().loadedFromDiskette, all ? 0 : 1);
        EXPECT_EQ(document.fileName(), "/shows/kept.lmr");
        EXPECT_TRUE(document.changed());
    }
}

TEST_F(DocumentTest, ARecoveredShowIsUntitledChangedAndRemembersItsOldName)
{
    TRecordingUi otherUi;
    TShowDocument other(otherUi);
    FillRandomShow(other.show(), 5);
    other.state().globals.notes = "recovered notes";
    TShowImage scratch;
    // The recovery snapshot holds the compiled bytes of another document's show.
    CompileSnapshotImage(other.state(), scratch);
    TRecoverySnapshot snapshot;
    snapshot.fileName = "/shows/lost.lmr";
    snapshot.image.assign(scratch.file().begin(), scratch.file().end());

    g().fileName = "/shows/current.lmr";
    document.openRecovered(snapshot);
    EXPECT_TRUE(document.show() == other.show());
    EXPECT_EQ(g().notes, "recovered notes");
    // Recovery leaves the show untitled and changed, and remembers the name it came from.
    EXPECT_EQ(document.fileName(), "");
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(document.recoveredFrom(), "/shows/lost.lmr");
    document.setFileName(dir.file("saved.lmr"));
    // Giving the document a file name clears recoveredFrom.
    EXPECT_EQ(document.recoveredFrom(), "");
}

TEST_F(DocumentTest, DisketteWriteThenReadBringsTheSectionsBackAndFailuresSaySo)
{
    auto backend = std::make_shared<TFakeDiskBackend>();
    TDirDisk disk(backend);
    // NeedWriteWarn is turned off before the write.
    disk.NeedWriteWarn = false;
    FillRandomShow(document.show(), 31);
    const TShow written = document.show();
    g().presence.fill(1);
    EXPECT_TRUE(document.writeShowDisk(disk));

    document.newShow();
    // Only Cue and Macro are flagged, so the read brings back those two and leaves the subs as a
    // new show has them.
    g().presence = {};
    g().presence[static_cast<int>(TSection::Cue)] = 1;
    g().presence[static_cast<int>(TSection::Macro)] = 1;
    EXPECT_TRUE(document.readShowDisk(disk));
    EXPECT_TRUE(document.show().cueList == written.cueList);
    EXPECT_TRUE(document.show().macros == written.macros);
    EXPECT_TRUE(document.show().subs == NewShow().subs);
    EXPECT_EQ(g().loadedFromDiskette, 1);
    EXPECT_TRUE(document.changed()); // a step of the history
    // The diskette read is recorded as a history step named "Read Show Disk".
    EXPECT_EQ(document.history().undoStep()->by, "Read Show Disk");
    EXPECT_TRUE(ui.messages().empty());

    backend->present = false;
    ui.clear();
    EXPECT_FALSE(document.readShowDisk(disk));
    EXPECT_FALSE(document.writeShowDisk(disk));
    const auto shown = ui.messages();
    // Each failure shows two messages: the drive's own box first, then the document's error, which
    // sits at index 1 for the read and index 3 for the write.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], kMsgErrorReadingDisk);
    EXPECT_EQ(shown[3], kMsgErrorWritingDisk);
    // The last thing shown hides the status panel.
    EXPECT_EQ(ui.shown().back().kind, "hide"); // the panel goes once the box is answered
    EXPECT_FALSE(ui.busy());
}

// ---- The show's history

namespace {

std::vector<std::uint8_t> Compiled(TShowDocument& document)
{
    // Compiles the snapshot image, so two states can be compared byte for byte.
    TShowImage scratch;
    CompileSnapshotImage(document.state(), scratch);
    return {scratch.file().begin(), scratch.file().end()};
}

// One change of a random kind, as a window's keep or a command makes it.
void RandomChange(TShowDocument& document, std::mt19937& random, const std::string& importable)
{
    TShow other;
    FillRandomShow(other, random());
    TShow& show = document.show();
    auto& g = document.state().globals;
    // Ten kinds of change, picked with equal weight. The history test relies on the ones that
    // record no step as well as those that do.
    switch (random() % 10) {
    case 0:
        show.cueList = other.cueList;
        document.state().changedBy("Cue List");
        break;
    case 1:
        show.sub(1 + random() % 12, 1 + random() % 24) = other.sub(3, 4);
        document.state().changedBy("Submaster Editor");
        break;
    case 2:
        show.patches = other.patches;
        document.state().changedBy("Patch Editor");
        break;
    case 3:
        show.profiles = other.profiles;
        document.state().changedBy("Profile Editor");
        break;
    case 4:
        show.effects = other.effects;
        show.macros = other.macros;
        document.state().changedBy("Effect Editor");
        break;
    case 5:
        show.quorvel = other.quorvel;
        document.state().changedBy("QV Device");
        break;
    case 6:
        g.notes = "notes " + std::to_string(random() % 1000);
        document.state().changedBy("Show Notes");
        break;
    // Any of the first seven TReset values, cast from 0 to 6.
    case 7: document.reset(static_cast<TReset>(random() % 7)); break;
    case 8:
        // A random subset of sections is flagged before importing. If the set is empty, the import
        // may change nothing.
        for (auto& flag : g.presence)
            flag = random() % 2;
        document.importFrom(importable);
        break;
    case 9: document.state().changedBy("Cue Editor"); break; // a keep that changed nothing
    }
}

} // namespace

TEST_F(DocumentTest, UndoAllGivesTheStartRedoAllTheEndAndTheFlagFollowsTheSavedPoint)
{
    const std::string importable = dir.file("import.lmr");
    WriteShow(importable, 99, "imported notes");
    const std::string saved = dir.file("saved.lmr");
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        WriteShow(saved, seed, "start");
        ASSERT_TRUE(document.open(saved));
        const auto start = Compiled(document);
        const int changes = 5 + static_cast<int>(random() % 20);
        const int saveAt = static_cast<int>(random() % changes);
        // The freshly opened file is the saved point at position 0 until the save inside the loop
        // moves it.
        std::optional<std::size_t> savedPosition = 0;
        for (int i = 0; i < changes; ++i) {
            RandomChange(document, random, importable);
            if (i == saveAt) {
                document.save(TBackup::None);
                // After the save, the saved point is the history position at that moment.
                savedPosition = document.history().position();
            }
        }
        const auto end = Compiled(document);
        const std::size_t steps = document.history().position();
        // No undo happened, so the position is at the end of the recorded steps.
        ASSERT_EQ(steps, document.history().steps().size());

        const auto flagRight = [&] {
            // At every position, the show counts as changed exactly when that position differs
            // from the saved one.
            EXPECT_EQ(document.changed(), document.history().position() != savedPosition)
                << "at " << document.history().position();
        };
        for (std::size_t i = 0; i < steps; ++i) {
            document.undo();
            flagRight();
        }
        EXPECT_EQ(document.history().position(), 0u);
        EXPECT_TRUE(Compiled(document) == start);
        for (std::size_t i = 0; i < steps; ++i) {
            document.redo();
            flagRight();
        }
        EXPECT_TRUE(Compiled(document) == end);

        // Jumping anywhere and back lands on the same bytes.
        document.jumpTo(steps / 2);
        document.jumpTo(steps);
        EXPECT_TRUE(Compiled(document) == end);
    }
}

// A new document makes its history's first copy only when the first change comes: from
// the user's side that history is the one it always was. Every kind of first change,
// whatever follows it, undoes back to the new show and redoes to the end.
TEST_F(DocumentTest, ANewDocumentsHistoryStartsAtTheNewShowWhateverTheFirstChangeIs)
{
    const std::string importable = dir.file("import.lmr");
    WriteShow(importable, 77, "imported notes");
    const auto newShow = Compiled(document);
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TRecordingUi otherUi;
        TShowDocument fresh(otherUi, dir.file("backups"));
        EXPECT_FALSE(fresh.changed());
        // A fresh document starts at its saved point, even before any copy is made.
        EXPECT_TRUE(fresh.history().atSaved());
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i)
            RandomChange(fresh, random, importable);
        const auto end = Compiled(fresh);
        const std::size_t steps = fresh.history().position();
        fresh.jumpTo(0);
        EXPECT_TRUE(Compiled(fresh) == newShow);
        EXPECT_EQ(fresh.state().globals.notes, "");
        // Position 0 is the saved point only if some step was recorded. When none was, there is
        // nothing to compare.
        if (steps > 0)
            EXPECT_FALSE(fresh.changed()); // the new show is the saved point
        fresh.jumpTo(steps);
        EXPECT_TRUE(Compiled(fresh) == end);
        if (steps > 0)
            EXPECT_TRUE(fresh.changed());
    }
}

TEST_F(DocumentTest, AChangeAfterUndoDropsTheUndoneStepsAndNothingChangedIsNoStep)
{
    document.show().ResetCues();
    // ResetCues on a new show changes nothing, so changedBy records no step.
    document.state().changedBy("Cue Editor"); // nothing changed
    EXPECT_TRUE(document.history().steps().empty());

    document.state().globals.notes = "one";
    document.state().changedBy("Show Notes");
    document.state().globals.notes = "two";
    document.state().changedBy("Show Notes");
    document.reset(TReset::All);
    ASSERT_EQ(document.history().steps().size(), 3u);
    EXPECT_EQ(document.history().undoStep()->by, "Reset All");
    // Reset All of a new show differs from the state before only in the notes, so its summary
    // names only those.
    EXPECT_EQ(document.history().undoStep()->summary, "notes changed");

    document.undo();
    document.undo();
    EXPECT_EQ(document.state().globals.notes, "one");
    // After two undos, the next redo is the second Show Notes step.
    EXPECT_EQ(document.history().redoStep()->by, "Show Notes");
    document.state().globals.notes = "three";
    document.state().changedBy("Show Notes");
    // A new change after undoing drops both undone steps, leaving two steps and nothing to redo.
    EXPECT_EQ(document.history().steps().size(), 2u);
    EXPECT_EQ(document.history().redoStep(), nullptr);

    // New and Open start again.
    document.newShow();
    // New clears the history and the changed flag.
    EXPECT_TRUE(document.history().steps().empty());
    EXPECT_FALSE(document.changed());
}

TEST_F(DocumentTest, StepsAreSummedUpByTheShowDiff)
{
    FillRandomShow(document.show(), 3);
    document.state().changedBy("Cue List");
    TCueRecord& cue = document.show().cueList.cue(1);
    // The level is flipped between 0 and 255 so the change is never a no-op. Index 4 shows up as
    // channel 5 in the summary.
    cue.levels[4] = cue.levels[4] == 255 ? 0 : 255;
    cue.hardMask[0] |= 1u << 4;
    document.state().changedBy("Cue Editor");
    const THistoryStep* step = document.history().undoStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->by, "Cue Editor");
    EXPECT_EQ(step->summary.rfind("cue ", 0), 0u) << step->summary;
    EXPECT_NE(step->summary.find("ch 5: "), std::string::npos) << step->summary;
    // One cue's change costs under 1024 bytes, far less than a copy of the whole show.
    EXPECT_LT(step->memory(), 1024u);
}

// A history started on a new state now (start) and one that makes its first copy on the
// first change (startNew) record the same steps byte for byte, with the same summaries,
// flags and memory, and take them back to the same show and image.
TEST(ShowHistory, StartingANewShowLaterRecordsWhatStartingItNowRecords)
{
    TRecordingUi ui;
    TTempDir dir;
    const std::string importable = dir.file("import.lmr");
    WriteShow(importable, 5, "imported");
    struct TFirstChange {
        const char* name;
        std::function<void(TEditorState&)> make;
    };
    const TFirstChange changes[] = {
        {"a cue kept", [](TEditorState& s) { s.show().cueList.InsertCue(15, kCueTrack); }},
        {"notes kept", [](TEditorState& s) { s.globals.notes = "focus at nine"; }},
        {"nothing changed", [](TEditorState&) {}},
        {"a whole show loaded",
         [&](TEditorState& s) {
             s.setAllPresent();
             LoadShowFile(s, importable);
             s.globals.loadedFromFile = 1;
         }},
        {"cues and Quorvel imported",
         [&](TEditorState& s) {
             // Only the Cue and Quorvel flags are set, at indexes 5 and 6.
             s.globals.presence = {0, 0, 0, 0, 0, 1, 1};
             s.globals.importing = 1;
             LoadShowFile(s, importable);
             s.globals.importing = 0;
         }},
    };
    const auto sameStep = [](const THistoryStep& a, const THistoryStep& b) {
        EXPECT_EQ(a.summary, b.summary);
        EXPECT_EQ(a.sections, b.sections);
        EXPECT_EQ(a.notes, b.notes);
        EXPECT_TRUE(a.before == b.before && a.after == b.after);
        ASSERT_EQ(a.bytes.size(), b.bytes.size());
        for (std::size_t i = 0; i < a.bytes.size(); ++i) {
            EXPECT_EQ(a.bytes[i].offset, b.bytes[i].offset);
            EXPECT_TRUE(a.bytes[i].delta == b.bytes[i].delta);
        }
    };
    const auto sameState = [](TEditorState& a, TEditorState& b) {
        EXPECT_TRUE(a.show() == b.show());
        EXPECT_EQ(a.globals.notes, b.globals.notes);
        EXPECT_TRUE(std::equal(a.image().file().begin(), a.image().file().end(), b.image().file().begin()));
        EXPECT_EQ(a.globals.showChanged, b.globals.showChanged);
        EXPECT_EQ(a.globals.loadedFromFile, b.globals.loadedFromFile);
    };
    for (const TFirstChange& change : changes) {
        SCOPED_TRACE(change.name);
        TEditorState nowState(ui), laterState(ui);
        TShowHistory now, later;
        now.start(nowState);
        later.startNew();
        EXPECT_TRUE(later.atSaved());
        const std::function<void(TEditorState&)> subKept = [](TEditorState& s) {
            s.show().sub(2, 3).SubType = kSubNormal;
        };
        // Each case applies its first change, then a submaster edit, to both states, and records
        // both after each change.
        for (const auto* step : {&change.make, &subKept}) {
            (*step)(nowState);
            (*step)(laterState);
            const bool recorded = now.record(nowState, "Window", 100);
            // record returns whether a step was kept; "nothing changed" must keep none in either
            // history.
            EXPECT_EQ(later.record(laterState, "Window", 100), recorded);
            ASSERT_EQ(now.steps().size(), later.steps().size());
            if (recorded)
                sameStep(now.steps().back(), later.steps().back());
            EXPECT_EQ(now.memory(), later.memory());
            EXPECT_EQ(now.atSaved(), later.atSaved());
            sameState(nowState, laterState);
        }
        now.jumpTo(nowState, 0);
        later.jumpTo(laterState, 0);
        sameState(nowState, laterState);
        if (!now.steps().empty())
            EXPECT_EQ(laterState.globals.showChanged, 0);
        now.jumpTo(nowState, now.steps().size());
        later.jumpTo(laterState, later.steps().size());
        sameState(nowState, laterState);
    }
}

TEST(ShowHistory, KeepsWithinItsBudgetByDroppingTheOldestSteps)
{
    for (const bool startedLater : {false, true}) {
        SCOPED_TRACE(startedLater ? "started on the first change" : "started at once");
        TRecordingUi ui;
        TEditorState state(ui);
        // A 16 KiB budget, against forty changes of 1000 bytes of notes each.
        TShowHistory history(16 * 1024);
        if (startedLater)
            history.startNew();
        else
            history.start(state);
        for (int i = 0; i < 40; ++i) {
            // Each step's letter differs from the one before, so every record keeps a step.
            state.globals.notes = std::string(1000, static_cast<char>('a' + i % 26));
            ASSERT_TRUE(history.record(state, "Show Notes", 0));
        }
        EXPECT_LE(history.memory(), 16u * 1024);
        EXPECT_GT(history.dropped(), 0u);
        // Every change either stays as a step or is counted as dropped.
        EXPECT_EQ(history.steps().size() + history.dropped(), 40u);
        EXPECT_FALSE(history.atSaved()); // the saved point was dropped with the first steps
        while (history.undoStep())
            history.undo(state);
        // Undoing every kept step gives the notes from the last dropped change, index dropped()-1.
        // For example, 30 dropped gives 'a' + 29 % 26, which is 'd'.
        EXPECT_EQ(state.globals.notes, std::string(1000, static_cast<char>('a' + (history.dropped() - 1) % 26)));
        // The start is gone, so the state reached by undoing everything still counts as changed.
        EXPECT_EQ(state.globals.showChanged, 1);
    }
}
