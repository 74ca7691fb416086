// lumora-cli's Quorvel reports and the QV type file commands, in-process.

#include "cli/Cli.h"
#include "support/CliRun.h"

#include "quorvel/QVReports.h"
#include "quorvel/QVTypeFile.h"
#include "show/ShowFile.h"
#include "show/ShowImage.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace lumora::cli {
namespace {

// Two types, three devices (one without a type), a continuous action and an action
// without loops, position 7 with device 12 in slot 3.
void FillQuorvel(TQuorvel& q)
{
    TQVType& spot = q.type(2);
    spot.name = "            Spot";
    spot.attrNames[0] = "Pan";
    spot.width[0] = 1;
    spot.mastering[0] = 1;
    spot.attrNames[1] = "Tilt";
    spot.source[1] = 12;
    q.type(4).name = "Scroller";
    q.type(4).attrNames[0] = "Frame";
    q.device(12) = {"Stage L", 2, 10, {}};
    q.device(13) = {"Plain", 0, 0, {}};
    q.device(14) = {"Colour", 4, 1023, {}};
    q.action(3).loops = kQvLoopsContinuous;
    q.action(3).positions[0] = 7;
    q.action(3).times[0] = 25;
    q.action(4).positions[0] = 9; // loops 0: not printed
    TQVPosition& p = q.position(7);
    p.timeMap.fill(kQvNoTime);
    p.slotDevices[2] = 12;
    p.slotMasters[2] = 200;
    StoreAttribute(p, q.type(2), 10, 1, 1000, 25);
    StoreAttribute(p, q.type(2), 10, 2, 255, kQvNoTime);
}

class CliQuorvelTest : public ::testing::Test {
protected:
    test::TTempDir dir;
    test::TRecordingUi ui;
    std::string show = dir.file("qv.lmr");
    std::string other = dir.file("other.lmr");

    void SetUp() override
    {
        TEditorState state(ui);
        FillQuorvel(state.show().quorvel);
        SaveShowFile(state, show);
        TEditorState empty(ui);
        SaveShowFile(empty, other);
    }
    TQuorvel loaded(const std::string& path)
    {
        TEditorState state(ui);
        state.setAllPresent();
        LoadShowFile(state, path);
        return state.show().quorvel;
    }
};

TEST_F(CliQuorvelTest, ReportsWriteTheEditorsDataFiles)
{
    const TQuorvel q = loaded(show);
    const struct {
        std::vector<std::string> args;
        std::vector<TReportRow> rows;
    } cases[] = {
        {{"qv-types", "--type", "2"}, QvTypeReportRows(q, {2})},
        {{"qv-types"}, QvTypeReportRows(q, {1, 2, 3, 4, 5, 6, 7, 8})},
        {{"qv-devices"}, QvDeviceReportRows(q)},
        {{"qv-actions"}, QvActionReportRows(q, {3})},
        {{"qv-actions", "--action", "4"}, {}},
        {{"qv-position", "--position", "7"}, QvPositionReportRows(q, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[2] : ""));
        const std::string csv = dir.file("out.csv");
        std::vector<std::string> args = {"report"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {show, "--csv", csv});
        const TRun run = Cli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(ReadText(csv), CsvText(c.rows));
    }
    const std::string first = "7,12,Stage L,200,2,1,Pan,,16 Bit,1000,2.5\r\n";
    EXPECT_EQ(ReadText(dir.file("out.csv")).substr(0, first.size()), first);
}

TEST_F(CliQuorvelTest, PositionReportRefusals)
{
    const std::string csv = dir.file("pos.csv");
    TRun run = Cli({"report", "qv-position", show, "--position", "101", "--csv", csv});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(kMsgQvPositionBetween), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    run = Cli({"report", "qv-position", show, "--position", "8", "--csv", csv});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(kMsgQvNothingToPrint), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(csv));
    run = Cli({"report", "qv-types", show, "--type", "9", "--csv", csv});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(kMsgQvTypeBetween), std::string::npos) << run.err;
}

