// lumora-cli keeps a show file that build or disk read replaces, as the editor's Save does.

#include "cli/Cli.h"
#include "support/CliRun.h"
#include "cli/CliShowsFixture.h"

#include "show/ShowFile.h"
#include "store/Backups.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string Dump(const std::string& show)
{
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"dump", show}, in, out, err), 0) << err.str();
    return out.str();
}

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
    EXPECT_EQ(DefaultBackupsFolder(), backups);
    const std::string out = dir.file("Act 1.lmr");
    const TRun made = Cli({"build", "-", "-o", out}, Dump(first));
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_TRUE(ListBackups(backups, "Act 1").empty()); // a new file replaces nothing

    const Bytes version1 = ReadBytes(out);
    const TRun replaced = Cli({"build", "-", "-o", out}, Dump(second));
    ASSERT_EQ(replaced.code, 0) << replaced.err;
    auto kept = ListBackups(backups, "Act 1");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), version1);
    EXPECT_EQ(ReadBytes(out), ReadBytes(second));

    ASSERT_EQ(Cli({"build", "-", "-o", out, "--no-backup"}, Dump(first)).code, 0);
    EXPECT_EQ(ListBackups(backups, "Act 1").size(), 1u);
    EXPECT_EQ(ReadBytes(out), version1);
}

TEST_F(CliBackupTest, DiskReadKeepsTheFileItReplaces)
{
    const std::string img = dir.file("show.img");
    ASSERT_EQ(Cli({"disk", "new", img}).code, 0);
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
    std::ofstream(backups) << "a file where the folder should be";
    const Bytes before = ReadBytes(first);
    const TRun run = Cli({"build", "-", "-o", first}, Dump(second));
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(
        run.err.rfind("lumora-cli: " + first + ": not replaced, because it could not be kept as a backup first (", 0),
        0u)
        << run.err;
    EXPECT_EQ(ReadBytes(first), before);

    const TRun skipped = Cli({"build", "-", "-o", first, "--no-backup"}, Dump(second));
    EXPECT_EQ(skipped.code, 0) << skipped.err;
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

} // namespace
} // namespace lumora::cli
