// A show saved on one platform is the same bytes as one saved on another, and the
// companion's JSON dump the same text: the same show gives the same checksums on Linux
// and on Windows, in-process and through the program's own standard output.

#include "cli/Cli.h"
#include "show/ShowFile.h"
#include "store/Recovery.h"
#include "support/CliRun.h"
#include "support/ProgramRun.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>

namespace lumora::cli {
namespace {

std::string Hex(std::uint32_t crc)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc);
    return text;
}

std::string Checksum(const std::string& text)
{
    return Hex(Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

TEST(SameBytes, AShowFileAndItsDumpAreTheSameOnEveryPlatform)
{
    test::TTempDir dir;
    test::TRecordingUi ui;
    TEditorState state(ui);
    test::FillRandomShow(state.show(), 2024, {.cues = 120});
    state.globals.notes = "Act 1\r\nNotes with a line break\nand \xc3\xa9 accents";
    const std::string show = dir.file("show.lmr");
    SaveShowFile(state, show);

    // Taken on Linux; Windows must give the very same.
    constexpr const char* kShowChecksum = "65f006a4";
    constexpr const char* kDumpChecksum = "bccef05e";
    EXPECT_EQ(Checksum(ReadText(show)), kShowChecksum);
    const TRun dump = Cli({"dump", show});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(Checksum(dump.out), kDumpChecksum);

    // The program itself: its standard output carries the bytes as they are (no CR added).
    const std::string out = dir.file("dump.json");
    ASSERT_EQ(test::RunProgram(LUMORA_CLI_PATH, {"dump", show}, test::TProgramStreams{{}, out, {}}), 0);
    EXPECT_TRUE(ReadText(out) == dump.out);

    // And built back from that text, the show file again.
    const std::string rebuilt = dir.file("rebuilt.lmr");
    ASSERT_EQ(Cli({"build", out, "-o", rebuilt, "--base", show}).code, 0);
    EXPECT_EQ(Checksum(ReadText(rebuilt)), kShowChecksum);
}

} // namespace
} // namespace lumora::cli
