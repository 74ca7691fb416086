// lumora-cli against an unlucky user and a hostile file: outputs that name an input,
// shows replaced by other commands, FIFOs and devices as inputs, JSON built to hurt, a
// file-size limit and an endless standard input.

#include "cli/Cli.h"
#include "cli/CliShowsFixture.h"
#include "cli/JsonText.h"
#include "support/CliRun.h"
#include "support/FifoReleaser.h"
#include "support/ProgramRun.h"

#include "show/ShowFile.h"
#include "store/Backups.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <streambuf>
#include <thread>
#include <tuple>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

#ifndef _WIN32
using test::TFifoReleaser;
#endif

// The safe save's temporary files (".NAME.*.tmp") in a folder.
int TemporaryFiles(const fs::path& folder)
{
    // Counts every entry with the .tmp extension, whatever the rest of its name.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".tmp" ? 1 : 0;
    return count;
}

class CliHardeningTest : public TCliShowsTest {
protected:
    // Each test starts with two saved shows, the first one's JSON dump, a type 1 QV type file
    // exported from it, and a new diskette image.
    void SetUp() override
    {
        SaveShow(show, "the show");
        SaveShow(other, "another show");
        const TRun dump = Cli({"dump", show});
        ASSERT_EQ(dump.code, 0) << dump.err;
        std::ofstream(showJson) << dump.out;
        ASSERT_EQ(Cli({"qvt", "export", show, "--type", "1", "-o", qvt}).code, 0);
        ASSERT_EQ(Cli({"disk", "new", image}).code, 0);
    }

    std::string show = dir.file("show.lmr");
    std::string other = dir.file("other.lmr");
    std::string showJson = dir.file("show.json");
    std::string qvt = dir.file("type.qvt");
    std::string image = dir.file("disk.img");
};

// ---- an output that is an input

TEST_F(CliHardeningTest, OutputThatIsAnInputIsRefusedAndTheInputStays)
{
    // A hard link gives the same file a second name, so comparing paths as text cannot find the
    // match.
    const std::string link = dir.file("link.lmr"); // another name for the show: a hard link
    fs::create_hard_link(show, link);
    const std::string jsonLink = dir.file("link.json");
#ifdef _WIN32
    fs::create_hard_link(showJson, jsonLink); // symbolic links need privileges on Windows
#else
    fs::create_symlink(showJson, jsonLink);
#endif
    struct TCase {
        std::vector<std::string> args;
        std::string output;
        std::string input;
    };
    // Each case names its output by the same path, a hard link or a symbolic link to an input, and
    // expects a message naming both the output and the input.
    const std::vector<TCase> cases = {
        {{"qvt", "export", show, "--type", "1", "-o", show}, show, show},
        {{"qvt", "export", show, "--type", "1", "-o", link}, link, show},
        {{"report", "cue-list", show, "--csv", link}, link, show},
        {{"build", showJson, "-o", jsonLink}, jsonLink, showJson},
        {{"disk", "read", image, "-o", image}, image, image},
        {{"disk", "write", show, link}, link, show},
        {{"qvt", "import", show, "--type", "2", qvt, "-o", qvt}, qvt, qvt},
    };
    for (const TCase& c : cases) {
        const Bytes before = ReadBytes(c.input);
        const TRun run = Cli(c.args);
        EXPECT_EQ(run.code, kExitFailure) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.err, "lumora-cli: " + c.output + ": not written, because it is the same file as the input " +
                               c.input + "\n");
        // The refused command must leave the input's bytes unchanged.
        EXPECT_EQ(ReadBytes(c.input), before) << c.args[0] << " " << c.args[1];
    }
    // A refused write also leaves no temporary file in the folder.
    EXPECT_EQ(TemporaryFiles(dir.path()), 0);
}

