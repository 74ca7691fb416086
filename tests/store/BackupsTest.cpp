/*
 * Tests backups of a show file taken before a save replaces it. BackUpShowFile copies the existing
 * file into a folder under the backups root that belongs to that show's full path, and prunes that
 * folder to the newest backups it keeps. ListBackups, ListShowBackups and ListAllBackups read
 * those folders back: oldest first for one show, and newest first in the listing of every show.
 * Each test gets a fresh temporary root and a show path that exists only once a test writes it.
 * Folders named by the show alone, stray files, failed writes, show names and the editor's data
 * folder are checked as well.
 */
#include "store/Backups.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace lumora {
namespace {
using test::ReadText;
using test::WriteText;

namespace fs = std::filesystem;
using test::TTempDir;

// A tm_isdst of -1 lets mktime decide whether daylight saving applies, so the clock time given
// here is the one that appears in the backup's name.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// File names alone can be compared with fixed expectations, whatever the temporary folder is
// called.
std::vector<std::string> Names(const std::vector<std::string>& paths)
{
    std::vector<std::string> names;
    for (const auto& p : paths)
        names.push_back(fs::path(p).filename().string());
    return names;
}

class BackupsTest : public ::testing::Test {
protected:
    TTempDir dir;
    // The root is not created up front; the first backup test shows it appears only once something
    // is kept.
    std::string root = dir.file("data/backups");
    std::string show = dir.file("Act 1.lmr");
};

TEST_F(BackupsTest, KeepsTheReplacedFileUnderItsNameAndTime)
{
    std::string why;
    // There is nothing yet to replace, so the call succeeds without creating the root.
    EXPECT_TRUE(BackUpShowFile(show, root, LocalTime(2026, 3, 4, 5, 6, 7), &why)) << why;
    EXPECT_FALSE(fs::exists(root)) << "nothing is replaced, nothing is kept";

    WriteText(show, "version 1");
    ASSERT_TRUE(BackUpShowFile(show, root, LocalTime(2026, 3, 4, 5, 6, 7), &why)) << why;
    const auto kept = ListBackups(root, "Act 1");
    // The name is the show's name, the local date and time of the backup, and a six-digit counter,
    // which is 000001 for the first backup.
    ASSERT_EQ(Names(kept), std::vector<std::string>{"Act 1-20260304-050607-000001.lmr"});
    EXPECT_EQ(ListShowBackups(root, show), kept);
    // The folder is the show's own: its name, a hash of its full path, and the path itself.
    const fs::path folder = fs::path(kept[0]).parent_path();
    EXPECT_EQ(folder.parent_path(), fs::path(root));
    EXPECT_EQ(folder.filename().string().rfind("Act 1-", 0), 0u) << folder;
    // Exactly 16 characters follow "Act 1-": the part that tells this show's folder apart from
    // another show of the same name.
    EXPECT_EQ(folder.filename().string().size(), std::string("Act 1-").size() + 16) << folder;
    // The recorded path ends in a newline and is the weakly canonical form, the same string that
    // BackupOwner returns for a backup in this folder.
    EXPECT_EQ(ReadText((folder / kBackupShowPathFile).string()), fs::weakly_canonical(show).string() + "\n");
    EXPECT_EQ(BackupOwner(kept[0]), fs::weakly_canonical(show).string());
    EXPECT_EQ(ReadText(kept[0]), "version 1");
    // A backup is a copy, so the show stays in place for the save to replace.
    EXPECT_EQ(ReadText(show), "version 1");
}

TEST_F(BackupsTest, KeepsTheNewestTenEvenWithinOneSecond)
{
    const std::time_t start = LocalTime(2026, 12, 31, 23, 59, 58);
    for (int i = 1; i <= 12; ++i) {
        WriteText(show, "version " + std::to_string(i));
        // Saves 5 to 8 fall into the same second.
        const std::time_t now = start + (i < 5 ? i : i <= 8 ? 5 : i - 3);
        std::string why;
        ASSERT_TRUE(BackUpShowFile(show, root, now, &why)) << why;
    }
    const auto kept = ListBackups(root, "Act 1");
    // Twelve backups and ten kept, so versions 1 and 2 go as the oldest.
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(ReadText(kept.front()), "version 3");
    EXPECT_EQ(ReadText(kept.back()), "version 12");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ReadText(kept[i]), "version " + std::to_string(i + 3)) << kept[i];
    // The counter rises across all of the show's backups, not within one second: versions 5, 6 and
    // 8 carry 000005, 000006 and 000008, and so keep their order inside the same second.
    EXPECT_EQ(Names(kept)[2], "Act 1-20270101-000003-000005.lmr");
    EXPECT_EQ(Names(kept)[3], "Act 1-20270101-000003-000006.lmr");
    EXPECT_EQ(Names(kept)[5], "Act 1-20270101-000003-000008.lmr");
}

