/*
 * Tests the reading and writing of show files, which have the fixed size kShowFileSize, through
 * CheckShowFile, LoadShowFile, SaveShowFile and ReadShowFile, each run in a temporary folder. Test
 * shows are made by the random and full fillers, compiled into a TShowImage with CompileSections
 * and CompileNotes, and written as raw bytes, so a load can be compared with its model and a save
 * with the original bytes. Failures arrive as ELumoraError messages, taken by ErrorOf, and must
 * leave both the editor state and the file on disk unchanged. A derived fixture saves a show first
 * and then makes every save step fail, checking that the old file survives each one.
 */
#include "show/ShowFile.h"

#include "show/LumoraError.h"
#include "show/Sections.h"
#include "show/ValueHelpers.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lumora {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::WriteBytes;

namespace fs = std::filesystem;
using test::TRecordingUi;
using test::TTempDir;

// Each test gets a fresh recording UI, an editor state reporting to it, and its own temporary
// folder.
class ShowFileTest : public ::testing::Test {
protected:
    TRecordingUi ui;
    // state is built from ui, so ui must stay declared above it, because members are initialized
    // in declaration order.
    TEditorState state{ui};
    TTempDir dir;
};

// Sizes one byte short, one byte over and zero must each fail with the single incompatible-file
// message, shown as an error. A zero-filled file of the right size then passes, since only the
// size is checked here.
TEST_F(ShowFileTest, CheckRefusesEveryOtherSizeWithItsBox)
{
    for (std::size_t size : {kShowFileSize - 1, kShowFileSize + 1, std::size_t{0}}) {
        // Clearing each round leaves only this size's message to compare.
        ui.clear();
        const std::string path = dir.file("size.lmr");
        WriteBytes(path, std::vector<std::uint8_t>(size));
        EXPECT_FALSE(CheckShowFile(state, path)) << size;
        ASSERT_EQ(ui.messages(), std::vector<std::string>{kMsgIncompatibleFile}) << size;
        EXPECT_EQ(ui.shown().back().kind, "error");
    }
    ui.clear();
    WriteBytes(dir.file("ok.lmr"), std::vector<std::uint8_t>(kShowFileSize));
    EXPECT_TRUE(CheckShowFile(state, dir.file("ok.lmr")));
    EXPECT_TRUE(CheckShowFile(state, dir.file("missing.lmr"))); // the load reports it
    EXPECT_TRUE(ui.messages().empty());
}

// Saves the start show with notes, then reopens the file into a second state with its own UI and
// compares the result with the show as it was before saving.
TEST_F(ShowFileTest, SaveOfTheStartShowReopensToTheSameShow)
{
    const TShow startShow = state.show();
    state.globals.notes = "Act 1: blue";
    const std::string path = dir.file("start.lmr");
    SaveShowFile(state, path);
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kShowFileSize);
    EXPECT_EQ(bytes[kNotesOffset], 'A'); // first notes character at 1,366,857

    TRecordingUi ui2;
    TEditorState reopened(ui2);
    // Every section is taken from the file, so the whole show and the notes are replaced.
    reopened.setAllPresent();
    LoadShowFile(reopened, path);
    // Effect names come back as their stored 16 characters ("Linear" and ten spaces).
    TShow expected = startShow;
    for (auto& effect : expected.effects)
        effect.Name = PadRight16(effect.Name.view());
    EXPECT_TRUE(reopened.show() == expected);
    EXPECT_EQ(reopened.globals.notes, "Act 1: blue");
}

TEST_F(ShowFileTest, CueNumberLiesAtItsFileOffset)
{
    state.show().cueList.InsertCue(1234, kCuePreset); // cue 123.4 = 0x04D2
    const std::string path = dir.file("placement.lmr");
    SaveShowFile(state, path);
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kShowFileSize);
    // The number is stored low byte first: 0xD2 comes before 0x04.
    EXPECT_EQ(bytes[324608], 0xD2);
    EXPECT_EQ(bytes[324609], 0x04);
}

