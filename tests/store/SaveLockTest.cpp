// Two saves of one show at once: each keeps the file the other replaced, so every version
// saved is in the show or its backups exactly once. Two real processes meet at the rename;
// a save that waits says so, one that waits too long writes nothing; a killed holder's lock
// stops no one.

#include "store/SaveLock.h"

#include "show/ShowFile.h"
#include "store/Backups.h"
#include "store/SafeFile.h"
#include "store/Utf8Path.h"
#include "support/Environment.h"
#include "support/Files.h"
#include "support/ProgramRun.h"
#include "support/RecordingUi.h"
#include "support/ShowNotes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits until another process makes one of the files; false after a minute.
bool AwaitFile(const std::vector<fs::path>& files)
{
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        for (const fs::path& file : files) {
            std::error_code ec;
            if (fs::exists(file, ec))
                return true;
        }
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

bool AwaitFile(const fs::path& file)
{
    return AwaitFile(std::vector<fs::path>{file});
}

void Touch(const fs::path& file)
{
    test::WriteText(PathUtf8(file), "");
}

// A user interface that answers nothing and calls back when a save says it waits.
class TWaitWatchingUi final : public IUserInterface {
public:
    explicit TWaitWatchingUi(std::function<void()> onWait) : m_onWait(std::move(onWait)) {}
    void error(std::string_view) override { ADD_FAILURE() << "an error box"; }
    void warning(std::string_view) override { ADD_FAILURE() << "a warning box"; }
    void information(std::string_view) override {}
    bool askYesNo(std::string_view, Icon) override { return false; }
    Answer askYesNoCancel(std::string_view, Icon) override { return Answer::Cancel; }
    void showStatus(std::string_view) override {}
    void hideStatus() override {}
    void setBusy(bool) override {}
    void notice(std::string_view) override { m_onWait(); }

private:
    std::function<void()> m_onWait;
};

constexpr char kMeetingVariable[] = "LUMORA_TEST_SAVE_MEETING";
constexpr int kRounds = 12;

std::string Version(char writer, int round)
{
    return std::string(1, writer) + std::to_string(round);
}

// A save of `notes` to the show under the test's backups folder.
void SaveVersion(IUserInterface& ui, const fs::path& folder, const std::string& notes, const TFileFaults& faults)
{
    TEditorState state(ui);
    state.globals.notes = notes;
    SaveShowWithBackup(state, PathUtf8(folder / "Finale.lmr"), PathUtf8(folder / "backups"), std::time(nullptr),
                       kBackupsKept, &faults, TBackupReason::CommandLine);
}

// The first writer of TwoSavesMeetingAtTheRenameLoseNothing, in a process of its own (this
// program started again). Each round it saves "A<round>" and stops just before its rename
// until the other writer has started its own save and waits, or has finished it.
TEST(SaveLockTest, DISABLED_FirstWriter)
{
    const auto meeting = test::GetEnv(kMeetingVariable);
    if (!meeting)
        GTEST_SKIP() << "started by TwoSavesMeetingAtTheRenameLoseNothing only";
    const fs::path folder = Utf8Path(*meeting);
    test::TRecordingUi ui;
    for (int round = 1; round <= kRounds; ++round) {
        const std::string r = std::to_string(round);
        if (!AwaitFile(folder / ("go-" + r)))
            std::_Exit(3);
        TFileFaults meet;
        meet.beforeRename = [&] {
            Touch(folder / ("at-rename-" + r));
            if (!AwaitFile({folder / ("waiting-" + r), folder / ("done-B-" + r)}))
                std::_Exit(4);
        };
        SaveVersion(ui, folder, Version('A', round), meet);
        Touch(folder / ("done-A-" + r));
    }
    std::_Exit(0);
}

// The versions in the show's backups and then the show, oldest first.
std::vector<std::string> Kept(const fs::path& folder)
{
    std::vector<std::string> kept;
    for (const std::string& backup : ListShowBackups(PathUtf8(folder / "backups"), PathUtf8(folder / "Finale.lmr")))
        kept.push_back(test::ShowFileNotes(backup));
    kept.push_back(test::ShowFileNotes(PathUtf8(folder / "Finale.lmr")));
    return kept;
}

TEST(SaveLockTest, TwoSavesMeetingAtTheRenameLoseNothing)
{
    test::TTempDir dir;
    const fs::path folder = dir.path();
    test::TRecordingUi ui;
    SaveVersion(ui, folder, "V0", {});

    // The first writer, another process.
    const test::TTestAlone writer("SaveLockTest.DISABLED_FirstWriter", kMeetingVariable, PathUtf8(folder));
    auto first = std::async(std::launch::async, [&writer] { return writer.run(); });

    std::vector<std::string> saved{"V0"};
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string r = std::to_string(round);
        Touch(folder / ("go-" + r));
        ASSERT_TRUE(AwaitFile(folder / ("at-rename-" + r)));
        // The second writer, this process: it meets the first one stopped before its rename.
        TWaitWatchingUi watching([&] { Touch(folder / ("waiting-" + r)); });
        TFileFaults patient;
        patient.lockPatience = 120s;
        SaveVersion(watching, folder, Version('B', round), patient);
        Touch(folder / ("done-B-" + r));
        ASSERT_TRUE(AwaitFile(folder / ("done-A-" + r)));
        EXPECT_TRUE(fs::exists(folder / ("waiting-" + r))) << "the second save did not wait for the first";

        // The first writer renamed first, then the second kept its file and replaced it.
        saved.push_back(Version('A', round));
        saved.push_back(Version('B', round));
        const std::size_t newest = std::min<std::size_t>(saved.size(), kBackupsKept + 1);
        EXPECT_EQ(Kept(folder),
                  std::vector<std::string>(saved.end() - static_cast<std::ptrdiff_t>(newest), saved.end()));
    }
    EXPECT_EQ(first.get(), 0);
    // Nothing left beside the show: no temporary file, no lock.
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(folder))
        if (PathUtf8(entry.path().filename())[0] == '.')
            hidden.push_back(PathUtf8(entry.path().filename()));
    EXPECT_TRUE(hidden.empty()) << hidden.front();
}