// Saves in a burst, as a script or a held Ctrl+S makes them, and saves while the clock
// goes back (a change of time zone or daylight saving): the backups keep the order they
// were made in, and the newest ten are the ones kept.
TEST_F(BackupsTest, ABurstOfBackupsKeepsTheNewestTenWhateverTheClockSays)
{
    const std::time_t noon = LocalTime(2026, 6, 1, 12, 0, 0);
    const struct {
        const char* name;
        std::function<std::time_t(int)> clock;
    } cases[] = {
        {"25 within one second", [noon](int) { return noon; }},
        {"the clock going back an hour", [noon](int i) { return i < 12 ? noon + i : noon - 3600 + i; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty root, so the first case's backups do not count toward the
        // second case's ten.
        fs::remove_all(root);
        for (int i = 1; i <= 25; ++i) {
            WriteText(show, "version " + std::to_string(i));
            std::string why;
            // In the second case, versions 12 to 25 are stamped about an hour earlier than
            // versions 1 to 11.
            ASSERT_TRUE(BackUpShowFile(show, root, c.clock(i), &why)) << why;
        }
        std::vector<std::string> held;
        for (const std::string& path : ListShowBackups(root, show))
            held.push_back(ReadText(path));
        std::vector<std::string> newest;
        for (int i = 16; i <= 25; ++i)
            newest.push_back("version " + std::to_string(i));
        // Versions 16 to 25 are held in the order they were saved, even though some carry earlier
        // times than versions that were pruned.
        EXPECT_EQ(held, newest);
    }
}

TEST_F(BackupsTest, ShowsOfOneNameInTwoFoldersKeepTheirOwnBackups)
{
    const std::string act1 = dir.file("act1/show.lmr");
    const std::string act2 = dir.file("act2/show.lmr");
    fs::create_directories(dir.file("act1"));
    fs::create_directories(dir.file("act2"));
    for (int i = 1; i <= 3; ++i) {
        WriteText(act2, "act 2 version " + std::to_string(i));
        // The reason argument may be left out.
        ASSERT_TRUE(BackUpShowFile(act2, root, 1000 + i));
    }
    for (int i = 1; i <= 12; ++i) {
        WriteText(act1, "act 1 version " + std::to_string(i));
        ASSERT_TRUE(BackUpShowFile(act1, root, 2000 + i));
    }
    const auto two = ListShowBackups(root, act2);
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(ReadText(two.front()), "act 2 version 1");
    // Pruning act1 down to ten leaves act2's three untouched, so the limit counts per show path,
    // not per show name.
    EXPECT_EQ(ListShowBackups(root, act1).size(), 10u);
    EXPECT_EQ(ReadText(ListShowBackups(root, act1).front()), "act 1 version 3");
#ifdef _WIN32
    // The same show named another way (slashes either way, "..", the letters' case, the
    // drive letter's case) is the same show. Links to folders need a privilege here.
    std::string other = dir.file("act2/../ACT1\\Show.LMR");
    std::replace(other.begin(), other.end(), '\\', '/');
    other[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(other[0])));
    // Both spellings give one key, so they list the same folder of backups.
    EXPECT_EQ(BackupShowKey(other), BackupShowKey(act1));
    EXPECT_EQ(ListShowBackups(root, other), ListShowBackups(root, act1));
#else
    // The same show named another way (relative, through a link) is the same show.
    fs::create_directory_symlink(dir.file("act1"), dir.file("first act"));
    // A path through a directory link leads to the same backups as the real path.
    EXPECT_EQ(ListShowBackups(root, dir.file("first act/show.lmr")), ListShowBackups(root, act1));
#endif

    // Listed by show, with their full paths, the newest backup first.
    const auto shows = ListAllBackups(root);
    // The two shows share the name "show" and come back as two entries, each carrying its full
    // path.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].showPath, fs::weakly_canonical(act1).string());
    EXPECT_EQ(shows[1].showPath, fs::weakly_canonical(act2).string());
    EXPECT_EQ(shows[1].showName, "show");
    ASSERT_EQ(shows[1].backups.size(), 3u);
    // Newest first in this listing, so version 3 leads here, where ListShowBackups puts version 1
    // first.
    EXPECT_EQ(ReadText(shows[1].backups.front().path), "act 2 version 3");
    EXPECT_EQ(shows[1].backups.front().reason, "replaced by Save");
    // Only the length of the formatted local time is checked, because a time 1003 seconds after
    // the epoch shows differently in each time zone.
    EXPECT_EQ(shows[1].backups.front().made.size(), std::string("2026-03-04 05:06:07").size());
}

// Folders that earlier versions of the editor kept by the show's name alone: listed by
// that name, never added to and never pruned.
TEST_F(BackupsTest, FoldersOfEarlierVersionsAreListedAndLeftAlone)
{
    // This folder is named by the show alone and has no recorded path.
    const fs::path earlier = fs::path(root) / "Act 1";
    fs::create_directories(earlier);
    // Names without a counter; a second backup within the same second got a "-2" suffix.
    const std::vector<std::string> old = {"Act 1-20250101-120000.lmr", "Act 1-20250101-120000-2.lmr",
                                          "Act 1-20250102-090000.lmr"};
    for (const std::string& name : old)
        WriteText((earlier / name).string(), name);
    for (int i = 1; i <= 12; ++i) {
        WriteText(show, "version " + std::to_string(i));
        ASSERT_TRUE(BackUpShowFile(show, root, 3000 + i));
    }
    for (const std::string& name : old)
        EXPECT_TRUE(fs::exists(earlier / name)) << name;
    EXPECT_EQ(ListShowBackups(root, show).size(), 10u);

    const auto byName = ListBackups(root, "Act 1");
    // Listing by name gathers both kinds: the three old files first, then the ten in the show's
    // own folder.
    ASSERT_EQ(byName.size(), 13u);
    EXPECT_EQ(Names(byName)[0], old[0]);
    EXPECT_EQ(Names(byName)[1], old[1]);
    EXPECT_EQ(Names(byName)[2], old[2]);

    const auto shows = ListAllBackups(root);
    ASSERT_EQ(shows.size(), 2u);
    // recorded tells whether a folder holds the show's path; the old folder does not, so its
    // showPath is empty.
    EXPECT_TRUE(shows[0].recorded);
    EXPECT_FALSE(shows[1].recorded);
    EXPECT_EQ(shows[1].showName, "Act 1");
    EXPECT_EQ(shows[1].showPath, "");
    ASSERT_EQ(shows[1].backups.size(), 3u);
    // Newest first by the time in the name, and of the two from the same second, the "-2" file
    // counts as the newer.
    EXPECT_EQ(Names({shows[1].backups[0].path, shows[1].backups[1].path, shows[1].backups[2].path}),
              (std::vector<std::string>{old[2], old[1], old[0]}));
    // The date and time are read from the old file's name.
    EXPECT_EQ(shows[1].backups[0].made, "2025-01-02 09:00:00");
}

TEST_F(BackupsTest, OtherFilesInTheFolderAreLeftAlone)
{
    WriteText(show, "v");
    ASSERT_TRUE(BackUpShowFile(show, root, 999));
    const fs::path folder = fs::path(ListShowBackups(root, show).at(0)).parent_path();
    const std::string mine = (folder / "my notes.txt").string();
    // It looks like a backup name but lacks a full date, time and counter, so it is neither
    // counted nor pruned.
    const std::string other = (folder / "Act 1-2026.lmr").string();
    WriteText(mine, "x");
    WriteText(other, "y");
    for (int i = 0; i < 3; ++i) {
        WriteText(show, "v" + std::to_string(i));
        // The last argument keeps only one backup, and the reason is not asked for.
        ASSERT_TRUE(BackUpShowFile(show, root, 1000 + i, nullptr, 1));
    }
    EXPECT_EQ(ListShowBackups(root, show).size(), 1u);
    // Listing by name counts the one real backup as well, so the look-alike file is not taken for
    // a backup there either.
    EXPECT_EQ(ListBackups(root, "Act 1").size(), 1u);
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(BackupsTest, BackupThatCannotBeWrittenFails)
{
    WriteText(show, "precious");
    fs::create_directories(dir.file("data"));
    // A plain file where the root should be makes the folder impossible to create, and the reason
    // must name the root.
    WriteText(root, "a file where the folder should be");
    std::string why;
    EXPECT_FALSE(BackUpShowFile(show, root, 1000, &why));
    EXPECT_NE(why.find(root), std::string::npos) << why;

    fs::remove(root);
    TFileFaults diskFull;
    // Every write fails, as on a full disk: the reason carries the system's message, no partial
    // backup is listed, and the show keeps its content.
    diskFull.failWrite = [](std::size_t) { return true; };
    EXPECT_FALSE(BackUpShowFile(show, root, 1000, &why, kBackupsKept, &diskFull));
    EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
    EXPECT_TRUE(ListBackups(root, "Act 1").empty());
    EXPECT_EQ(ReadText(show), "precious");
}

TEST(BackupNamesTest, ShowNameAndDataFolder)
{
    EXPECT_EQ(BackupShowName("/a/b/Act 1.lmr"), "Act 1");
    EXPECT_EQ(BackupShowName("finale.LMR"), "finale");
    // Only a final .lmr is dropped, and without regard to case, as "finale.LMR" shows.
    EXPECT_EQ(BackupShowName("/a/show.lmr.old"), "show.lmr.old");
    EXPECT_EQ(BackupShowName(""), "Untitled");
    // A name that is only ".lmr" is kept whole rather than left empty.
    EXPECT_EQ(BackupShowName("/a/.lmr"), ".lmr");
    // An empty path gives an empty key, while its show name is "Untitled".
    EXPECT_EQ(BackupShowKey(""), "");
#ifdef _WIN32
    // Absolute with its drive, backslashes only; a folder that does not exist as written.
    EXPECT_EQ(BackupShowKey("Q:/a/./b/../show.lmr"), "Q:\\a\\show.lmr");
    EXPECT_EQ(BackupShowKey("Q:\\a\\\\show.lmr"), "Q:\\a\\show.lmr");
    const std::string relative = BackupShowKey("show.lmr");
    // A relative path is made absolute, so the key begins with a drive letter, a colon and a
    // backslash.
    EXPECT_EQ(relative.substr(1, 2), ":\\") << relative;
#else
    EXPECT_EQ(BackupShowKey("/a/./b/../show.lmr"), "/a/show.lmr");
#endif

    std::map<std::string, std::string> env;
    // Variables are read from the map, with null for any name that is absent, so each case sets
    // exactly the environment it means.
    const auto get = [&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
#ifdef _WIN32
    // Where Windows programs keep their local data; the XDG variables mean nothing here.
    env = {{"LOCALAPPDATA", "C:\\Users\\u\\AppData\\Local"}, {"XDG_DATA_HOME", "/x/data"}};
    EXPECT_EQ(EditorDataFolder(get), "C:\\Users\\u\\AppData\\Local\\Lumora Offline Editor");
    // An empty LOCALAPPDATA counts as unset, so the folder is built from USERPROFILE plus
    // AppData\Local.
    env = {{"LOCALAPPDATA", ""}, {"USERPROFILE", "C:\\Users\\u"}};
    EXPECT_EQ(EditorDataFolder(get), "C:\\Users\\u\\AppData\\Local\\Lumora Offline Editor");
#else
    env = {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}};
    EXPECT_EQ(EditorDataFolder(get), "/x/data/Lumora Offline Editor");
    // An empty XDG_DATA_HOME counts as unset, so the folder falls back to HOME/.local/share.
    env = {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}};
    EXPECT_EQ(EditorDataFolder(get), "/home/u/.local/share/Lumora Offline Editor");
    // A trailing slash on HOME does not produce a doubled separator.
    env = {{"HOME", "/home/u/"}};
    EXPECT_EQ(EditorDataFolder(get), "/home/u/.local/share/Lumora Offline Editor");
#endif
}

} // namespace
} // namespace lumora