// The image is filled with random bytes before compiling, so bytes that the compile leaves alone
// are not zero. A load followed by a save must carry them through unchanged.
TEST_F(ShowFileTest, LoadThenSaveReproducesTheFileByteForByte)
{
    // A file as the console or this editor writes it, with noise in every byte that no
    // compile writes (section tails, unused record fields, device spare values).
    TShow model;
    test::FillRandomShow(model, 7);
    TShowImage image;
    // The fixed seed keeps the noise the same on every run.
    std::mt19937 rng(11);
    for (auto& b : image.file())
        b = static_cast<std::uint8_t>(rng());
    CompileSections(model, image, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
    CompileNotes("notes", image);
    const std::vector<std::uint8_t> original(image.file().begin(), image.file().end());
    const std::string in = dir.file("in.lmr");
    const std::string out = dir.file("out.lmr");
    WriteBytes(in, original);

    state.setAllPresent();
    LoadShowFile(state, in);
    // The device spare values are carried from the file, never compiled.
    for (int d = 0; d < kQvDevices; ++d)
        model.quorvel.devices[d].spare = state.show().quorvel.devices[d].spare;
    EXPECT_TRUE(state.show() == model);
    SaveShowFile(state, out);
    // The saved file must equal the original in every byte, noise included.
    EXPECT_EQ(ReadBytes(out), original);
}

// A file one byte short and a missing file both fail with the reading error. A longer file loads
// from its first kShowFileSize bytes, so the trailing 0xAB bytes are ignored and the one saved cue
// comes back.
TEST_F(ShowFileTest, ShortFileFailsAndLongFileUsesItsStart)
{
    const std::string shortFile = dir.file("short.lmr");
    WriteBytes(shortFile, std::vector<std::uint8_t>(kShowFileSize - 1));
    state.setAllPresent();
    EXPECT_EQ(ErrorOf([&] { LoadShowFile(state, shortFile); }), kMsgErrorReadingFile);
    EXPECT_EQ(ErrorOf([&] { LoadShowFile(state, dir.file("missing.lmr")); }), kMsgErrorReadingFile);

    TEditorState other(ui);
    other.show().cueList.InsertCue(50, kCueTrack);
    const std::string saved = dir.file("cues.lmr");
    SaveShowFile(other, saved);
    auto longer = ReadBytes(saved);
    longer.resize(kShowFileSize + 500, 0xAB);
    WriteBytes(saved, longer);
    // An empty message means the load threw nothing.
    EXPECT_EQ(ErrorOf([&] { LoadShowFile(state, saved); }), "");
    EXPECT_EQ(state.show().cueList.count, 1);
}

// A file whose only cue record has an invalid type must fail with the data error. The show, the
// notes and even the raw image must stay exactly as they were, although the file's notes begin
// with 'X'.
TEST_F(ShowFileTest, DamagedSectionChangesNothing)
{
    state.show().cueList.InsertCue(10, kCuePreset);
    state.show().sub(1, 1).SubType = kSubNormal;
    state.globals.notes = "keep me";
    const TShow before = state.show();
    // The image bytes are copied first, so the test can prove the failed load wrote nothing into
    // the image either.
    const std::vector<std::uint8_t> imageBefore(state.image().file().begin(), state.image().file().end());

    std::vector<std::uint8_t> bytes(kShowFileSize, 0);
    bytes[kCueOffset + 512] = 1; // record 1 in use ...
    bytes[kCueOffset + 514] = 5; // ... with cue type 5
    bytes[kNotesOffset] = 'X';
    const std::string path = dir.file("bad.lmr");
    WriteBytes(path, bytes);

    state.setAllPresent();
    EXPECT_EQ(ErrorOf([&] { LoadShowFile(state, path); }), kMsgErrorReadingData);
    EXPECT_TRUE(state.show() == before);
    EXPECT_EQ(state.globals.notes, "keep me");
    EXPECT_TRUE(std::equal(imageBefore.begin(), imageBefore.end(), state.image().file().begin()));
}

// With importing set and only the cue flag present, only the cue list is replaced. The solo
// submaster and the notes stay as they were, and an empty set of flags changes nothing at all.
TEST_F(ShowFileTest, ImportTakesOnlyTheChosenSectionsAndNeverTheNotes)
{
    TEditorState source(ui);
    test::FillRandomShow(source.show(), 3);
    source.globals.notes = "their notes";
    const std::string path = dir.file("source.lmr");
    SaveShowFile(source, path);

    state.globals.notes = "our notes";
    state.show().sub(2, 3).SubType = kSubSolo;
    const TShow before = state.show();
    state.globals.presence = {0, 0, 0, 0, 0, 1, 0}; // cues only
    state.globals.importing = 1;
    LoadShowFile(state, path);
    EXPECT_TRUE(state.show().cueList == source.show().cueList);
    TShow expected = before;
    expected.cueList = source.show().cueList;
    EXPECT_TRUE(state.show() == expected);
    EXPECT_EQ(state.globals.notes, "our notes");

    state.globals.presence = {};
    LoadShowFile(state, path); // no box checked: nothing changes
    EXPECT_TRUE(state.show() == expected);
}

// A cue of type 9 makes the compile fail with the compiling error, and the save stops before any
// file appears at the path.
TEST_F(ShowFileTest, CompileErrorWritesNoFile)
{
    state.show().cueList.InsertCue(10, kCuePreset);
    state.show().cueList.cue(1).type = 9;
    const std::string path = dir.file("never.lmr");
    EXPECT_EQ(ErrorOf([&] { SaveShowFile(state, path); }), kMsgErrorCompiling);
    EXPECT_FALSE(fs::exists(path));
}

// ---- Reading a show only to look at it

// What File > Open makes of a file (into a new state, every flag set) and what the reader
// of shows only looked at makes of it: the same show and notes, or the same failure.
TEST_F(ShowFileTest, ReadingToLookGivesTheShowAndFailuresOpenGives)
{
    // Each case pairs a name with the bytes to write; the case named "missing" writes no file at
    // all.
    struct TCase {
        std::string name;
        std::vector<std::uint8_t> bytes; // none: no file of that name
    };
    std::vector<TCase> cases;
    // compiled turns a fill function, notes and a noise seed into file bytes. A seed of 0 skips
    // the noise and leaves the image as TShowImage starts it.
    const auto compiled = [&](const std::function<void(TShow&)>& fill, const std::string& notes, std::uint32_t noise) {
        TShow model;
        fill(model);
        TShowImage image;
        std::mt19937 rng(noise);
        if (noise != 0)
            for (auto& b : image.file())
                b = static_cast<std::uint8_t>(rng());
        CompileSections(model, image, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
        CompileNotes(notes, image);
        return std::vector<std::uint8_t>(image.file().begin(), image.file().end());
    };
    cases.push_back({"new show", compiled([](TShow& m) { m.ResetShow(); }, "", 0)});
    cases.push_back({"full show", compiled([](TShow& m) { test::FillFullShow(m, 3); }, "Act 2", 0)});
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
        cases.push_back({"random show " + std::to_string(seed),
                         compiled([seed](TShow& m) { test::FillRandomShow(m, seed); },
                                  std::string(seed == 4 ? kNotesSize : seed * 7, 'n'), seed)});
    std::mt19937 rng(99);
    for (int i = 1; i <= 6; ++i) { // arbitrary bytes: most are refused by one section or another
        std::vector<std::uint8_t> bytes(kShowFileSize);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        cases.push_back({"arbitrary bytes " + std::to_string(i), bytes});
    }
    auto twoDamaged = compiled([](TShow& m) { test::FillRandomShow(m, 8); }, "x", 0);
    twoDamaged[kCueOffset + 514] = 5;                           // cue record 1 of type 5 ...
    std::fill_n(twoDamaged.begin() + kQvSetupOffset, 64, 0xFF); // ... and the Quorvel setup too
    // With two sections damaged at once, both readers must report the same one of the two
    // failures.
    cases.push_back({"two sections damaged", twoDamaged});
    auto longer = compiled([](TShow& m) { test::FillRandomShow(m, 9); }, "long", 0);
    longer.resize(kShowFileSize + 300, 0xAB);
    cases.push_back({"longer than a show", longer});
    cases.push_back({"one byte short", std::vector<std::uint8_t>(kShowFileSize - 1, 0)});
    // This file ends exactly where the notes begin.
    cases.push_back({"only the notes missing", std::vector<std::uint8_t>(kNotesOffset, 0)});
    cases.push_back({"empty", {}});
    cases.push_back({"missing", {}});

    // An outcome holds either the error text and detail, or the show and notes that were read.
    struct TOutcome {
        std::string error, detail;
        std::unique_ptr<TShow> show;
        std::string notes;
    };
    // A thrown ELumoraError becomes an outcome, so both readers are compared the same way. Any
    // other exception still escapes and fails the test.
    const auto caught = [](const std::function<TOutcome()>& read) {
        try {
            return read();
        } catch (const ELumoraError& e) {
            return TOutcome{e.what(), e.detail(), nullptr, {}};
        }
    };
    int refused = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("case.lmr");
        // The same path serves every case, so the previous file is removed first; the "missing"
        // case depends on this.
        fs::remove(path);
        if (c.name != "missing")
            WriteBytes(path, c.bytes);
        const TOutcome opened = caught([&] {
            auto fresh = std::make_unique<TEditorState>(ui);
            fresh->setAllPresent();
            LoadShowFile(*fresh, path);
            return TOutcome{{}, {}, std::make_unique<TShow>(fresh->show()), fresh->globals.notes};
        });
        const TOutcome read = caught([&] {
            // ReadShowFile takes only the path, with no editor state or UI.
            TReadShow r = ReadShowFile(path);
            return TOutcome{{}, {}, std::move(r.show), std::move(r.notes)};
        });
        // The two readers must agree on the error, its detail, and whether a show came back at
        // all; only then are the shows and notes compared.
        EXPECT_EQ(read.error, opened.error);
        EXPECT_EQ(read.detail, opened.detail);
        ASSERT_EQ(read.show != nullptr, opened.show != nullptr);
        if (opened.show) {
            EXPECT_TRUE(*read.show == *opened.show);
            EXPECT_EQ(read.notes, opened.notes);
        } else {
            ++refused;
        }
    }
    EXPECT_GE(refused, 8); // the damaged, short, empty and missing files, at least
    // Neither reader may show a message: failures come only as exceptions.
    EXPECT_TRUE(ui.messages().empty());
}

// ---- The safe save

class SafeSaveTest : public ShowFileTest {
protected:
    // Saves the start show to show.lmr and keeps its bytes as old, then adds a cue so any later
    // successful save would differ from old.
    void SetUp() override
    {
        target = dir.file("show.lmr");
        SaveShowFile(state, target);
        old = ReadBytes(target);
        state.show().cueList.InsertCue(25, kCueTrack); // something new to save
    }
    // Besides the unchanged bytes, no other file may be left in the folder, so a leftover
    // temporary file also fails the test.
    void ExpectOldFileKept()
    {
        EXPECT_EQ(ReadBytes(target), old);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename(), "show.lmr") << "left behind: " << entry.path();
    }
    std::string target;
    std::vector<std::uint8_t> old;
};

