// The safe save's temporary files: short enough for every name, locked while written,
// and removed once a killed writer left them behind; and a new file that never replaces.

#include "store/SafeFile.h"

#include "support/Environment.h"
#include "support/Files.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TTempDir;
using test::WriteText;

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The hidden files in a folder: what saves leave beside a show.
std::vector<std::string> Hidden(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string()[0] == '.')
            names.push_back(entry.path().filename().string());
    return names;
}

void Age(const fs::path& file, std::chrono::seconds age)
{
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

constexpr char kKilledSaveVariable[] = "LUMORA_TEST_KILLED_SAVE";

// The writer of KilledSave, in a process of its own (this test program started again):
// it saves the file it is given and ends without any clean-up once part of the new
// content is written, as a killed program does.
TEST(SafeFileTest, DISABLED_KilledWriter)
{
    const auto path = test::GetEnv(kKilledSaveVariable);
    if (!path)
        GTEST_SKIP() << "started by KilledSave only";
    TFileFaults faults;
    faults.failWrite = [](std::size_t written) {
        if (written > 0)
            std::_Exit(9);
        return false;
    };
    WriteFileAtomically(*path, Bytes(std::string(200'000, 'n')), nullptr, &faults);
    std::_Exit(0);
}

// A save of path that is killed midway: its temporary file stays behind.
void KilledSave(const std::string& path)
{
    ASSERT_EQ(test::TTestAlone("SafeFileTest.DISABLED_KilledWriter", kKilledSaveVariable, path).run(), 9);
}

TEST(SafeFileTest, AKilledWritersFileGoesAndARunningWritersStays)
{
    TTempDir dir;
    const std::string show = dir.file("Finale.lmr");
    WriteText(show, "old");
    KilledSave(show);
    KilledSave(show);
    ASSERT_EQ(Hidden(dir.path()).size(), 2u);
    EXPECT_EQ(ReadText(show), "old");

    // A save running now holds its own file: the killed ones go, its own stays.
    TFileFaults watching;
    int removedMeanwhile = -1;
    std::vector<std::string> during;
    watching.failWrite = [&](std::size_t written) {
        if (written > 0 && removedMeanwhile < 0) {
            removedMeanwhile = RemoveStaleTempFiles(show);
            during = Hidden(dir.path());
        }
        return false;
    };
    ASSERT_TRUE(WriteFileAtomically(show, Bytes(std::string(200'000, 'x')), nullptr, &watching));
    EXPECT_EQ(removedMeanwhile, 2);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind(".Finale.lmr~", 0), 0u) << during[0];
    EXPECT_TRUE(Hidden(dir.path()).empty());
    EXPECT_EQ(ReadText(show).size(), 200'000u);
}

TEST(SafeFileTest, WhatCountsAsLeftBehind)
{
    const struct {
        const char* name;
        const char* content;
        int ageSeconds;
        bool removed;
    } cases[] = {
        {".Finale.lmr~0123456789abcdef.tmp", "part", 0, true},     // no lock: its writer is gone
        {".Finale.lmr~0123456789abcdef.tmp", "", 0, false},        // maybe not locked yet
        {".Finale.lmr~0123456789abcdef.tmp", "", 120, true},       // never written to
        {".Finale.lmr.0123456789abcdef.tmp", "part", 0, false},    // an earlier version, maybe writing
        {".Finale.lmr.0123456789abcdef.tmp", "part", 7200, true},  // an earlier version, long gone
        {".Other.lmr~0123456789abcdef.tmp", "part", 7200, false},  // another show's
        {".Finale.lmr~0123456789abcdeg.tmp", "part", 7200, false}, // not a name a save gives
        {".Finale.lmr~0123456789abcdef.tmp.x", "part", 7200, false},
        {".Finale.lmr.lock", "", 7200, false}, // a save's lock, never a temporary file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.ageSeconds) + " s");
        TTempDir dir;
        const fs::path file = dir.path() / c.name;
        WriteText(file.string(), c.content);
        Age(file, std::chrono::seconds(c.ageSeconds));
        EXPECT_EQ(RemoveStaleTempFiles(dir.file("Finale.lmr")), c.removed ? 1 : 0);
        EXPECT_EQ(fs::exists(file), !c.removed);
    }
}

TEST(SafeFileTest, EveryNameTheFileSystemTakesSaves)
{
    TTempDir dir;
    std::string accented = "x"; // the 64th byte falls inside a character
    while (accented.size() + 2 + 4 <= 255)
        accented += "\xC3\xA9"; // é
    for (const std::string& name : {std::string(250, 'a'), std::string(251, 'b') + ".lmr", accented + ".lmr"}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir.file(name);
        std::string why;
        ASSERT_TRUE(WriteFileAtomically(path, Bytes("one"), &why)) << why;
        ASSERT_TRUE(WriteFileAtomically(path, Bytes("two"), &why)) << why;
        EXPECT_EQ(ReadText(path), "two");
    }
    EXPECT_TRUE(Hidden(dir.path()).empty());
}

TEST(SafeFileTest, ANewFileNeverReplacesOne)
{
    TTempDir dir;
    const std::string path = dir.file("kept.lmr");
    bool exists = true;
    std::string why;
    ASSERT_TRUE(WriteNewFileAtomically(path, Bytes("first"), &why, &exists)) << why;
    EXPECT_FALSE(exists);
    EXPECT_FALSE(WriteNewFileAtomically(path, Bytes("second"), &why, &exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(ReadText(path), "first");
    EXPECT_TRUE(Hidden(dir.path()).empty());

    // One that another program makes while this one writes is not replaced either.
    const std::string late = dir.file("late.lmr");
    TFileFaults appears;
    appears.failWrite = [&](std::size_t written) {
        if (written > 0 && !fs::exists(late))
            WriteText(late, "theirs");
        return false;
    };
    exists = false;
    EXPECT_FALSE(WriteNewFileAtomically(late, Bytes(std::string(200'000, 'm')), &why, &exists, &appears));
    EXPECT_TRUE(exists);
    EXPECT_EQ(ReadText(late), "theirs");
    EXPECT_TRUE(Hidden(dir.path()).empty());
}

// In a folder only this program writes into (a show's backups): the temporary files of
// killed saves of any name go; a running save's own and every other file stay.
TEST(SafeFileTest, AFolderLosesOnlyItsKilledSavesFiles)
{
    TTempDir dir;
    KilledSave(dir.file("a.lmr"));
    KilledSave(dir.file("b.lmr"));
    WriteText(dir.file(".keep"), "someone's");
    WriteText(dir.file("a.lmr"), "a");
    int removedMeanwhile = -1;
    std::vector<std::string> during;
    TFileFaults watching;
    watching.failWrite = [&](std::size_t written) {
        if (written > 0 && removedMeanwhile < 0) {
            removedMeanwhile = RemoveStaleTempFilesIn(dir.path().string());
            during = Hidden(dir.path());
        }
        return false;
    };
    ASSERT_TRUE(WriteFileAtomically(dir.file("c.lmr"), Bytes(std::string(200'000, 'c')), nullptr, &watching));
    EXPECT_EQ(removedMeanwhile, 2);
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(Hidden(dir.path()), std::vector<std::string>{".keep"});
    EXPECT_EQ(ReadText(dir.file("a.lmr")), "a");
}

} // namespace
} // namespace lumora
