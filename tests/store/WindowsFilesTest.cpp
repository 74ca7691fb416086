// What is Windows's own about files: a file another program holds open, the names Windows
// keeps for devices, backslashes and drive letters, names outside the code page, the
// read-only and hidden attributes. Built for Windows only.

#include "store/Backups.h"
#include "store/FileStatus.h"
#include "store/SafeFile.h"
#include "store/SaveLock.h"
#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include "cli/Cli.h"
#include "disk/DirectDisk.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "support/CliRun.h"
#include "support/ProgramRun.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <thread>
#include <utility>

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The names in a folder, as UTF-8.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(PathUtf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Another program with the file open for reading, sharing reading only (as an editor or a
// backup tool that keeps it open does), or sharing nothing (as an archiver or an editor
// that locks what it opens).
class THeldOpen final {
public:
    explicit THeldOpen(const std::string& path, DWORD share = FILE_SHARE_READ)
        : m_file(::CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr))
    {
    }
    ~THeldOpen() { release(); }
    THeldOpen(const THeldOpen&) = delete;
    THeldOpen& operator=(const THeldOpen&) = delete;
    bool held() const { return m_file != INVALID_HANDLE_VALUE; }
    void release()
    {
        if (held())
            ::CloseHandle(std::exchange(m_file, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE m_file;
};

TEST(WindowsFiles, AFileOpenInAnotherProgramIsNotReplacedAndNothingIsLost)
{
    test::TTempDir dir;
    const std::string show = dir.file("show.lmr");
    test::TRecordingUi ui;
    TEditorState state(ui);
    SaveShowFile(state, show);
    const std::string before = ReadText(show);
    const std::string json = dir.file("show.json");
    WriteText(json, cli::Cli({"dump", show}).out);
    THeldOpen other(show);
    ASSERT_TRUE(other.held());

    std::string why;
    EXPECT_FALSE(WriteFileAtomically(show, Bytes("the new show"), &why));
    EXPECT_NE(why.find("open in another program"), std::string::npos) << why;
    EXPECT_EQ(ReadText(show), before);

    // The companion says so in its one line.
    const cli::TRun build = cli::Cli({"build", json, "-o", show, "--no-backup"});
    EXPECT_EQ(build.code, 1);
    EXPECT_EQ(build.err.rfind("lumora-cli: " + show + ":", 0), 0u) << build.err;
    EXPECT_NE(build.err.find("open in another program"), std::string::npos) << build.err;
    EXPECT_EQ(ReadText(show), before);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"show.json", "show.lmr"})); // no temporary file left

    other.release();
    EXPECT_TRUE(WriteFileAtomically(show, Bytes("the new show"), &why)) << why;
    EXPECT_EQ(ReadText(show), "the new show");
}

// A program that has the show open only for a moment (a virus scanner, a search indexer,
// another save's look at it): a save, and a read, go through once it lets go.
TEST(WindowsFiles, AFileHeldOpenForAMomentIsReplacedOnceItIsFree)
{
    test::TTempDir dir;
    const std::string show = dir.file("show.lmr");
    const struct {
        DWORD share;
        bool save; // else a read
    } cases[] = {{FILE_SHARE_READ, true}, {0, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.share == 0 ? "sharing nothing, " : "sharing reading, ") + (c.save ? "save" : "read"));
        ASSERT_TRUE(WriteFileAtomically(show, Bytes("the old show")));
        THeldOpen other(show, c.share);
        ASSERT_TRUE(other.held());
        std::thread letGo([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other.release();
        });
        std::string why;
        const bool done =
            c.save ? WriteFileAtomically(show, Bytes("the new show"), &why) : ReadInputFile(show, 100, &why).has_value();
        letGo.join();
        EXPECT_TRUE(done) << why;
        EXPECT_EQ(ReadText(show), c.save ? "the new show" : "the old show");
    }
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"show.lmr"});
}