TEST_F(SafeSaveTest, EveryFailingStepKeepsTheOldFile)
{
    // Each fault makes one step of the save fail: a write, depending on the byte count it is
    // given, the flush, or the rename.
    const TFileFaults faults[] = {
        {.failWrite = [](std::size_t written) { return written == 0; }},
        {.failWrite = [](std::size_t written) { return written >= 700000; }},
        {.failWrite = nullptr, .failFlush = true},
        {.failWrite = nullptr, .failFlush = false, .failRename = true},
    };
    for (const auto& fault : faults) {
        // Every fault must give the writing error and leave the old file as it was.
        EXPECT_EQ(ErrorOf([&] { SaveShowFile(state, target, &fault); }), kMsgErrorWritingFile);
        ExpectOldFileKept();
    }
}

#ifdef _WIN32
TEST_F(SafeSaveTest, FileSizeLimitOfTheSystemKeepsTheOldFile)
{
    GTEST_SKIP() << "Windows has no per-process file-size limit; a full disk is the failing write of "
                    "EveryFailingStepKeepsTheOldFile";
}
#else
// The test forks, so the file-size limit binds only the child process.
TEST_F(SafeSaveTest, FileSizeLimitOfTheSystemKeepsTheOldFile)
{
    // A real short write: the child may not write more than 100,000 bytes into any file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of killing the
        // child, so the save sees a real short write.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message = ErrorOf([&] { SaveShowFile(state, target); });
        // _exit leaves the child without running the test framework's teardown. Its status is 0
        // only if the save reported the writing error.
        _exit(message == kMsgErrorWritingFile ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The parent requires a normal exit with status 0, then checks the old file, which the child's
    // save used in the same folder.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectOldFileKept();
}
#endif

#ifdef _WIN32
TEST_F(SafeSaveTest, SavingThroughALinkReplacesTheFileItNames)
{
    GTEST_SKIP() << "symbolic links need privileges on Windows, and POSIX modes are not Windows attributes";
}
#else
// Saving through a symbolic link must keep the link and replace the contents of the file it names.
// That file must also keep its permission bits: owner read and write, and group read.
TEST_F(SafeSaveTest, SavingThroughALinkReplacesTheFileItNames)
{
    const std::string link = dir.file("link.lmr");
    fs::create_symlink("show.lmr", link);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SaveShowFile(state, link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadBytes(target), old);
    EXPECT_EQ(ReadBytes(target).size(), kShowFileSize);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

// A device, an existing folder, and a path inside a folder that does not exist must all fail with
// the writing error; /dev/null must still be a character device afterwards.
TEST_F(SafeSaveTest, RefusesToReplaceADeviceOrFolder)
{
#ifdef _WIN32
    for (const char* device : {"NUL", "con.lmr", "\\\\.\\A:"})
        EXPECT_EQ(ErrorOf([&] { SaveShowFile(state, device); }), kMsgErrorWritingFile) << device;
#else
    EXPECT_EQ(ErrorOf([&] { SaveShowFile(state, "/dev/null"); }), kMsgErrorWritingFile);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
#endif
    fs::create_directory(dir.file("folder.lmr"));
    EXPECT_EQ(ErrorOf([&] { SaveShowFile(state, dir.file("folder.lmr")); }), kMsgErrorWritingFile);
    EXPECT_EQ(ErrorOf([&] { SaveShowFile(state, dir.file("no/such/folder.lmr")); }), kMsgErrorWritingFile);
}

} // namespace
} // namespace lumora
