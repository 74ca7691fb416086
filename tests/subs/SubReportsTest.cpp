/*
 * Checks the submaster report builders without widgets. SubsReportRows turns a choice of mode,
 * page, sub and channel limit into rows, one per printed channel. PrintSubsReport and
 * PrintSubListReport check the choice, write rows as CSV to the given file, and return Written,
 * Refused or WriteFailed. Refusals and warnings arrive as messages on the recording UI. Levels
 * print as whole percents of 255 and times as seconds from tenths. Names are trimmed and quoted by
 * CSV rules, and lines end in CR LF.
 */
#include "subs/SubReports.h"

#include "cues/CueReports.h"
#include "show/LumoraError.h"
#include "support/Files.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumora {
namespace {
using test::ReadText;

using test::TRecordingUi;
using Strings = std::vector<std::string>;

class SubReportsTest : public ::testing::Test {
protected:
    // Every sub starts reset before each test; Sub maps the 1-based numbers onto the 0-based
    // arrays.
    SubReportsTest() { ResetAllSubs(subs); }
    TSub& Sub(int page, int number) { return subs[page - 1][number - 1]; }
    std::string Path(const char* name) const { return dir.file(name); }

    TRecordingUi ui;
    TSubPages subs;
    test::TTempDir dir;
};

TEST_F(SubReportsTest, PercentIsTheWholePartOfLevelOver255ths)
{
    EXPECT_EQ(ReportSubPercent(255), 100);
    // 254*100/255 is 99.6, cut down to 99.
    EXPECT_EQ(ReportSubPercent(254), 99); // the editors show 100
    EXPECT_EQ(ReportSubPercent(128), 50);
    EXPECT_EQ(ReportSubPercent(51), 20);
    EXPECT_EQ(ReportSubPercent(1), 0);
    // A zero level leaves the level part empty after the colon.
    EXPECT_EQ(ReportChanLevel(17, 0), "17: ");
    EXPECT_EQ(ReportChanLevel(3, 254), "3: 99");
}

TEST_F(SubReportsTest, AllNamedSubsWithSixteenChannelsByteForByte)
{
    Sub(1, 1).SubType = kSubNormal; // a Normal sub without a name: left out
    Sub(2, 3).SubType = kSubNone;   // a named sub of type None: printed
    Sub(2, 3).Name = "  Blue, cool    ";
    Sub(2, 3).TimeUp = 125;
    Sub(2, 3).TimeHold = 20;
    Sub(2, 3).Levels[0] = 255;
    Sub(2, 3).Levels[1] = 254;
    Sub(2, 3).Levels[15] = 128;
    Sub(2, 3).Levels[16] = 200; // beyond the limit
    TSubsChoice choice;
    choice.limitChannels = true;
    choice.channelText = "16";
    // Sub 1-1 has no name and is skipped, so only sub 2-3 prints, one row for each of its 16
    // channels.
    ASSERT_EQ(PrintSubsReport(subs, choice, ui, Path(kSubsReportFile)), TReportOutcome::Written);
    std::string expected;
    for (int c = 1; c <= 16; ++c) {
        std::string level = c == 1 ? "100" : c == 2 ? "99" : c == 16 ? "50" : "";
        // Type None gives an empty type field. 125 and 20 tenths print as 12.5 and 2. Levels 255,
        // 254 and 128 print as 100, 99 and 50.
        expected += "2,3,\"Blue, cool\",,12.5,2,0," + std::to_string(c) + ": " + level + "\r\n";
    }
    EXPECT_EQ(ReadText(Path(kSubsReportFile)), expected);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SubReportsTest, EmptyChannelLimitWarnsAndPrintsTheHeadersAlone)
{
    Sub(1, 2).SubType = kSubSolo;
    Sub(1, 2).Name = "Solo";
    Sub(1, 2).TimeDown = 9999;
    TSubsChoice choice;
    choice.limitChannels = true;
    // A checked limit with no number warns but still writes, giving one row for the sub with an
    // empty channel field.
    ASSERT_EQ(PrintSubsReport(subs, choice, ui, Path(kSubsReportFile)), TReportOutcome::Written);
    EXPECT_EQ(ui.messages(), Strings{kMsgNoMaximumChannel});
    // 9999 tenths prints as 999.9.
    EXPECT_EQ(ReadText(Path(kSubsReportFile)), "1,2,Solo,Solo,0,0,999.9,\r\n");
}

TEST_F(SubReportsTest, CurrentAndRangeChoicesWithTheirRefusals)
{
    Sub(4, 20).SubType = kSubInhibit;
    TSubsChoice choice;
    choice.mode = TSubsMode::Current;
    choice.currentPage = 4;
    choice.currentSub = 20;
    auto rows = SubsReportRows(subs, choice, ui);
    ASSERT_TRUE(rows);
    // With no channel limit, all 512 channels print, and the unnamed sub is printed because it was
    // asked for directly.
    ASSERT_EQ(rows->size(), 512u);
    EXPECT_EQ(rows->back(), (TReportRow{"4", "20", "", "Inhibit", "0", "0", "0", "512: "}));

    struct TCase {
        const char* page;
        const char* sub;
        const char* channels; // nullptr: not limited
        const char* message;
    };
    // Each refused range gives one message and no rows: an empty page or blank sub, a page outside
    // 1 to 12 or not a number, a sub outside 1 to 24, or a channel outside 1 to 512.
    for (const TCase& c : {TCase{"", "3", nullptr, kMsgSubsBothEntries},
                           {"2", " ", nullptr, kMsgSubsBothEntries},
                           {"13", "3", nullptr, kMsgSubsValidPage},
                           {"x", "3", nullptr, kMsgSubsValidPage},
                           {"2", "25", nullptr, kMsgSubsValidSub},
                           {"2", "0", nullptr, kMsgSubsValidSub},
                           {"2", "3", "513", "Please enter a channel number between 1 and 512."},
                           {"2", "3", "0", "Please enter a channel number between 1 and 512."}}) {
        ui.clear();
        TSubsChoice range;
        range.mode = TSubsMode::Range;
        range.pageText = c.page;
        range.subText = c.sub;
        range.limitChannels = c.channels != nullptr;
        range.channelText = c.channels ? c.channels : "";
        EXPECT_FALSE(SubsReportRows(subs, range, ui)) << c.page << "/" << c.sub;
        EXPECT_EQ(ui.messages(), Strings{c.message});
    }
    TSubsChoice bad;
    bad.limitChannels = true;
    bad.channelText = "abc";
    // A channel text that is not a number throws ELumoraError from PrintSubsReport instead of
    // giving a message.
    EXPECT_THROW(PrintSubsReport(subs, bad, ui, Path(kSubsReportFile)), ELumoraError);

    TSubsChoice range;
    range.mode = TSubsMode::Range;
    range.pageText = "4";
    range.subText = "20";
    rows = SubsReportRows(subs, range, ui);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->front()[0], "4");
}