TEST(WindowsFiles, AShowHeldOpenWithoutSharingIsNotReplacedAndTheMessageSaysWhy)
{
    test::TTempDir dir;
    const std::string show = dir.file("show.lmr");
    const std::string root = dir.file("backups");
    test::TRecordingUi ui;
    TEditorState state(ui);
    state.globals.notes = "on disk";
    SaveShowFile(state, show);
    const std::string before = ReadText(show);
    const std::string json = dir.file("show.json");
    WriteText(json, cli::Cli({"dump", show}).out);
    const std::string source = dir.file("source.lmr");
    SaveShowFile(state, source);
    THeldOpen other(show, 0);
    ASSERT_TRUE(other.held());

    // Neither read (to be kept) nor replaced: the save says who holds it, and keeps nothing.
    state.globals.notes = "new";
    try {
        SaveShowWithBackup(state, show, root, 1'700'000'000);
        ADD_FAILURE() << "saved over a file another program holds";
    } catch (const ELumoraError& e) {
        EXPECT_STREQ(e.what(), kMsgErrorWritingFile);
        EXPECT_EQ(e.detail().rfind("the file is open in another program (", 0), 0u) << e.detail();
        EXPECT_NE(e.detail().find("); close it there and try again"), std::string::npos) << e.detail();
    }
    EXPECT_TRUE(ListShowBackups(root, show).empty());

    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"build", json, "-o", show}, show + ": Error Writing to LMR File. (the file is open in another program ("},
        {{"report", "profiles", source, "--csv", show},
         show + ": cannot be written (the file is open in another program ("},
        {{"info", show}, show + ": Error Reading File. (the file is open in another program ("},
    };
    for (const auto& [args, line] : runs) {
        const cli::TRun run = cli::Cli(args);
        EXPECT_EQ(run.code, 1) << args[0];
        EXPECT_EQ(run.err.rfind("lumora-cli: " + line, 0), 0u) << run.err;
    }
    other.release();
    EXPECT_EQ(ReadText(show), before);
    EXPECT_TRUE(ListBackups(root, "show").empty());
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"show.json", "show.lmr", "source.lmr"}));
}

TEST(WindowsFiles, NamesWindowsDoesNotTakeSayWhatIsWrongWithTheName)
{
    test::TTempDir dir;
    test::TRecordingUi ui;
    TEditorState state(ui);
    const std::string json = dir.file("show.json");
    SaveShowFile(state, dir.file("show.lmr"));
    WriteText(json, cli::Cli({"dump", dir.file("show.lmr")}).out);
    const std::string colon =
        "a file name on Windows cannot hold \":\" (past a drive letter it names a stream of another file)";
    const auto character = [](const char* c) {
        return "a file name on Windows cannot hold \"" + std::string(c) + "\" (nor any of < > : \" | ? *)";
    };
    const struct {
        std::string name;
        std::string why;
    } cases[] = {
        {"a<b.lmr", character("<")},
        {"a?b.lmr", character("?")},
        {"a|b.lmr", character("|")},
        {"a*.lmr", character("*")},
        {"say \"hi\".lmr", character("\"")},
        {"con.lmr:stream", colon},
        {"act1.lmr:old", colon},
        {"CONIN$", kReservedNameReason},
        {"conout$.lmr", kReservedNameReason},
        {"COM0.lmr", kReservedNameReason},
        {"lpt0", kReservedNameReason},
        {"COM\xC2\xB9.lmr", kReservedNameReason}, // COM¹
        {"lpt\xC2\xB3", kReservedNameReason},     // LPT³
        {"tab\there.lmr", "a file name on Windows cannot hold a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        std::string why;
        EXPECT_FALSE(WriteFileAtomically(path, Bytes("show"), &why));
        EXPECT_EQ(why, c.why);
        why.clear();
        EXPECT_EQ(OpenInputFile(path, &why), -1);
        EXPECT_EQ(why, c.why);
        try {
            SaveShowWithBackup(state, path, dir.file("backups"), 1'700'000'000);
            ADD_FAILURE() << "saved";
        } catch (const ELumoraError& e) {
            EXPECT_STREQ(e.what(), kMsgErrorWritingFile);
            EXPECT_EQ(e.detail(), c.why);
        }
        const cli::TRun run = cli::Cli({"build", json, "-o", path});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "lumora-cli: " + path + ": Error Writing to LMR File. (" + c.why + ")\n");
    }
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"show.json", "show.lmr"}));

    // "a:b.lmr" is b.lmr in drive A's own folder; without a drive A, that is what is wrong.
    if (::GetDriveTypeW(L"A:\\") != DRIVE_NO_ROOT_DIR)
        GTEST_SKIP() << "this computer has a drive A:";
    const std::string noDrive =
        "there is no drive A: on this computer (a letter and a colon at the start of a name name a drive)";
    std::string why;
    EXPECT_FALSE(WriteFileAtomically("a:b.lmr", Bytes("show"), &why));
    EXPECT_EQ(why, noDrive);
    EXPECT_EQ(cli::Cli({"build", json, "-o", "a:b.lmr"}).err,
              "lumora-cli: a:b.lmr: Error Writing to LMR File. (" + noDrive + ")\n");
    EXPECT_EQ(cli::Cli({"info", "a:b.lmr"}).err, "lumora-cli: a:b.lmr: Error Reading File. (" + noDrive + ")\n");
}

