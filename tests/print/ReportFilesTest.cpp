/*
 * Tests for the report files: how CSV fields, lines and rows are written and read back, where the
 * private report folder lies and how it is made, and how a report file is written. The folder
 * tests use the owner, mode and environment variables on POSIX, and skip on Windows. The writing
 * tests check that a report file is swapped in whole with owner-only access. They also check that
 * a failed write, injected through TFileFaults, leaves the earlier report in place and no other
 * file in the folder.
 */
#include "print/ReportFiles.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include "store/Utf8Path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumora {
namespace {
using test::ReadText;
using test::WriteText;

namespace fs = std::filesystem;
using test::TTempDir;

#ifndef _WIN32 // POSIX modes and the runtime folder's variables
// Uses lstat, so a symbolic link reports its own mode rather than its target's. The 07777 mask
// keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
int Mode(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return static_cast<int>(info.st_mode & 07777);
}

// Sets an environment variable for one test and puts the old value back.
class TScopedEnv final {
public:
    // Only the pointer to name is kept, so name must outlive the object; the tests pass string
    // literals. A null value unsets the variable for the scope.
    TScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores the value captured at construction, or unsets the variable if it was not set then,
    // so later tests see the environment unchanged.
    ~TScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
#endif

// ---- Fields and lines

TEST(CsvField, QuotesOnlyWhatWouldSplitARow)
{
    // A field is quoted only when it holds a comma, a double quote or a line break. Quotes inside
    // it are doubled, so say "go" is written as "say ""go""" with an outer pair added. Spaces and
    // single quotes pass through as they are.
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"Opening", "Opening"},
        {"", ""},
        {"50 t", "50 t"},
        {"Blue, warm", "\"Blue, warm\""},
        {"say \"go\"", "\"say \"\"go\"\"\""},
        {"\"", "\"\"\"\""},
        {",", "\",\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"'single'", "'single'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

// An empty last field still leaves its comma, so five fields ending in "" give
// "1,Cue,Type,1,\r\n". CsvText joins whole lines, and no rows gives empty text.
TEST(CsvLine, JoinsWithCommasAndEndsWithCrLf)
{
    EXPECT_EQ(CsvLine({"5", "Opening", "", "12"}), "5,Opening,,12\r\n");
    EXPECT_EQ(CsvLine({"1", "Cue", "Type", "1", ""}), "1,Cue,Type,1,\r\n");
    EXPECT_EQ(CsvText({{"a"}, {"b", "c,d"}}), "a\r\nb,\"c,d\"\r\n");
    EXPECT_EQ(CsvText({}), "");
}

// The row {""} is written as a bare CRLF and must come back as one empty field, unlike empty text,
// which parses to no rows at all. Rows of different lengths and a CRLF inside a quoted field must
// also survive the round trip.
TEST(ParseCsv, ReadsBackWhatTheWriterWrote)
{
    const std::vector<TReportRow> rows = {
        {"5", "Opening", "MultiPart", "3", "0", "1.5", "0", "0", "12"},
        {"6", "Blue, warm", "Track", "", "", ""},
        {"7", "say \"go\"", "\"", ",", ""},
        {"8", "two\r\nlines", "x"},
        {""},
        {"1", "Cue", "Type", "1", "2", ""},
    };
    EXPECT_EQ(ParseCsv(CsvText(rows)), rows);
}

// A bare LF, a bare CR and CRLF all end a row, and a missing final line end still closes the last
// row. "d," keeps its trailing empty field.
TEST(ParseCsv, TakesOtherLineEndsAndAMissingLastOne)
{
    const std::vector<TReportRow> expected = {{"a", "b"}, {"c"}, {"d", ""}};
    EXPECT_EQ(ParseCsv("a,b\nc\rd,"), expected);
    EXPECT_EQ(ParseCsv("a,b\r\nc\r\nd,\r\n"), expected);
    EXPECT_TRUE(ParseCsv("").empty());
    // A quote left open runs to the end of the text rather than past it.
    EXPECT_EQ(ParseCsv("x,\"open"), (std::vector<TReportRow>{{"x", "open"}}));
    // Text after a closing quote stays with its field.
    EXPECT_EQ(ParseCsv("\"a\"b,c"), (std::vector<TReportRow>{{"ab", "c"}}));
}

// ---- The private folder

TEST(ReportFolder, CreatesAPrivateFolderWithMissingLevels)
{
    // The path has two missing levels above the report folder, so ensure must create each one.
    TTempDir temp;
    TPlatformReportFolder folder(temp.file("a/b/lumora"));
    std::string why;
    // ensure returns the path on success and fills why on failure. The second call passes no why,
    // so that argument is optional.
    const auto path = folder.ensure(&why);
    ASSERT_TRUE(path) << why;
    EXPECT_EQ(*path, temp.file("a/b/lumora"));
    EXPECT_TRUE(fs::is_directory(*path));
#ifndef _WIN32
    EXPECT_EQ(Mode(*path), 0700);
#endif
    // A second call takes the folder that is there.
    EXPECT_TRUE(folder.ensure());
}

#ifdef _WIN32
TEST(ReportFolder, TightensAnOwnFolderOthersCouldEnter)
{
    GTEST_SKIP() << "POSIX modes; the Windows folder is in the user's own temporary folder";
}
#else
TEST(ReportFolder, TightensAnOwnFolderOthersCouldEnter)
{
    // mkdir's mode is cut down by the umask, while chmod's is not, so the chmod is what really
    // opens the folder to everyone before ensure is expected to tighten it back to 0700.
    TTempDir temp;
    const std::string dir = temp.file("lumora");
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    TPlatformReportFolder folder(dir);
    ASSERT_TRUE(folder.ensure());
    EXPECT_EQ(Mode(dir), 0700);
}
#endif

#ifdef _WIN32
TEST(ReportFolder, RefusesALinkAFileAndSomeoneElsesFolder)
{
    GTEST_SKIP() << "POSIX owners and links";
}
#else
TEST(ReportFolder, RefusesALinkAFileAndSomeoneElsesFolder)
{
    // The same why string is reused, and each refusal overwrites it with its own reason.
    TTempDir temp;
    const std::string real = temp.file("real");
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);

    const std::string link = temp.file("link");
    // The link points at a real folder owned by this user, so only the link itself causes the
    // refusal.
    fs::create_directory_symlink(real, link);
    std::string why;
    EXPECT_FALSE(TPlatformReportFolder(link).ensure(&why));
    EXPECT_EQ(why, "the report folder is a symbolic link");

    const std::string file = temp.file("file");
    WriteText(file, "x");
    EXPECT_FALSE(TPlatformReportFolder(file).ensure(&why));
    EXPECT_EQ(why, "the report folder is not a folder");

    const std::string foreign = temp.file("foreign");
    ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
    // Changing a folder's owner to another user is only allowed with privileges, so without them
    // the last case is skipped rather than failed.
    if (::chown(foreign.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "changing a folder's owner needs root";
    EXPECT_FALSE(TPlatformReportFolder(foreign).ensure(&why));
    EXPECT_EQ(why, "the report folder belongs to another user");
}
#endif

#ifdef _WIN32
TEST(ReportFolder, DefaultIsTheRuntimeFolderWhenItIsUsable)
{
    GTEST_SKIP() << "XDG_RUNTIME_DIR and TMPDIR are POSIX; Windows takes %TEMP%";
}
#else
TEST(ReportFolder, DefaultIsTheRuntimeFolderWhenItIsUsable)
{
    // The runtime folder is used with "/lumora" appended. Otherwise the fallback is TMPDIR plus
    // "lumora-" and the effective user id, so each user gets a separate folder.
    TTempDir temp;
    const std::string runtime = temp.file("run");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    const std::string tmp = temp.file("tmp");
    // Asks for the sticky, world-writable mode of a shared temporary folder.
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    TScopedEnv tmpdir("TMPDIR", tmp.c_str());
    const std::string fallback = tmp + "/lumora-" + std::to_string(::geteuid());

    {
        TScopedEnv xdg("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_EQ(TPlatformReportFolder().folder(), runtime + "/lumora");
    }
    {
        TScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(TPlatformReportFolder().folder(), fallback);
    }
    {
        // A relative runtime path is not used.
        TScopedEnv xdg("XDG_RUNTIME_DIR", "relative/run");
        EXPECT_EQ(TPlatformReportFolder().folder(), fallback);
    }
    {
        // A runtime path that is a symbolic link is not used either, even though its target is a
        // usable folder.
        const std::string link = temp.file("runlink");
        fs::create_directory_symlink(runtime, link);
        TScopedEnv xdg("XDG_RUNTIME_DIR", link.c_str());
        EXPECT_EQ(TPlatformReportFolder().folder(), fallback);
    }
    {
        // A runtime folder that does not exist falls back as well, and ensure then creates the
        // fallback with owner-only access.
        TScopedEnv xdg("XDG_RUNTIME_DIR", temp.file("missing").c_str());
        TPlatformReportFolder folder;
        ASSERT_EQ(folder.folder(), fallback);
        ASSERT_TRUE(folder.ensure());
        EXPECT_EQ(Mode(fallback), 0700);
    }
}
#endif

TEST(ReportFolder, FilePathIsTheNameInTheFolder)
{
    TTempDir temp;
    TPlatformReportFolder folder(temp.file("lumora"));
    EXPECT_EQ(ReportFilePath(folder, kCueListReportFile), PathUtf8(Utf8Path(temp.file("lumora")) / "rptCueList.tmp"));

    // The folder's path is taken by a regular file, so ensure fails and ReportFilePath gives
    // nothing.
    WriteText(temp.file("blocked"), "");
    TPlatformReportFolder blocked(temp.file("blocked"));
    EXPECT_FALSE(ReportFilePath(blocked, kTrackReportFile));
}

// ---- Writing

TEST(WriteReportFile, ReplacesTheEarlierFileWholeAndPrivately)
{
    TTempDir temp;
    const std::string path = temp.file(kCueListReportFile);
    // Three rows are written first, so any leftover from the longer earlier file would show after
    // the second write.
    ASSERT_TRUE(WriteReportRows(path, {{"1", "first"}, {"2", "first"}, {"3", "first"}}));
    ASSERT_TRUE(WriteReportRows(path, {{"9", "second"}}));
    EXPECT_EQ(ReadText(path), "9,second\r\n");
#ifndef _WIN32
    EXPECT_EQ(Mode(path), 0600);
#endif
    // Exactly one entry in the folder means no temporary or backup file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator{}), 1);
    EXPECT_EQ(ReadReportFile(path), "9,second\r\n");
}

#ifdef _WIN32
TEST(WriteReportFile, ReplacesAPlantedLinkInsteadOfWritingThroughIt)
{
    GTEST_SKIP() << "symbolic links need privileges on Windows";
}
#else
TEST(WriteReportFile, ReplacesAPlantedLinkInsteadOfWritingThroughIt)
{
    TTempDir temp;
    const std::string victim = temp.file("victim");
    WriteText(victim, "precious");
    const std::string path = temp.file(kTrackReportFile);
    // The report's path is a symbolic link to another file. ReadReportFile refuses to read through
    // it.
    fs::create_symlink(victim, path);
    // The reader does not follow the link either.
    EXPECT_FALSE(ReadReportFile(path));

    // The write replaces the link with a regular file, and the file it pointed at keeps its text.
    ASSERT_TRUE(WriteReportFile(path, "1,Cue,Type,\r\n"));
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ReadText(path), "1,Cue,Type,\r\n");
}
#endif

TEST(WriteReportFile, AFailureLeavesTheEarlierReportAndNoLitter)
{
    TTempDir temp;
    const std::string path = temp.file(kCueEditReportFile);
    ASSERT_TRUE(WriteReportFile(path, "old\r\n"));

    // Each fault set breaks one stage of the write: every write call, the flush, or the final
    // rename. Each of the three must fail with a reason, keep "old" in the file and leave no extra
    // file.
    TFileFaults failWrite;
    failWrite.failWrite = [](std::size_t) { return true; };
    TFileFaults failFlush;
    failFlush.failFlush = true;
    TFileFaults failRename;
    failRename.failRename = true;
    for (const TFileFaults* faults : {&failWrite, &failFlush, &failRename}) {
        std::string why;
        EXPECT_FALSE(WriteReportFile(path, "new\r\n", &why, faults));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(ReadText(path), "old\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator{}), 1);
    }

    // A folder in the file's place, or a folder that is not there.
    const std::string dir = temp.file("taken");
    fs::create_directory(dir);
    // The folder is given an entry so that it is not empty; writing a report onto its path must
    // fail.
    fs::create_directory(dir + "/x");
    EXPECT_FALSE(WriteReportFile(dir, "new\r\n"));
    EXPECT_FALSE(WriteReportFile(temp.file("missing/rptCueList.tmp"), "new\r\n"));
}

TEST(WriteReportFile, WritesLargeFilesWhole)
{
    TTempDir temp;
    const std::string path = temp.file("big.tmp");
    std::string text;
    // Fifty thousand lines of 18 to 22 bytes each make 1,088,890 bytes in all. The read back must
    // match byte for byte.
    for (int i = 0; i < 50000; ++i)
        text += CsvLine({std::to_string(i), "Cue", "Type", "50 t", ""});
    ASSERT_TRUE(WriteReportFile(path, text));
    EXPECT_EQ(ReadReportFile(path), text);
}

} // namespace
} // namespace lumora