TEST_F(CliHardeningTest, EveryCommandThatReplacesAShowKeepsItAsABackup)
{
    const std::string target = dir.file("Target.lmr");
    const std::vector<std::vector<std::string>> commands = {
        {"qvt", "import", show, "--type", "2", qvt, "-o", target},
        {"qvt", "export", show, "--type", "1", "-o", target},
        {"report", "profiles", show, "--csv", target},
        {"disk", "new", target},
    };
    // Each command overwrites a copy of other, even when its output is not a show; the backups
    // folder is emptied before each run, so exactly one backup must appear.
    for (const auto& args : commands) {
        fs::remove_all(backups);
        fs::remove(target);
        fs::copy_file(other, target);
        const TRun run = Cli(args);
        ASSERT_EQ(run.code, 0) << args[0] << " " << args[1] << ": " << run.err;
        const auto kept = ListBackups(backups, "Target");
        ASSERT_EQ(kept.size(), 1u) << args[0] << " " << args[1];
        EXPECT_EQ(ReadBytes(kept[0]), ReadBytes(other)) << args[0] << " " << args[1];
    }

    // The show a qvt import updates in place is kept too, unless told not to.
    const Bytes before = ReadBytes(show);
    // An import written back onto its own input show is allowed, unlike the refused cases above,
    // and it keeps a backup.
    ASSERT_EQ(Cli({"qvt", "import", show, "--type", "2", qvt, "-o", show}).code, 0);
    const auto kept = ListBackups(backups, "show");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), before);
    // With --no-backup the show is replaced and the backup count stays 1.
    ASSERT_EQ(Cli({"qvt", "import", other, "--type", "3", qvt, "-o", show, "--no-backup"}).code, 0);
    EXPECT_EQ(ListBackups(backups, "show").size(), 1u);
}

// ---- standard output

TEST_F(CliHardeningTest, TextsGoToStandardOutputAndWhatNeedsAFileSaysSo)
{
    // A text output to "-" is printed, byte for byte what its file holds.
    const std::string asc = dir.file("show.asc");
    const std::string csv = dir.file("cues.csv");
    for (const auto& [toFile, toOut, file] :
         std::vector<std::tuple<std::vector<std::string>, std::vector<std::string>, std::string>>{
             {{"ascii", "export", show, "-o", asc}, {"ascii", "export", show, "-o", "-"}, asc},
             {{"report", "profiles", show, "--csv", csv}, {"report", "profiles", show, "--csv", "-"}, csv},
             {{"report", "channel-hookup", show, "--csv", csv},
              {"report", "channel-hookup", show, "--csv", "-"},
              csv},
             {{"cues", "export", show, "-o", csv}, {"cues", "export", show, "-o", "-"}, csv}}) {
        // "-" as the output prints the same bytes the file form writes.
        SCOPED_TRACE(toOut[0] + " " + toOut[1]);
        ASSERT_EQ(Cli(toFile).code, 0);
        const TRun printed = Cli(toOut);
        EXPECT_EQ(printed.code, 0) << printed.err;
        EXPECT_EQ(printed.err, "");
        EXPECT_FALSE(printed.out.empty());
        EXPECT_EQ(printed.out, ReadText(file));
    }

    // A show, a PDF, a type file, a picture or an image needs a file: refused with the
    // reason, and no file named "-" appears.
    const std::string show = "a show is saved as a file, with a backup of the one it replaces (dump prints a show as "
                             "text), not to standard output";
    // The local string show hides the fixture's member of the same name, so the member is reached
    // through this->show.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"build", showJson, "-o", "-"}, "-o -: " + show},
        {{"disk", "read", image, "-o", "-"}, "-o -: " + show},
        {{"merge", this->show, other, "--cues", "all", "-o", "-"}, "-o -: " + show},
        {{"qvt", "import", this->show, "--type", "2", qvt, "-o", "-"}, "-o -: " + show},
        {{"ascii", "import", "--new", asc, "-o", "-"}, "-o -: " + show},
        {{"cues", "import", this->show, csv, "-o", "-"}, "-o -: " + show},
        {{"qvt", "export", this->show, "--type", "1", "-o", "-"},
         "-o -: a QV type file is binary and is written as a file, not to standard output"},
        {{"report", "cue-list", this->show, "--pdf", "-"},
         "--pdf -: a PDF is binary and is written as a file (--csv - prints the report's data), not to standard "
         "output"},
        {{"overview", this->show, "-o", "-"},
         "-o -: a picture is written as a .svg or .png file (its extension says which), not to standard output"},
        {{"disk", "new", "-"}, "disk new -: a diskette image is written as a file, not to standard output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const TRun run = Cli(c.args);
        EXPECT_EQ(run.code, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("lumora-cli: " + c.line + "\n", 0), 0u) << run.err;
        // The relative path "-" is checked so that no file of that name is created in the working
        // folder.
        EXPECT_FALSE(fs::exists("-"));
    }
}