TEST(WindowsFiles, DeviceNamesAreRefusedInEveryFolderAndTheirLookalikesAreFiles)
{
    test::TTempDir dir;
    for (const std::string name : {"CON", "con", "aux.lmr", "Nul.txt", "COM1.lmr", "lpt9", "PRN .lmr", "com3.show.lmr",
                                   "COM0.lmr", "LPT0", "CONIN$", "conout$.txt", "COM\xC2\xB2.lmr"}) {
        for (const std::string& path : {name, dir.file(name)}) {
            std::string why;
            EXPECT_FALSE(WriteFileAtomically(path, Bytes("show"), &why)) << path;
            EXPECT_EQ(why, kReservedNameReason) << path;
            why.clear();
            EXPECT_EQ(OpenInputFile(path, &why), -1) << path;
            EXPECT_EQ(why, kReservedNameReason) << path;
            EXPECT_FALSE(ReadFileHead(path, 10)) << path;
            EXPECT_FALSE(FileSize(path)) << path;
        }
    }
    EXPECT_TRUE(Names(dir.path()).empty());

    const std::vector<std::string> lookalikes = {"COM10.lmr",    "CONSOLE.lmr", "auxiliary.lmr",      "lpt10.lmr",
                                                 "nul-show.lmr", "CONIN.lmr",   "COM\xE2\x81\xB4.lmr"}; // COM⁴
    for (const std::string& name : lookalikes) {
        ASSERT_TRUE(WriteFileAtomically(dir.file(name), Bytes(name))) << name;
        EXPECT_EQ(ReadText(dir.file(name)), name);
    }
    auto sorted = lookalikes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Names(dir.path()), sorted);
}

TEST(WindowsFiles, BackslashesSlashesAndDriveLettersNameTheSameFile)
{
    test::TTempDir dir;
    fs::create_directory(dir.path() / "shows");
    const std::string folder = PathUtf8(fs::absolute(dir.path()));
    ASSERT_EQ(folder[1], ':'); // a drive letter
    const std::string back = folder + "\\shows\\Act 1.lmr";
    std::string forward = back;
    std::replace(forward.begin(), forward.end(), '\\', '/');

    ASSERT_TRUE(WriteFileAtomically(back, Bytes("act one")));
    EXPECT_EQ(ReadText(forward), "act one");
    EXPECT_TRUE(SameFile(back, forward));
    EXPECT_EQ(FileSize(forward), 7u);
    const auto status = StatusOf(forward);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, TFileKind::Regular);

    for (const auto& [path, name] :
         std::vector<std::pair<std::string, std::string>>{{"C:\\shows\\Act 1.lmr", "Act 1"},
                                                          {"D:finale.LMR", "finale"},
                                                          {"\\\\server\\share\\tour.lmr", "tour"},
                                                          {"C:/shows/mixed\\Act 2.lmr", "Act 2"}})
        EXPECT_EQ(BackupShowName(path), name) << path;

    // The backups of a show named with backslashes go where the one named with slashes would.
    const std::string root = folder + "\\backups";
    ASSERT_TRUE(BackUpShowFile(back, root, 1'700'000'000));
    const auto kept = ListBackups(root, "Act 1");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), "act one");

    // A long name ("\\?\C:\...") is the same file: saved and read there, one backups'
    // key, one lock.
    const std::string verbatim = "\\\\?\\" + back;
    test::TRecordingUi ui;
    TEditorState state(ui);
    state.globals.notes = "verbatim";
    SaveShowWithBackup(state, verbatim, root, 1'700'000'001);
    EXPECT_EQ(ReadShowFile(back).notes, "verbatim");
    EXPECT_EQ(ReadShowFile(verbatim).notes, "verbatim");
    EXPECT_EQ(FullPath(verbatim), FullPath(back));
    state.globals.notes = "plain";
    SaveShowWithBackup(state, back, root, 1'700'000'002);
    const auto both = ListShowBackups(root, verbatim);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(ReadText(both[0]), "act one");
    EXPECT_EQ(ReadShowFile(both[1]).notes, "verbatim");
    TSaveLock held;
    ASSERT_EQ(held.tryLock(verbatim), TSaveLock::TTry::Held);
    EXPECT_EQ(TSaveLock().tryLock(forward), TSaveLock::TTry::Busy);
    held.release();
    EXPECT_EQ(Names(dir.path() / "shows"), std::vector<std::string>{"Act 1.lmr"});
}

// The network share this test run has (LUMORA_TEST_SHARE, "SERVER/SHARE", mapped by the
// test set-up) and the folder it is on this computer (LUMORA_TEST_SHARE_FOLDER).
struct TShare {
    std::string name; // \\server\share
    fs::path folder;
};

std::optional<TShare> TestShare()
{
    const std::string share = EnvironmentValue("LUMORA_TEST_SHARE");
    const std::string folder = EnvironmentValue("LUMORA_TEST_SHARE_FOLDER");
    if (share.empty() || folder.empty())
        return std::nullopt;
    std::string name = "\\\\" + share;
    std::replace(name.begin(), name.end(), '/', '\\');
    return TShare{name, Utf8Path(folder)};
}

// A folder of this test's own on the share, removed with what it holds.
class TShareFolder final {
public:
    explicit TShareFolder(const TShare& share)
        : m_leaf("run-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64())),
          m_name(share.name + "\\" + m_leaf), m_local(share.folder / m_leaf)
    {
        fs::create_directories(m_local);
    }
    ~TShareFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_local, ignored);
    }
    TShareFolder(const TShareFolder&) = delete;
    TShareFolder& operator=(const TShareFolder&) = delete;

    const std::string& name() const { return m_name; } // on the share: \\server\share\run-...
    const fs::path& local() const { return m_local; }  // the same folder on this computer

private:
    std::string m_leaf;
    std::string m_name;
    fs::path m_local;
};