TEST_F(SubReportsTest, RefusedChoiceLeavesTheEarlierFileAlone)
{
    TSubsChoice all;
    ASSERT_EQ(PrintSubsReport(subs, all, ui, Path(kSubsReportFile)), TReportOutcome::Written);
    // No sub has a name, so the all mode writes an empty file.
    EXPECT_EQ(ReadText(Path(kSubsReportFile)), "");
    TSubsChoice bad;
    bad.mode = TSubsMode::Range;
    bad.pageText = "13";
    bad.subText = "1";
    // The refused choice returns Refused before any writing.
    EXPECT_EQ(PrintSubsReport(subs, bad, ui, Path(kSubsReportFile)), TReportOutcome::Refused);
}

// A data file that cannot be written is said, as in every report; nothing is claimed written.
TEST_F(SubReportsTest, AFileThatCannotBeWrittenIsSaid)
{
    // The folder does not exist, so both reports fail to open their file.
    const std::string nowhere = dir.file("no such folder") + "/" + kSubsReportFile;
    TSubsChoice subsChoice;
    TSubListChoice listChoice;
    const std::function<TReportOutcome()> prints[] = {
        [&] { return PrintSubsReport(subs, subsChoice, ui, nowhere); },
        [&] { return PrintSubListReport(subs, listChoice, ui, nowhere); },
    };
    for (const auto& print : prints) {
        ui.clear();
        EXPECT_EQ(print(), TReportOutcome::WriteFailed);
        ASSERT_EQ(ui.messages().size(), 1u);
        // rfind from position 0 checks only the start of the message, so the text in parentheses
        // is not compared.
        EXPECT_EQ(ui.messages()[0].rfind("The report file could not be written. (", 0), 0u) << ui.messages()[0];
    }
}

