// The macro report's data file, byte for byte, and its range checks.

#include "macros/MacroReports.h"

#include "support/MacroFixtures.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora {
namespace {

using test::SetMacroKeys;
using test::TRecordingUi;
using test::TTempDir;

// Each test gets its own fresh set of macros, a temporary directory for the report file, and a UI
// that records messages so the range cases can read them back.
class MacroReportTest : public ::testing::Test {
protected:
    // Every test starts with all macros empty, so a test fills only the macros it names through
    // set().
    std::unique_ptr<TMacros> macros = std::make_unique<TMacros>();
    TTempDir temp;
    TRecordingUi ui;

    // Macro numbers are 1-based, as the report prints them, so macro n sits at index n - 1.
    void set(int n, std::initializer_list<std::uint8_t> bytes) { SetMacroKeys((*macros)[n - 1], bytes); }
    std::string print(const TMacroReportChoice& choice, TReportOutcome expected = TReportOutcome::Written)
    {
        const std::string path = temp.file("rptmacro.tmp");
        std::filesystem::remove(path);
        EXPECT_EQ(PrintMacroReport(*macros, choice, ui, path), expected);
        return ReadReportFile(path).value_or("<none>");
    }
    // Builds the lines of positions that print empty. For example, Lines(4, 3, 4) gives
    // "4,3,\r\n4,4,\r\n". Both ends are included.
    static std::string Lines(int macro, int from, int to)
    {
        std::string text;
        for (int k = from; k <= to; ++k)
            text += std::to_string(macro) + "," + std::to_string(k) + ",\r\n";
        return text;
    }
};

TEST_F(MacroReportTest, ASubHandleThenAKeyThenEmptyPositions)
{
    set(4, {254, 3, 7, 19});
    // The first three bytes make up one line at position 1, and the fourth byte is position 2. The
    // remaining 16 zero bytes of the 20 print as positions 3 to 18, so positions count lines, not
    // bytes.
    const std::string expected = "4,1,Load Sub Handle 3 With 7\r\n4,2,RECORD\r\n" + Lines(4, 3, 18);
    EXPECT_EQ(print({TMacroReportMode::All}), expected);
}

TEST_F(MacroReportTest, UnreadablePositionsPrintTheirOwnName)
{
    std::initializer_list<std::uint8_t> bytes = {9, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 252, 254};
    set(2, bytes);
    // There are 20 bytes: two lines of one byte each, 16 empty lines, then 252 taking 254 as its
    // parameter for position 19. That gives 19 lines in all.
    const std::string expected = "2,1,<undefined>\r\n2,2,EMPTYEND\r\n" + Lines(2, 3, 18) + "2,19,Run Position 254\r\n";
    EXPECT_EQ(print({TMacroReportMode::Current, 2}), expected);
    set(2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254, 253});
    // With one byte left after the 254, no line is made from them; positions 19 and 20 each print
    // as undefined.
    EXPECT_EQ(print({TMacroReportMode::Current, 2}), Lines(2, 1, 18) + "2,19,<undefined>\r\n2,20,<undefined>\r\n");
}

TEST_F(MacroReportTest, EmptyMacrosGiveNoLinesAndRangesAreChecked)
{
    set(10, {1});
    set(12, {2});
    // Macro 11 is empty, so the report file is written but holds no lines.
    EXPECT_EQ(print({TMacroReportMode::Current, 11}), "");
    // In the range 11 to 12, the empty macro 11 adds nothing and macro 12 prints all 20 positions.
    EXPECT_EQ(print({TMacroReportMode::Range, 1, "11", "12"}), "12,1,AB STOP/REV\r\n" + Lines(12, 2, 20));

    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"10", "5", "The \"To\" macro number needs to be same or larger than the \"From\" macro number."},
        {"1", "2501", "The From/To range number(s) are too large."},
        {"0", "5", "The From/To range number(s) are too small."},
        {"-3", "5", "The From/To range number(s) are too small."},
        {"a", "5", "Unable to read From/To range numbers."},
        {"", "", "Unable to read From/To range numbers."},
    };
    for (const Case& c : cases) {
        // The UI is cleared so that each case sees exactly the one message it caused.
        ui.clear();
        EXPECT_EQ(print({TMacroReportMode::Range, 1, c.from, c.to}, TReportOutcome::Refused), "<none>");
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.from << ".." << c.to;
    }
}

} // namespace
} // namespace lumora