// ---- inputs that are not files

TEST_F(CliHardeningTest, FifosAndDevicesAsInputsAreRefusedWithTheReason)
{
    const std::string out = dir.file("out.lmr");
    const Bytes imageBefore = ReadBytes(image);
    struct TInput {
        std::string path;
        std::string reason;
    };
#ifdef _WIN32
    // No FIFOs here; Windows takes its device names as devices in every folder.
    const std::vector<TInput> inputs = {{"NUL", "a device name on Windows"},
                                        {dir.file("aux.lmr"), "a device name on Windows"},
                                        {dir.path().string(), "Is a directory"}};
#else
    // A FIFO is opened for reading, and that open would wait for a writer, so the command has to
    // refuse it by its file type.
    const std::string fifo = dir.file("fifo.lmr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const TFifoReleaser release({fifo});
    const std::vector<TInput> inputs = {{fifo, "a FIFO, not a regular file"},
                                        {"/dev/zero", "a character device, not a regular file"},
                                        {dir.path().string(), "Is a directory"}};
#endif
    // Every command is tried with every unsuitable input: each must fail, name the reason on
    // standard error, and create no output file.
    for (const TInput& bad : inputs) {
        const std::string& f = bad.path;
        const std::vector<std::vector<std::string>> commands = {
            {"info", f},
            {"dump", f},
            {"check", f},
            {"build", f, "-o", out},
            {"build", showJson, "--base", f, "-o", out},
            {"qvt", "import", show, "--type", "1", f, "-o", out},
            {"qvt", "import", f, "--type", "1", qvt, "-o", out},
            {"qvt", "export", f, "--type", "1", "-o", out},
            {"disk", "write", f, image},
            {"disk", "verify", f, image},
            {"report", "cue-list", f, "--csv", out},
        };
        for (const auto& args : commands) {
            const TRun run = Cli(args);
            EXPECT_NE(run.code, 0) << f << ": " << args[0] << " " << args[1];
            EXPECT_NE(run.err.find(bad.reason), std::string::npos) << f << ": " << run.err;
            EXPECT_FALSE(fs::exists(out)) << f << ": " << args[0] << " " << args[1];
        }
    }
    // The disk write and verify commands must leave the image unchanged.
    EXPECT_EQ(ReadBytes(image), imageBefore);
}

// ---- JSON built to hurt

TEST_F(CliHardeningTest, HostileJsonIsRefusedNamingWhatIsWrong)
{
    const std::string out = dir.file("out.lmr");
    // 100000 nested arrays, far past the 64-level limit; the object case below nests 65 levels,
    // one level past it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 65; ++i)
            text += "{\"a\":";
        return text + "1" + std::string(65, '}');
    }();
    struct TCase {
        std::string json;
        std::string message;
    };
    // A duplicate key is reported with the JSON path of the object that holds it, such as
    // cues.list[2].
    const std::vector<TCase> cases = {
        {deep, "values nested more than 64 levels deep"},
        {deepObjects, "values nested more than 64 levels deep"},
        {R"({"format": "lumora-show", "format": "lumora-show"})", R"(top level: key "format" is given twice)"},
        {R"({"cues": {"list": [{}, {}, {"number": 1, "timeUp": 2, "timeUp": 3}]}})",
         R"(cues.list[2]: key "timeUp" is given twice)"},
        {R"({"quorvel": {"types": [[{"a": [{"x": 1}, {"x": 1, "y": 2, "x": 3}]}]]}})",
         R"(quorvel.types[0][0].a[1]: key "x" is given twice)"},
    };
    for (const TCase& c : cases) {
        const TRun run = Cli({"build", "-", "-o", out}, c.json);
        EXPECT_EQ(run.code, kExitFailure);
        EXPECT_EQ(run.err, "lumora-cli: standard input: not valid JSON: " + c.message + "\n");
    }
    // No case may produce the output file.
    EXPECT_FALSE(fs::exists(out));

    // Nesting up to the limit and keys that differ only in case are fine.
    std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_NO_THROW(ParseJsonText(deepest));
    // Keys that differ only in case are kept as separate keys, in the order they were written.
    EXPECT_EQ(ParseJsonText(R"({"b": 1, "a": {"A": 2, "a": 3}})").dump(), R"({"b":1,"a":{"A":2,"a":3}})");
}

