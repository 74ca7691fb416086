// lumora-cli keeps a show file that build or disk read replaces, as the editor's Save does.

#include "cli/Cli.h"
#include "support/CliRun.h"
#include "cli/CliShowsFixture.h"

#include "show/ShowFile.h"
#include "store/Backups.h"
#include "store/SaveLock.h"
#include "support/ProgramRun.h"
#include "support/RecordingUi.h"
#include "support/ShowNotes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Runs dump in process with an empty standard input and returns the printed JSON text of the show,
// which build can read back.
std::string Dump(const std::string& show)
{
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"dump", show}, in, out, err), 0) << err.str();
    return out.str();
}

// Two saved shows whose saved text differs; ShowFileNotes reads that text back, which is how the
// tests tell versions apart.
class CliBackupTest : public TCliShowsTest {
protected:
    void SetUp() override
    {
        SaveShow(first, "version 1");
        SaveShow(second, "version 2");
    }

    std::string first = dir.file("first.lmr");
    std::string second = dir.file("second.lmr");
};

TEST_F(CliBackupTest, BuildKeepsTheFileItReplacesUnlessToldNotTo)
{
    // The fixture's backups folder is the default one, so the program's own backups are the ones
    // listed here.
    EXPECT_EQ(DefaultBackupsFolder(), backups);
    const std::string out = dir.file("Act 1.lmr");
    // build reads the dumped JSON from standard input ("-") and writes the show to out.
    const TRun made = Cli({"build", "-", "-o", out}, Dump(first));
    ASSERT_EQ(made.code, 0) << made.err;
    // Backups are listed by the show's name without its extension.
    EXPECT_TRUE(ListBackups(backups, "Act 1").empty()); // a new file replaces nothing

    const Bytes version1 = ReadBytes(out);
    const TRun replaced = Cli({"build", "-", "-o", out}, Dump(second));
    ASSERT_EQ(replaced.code, 0) << replaced.err;
    auto kept = ListBackups(backups, "Act 1");
    ASSERT_EQ(kept.size(), 1u);
    // The backup holds the replaced bytes exactly, and the rebuilt file matches second byte for
    // byte, so a dump and build round trip reproduces the file.
    EXPECT_EQ(ReadBytes(kept[0]), version1);
    EXPECT_EQ(ReadBytes(out), ReadBytes(second));

    // --no-backup replaces the file without adding a backup: the count stays 1 while the file
    // returns to version 1.
    ASSERT_EQ(Cli({"build", "-", "-o", out, "--no-backup"}, Dump(first)).code, 0);
    EXPECT_EQ(ListBackups(backups, "Act 1").size(), 1u);
    EXPECT_EQ(ReadBytes(out), version1);
}

TEST_F(CliBackupTest, DiskReadKeepsTheFileItReplaces)
{
    const std::string img = dir.file("show.img");
    ASSERT_EQ(Cli({"disk", "new", img}).code, 0);
    // The image is filled with second so that reading it back replaces first with different
    // content.
    ASSERT_EQ(Cli({"disk", "write", second, img}).code, 0);
    const Bytes before = ReadBytes(first);
    const TRun read = Cli({"disk", "read", img, "-o", first});
    ASSERT_EQ(read.code, 0) << read.err;
    const auto kept = ListBackups(backups, "first");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), before);

    ASSERT_EQ(Cli({"disk", "read", img, "-o", first, "--no-backup"}).code, 0);
    EXPECT_EQ(ListBackups(backups, "first").size(), 1u);
}

TEST_F(CliBackupTest, BackupThatCannotBeWrittenLeavesTheFileAlone)
{
    fs::create_directories(fs::path(backups).parent_path());
    // A regular file where the backups folder belongs means no backup can be made, so the save
    // must fail before it touches the show.
    std::ofstream(backups) << "a file where the folder should be";
    const Bytes before = ReadBytes(first);
    const TRun run = Cli({"build", "-", "-o", first}, Dump(second));
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(
        run.err.rfind("lumora-cli: " + first + ": not replaced, because it could not be kept as a backup first (", 0),
        0u)
        << run.err;
    EXPECT_EQ(ReadBytes(first), before);

    // With --no-backup no backup is attempted, so the same blocked folder no longer stops the
    // save.
    const TRun skipped = Cli({"build", "-", "-o", first, "--no-backup"}, Dump(second));
    EXPECT_EQ(skipped.code, 0) << skipped.err;
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

// A save that was killed left its temporary file beside the show: the commands that only
// read the show leave its folder as it is; the next save of the show removes it.
TEST_F(CliBackupTest, ReadingCommandsLeaveAKilledSavesFileAndTheNextSaveRemovesIt)
{
    // The name follows the pattern of the safe save's temporary files beside the show.
    const std::string killed = dir.file(".first.lmr~0123456789abcdef.tmp");
    WriteText(killed, "part of a show");
    const std::string json = dir.file("second.json");
    WriteText(json, Dump(second));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"info", first},
             {"dump", first},
             {"check", first},
             {"diff", first, second},
             {"report", "profiles", first, "--csv", dir.file("profiles.csv")},
             {"ascii", "export", first, "-o", dir.file("first.asc")},
             {"cues", "export", first, "-o", dir.file("cues.csv")},
             {"qvt", "export", first, "--type", "1", "-o", dir.file("type.qvt")},
             {"overview", first, "-o", dir.file("map.svg")},
             {"merge", first, second, "--cues", "all", "-o", dir.file("merged.lmr")}}) {
        const TRun run = Cli(args);
        // A usage error would mean the command never got as far as the show, so each command must
        // run past parsing.
        EXPECT_NE(run.code, kExitUsage) << args[0] << ": " << run.err;
        EXPECT_TRUE(fs::exists(test::FilePath(killed))) << args[0];
    }
    // build is a save of first, and it removes the leftover file.
    ASSERT_EQ(Cli({"build", json, "-o", first}).code, 0);
    EXPECT_FALSE(fs::exists(test::FilePath(killed)));
}