TEST(SaveLockTest, ASaveThatWaitsTooLongWritesNothingAndSaysWhy)
{
    test::TTempDir dir;
    const std::string show = dir.file("Finale.lmr");
    const std::string backups = dir.file("backups");
    test::TRecordingUi ui;
    TEditorState state(ui);
    state.globals.notes = "old";
    SaveShowWithBackup(state, show, backups, 1000);
    const std::vector<std::uint8_t> before = test::ReadBytes(show);

    TSaveLock other;
    ASSERT_EQ(other.tryLock(show), TSaveLock::TTry::Held);
    TSaveLock second;
    EXPECT_EQ(second.tryLock(show), TSaveLock::TTry::Busy);
    EXPECT_FALSE(second.held());
    // A reader never waits for it.
    EXPECT_EQ(test::ShowFileNotes(show), "old");
    std::string why;
    EXPECT_TRUE(ReadInputFile(show, kShowFileSize, &why)) << why;

    state.globals.notes = "new";
    TFileFaults impatient;
    impatient.lockPatience = 300ms;
    ui.clear();
    try {
        SaveShowWithBackup(state, show, backups, 1001, kBackupsKept, &impatient);
        ADD_FAILURE() << "saved while another save held the lock";
    } catch (const ESaveBusy& e) {
        EXPECT_STREQ(e.what(), "another save of it was still running after 300 ms");
    }
    EXPECT_EQ(test::ReadBytes(show), before);
    EXPECT_TRUE(ListShowBackups(backups, show).empty());
    ASSERT_FALSE(ui.notices().empty());
    EXPECT_EQ(ui.notices(), std::vector<std::string>{"Waiting for another save of Finale.lmr to finish..."});
    EXPECT_EQ(ui.statusTexts().front(), "Waiting for another save of Finale.lmr to finish...");
    EXPECT_EQ(ui.shown().back().kind, "hide");

    // Once it is free the save goes through at once, without a word.
    other.release();
    ui.clear();
    SaveShowWithBackup(state, show, backups, 1002, kBackupsKept, &impatient);
    EXPECT_EQ(test::ShowFileNotes(show), "new");
    EXPECT_EQ(ListShowBackups(backups, show).size(), 1u);
    EXPECT_TRUE(ui.notices().empty());
    EXPECT_FALSE(fs::exists(dir.path() / ".Finale.lmr.lock")); // gone with its holder
}

constexpr char kKilledHolderVariable[] = "LUMORA_TEST_KILLED_LOCK_HOLDER";

// Takes the save lock of the file it is given and ends without letting it go, as a killed
// program does.
TEST(SaveLockTest, DISABLED_KilledHolder)
{
    const auto path = test::GetEnv(kKilledHolderVariable);
    if (!path)
        GTEST_SKIP() << "started by AKilledHoldersLockStopsNoSave only";
    TSaveLock lock;
    std::_Exit(lock.tryLock(*path) == TSaveLock::TTry::Held ? 9 : 1);
}

TEST(SaveLockTest, AKilledHoldersLockStopsNoSave)
{
    test::TTempDir dir;
    const std::string show = dir.file("Finale.lmr");
    ASSERT_EQ(test::TTestAlone("SaveLockTest.DISABLED_KilledHolder", kKilledHolderVariable, show).run(), 9);
    test::TRecordingUi ui;
    TEditorState state(ui);
    TFileFaults impatient;
    impatient.lockPatience = 2s;
    SaveShowWithBackup(state, show, dir.file("backups"), 1000, kBackupsKept, &impatient);
    EXPECT_TRUE(ui.notices().empty()) << ui.notices().front();
    EXPECT_EQ(test::ReadBytes(show).size(), kShowFileSize);
    // What the killed holder left is gone with the save that took it over.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_NE(PathUtf8(entry.path().filename())[0], '.') << PathUtf8(entry.path().filename());
}

} // namespace
} // namespace lumora
