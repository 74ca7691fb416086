// A save with its backup: the order of backup, save and pruning, and backups of one
// version that must not crowd out the older ones.

#include "store/Backups.h"

#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lumora {
namespace {

namespace fs = std::filesystem;

class SaveWithBackupTest : public ::testing::Test {
protected:
    void save(const std::string& notes, std::time_t now, const TFileFaults* faults = nullptr)
    {
        state.globals.notes = notes;
        SaveShowWithBackup(state, show, root, now, kBackupsKept, faults);
    }

    // The notes of each backup, oldest first.
    std::vector<std::string> keptNotes() const
    {
        std::vector<std::string> notes;
        for (const std::string& path : ListBackups(root, "Finale")) {
            test::TRecordingUi ui;
            TEditorState kept(ui);
            kept.setAllPresent();
            LoadShowFile(kept, path);
            notes.push_back(kept.globals.notes);
        }
        return notes;
    }

    std::vector<std::string> versions(int from, int to) const
    {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i)
            v.push_back("version " + std::to_string(i));
        return v;
    }

    std::string notesOfShow() const
    {
        test::TRecordingUi ui;
        TEditorState saved(ui);
        saved.setAllPresent();
        LoadShowFile(saved, show);
        return saved.globals.notes;
    }

    test::TTempDir dir;
    std::string root = dir.file("data/backups");
    std::string show = dir.file("Finale.lmr");
    test::TRecordingUi ui;
    TEditorState state{ui};
};

TEST_F(SaveWithBackupTest, FailedSavesKeepEveryOlderVersion)
{
    for (int i = 1; i <= 11; ++i)
        save("version " + std::to_string(i), 1000 + i);
    ASSERT_EQ(keptNotes(), versions(1, 10));

    // A full stick or a read-only folder: every save fails, again and again.
    TFileFaults failing;
    failing.failRename = true;
    for (int attempt = 0; attempt < 12; ++attempt)
        EXPECT_THROW(save("unsaved", 2000 + attempt, &failing), ELumoraError);
    EXPECT_EQ(notesOfShow(), "version 11");
    auto expected = versions(1, 11); // one copy of the file that stayed, nothing pushed out
    EXPECT_EQ(keptNotes(), expected);

    // The first save that succeeds trims the history back to ten.
    save("version 12", 3000);
    EXPECT_EQ(notesOfShow(), "version 12");
    EXPECT_EQ(keptNotes(), versions(2, 11));
}

TEST_F(SaveWithBackupTest, SavingTheSameVersionAgainKeepsOneCopyOfIt)
{
    save("version 1", 1000);
    save("version 2", 1001);
    for (int i = 0; i < 15; ++i)
        save("version 2", 1002 + i);
    EXPECT_EQ(keptNotes(), versions(1, 2));

    save("version 1", 1100); // replaces version 2, which is kept already
    EXPECT_EQ(keptNotes(), versions(1, 2));
    save("version 3", 1101); // an earlier content come back is a version of its own
    EXPECT_EQ(keptNotes(), (std::vector<std::string>{"version 1", "version 2", "version 1"}));
}

// Names up to the longest a file system takes (255 bytes) save, and keep their backups.
TEST_F(SaveWithBackupTest, TheLongestNamesSaveWithTheirBackups)
{
    for (const std::string& name :
         {std::string(246, 'L') + ".lmr", std::string(250, 'M'), std::string(251, 'N') + ".lmr"}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir.file(name);
        for (const char* notes : {"version 1", "version 2", "version 3"}) {
            state.globals.notes = notes;
            SaveShowWithBackup(state, path, root, 1000, kBackupsKept);
        }
        const auto kept = ListShowBackups(root, path);
        ASSERT_EQ(kept.size(), 2u);
        test::TRecordingUi ui;
        TEditorState saved(ui);
        saved.setAllPresent();
        LoadShowFile(saved, path);
        EXPECT_EQ(saved.globals.notes, "version 3");
        LoadShowFile(saved, kept.back());
        EXPECT_EQ(saved.globals.notes, "version 2");
        EXPECT_LE(fs::path(kept.back()).filename().string().size(), 255u);
    }
}

TEST_F(SaveWithBackupTest, BackupThatCannotBeWrittenSavesNothing)
{
    save("version 1", 1000);
    fs::create_directories(fs::path(root).parent_path());
    fs::remove_all(root);
    std::ofstream(root) << "a file where the folder should be";
    EXPECT_THROW(save("version 2", 1001), EBackupFailed);
    EXPECT_EQ(notesOfShow(), "version 1");

    SaveShowWithBackup(state, show, "", 1002); // no backup asked for
    EXPECT_EQ(notesOfShow(), "version 2");
}

} // namespace
} // namespace lumora
