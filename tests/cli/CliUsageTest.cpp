// lumora-cli's word to its users: every command's own --help, the manual page that
// covers every option, and the exit status of a command that saved its output and could
// not print what it did.

#include "cli/Cli.h"
#include "cli/CliReports.h"
#include "cli/CliShowsFixture.h"
#include "store/SafeFile.h"
#include "support/CliRun.h"
#include "support/CueFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <set>
#include <streambuf>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;

// Every "-o" and "--name" the text names.
std::set<std::string> OptionsIn(const std::string& text)
{
    // A std::set drops duplicates, so an option named in several usage lines is checked once, and
    // the set iterates in sorted order.
    std::set<std::string> options;
    // Group 2 is the option. It counts only at the start of the text or after whitespace, '[', '('
    // or '|'. So "[--dry-run]" gives "--dry-run" and "-o OUT.lmr" gives "-o". A hyphen inside a
    // word such as "cue-levels" never starts a match. Of the one-dash options, only "-o" is
    // collected.
    const std::regex option(R"((^|[\s\[(|])(-o|--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

// Each case's first line, mentions and omissions show that the help printed belongs to the command
// asked about, not the whole usage.
TEST(CliUsageTest, EveryCommandAnswersHelpWithItsOwnUsage)
{
    const struct {
        std::vector<std::string> args;
        // Compared through rfind(first, 0) below, so it is a prefix, not the whole line.
        std::string first; // the usage's first line starts so
        std::vector<std::string> mentions;
        // Lines of other commands that must be absent; they prove the help was narrowed to this
        // command.
        std::vector<std::string> notMentioned;
    } cases[] = {
        {{"merge", "--help"},
         "usage: lumora-cli merge SHOW.lmr SOURCE -o OUT.lmr",
         {"--no-backup", "--dry-run", "--policy"},
         {"lumora-cli disk", "lumora-cli qvt"}},
        {{"merge", "a.lmr", "b.lmr", "--cues", "1-3", "-h"}, "usage: lumora-cli merge", {"--qv"}, {"lumora-cli info"}},
        {{"disk", "read", "--help"},
         "usage: lumora-cli disk read IMAGE.img",
         {"--strict", "LIST:"},
         {"lumora-cli disk write"}},
        {{"disk", "--help"}, "usage: lumora-cli disk new", {"lumora-cli disk verify", "LIST:"}, {"lumora-cli merge"}},
        {{"info", "--help"}, "usage: lumora-cli info SHOW.lmr", {}, {"LIST:", "lumora-cli dump"}},
        {{"build", "--help"},
         "usage: lumora-cli build SHOW.json",
         {"standard input", "--no-backup"},
         {"lumora-cli report"}},
        {{"ascii", "import", "--help"},
         "usage: lumora-cli ascii import",
         {"--dry-run", "--new"},
         {"lumora-cli ascii export"}},
        {{"cues", "import", "--help"},
         "usage: lumora-cli cues import SHOW.lmr SHEET.csv",
         {"--columns", "--dry-run", "--no-backup", "Follow"},
         {"lumora-cli cues export", "lumora-cli ascii"}},
        {{"report", "--help"}, "usage: lumora-cli report NAME", {"cue-levels", "qv-position"}, {"lumora-cli merge"}},
        {{"report", "cue-levels", "--help"}, "usage: lumora-cli report NAME", {"cue-levels"}, {"qv-position"}},
        {{"help", "qvt"}, "usage: lumora-cli qvt export", {"lumora-cli qvt import"}, {"lumora-cli merge"}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        // Joins the arguments with spaces so a failing expectation names the command line that
        // caused it.
        SCOPED_TRACE(line);
        // TRun holds the exit code and the captured standard output and error text.
        const TRun run = Cli(c.args);
        EXPECT_EQ(run.code, kExitOk);
        // Help goes to standard output only; anything on standard error fails the case.
        EXPECT_EQ(run.err, "");
        // rfind from position 0 can only match at 0, so this is 0 exactly when the output starts
        // with c.first.
        EXPECT_EQ(run.out.rfind(c.first, 0), 0u) << run.out;
        for (const std::string& text : c.mentions)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << " in\n" << run.out;
        for (const std::string& text : c.notMentioned)
            EXPECT_EQ(run.out.find(text), std::string::npos) << text << " in\n" << run.out;
    }
    // "--" ends the options: a file of that name is no request for help; an unknown
    // command stays a usage error.
    EXPECT_EQ(Cli({"info", "--", "--help"}).code, kExitFailure);
    // Help is not answered before the command is known: an unknown name with --help is still a
    // usage error, not kExitOk.
    EXPECT_EQ(Cli({"frobnicate", "--help"}).code, kExitUsage);
}

TEST(CliUsageTest, TheManualPageCoversEveryCommandAndOption)
{
    // The manual page is read from the source tree through the LUMORA_SOURCE_DIR macro, not from
    // an installed copy.
    std::string page = ReadText(LUMORA_SOURCE_DIR "/packaging/lumora-cli.1");
    // An empty or unread page would make every find below fail, so it is stopped here with one
    // clear message.
    ASSERT_FALSE(page.empty());
    // In roff, "\-" is a minus sign. Turning it into a plain hyphen lets "\-\-policy" match
    // "--policy".
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    // Drops the font escapes \fB, \fI, \fR and \fP. For example, "\fB\-\-notes\fR" becomes
    // "--notes" after both replacements.
    page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");

    // Every option comes from the global usage text, plus each report's own option specs, which
    // that text need not spell out.
    std::set<std::string> options = OptionsIn(UsageText());
    for (const TCliReport& report : CliReports())
        for (const TOptionSpec& option : report.options)
            options.insert(std::string(option.name));
    // A floor on the count, so a broken regex or an empty usage text cannot pass by checking
    // nothing.
    ASSERT_GT(options.size(), 20u);
    for (const std::string& option : options)
        EXPECT_NE(page.find(option), std::string::npos) << option;
    // Every command, including two-word ones such as "disk verify", must appear somewhere in the
    // page.
    for (const char* command : {"info", "dump", "build", "disk new", "disk write", "disk read", "disk verify", "check",
                                "diff", "merge", "qvt export", "qvt import", "ascii export", "ascii import", "cues export",
                                "cues import", "report"})
        EXPECT_NE(page.find(command), std::string::npos) << command;
    // merge's own options are named in its own entry.
    const auto merge = page.find(".BI merge");
    // The merge entry begins at ".BI merge"; if the page has no such line, the entry checks below
    // cannot run.
    ASSERT_NE(merge, std::string::npos);
    // The entry runs up to the next ".TP" found after ".BI". If none follows, find returns npos,
    // and substr takes the rest of the page.
    const std::string entry = page.substr(merge, page.find(".TP", merge + 4) - merge);
    for (const char* option : {"-o", "--no-backup", "--dry-run", "--json", "--policy", "--notes", "--qv"})
        EXPECT_NE(entry.find(option), std::string::npos) << option << " in\n" << entry;
    EXPECT_NE(page.find("--help"), std::string::npos);
    // The page must document the exit status the closed-output tests expect, written as ".B 5".
    EXPECT_NE(page.find(".B 5"), std::string::npos) << "exit status 5";
}

// A standard output that takes nothing, as a pipe whose reader has gone.
class TClosedPipe final : public std::streambuf {
protected:
    // Fails every single-character write with eof, so the ostream sets its error state. It sets
    // errno to EPIPE, as a write to a pipe without a reader does, and the expected message below
    // carries "(Broken pipe)".
    int overflow(int) override
    {
        errno = EPIPE;
        return traits_type::eof();
    }
    // Bulk writes fail too: reporting 0 characters written makes the stream fail whichever path
    // the output takes.
    std::streamsize xsputn(const char*, std::streamsize) override
    {
        errno = EPIPE;
        return 0;
    }
};

// Builds two show files that differ in their cues, an ASCII desk file and a CSV cue sheet. Each
// command in commands() reads these and saves to out.
class CliSaveThenPrintTest : public TCliShowsTest {
protected:
    void SetUp() override
    {
        test::TRecordingUi ui;
        TEditorState mine(ui), theirs(ui);
        test::SetCues(mine.show().cueList, {{10, kCuePreset, {{1, 50}}}});
        // "mine" becomes the show the commands edit; "theirs", with one changed level and an extra
        // cue, is the merge source.
        SaveShowFile(mine, show);
        test::SetCues(theirs.show().cueList, {{10, kCuePreset, {{1, 90}}}, {30, kCueTrack, {{2, 40}}}});
        SaveShowFile(theirs, source);
        // Lines end in CRLF, as do the CSV expectations elsewhere.
        WriteText(asc, "IDENT 3:0\r\nCUE 5\r\nUP 3\r\nCHAN 4/50\r\nENDDATA\r\n");
        WriteText(sheet, "Cue,Label\r\n5,Sunrise\r\n");
    }

    // Every command ends in "-o out", so each one saves a file before it prints its report.
    std::vector<std::vector<std::string>> commands() const
    {
        return {{"merge", show, source, "--cues", "1-999", "-o", out},
                {"merge", show, source, "--cues", "1-999", "--json", "-o", out},
                {"ascii", "import", show, asc, "-o", out},
                {"cues", "import", show, sheet, "-o", out}};
    }

    std::string show = dir.file("house.lmr");
    std::string source = dir.file("act2.lmr");
    std::string asc = dir.file("desk.asc");
    std::string sheet = dir.file("sm.csv");
    // The shared output path; each test removes it before a command runs so a stale file cannot
    // satisfy the size check.
    std::string out = dir.file("out.lmr");
};

TEST_F(CliSaveThenPrintTest, AClosedStandardOutputStillSavesAndSaysSo)
{
    for (const auto& args : commands()) {
        SCOPED_TRACE(args[0] + " " + args[3]);
        // Without this, the size check could pass on the file the previous command saved.
        fs::remove(out);
        TClosedPipe closed;
        std::ostream stdOut(&closed);
        std::ostringstream err;
        // An empty standard input; none of these commands reads it.
        std::istringstream in;
        // The save succeeded but the report could not be printed. That has its own exit status,
        // distinct from kExitOk and kExitFailure.
        EXPECT_EQ(RunCli(args, in, stdOut, err), kExitSavedNotPrinted);
        // The one line on standard error names the failed stream, the errno text and the path that
        // was saved.
        EXPECT_EQ(err.str(), "lumora-cli: standard output: write failed (Broken pipe); " + out + " was saved\n");
        // A file of exactly kShowFileSize bytes shows that the whole show was written despite the
        // failed print.
        EXPECT_EQ(FileSize(out), std::optional<std::uint64_t>(kShowFileSize));
    }
    // With --dry-run nothing is written, and a failed print is a failure.
    TClosedPipe closed;
    // A fresh closed stream for the dry-run case, outside the loop.
    std::ostream stdOut(&closed);
    std::ostringstream err;
    std::istringstream in;
    fs::remove(out);
    // With --dry-run and no -o there is nothing saved to report, so a failed print is a plain
    // failure.
    EXPECT_EQ(RunCli({"merge", show, source, "--cues", "1-999", "--dry-run"}, in, stdOut, err), kExitFailure);
    EXPECT_FALSE(fs::exists(out));
}

// The program itself with its standard output a pipe nobody reads any more, as in
// `lumora-cli merge ... | head -1`: it is not killed before it saves, and says so.
TEST_F(CliSaveThenPrintTest, ThePipeOfAReaderThatStoppedDoesNotStopTheSave)
{
#ifdef _WIN32
    // The test is skipped, not failed, on Windows.
    GTEST_SKIP() << "SIGPIPE, fork and exec are POSIX; the closed standard output is tested in-process above";
#else
    for (const auto& args : commands()) {
        SCOPED_TRACE(args[0] + " " + args[3]);
        fs::remove(out);
        int pipeEnds[2];
        // pipeEnds[0] is the read end and pipeEnds[1] the write end.
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]); // the reader is gone before anything is written
        // The child's standard error goes to a file because the parent cannot read the child's
        // streams after exec.
        const std::string errFile = dir.file("err.txt");
        // fork returns 0 in the child and the child's pid in the parent; the branch below runs
        // only in the child.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Opened with mode 0600 and truncated, so an earlier command's message cannot remain
            // in the file.
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(pipeEnds[1], 1);
            ::dup2(err, 2);
            // execv takes char* const[], so the strings are cast. argv[0] is the program path
            // given by the LUMORA_CLI_PATH macro.
            std::vector<char*> argv{const_cast<char*>(LUMORA_CLI_PATH)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            // execv needs a null pointer to end the argument list.
            argv.push_back(nullptr);
            ::execv(LUMORA_CLI_PATH, argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // waitpid fills this with the child's exit or signal information.
        int status = 0;
        // A negative return or another pid means the wait failed; the status would then be
        // meaningless.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Writing to a pipe with no reader raises SIGPIPE, and by default that ends the process.
        // If the child died that way, WIFEXITED is false and the signal number is printed.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        // The same exit status as the in-process test, now from the real binary.
        EXPECT_EQ(WEXITSTATUS(status), kExitSavedNotPrinted);
        // The child's standard error file must hold exactly the same message as the in-process
        // run.
        EXPECT_EQ(ReadText(errFile),
                  "lumora-cli: standard output: write failed (Broken pipe); " + out + " was saved\n");
        EXPECT_EQ(FileSize(out), std::optional<std::uint64_t>(kShowFileSize));
    }
#endif
}

} // namespace
} // namespace lumora::cli
