/*
 * Tests the crash-recovery snapshot: a full show image stored with the show's file name and the
 * time it was taken, behind a leading tag and followed by a CRC-32. It checks that taking a
 * snapshot leaves the editor unchanged and that a recovered show saves to the same bytes Save
 * writes. It also checks that each kind of damage is rejected with a reason, that a failed write
 * keeps the earlier snapshot, and that a snapshot which cannot be unpacked changes nothing.
 * Finally, TSnapshotWriter must carry out writes and removals in the order they are asked for.
 */
#include "store/Recovery.h"

#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "support/Files.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>

namespace lumora {
namespace {
using test::ReadBytes;

using test::TRecordingUi;
using test::TTempDir;

class RecoveryTest : public ::testing::Test {
protected:
    TRecordingUi ui;
    TEditorState state{ui};
    // WriteRecoverySnapshot is given this image as well as the editor state, and the editor's own
    // image is then checked to be unchanged.
    TShowImage scratch;
    TTempDir dir;
};

TEST(Crc32Test, KnownValues)
{
    constexpr std::string_view check = "123456789";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
    // 0xCBF43926 is the standard CRC-32 check value for the nine ASCII digits.
    EXPECT_EQ(Crc32(bytes), 0xCBF43926u);
    // Passing the CRC of the first four bytes as the starting value continues it over the other
    // five, giving the same result as a single pass.
    EXPECT_EQ(Crc32(bytes.subspan(4), Crc32(bytes.first(4))), 0xCBF43926u); // continued
    // An empty input gives 0.
    EXPECT_EQ(Crc32({}), 0u);
}

TEST_F(RecoveryTest, SnapshotRecoversTheShowSaveWouldWriteAndLeavesTheEditorAlone)
{
    // A fixed seed keeps the random show the same on every run, while covering every sub and every
    // effect.
    test::FillRandomShow(state.show(), 21, {.cues = 300, .everySub = true, .everyEffect = true});
    state.globals.notes = "Focus notes: act 2";
    state.globals.fileName = "/shows/Act 2.lmr";
    state.globals.presence = {1, 0, 0, 1, 0, 0, 0}; // as an Import leaves them
    state.globals.showChanged = 1;
    const TShow showBefore = state.show();
    const std::vector<std::uint8_t> imageBefore(state.image().file().begin(), state.image().file().end());

    const std::string path = dir.file("editor.snapshot");
    std::string why;
    // The time taken is passed in rather than read from the clock, so it can be compared exactly
    // when the snapshot is read back.
    ASSERT_TRUE(WriteRecoverySnapshot(state, scratch, path, 1'760'000'000, &why)) << why;

    // The editor's show, image and flags are as they were.
    EXPECT_TRUE(state.show() == showBefore);
    EXPECT_TRUE(std::equal(imageBefore.begin(), imageBefore.end(), state.image().file().begin()));
    EXPECT_EQ(state.globals.presence, (TPresenceFlags{1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(state.globals.showChanged, 1);

    const auto snapshot = ReadRecoverySnapshot(path, &why);
    ASSERT_TRUE(snapshot) << why;
    EXPECT_EQ(snapshot->fileName, "/shows/Act 2.lmr");
    EXPECT_EQ(snapshot->takenAt, 1'760'000'000);

    // What Save writes now is what the recovered show saves to, byte for byte.
    const std::string saved = dir.file("saved.lmr");
    SaveShowFile(state, saved);
    // The image in the snapshot equals the file Save writes, byte for byte.
    EXPECT_EQ(snapshot->image, ReadBytes(saved));

    TRecordingUi ui2;
    TEditorState recovered(ui2);
    // Cleared first, so the recovered show cannot depend on flags left from this state's
    // construction.
    recovered.globals.presence = {};
    LoadRecoverySnapshot(recovered, *snapshot);
    EXPECT_EQ(recovered.globals.notes, "Focus notes: act 2");
    const std::string again = dir.file("again.lmr");
    SaveShowFile(recovered, again);
    EXPECT_EQ(ReadBytes(again), ReadBytes(saved));
}

TEST_F(RecoveryTest, DamagedSnapshotsAreRecognised)
{
    const auto good = EncodeRecoverySnapshot(state.image().file(), "a.lmr", 100);
    ASSERT_TRUE(DecodeRecoverySnapshot(good));
    // A 5-byte name gives 8 tag bytes, 8 time bytes, a 4-byte name length at offsets 16 to 19, the
    // name at 20 to 24, the image from offset 25, and a 4-byte checksum at the end.
    ASSERT_EQ(good.size(), 8 + 8 + 4 + 5 + kShowFileSize + 4);

    struct TCase {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const TCase cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"cut short", [](auto& b) { b.resize(b.size() / 2); }},
        {"last byte missing", [](auto& b) { b.pop_back(); }},
        {"one byte more", [](auto& b) { b.push_back(0); }},
        {"tag", [](auto& b) { b[0] = 'X'; }},
        {"name length", [](auto& b) { b[16] = 6; }},
        {"huge name length", [](auto& b) { b[19] = 0x7F; }},
        {"name", [](auto& b) { b[20] ^= 1; }},
        {"a show byte", [](auto& b) { b[25 + kCueOffset + 700] ^= 0x10; }},
        {"zeroed block", [](auto& b) { std::fill_n(b.begin() + 4096, 4096, 0xFF); }},
        {"checksum", [](auto& b) { b.back() ^= 0x80; }},
    };
    for (const TCase& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(DecodeRecoverySnapshot(bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    std::string why;
    EXPECT_FALSE(ReadRecoverySnapshot(dir.file("missing.snapshot"), &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(RecoveryTest, FailedWriteKeepsTheEarlierSnapshot)
{
    const std::string path = dir.file("editor.snapshot");
    state.globals.notes = "first";
    ASSERT_TRUE(WriteRecoverySnapshot(state, scratch, path, 1));
    const auto first = ReadBytes(path);

    state.globals.notes = "second";
    TFileFaults diskFull;
    // Writes fail only past 100,000 bytes, so the new snapshot is partly written before the
    // failure.
    diskFull.failWrite = [](std::size_t written) { return written > 100'000; };
    std::string why;
    EXPECT_FALSE(WriteRecoverySnapshot(state, scratch, path, 2, &why, &diskFull));
    EXPECT_EQ(why, "No space left on device");
    // The file still holds the snapshot with the first notes.
    EXPECT_EQ(ReadBytes(path), first);
}

TEST_F(RecoveryTest, SnapshotThatCannotBeUnpackedChangesNothing)
{
    // A snapshot whose checksum is right but whose cue section is not a valid one.
    std::vector<std::uint8_t> image(kShowFileSize, 0);
    image[kCueOffset + 512] = 1;
    image[kCueOffset + 514] = 5; // no such cue type
    // An empty file name and time 5 still decode, because the checksum matches.
    const auto decoded = DecodeRecoverySnapshot(EncodeRecoverySnapshot(image, "", 5));
    ASSERT_TRUE(decoded);

    state.show().cueList.InsertCue(10, kCuePreset);
    state.globals.notes = "keep me";
    state.globals.presence = {0, 0, 0, 0, 0, 1, 0};
    const TShow before = state.show();
    // The show, notes and presence flags are all as they were, so a failed load replaces none of
    // them.
    EXPECT_THROW(LoadRecoverySnapshot(state, *decoded), ELumoraError);
    EXPECT_TRUE(state.show() == before);
    EXPECT_EQ(state.globals.notes, "keep me");
    EXPECT_EQ(state.globals.presence, (TPresenceFlags{0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(RecoveryTest, WriterDoesWhatIsAskedInOrder)
{
    const std::string path = dir.file("editor.snapshot");
    const auto bytes = [](std::uint8_t v) { return std::vector<std::uint8_t>(1000, v); };
    std::vector<std::string> ends;
    std::mutex endsMutex;
    {
        TSnapshotWriter writer;
        writer.write(path, bytes(1));
        writer.remove(path);
        writer.waitIdle();
        // The file is gone, so the removal ran after the write that was asked for before it.
        EXPECT_FALSE(std::filesystem::exists(path));

        // Removing a file that does not exist is harmless, since the writes queued after it still
        // run.
        writer.remove(path);
        for (std::uint8_t v = 2; v < 10; ++v)
            writer.write(path, bytes(v), [&](bool written, const std::string& why) {
                // ends is guarded because the callbacks may run on another thread while the test
                // reads it.
                const std::lock_guard lock(endsMutex);
                ends.push_back(written ? "ok" : why);
            });
        writer.waitIdle();
        EXPECT_EQ(ReadBytes(path), bytes(9)); // the last one asked for
        // The test accepts fewer than eight reports; it requires only that the last write reported
        // ends in success.
        EXPECT_FALSE(ends.empty());
        EXPECT_EQ(ends.back(), "ok");

        writer.write(dir.file("no such folder/editor.snapshot"), bytes(1), [&](bool written, const std::string& why) {
            const std::lock_guard lock(endsMutex);
            ends.push_back(written ? "ok" : why);
        });
        writer.waitIdle();
        // The folder does not exist, so the write fails and reports its reason rather than "ok".
        EXPECT_NE(ends.back(), "ok"); // a failure is reported with its reason

        // This write and this removal are still pending when the writer goes out of scope.
        writer.write(path, bytes(10));
        writer.remove(path);
    } // the writer finishes what it was asked before it ends
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace lumora