// ---- two saves of one show at once

// Two scripts that save one show in bursts at the same time, each a loop of five builds:
// every build keeps the file it replaces, so the show and its backups hold each version
// once.
TEST_F(CliBackupTest, TwoProgramsSavingOneShowInBurstsLoseNoVersion)
{
    const std::string out = dir.file("Act 1.lmr");
    SaveShow(out, "v0");
    std::vector<std::string> json;
    // Versions v1 to v10 are each saved and dumped to JSON, so json[i] holds version i + 1.
    for (int i = 1; i <= 10; ++i) {
        const std::string version = dir.file("v" + std::to_string(i) + ".lmr");
        SaveShow(version, "v" + std::to_string(i));
        json.push_back(dir.file("v" + std::to_string(i) + ".json"));
        WriteText(json.back(), Dump(version));
    }
    // Each burst runs five separate build processes in a row and returns the error text of any
    // that failed, so an empty result means all five succeeded.
    const auto burst = [&](int from) {
        std::string failures;
        for (int i = from; i < from + 5; ++i) {
            const std::string err = dir.file("err" + std::to_string(i) + ".txt");
            if (test::RunProgram(LUMORA_CLI_PATH, {"build", json[i], "-o", out}, err) != 0)
                failures += ReadText(err);
        }
        return failures;
    };
    // Two bursts run at the same time on the same output: one builds v1 to v5, the other v6 to
    // v10.
    auto one = std::async(std::launch::async, burst, 0);
    auto two = std::async(std::launch::async, burst, 5);
    EXPECT_EQ(one.get(), "");
    EXPECT_EQ(two.get(), "");

    // The show file and all of its backups together must hold v0 and v1 to v10 exactly once each:
    // eleven texts for eleven versions, with none lost and none doubled.
    std::multiset<std::string> kept{test::ShowFileNotes(out)};
    for (const std::string& backup : ListBackups(backups, "Act 1"))
        kept.insert(test::ShowFileNotes(backup));
    std::multiset<std::string> saved{"v0"};
    for (int i = 1; i <= 10; ++i)
        saved.insert("v" + std::to_string(i));
    EXPECT_EQ(kept, saved);
}

TEST_F(CliBackupTest, ASaveThatWaitsForAnotherSaysSoAndThenSaves)
{
    const Bytes before = ReadBytes(first);
    const std::string json = dir.file("second.json");
    WriteText(json, Dump(second));
    // Holding the save lock on first stands in for another save in progress, so the build process
    // must wait.
    TSaveLock other; // another save of the show is running
    ASSERT_EQ(other.tryLock(first), TSaveLock::TTry::Held);

    const std::string err = dir.file("err.txt");
    auto build = std::async(std::launch::async, [&] {
        return test::RunProgram(LUMORA_CLI_PATH, {"build", json, "-o", first}, err);
    });
    const std::string waiting = "lumora-cli: Waiting for another save of first.lmr to finish...\n";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls the build's error file every 10 ms for up to 60 seconds until the waiting message
    // appears.
    while (ReadText(err) != waiting && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadText(err), waiting);
    EXPECT_EQ(ReadBytes(first), before); // nothing read or written meanwhile
    EXPECT_TRUE(ListBackups(backups, "first").empty());

    // Releasing the lock lets the waiting build go ahead.
    other.release();
    EXPECT_EQ(build.get(), 0);
    // The build prints nothing more after the waiting line, then replaces first and keeps its
    // earlier bytes as the only backup.
    EXPECT_EQ(ReadText(err), waiting);
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    const auto kept = ListBackups(backups, "first");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), before);
}

} // namespace
} // namespace lumora::cli