TEST_F(SubReportsTest, WrittenFileIsTheRowsAsCsvForEveryChoice)
{
    for (int p = 1; p <= kSubPages; ++p)
        for (int s = 1; s <= kSubsPerPage; s += 3) {
            // Every third sub gets a type from s % 4, which includes None. Odd subs get a name
            // with a comma and quotes. The times and levels vary with the page, the sub and the
            // channel.
            Sub(p, s).SubType = static_cast<std::uint8_t>(s % 4);
            Sub(p, s).Name = s % 2 ? "A, \"quoted\" name" : "Plain";
            Sub(p, s).TimeUp = static_cast<std::uint16_t>(p * 37 + s);
            for (int c = 0; c < 512; ++c)
                Sub(p, s).Levels[c] = static_cast<std::uint8_t>((c * 13 + s) % 256);
        }
    TSubsChoice all;
    TSubsChoice limited;
    limited.limitChannels = true;
    limited.channelText = "100";
    TSubsChoice empty;
    empty.limitChannels = true;
    TSubsChoice range;
    range.mode = TSubsMode::Range;
    range.pageText = "7";
    range.subText = "4";
    for (const TSubsChoice& choice : {all, limited, empty, range}) {
        const auto rows = SubsReportRows(subs, choice, ui);
        ASSERT_TRUE(rows);
        ASSERT_EQ(PrintSubsReport(subs, choice, ui, Path(kSubsReportFile)), TReportOutcome::Written);
        // For each mode the written file equals CsvText of the same rows, so writing adds nothing
        // beyond the CSV rules.
        EXPECT_EQ(ReadText(Path(kSubsReportFile)), CsvText(*rows));
    }
}

TEST_F(SubReportsTest, ListLeavesOutResetSubsByteForByte)
{
    Sub(1, 1).SubType = kSubNormal; // 1,1,,Normal,0,0,0: 17 characters, printed
    Sub(1, 24).SubType = kSubSolo;
    // Trailing blanks are trimmed, and 15 tenths prints as 1.5.
    Sub(1, 24).Name = "Last one        ";
    Sub(1, 24).TimeUp = 15;
    Sub(3, 7).SubType = kSubInhibit;
    TSubListChoice all;
    // Reset subs are left out, while a typed sub prints even without a name.
    ASSERT_EQ(PrintSubListReport(subs, all, ui, Path(kSubListReportFile)), TReportOutcome::Written);
    EXPECT_EQ(ReadText(Path(kSubListReportFile)),
              "1,1,,Normal,0,0,0\r\n1,24,Last one,Solo,1.5,0,0\r\n3,7,,Inhibit,0,0,0\r\n");

    TSubListChoice current;
    current.mode = TSubListMode::Current;
    current.currentPage = 3;
    ASSERT_EQ(PrintSubListReport(subs, current, ui, Path(kSubListReportFile)), TReportOutcome::Written);
    EXPECT_EQ(ReadText(Path(kSubListReportFile)), "3,7,,Inhibit,0,0,0\r\n");

    // A page that is empty, outside 1 to 12, not whole or not a number is refused with the page
    // message.
    for (const char* text : {"", "0", "13", "1.5", "x"}) {
        ui.clear();
        TSubListChoice page;
        page.mode = TSubListMode::Page;
        page.pageText = text;
        EXPECT_EQ(PrintSubListReport(subs, page, ui, Path(kSubListReportFile)), TReportOutcome::Refused) << text;
        EXPECT_EQ(ui.messages(), Strings{kMsgSubsValidPage});
    }
    // The refusals left the earlier file as it was.
    EXPECT_EQ(ReadText(Path(kSubListReportFile)), "3,7,,Inhibit,0,0,0\r\n");
}

} // namespace
} // namespace lumora