TEST_F(CliQuorvelTest, TypeFileRoundTripsByteForByte)
{
    const std::string qvt = dir.file("spot.qvt");
    ASSERT_EQ(Cli({"qvt", "export", show, "--type", "2", "-o", qvt}).code, 0);
    const std::string exported = ReadText(qvt);
    const auto expected = EncodeQvTypeRecord(loaded(show).type(2));
    EXPECT_EQ(exported, std::string(expected.begin(), expected.end()));

    const std::string out = dir.file("out.lmr");
    const TRun run = Cli({"qvt", "import", other, "--type", "5", qvt, "-o", out});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string again = dir.file("again.qvt");
    ASSERT_EQ(Cli({"qvt", "export", out, "--type", "5", "-o", again}).code, 0);
    EXPECT_EQ(ReadText(again), exported);
    EXPECT_EQ(loaded(out).type(5), loaded(show).type(2));
}

TEST_F(CliQuorvelTest, DamagedTypeFilesAreRefusedWithNoOutput)
{
    const std::string qvt = dir.file("spot.qvt");
    ASSERT_EQ(Cli({"qvt", "export", show, "--type", "2", "-o", qvt}).code, 0);
    const std::string good = ReadText(qvt);
    std::string longName = good;
    longName[0] = 17; // a name's length byte above its 16 characters
    std::string longAttribute = good;
    longAttribute[17 + 9 * 38] = 9; // attribute 39's above its 8
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {{good.substr(0, 484), "shorter than a type record"},
                 {good + "x", "longer than a type record"},
                 {longName, "length byte is above its field"},
                 {longAttribute, "length byte is above its field"}};
    for (const auto& c : cases) {
        const std::string bad = dir.file("bad.qvt");
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.bytes;
        const std::string out = dir.file("never.lmr");
        const TRun run = Cli({"qvt", "import", other, "--type", "1", bad, "-o", out});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(kMsgErrorImportingQvt), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(Cli({"qvt", "export", show, "--type", "9", "-o", qvt}).code, 2);
}

// Types as a console or a damaged diskette may leave them: every byte of the eight type
// records random, so sources, widths and masterings lie outside what the type editor
// offers. Each exports, imports into another show and exports again to the same bytes.
TEST_F(CliQuorvelTest, RandomByteTypesExportAndImportByteForByte)
{
    std::mt19937 rng(20261213);
    std::string bytes = ReadText(show);
    for (std::size_t i = 0; i < kQvTypes * 445; ++i)
        bytes[kQvSetupOffset + i] = static_cast<char>(rng() & 0xFF);
    const std::string arbitrary = dir.file("arbitrary.lmr");
    WriteText(arbitrary, bytes);
    TQuorvel q = loaded(arbitrary);
    int outside = 0; // fields the type editor's cells cannot show as they are
    for (int t = 1; t <= kQvTypes; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        for (int k = 0; k < kQvAttributes; ++k)
            outside += q.type(t).source[k] > 26 || q.type(t).width[k] > 1 || q.type(t).mastering[k] > 2;
        const std::string qvt = dir.file("t.qvt");
        ASSERT_EQ(Cli({"qvt", "export", arbitrary, "--type", std::to_string(t), "-o", qvt}).code, 0);
        const std::string exported = ReadText(qvt);
        const auto expected = EncodeQvTypeRecord(q.type(t));
        ASSERT_EQ(exported, std::string(expected.begin(), expected.end()));

        const std::string out = dir.file("into.lmr");
        const std::string into = std::to_string(t % kQvTypes + 1);
        const TRun run = Cli({"qvt", "import", other, "--type", into, qvt, "-o", out, "--no-backup"});
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string again = dir.file("again.qvt");
        ASSERT_EQ(Cli({"qvt", "export", out, "--type", into, "-o", again}).code, 0);
        EXPECT_EQ(ReadText(again), exported);
    }
    EXPECT_GT(outside, 100);
}

} // namespace
} // namespace lumora::cli