// A show named by its network name, or its "\\?\UNC\" form, is saved on the share, with
// its temporary file and lock beside it there and its backups filed under that show: not
// on the current drive, where a name that lost its leading backslash would lead.
TEST(WindowsFiles, ShowsNamedByNetworkAndLongNamesAreSavedWhereTheyPoint)
{
    const auto share = TestShare();
    if (!share)
        GTEST_SKIP() << "no network share for the tests (LUMORA_TEST_SHARE, LUMORA_TEST_SHARE_FOLDER)";
    const TShareFolder folder(*share);
    test::TTempDir dir;
    const std::string root = dir.file("backups");
    // The same folders from the root of the current drive (C:\server\share\run-...), where
    // a network name that lost its leading backslash would save: they exist, and stay empty.
    const fs::path current = fs::current_path();
    fs::current_path(dir.path());
    const fs::path onThisDrive = fs::absolute(Utf8Path(folder.name().substr(1)));
    fs::create_directories(onThisDrive);
    struct TBack {
        fs::path folder;
        fs::path current;
        ~TBack()
        {
            std::error_code ignored;
            fs::current_path(current, ignored);
            fs::remove_all(folder, ignored);
            fs::remove(folder.parent_path(), ignored); // \server\share, when no other test's folder is in it
            fs::remove(folder.parent_path().parent_path(), ignored);
        }
    } back{onThisDrive, current};
    const std::string network = folder.name() + "\\act1.lmr";
    const std::string verbatim = "\\\\?\\UNC\\" + folder.name().substr(2) + "\\act1.lmr";
    const std::string local = PathUtf8(folder.local() / "act1.lmr");
    test::TRecordingUi ui;
    TEditorState state(ui);
    for (const auto& [path, notes] : std::vector<std::pair<std::string, std::string>>{
             {network, "v1"}, {verbatim, "v2"}, {network, "v3"}}) {
        SCOPED_TRACE(path);
        state.globals.notes = notes;
        SaveShowWithBackup(state, path, root, 1'700'000'000);
        EXPECT_EQ(ReadShowFile(local).notes, notes);
        EXPECT_EQ(ReadShowFile(path).notes, notes); // read by the same name
        EXPECT_TRUE(SameFile(path, local));
    }
    // One show under both names: its key is the file's, and its backups are the versions
    // it replaced.
    EXPECT_EQ(FullPath(network), FullPath(verbatim));
    EXPECT_TRUE(SameFile(FullPath(network), local)) << FullPath(network);
    for (const std::string& name : {network, verbatim}) {
        const auto kept = ListShowBackups(root, name);
        ASSERT_EQ(kept.size(), 2u) << name;
        EXPECT_EQ(ReadShowFile(kept[0]).notes, "v1");
        EXPECT_EQ(ReadShowFile(kept[1]).notes, "v2");
        EXPECT_EQ(BackupOwner(kept[1]), FullPath(name));
    }
    // The lock is one for both names.
    TSaveLock held;
    ASSERT_EQ(held.tryLock(network), TSaveLock::TTry::Held);
    TSaveLock other;
    EXPECT_EQ(other.tryLock(verbatim), TSaveLock::TTry::Busy);
    EXPECT_TRUE(fs::exists(folder.local() / ".act1.lmr.lock"));
    held.release();
    EXPECT_EQ(Names(folder.local()), std::vector<std::string>{"act1.lmr"}); // no temporary file, no lock

    // A killed save's temporary file on the share goes with the next clean-up there.
    WriteText(PathUtf8(folder.local() / ".act1.lmr~0123456789abcdef.tmp"), "part");
    EXPECT_EQ(RemoveStaleTempFiles(network), 1);

    // The companion writes and reads there too.
    const std::string json = dir.file("show.json");
    WriteText(json, cli::Cli({"dump", network}).out);
    const std::string act2 = folder.name() + "\\act2.lmr";
    const cli::TRun build = cli::Cli({"build", json, "-o", act2, "--no-backup"});
    EXPECT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(ReadText(PathUtf8(folder.local() / "act2.lmr")), ReadText(local));
    const cli::TRun info = cli::Cli({"info", "\\\\?\\UNC\\" + act2.substr(2)});
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_EQ(Names(folder.local()), (std::vector<std::string>{"act1.lmr", "act2.lmr"}));
    EXPECT_TRUE(fs::is_empty(onThisDrive)) << PathUtf8(onThisDrive);
}

TEST(WindowsFiles, NamesOutsideTheCodePageAreKeptWhole)
{
    test::TTempDir dir;
    for (const std::string name : {"\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1.lmr", // Greek
                                   "\xe4\xb8\xad\xe6\x96\x87 show.lmr",            // Chinese
                                   "Zo\xc3\xab \xf0\x9f\x8e\xad.lmr"}) {           // outside the BMP
        const std::string path = dir.file(name);
        ASSERT_TRUE(WriteFileAtomically(path, Bytes(name))) << name;
        EXPECT_EQ(ReadText(path), name);
        EXPECT_EQ(FileSize(path), name.size());
        const auto head = ReadFileHead(path, 100);
        ASSERT_TRUE(head);
        EXPECT_EQ(std::string(head->begin(), head->end()), name);
        EXPECT_TRUE(SameFile(path, PathUtf8(Utf8Path(path))));
        EXPECT_TRUE(EntryExists(path));

        // Kept as a backup under the show's own name, and found again.
        const std::string root = dir.file("backups");
        ASSERT_TRUE(BackUpShowFile(path, root, 1'700'000'000)) << name;
        const auto kept = ListBackups(root, BackupShowName(path));
        ASSERT_EQ(kept.size(), 1u) << name;
        EXPECT_EQ(ReadText(kept[0]), name);
        EXPECT_TRUE(RemoveFile(path));
        EXPECT_FALSE(EntryExists(path));
    }
}

TEST(WindowsFiles, TheCompanionTakesNamesOutsideTheCodePageOnItsCommandLine)
{
    test::TTempDir dir;
    const std::string image = dir.file("\xce\xa4\xce\xbf\xcf\x8d\xcf\x81 \xe4\xb8\xad.img");
    const std::string err = dir.file("err.txt");
    ASSERT_EQ(test::RunProgram(LUMORA_CLI_PATH, {"disk", "new", image}, err), 0) << ReadText(err);
    EXPECT_EQ(FileSize(image), kDisketteBytes);
}

TEST(WindowsFiles, AReadOnlyFileIsNotReplacedAndAHiddenOneStaysHidden)
{
    test::TTempDir dir;
    const std::string locked = dir.file("locked.lmr");
    WriteText(locked, "keep me");
    ASSERT_TRUE(::SetFileAttributesW(Wide(locked).c_str(), FILE_ATTRIBUTE_READONLY));
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(locked, Bytes("new"), &why));
    EXPECT_EQ(why, "the file is read-only");
    EXPECT_EQ(ReadText(locked), "keep me");
    ::SetFileAttributesW(Wide(locked).c_str(), FILE_ATTRIBUTE_NORMAL);

    const std::string hidden = dir.file("hidden.lmr");
    WriteText(hidden, "old");
    ASSERT_TRUE(::SetFileAttributesW(Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(WriteFileAtomically(hidden, Bytes("new"), &why)) << why;
    EXPECT_EQ(ReadText(hidden), "new");
    EXPECT_TRUE(::GetFileAttributesW(Wide(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST(WindowsFiles, TheDataFolderAndTheScratchFoldersAreTheUsersOwn)
{
    EXPECT_NE(EditorDataFolder().find("\\Lumora Offline Editor"), std::string::npos) << EditorDataFolder();
    EXPECT_EQ(DefaultBackupsFolder(), EditorDataFolder() + "\\backups");
    const auto status = StatusOf(DefaultDriveAPath());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, TFileKind::BlockDevice); // "\\.\A:", the drive as a whole
}

} // namespace
} // namespace lumora