// Standard input that never ends (or is merely huge) is cut off where a file would be.
TEST_F(CliHardeningTest, StandardInputIsLimitedAsFilesAre)
{
    // A stream buffer that serves size spaces in 64 KiB blocks and then reports end of file.
    class TEndless final : public std::streambuf {
    public:
        explicit TEndless(std::size_t size) : m_left(size) { m_block.fill(' '); }

    protected:
        int_type underflow() override
        {
            if (m_left == 0)
                return traits_type::eof();
            // The last block is shortened so that exactly size bytes are served in total.
            const std::size_t n = std::min(m_left, m_block.size());
            m_left -= n;
            setg(m_block.data(), m_block.data(), m_block.data() + n);
            // Returns the first character of the block, as underflow must when data is available.
            return traits_type::to_int_type(m_block[0]);
        }

    private:
        std::array<char, 1 << 16> m_block{};
        std::size_t m_left;
    };
    // One byte more than 256 MiB: the expected error is the size limit, so reading stops there
    // rather than at the content.
    TEndless spaces((std::size_t{256} << 20) + 1);
    std::istream in(&spaces);
    const std::string out = dir.file("out.lmr");
    const TRun run = Cli({"build", "-", "-o", out}, in);
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(run.err, "lumora-cli: standard input: too large for a show (more than 256 MiB)\n");
    EXPECT_FALSE(fs::exists(out));
}

// ---- the program itself: standard input, a file-size limit

TEST_F(CliHardeningTest, StandardInputThatIsTheOutputIsRefused)
{
    const Bytes before = ReadBytes(showJson);
    const std::string err = dir.file("err.txt");
    // The program reads its standard input from showJson and is asked to write the same file, so
    // the check must work on the actual file rather than the "-" in the arguments.
    EXPECT_EQ(
        test::RunProgram(LUMORA_CLI_PATH, {"build", "-", "-o", showJson}, test::TProgramStreams{showJson, {}, err}),
        kExitFailure);
    EXPECT_EQ(ReadText(err),
              "lumora-cli: " + showJson + ": not written, because it is the same file as standard input\n");
    EXPECT_EQ(ReadBytes(showJson), before);
}

#ifdef _WIN32
TEST_F(CliHardeningTest, FileSizeLimitFailsTheSaveAndKeepsTheHistory)
{
    GTEST_SKIP() << "Windows has no per-process file-size limit";
}
#else
TEST_F(CliHardeningTest, FileSizeLimitFailsTheSaveAndKeepsTheHistory)
{
    const std::string out = dir.file("Small.lmr");
    std::ofstream(out) << "an earlier small file";
    const std::string err = dir.file("err.txt");
    // The shell caps the size of files the child may write, and XDG_DATA_HOME places the child's
    // data folder inside the test folder.
    const std::string command = "ulimit -f 200; XDG_DATA_HOME=" + Quoted(dir.file("data")) + " exec " +
                                Quoted(LUMORA_CLI_PATH) + " build " + Quoted(showJson) + " -o " + Quoted(out) + " 2>" +
                                Quoted(err);
    // Three failed tries must each leave the old file, the same error and no temporary file
    // behind.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int status = std::system(("sh -c " + Quoted(command)).c_str());
        // Going past a file-size limit raises SIGXFSZ by default, so the program must exit
        // normally and report the failure.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
        EXPECT_EQ(WEXITSTATUS(status), kExitFailure);
        EXPECT_NE(ReadText(err).find("File too large"), std::string::npos) << ReadText(err);
        EXPECT_EQ(ReadText(out), "an earlier small file");
        EXPECT_EQ(TemporaryFiles(dir.path()), 0);
    }
    // The file the failed saves would have replaced is kept once, not once a try.
    const auto kept = ListBackups(backups, "Small");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), "an earlier small file");
}
#endif

} // namespace
} // namespace lumora::cli
