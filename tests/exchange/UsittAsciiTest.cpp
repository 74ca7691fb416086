/*
 * Tests the USITT ASCII exchange in both directions: exporting a show to text, reading that text
 * back, and applying what was read to a new or open show. Round-trip tests compile the original
 * and the imported show and require the two images to be equal byte for byte. Reader tests feed
 * hand-written files and check the imported fields in tenths and bytes. Mapping tests check each
 * line of the import report and its closing counts. The Import, File and Compiled helpers come
 * from the import fixture, and every read path here goes from ExportUsittAscii or literal text
 * through ReadUsittAscii and ApplyUsittAscii.
 */
#include "exchange/UsittAscii.h"

#include "exchange/AsciiImportFixture.h"
#include "exchange/AsciiKeywords.h"
#include "show/EditorState.h"
#include "show/LumoraError.h"
#include "show/Sections.h"
#include "show/ValueHelpers.h"
#include "support/ArbitraryShow.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <set>

namespace lumora {
namespace {

using test::Compiled;
using test::File;
using test::Import;
using test::TImported;

// ---- Round trips

TEST(UsittAsciiRoundTrip, FullShowsCompileToTheSameImageByteForByte)
{
    // Each seed is exported twice, once with levels written as hex bytes and once as percents, so
    // that both level forms have to round-trip.
    for (const bool percent : {false, true}) {
        for (std::uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (percent ? " percent" : " hex"));
            auto show = std::make_unique<TShow>();
            test::FillFullShow(*show, seed);
            const std::string text = ExportUsittAscii(*show, {.percent = percent});
            const TImported back = Import(text);
            // No note from the import may say that something was skipped. A full show holds
            // nothing that this console cannot take.
            for (const TAsciiNote& n : back.notes)
                EXPECT_NE(n.kind, TAsciiNoteKind::Skipped) << n.text;
            // A full show fills the cue list to its limit of 1,000 and fills every sub on every
            // page.
            EXPECT_EQ(back.counts.cues, 1000);
            EXPECT_EQ(back.counts.subs, kSubPages * kSubsPerPage);
            const auto a = Compiled(*show);
            const auto b = Compiled(*back.show);
            // Comparing the compiled images, and not the show objects, catches any field the
            // export drops or alters, even one that is not shown here.
            EXPECT_TRUE(std::equal(a->file().begin(), a->file().end(), b->file().begin()));
        }
    }
}

TEST(UsittAsciiRoundTrip, SmallShowsWithUnpatchedPagesAndOddNames)
{
    for (std::uint32_t seed = 10; seed < 14; ++seed) {
        SCOPED_TRACE(seed);
        auto show = std::make_unique<TShow>();
        test::FillRandomShow(*show, seed, {.cues = 7});
        // Clearing page index 1 leaves one patch page completely empty. The export has to write it
        // so that the import reproduces an empty page and not the new show's default patch.
        show->patches[1].Clear(); // a page with nothing patched at all
        // The name mixes a tab and a byte outside ASCII. It must come back exactly, which only the
        // exact-text records can carry.
        show->cueList.cue(1).name = std::string("Tab\there!\xE9");
        show->cueList.cue(2).name = " lead";
        show->subs[0][0].Name = "";
        show->subs[0][0].SubType = kSubNormal;
        const TImported back = Import(ExportUsittAscii(*show));
        const auto a = Compiled(*show);
        const auto b = Compiled(*back.show);
        EXPECT_TRUE(std::equal(a->file().begin(), a->file().end(), b->file().begin()));
        EXPECT_EQ(back.show->cueList.cue(1).name, std::string("Tab\there!\xE9"));
    }
}

// The show file a show saves to: its sections compiled over the image it was read with,
// and its notes.
std::vector<std::uint8_t> SavedBytes(const TShow& show, const TShowImage& image, const std::string& notes)
{
    // The image is compiled into a copy so that the caller's image, which also holds bytes no
    // compile writes, is left as it was for the later comparison.
    auto copy = std::make_unique<TShowImage>(image);
    // All seven presence flags are set, so that every section is compiled over the copy.
    CompileSections(show, *copy, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
    CompileNotes(notes, *copy);
    return {copy->file().begin(), copy->file().end()};
}

// Lists the first six offsets at which the two files differ, as "offset i: want -> got". It scans
// the length of want only.
std::string FirstDifferences(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got)
{
    std::string text;
    int shown = 0;
    for (std::size_t i = 0; i < want.size() && shown < 6; ++i)
        if (want[i] != got[i]) {
            text +=
                " offset " + std::to_string(i) + ": " + std::to_string(want[i]) + " -> " + std::to_string(got[i]) + ";";
            ++shown;
        }
    return text;
}

// A show read from a diskette or a damaged file may hold anything, values no screen can
// make among them: exported and imported as a new show, it saves to the very file it
// saved to before (sections, the bytes no compile writes, the notes), even when the
// editor's image still holds another show's bytes.
TEST(UsittAsciiRoundTrip, ShowsOfArbitraryBytesComeBackByteForByte)
{
    // LUMORA_PROPERTY_SEED picks other shows (the seed is in every failure's trace).
    std::uint32_t seed = 20260613;
    // A seed given in the environment replaces the fixed one, and strtoul reads it in base 10. The
    // trace below prints the seed, so a failing run can be repeated by setting it.
    if (const char* given = std::getenv("LUMORA_PROPERTY_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    SCOPED_TRACE("LUMORA_PROPERTY_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    const auto corpus = test::ReadSectionCorpus(LUMORA_SECTION_CORPUS);
    auto arbitrary = std::make_unique<test::TArbitraryShow>();
    auto loaded = std::make_unique<TShow>();
    test::TRecordingUi ui;
    // Sixteen shows are built from one generator. Each depends on all the random draws before it,
    // so a given seed always produces the same sequence of shows.
    for (int n = 0; n < 16; ++n) {
        test::MakeArbitraryShow(*arbitrary, *loaded, rng, corpus);
        SCOPED_TRACE("show " + std::to_string(n) + ": " + arbitrary->how);
        // Notes as a notes block holds them: up to 1,024 bytes before the first zero.
        std::string notes(std::uniform_int_distribution<std::size_t>(0, kNotesSize)(rng), 'x');
        for (char& c : notes)
            c = static_cast<char>(1 + rng() % 255);
        const std::vector<std::uint8_t> before = SavedBytes(*loaded, arbitrary->image, notes);

        // Odd-numbered shows are written in percents and even-numbered ones in hex. Passing the
        // image lets the export carry the bytes no compile writes.
        const std::string text =
            ExportUsittAscii(*loaded, {.percent = n % 2 == 1, .notes = &notes, .image = &arbitrary->image});
        TEditorState state(ui);
        // The editor's image is filled with random bytes and its notes are set to other text. If
        // importing as a new show left any of this behind, the saved file would differ from
        // before.
        for (auto& byte : state.image().file())
            byte = static_cast<std::uint8_t>(rng());
        state.globals.notes = "the show before";
        const TAsciiFile file = ReadUsittAscii(text);
        std::vector<TAsciiNote> decisions = file.notes;
        TAsciiCounts counts = file.counts;
        // ApplyUsittAscii adds its decisions to copies of the file's notes and counts. Every entry
        // has to be a plain Notice, because a show of arbitrary bytes must be taken whole.
        ApplyUsittAscii(state, file, {TAsciiTarget::NewShow}, decisions, counts);
        for (const TAsciiNote& d : decisions)
            EXPECT_EQ(d.kind, TAsciiNoteKind::Notice) << d.text;

        const std::vector<std::uint8_t> after = SavedBytes(state.show(), state.image(), state.globals.notes);
        // The show is saved over the state's own image, which after the import must match the
        // original image in every byte.
        ASSERT_TRUE(after == before) << FirstDifferences(before, after);
    }
}

TEST(UsittAsciiWriter, LinesAreShortPrintableAndEndInCrLf)
{
    auto show = std::make_unique<TShow>();
    test::FillRandomShow(*show, 5, {.cues = 30});
    show->cueList.cue(3).name = "caf\xE9 \x01";
    const std::string text = ExportUsittAscii(*show);
    // The first line is checked with its CR LF, which is 11 characters.
    ASSERT_EQ(text.substr(0, 11), "IDENT 3:0\r\n");
    EXPECT_NE(text.find("\r\nMANUFACTURER "), std::string::npos);
    EXPECT_NE(text.find("\r\nCONSOLE "), std::string::npos);
    EXPECT_NE(text.find("\r\nCLEAR ALL\r\n"), std::string::npos);
    // The last 9 characters are ENDDATA followed by CR LF, so the text ends on a complete line.
    EXPECT_EQ(text.substr(text.size() - 9), "ENDDATA\r\n");
    std::size_t at = 0;
    int line = 0;
    // Walks the text one CR LF line at a time. A final line without CR LF fails the test.
    while (at < text.size()) {
        ++line;
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "line " << line << " has no CR LF";
        const std::string_view l(text.data() + at, end - at);
        EXPECT_LE(l.size(), 80u) << "line " << line;
        // A name's exact text in $$TEXT is UTF-8; nothing else is outside printable ASCII.
        const bool utf8 = l.substr(0, 7) == "$$TEXT ";
        // Bytes above 0x7E or below 0x20 are allowed only on a $$TEXT line, and there only if
        // their high bit is set.
        for (char c : l)
            ASSERT_TRUE((c >= 0x20 && c <= 0x7E) || (utf8 && (c & 0x80))) << "line " << line << ": " << l;
        at = end + 2;
    }
    // The plain TEXT line drops the accent and writes the control byte as '?'. $$TEXT holds the
    // name in UTF-8, and $$LUMORATEXT follows it in hex.
    EXPECT_NE(text.find("\r\nTEXT cafe ?\r\n$$TEXT caf\xC3\xA9 ?\r\n$$LUMORATEXT 636166E92001\r\n"),
              std::string::npos);
}

// What another program's reader takes: whole percents (a level with none that gives its
// byte back in hex), our own records before the first cue (so that no reader takes their
// lines as a cue's), no record for an effect as a new show holds it, and a name in ASCII
// (its letters without their accents) with its exact text in the $$TEXT line real files
// carry.
TEST(UsittAsciiWriter, WritesWhatOtherReadersTake)
{
    auto show = std::make_unique<TShow>();
    TCueRecord cue = TCueList::MakeEmptyCue();
    cue.number = 10;
    cue.name = "Entr\xE9\x65 \xC6ther";
    // Channels 1 to 255 take the levels 1 to 255, so one cue covers every nonzero byte.
    for (int c = 1; c <= 255; ++c)
        cue.levels[c - 1] = static_cast<std::uint8_t>(c);
    show->cueList.InsertSorted(cue);
    // Effect index 4 is given a step and a name, so it must be exported as "$LUMORAEFFECT 5".
    // Index 6 has only a padded name and must not be written.
    show->effects[4].StepCount = 1;
    show->effects[4].Name = "Pulse";
    // As a show read from a file holds an unused effect: "Linear" padded to its 16 characters.
    show->effects[6].Name = "Linear          ";
    const std::string notes = "Bring the gobo";
    const std::string text = ExportUsittAscii(*show, {.percent = true, .notes = &notes});

    std::string chan;
    // Collects the items of every CHAN line into one string, each item preceded by a space.
    for (std::size_t at = text.find("\r\nCHAN "); at != std::string::npos; at = text.find("\r\nCHAN ", at + 1))
        chan += " " + text.substr(at + 7, text.find("\r\n", at + 2) - at - 7);
    int whole = 0, hex = 0;
    for (int c = 1; c <= 255; ++c) {
        const auto b = static_cast<std::uint8_t>(c);
        // A byte is written as a whole percent only if converting that percent back gives the same
        // byte. Otherwise it has to be written in hex.
        const bool givesBack = PercentToLevel(LevelToPercent(b)) == b;
        std::string item = " " + std::to_string(c) + "/";
        if (givesBack) {
            item += std::to_string(LevelToPercent(b));
            ++whole;
        } else {
            // The byte's two hex digits come from its high and low nibbles. For example, c = 0xAB
            // gives "HAB".
            item += std::string("H") + "0123456789ABCDEF"[c >> 4] + "0123456789ABCDEF"[c & 15];
            ++hex;
        }
        // A space is put at both ends of the search so that " 1/1 " cannot match inside " 1/10 ".
        EXPECT_NE((chan + " ").find(item + " "), std::string::npos) << item << " in" << chan;
    }
    // Of the 255 nonzero bytes, 100 come back from a whole percent and the other 155 need hex.
    EXPECT_EQ(whole, 100);
    EXPECT_EQ(hex, 155);
    // The cue numbered 10 is written as "CUE 1". No '.' may follow it, since a decimal percent is
    // not written.
    EXPECT_EQ(text.find('.', text.find("\r\nCUE 1\r\n")), std::string::npos) << "no decimal percent";

    // The last line starting with $LUMORA must come before the first CUE, so that no other reader
    // takes it as part of a cue.
    EXPECT_LT(text.rfind("\r\n$LUMORA"), text.find("\r\nCUE "));
    EXPECT_NE(text.find("\r\n$LUMORAEFFECT 5\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n$LUMORAEFFECT 7\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nTEXT Entree AEther\r\n$$TEXT Entr\xC3\xA9\x65 \xC3\x86ther\r\n$$LUMORATEXT "),
              std::string::npos);

    // Our own import gives the same show back.
    const TImported back = Import(text);
    const auto a = Compiled(*show);
    const auto b = Compiled(*back.show);
    EXPECT_TRUE(std::equal(a->file().begin(), a->file().end(), b->file().begin()));
    EXPECT_EQ(back.show->cueList.cue(1).name, cue.name);
}

TEST(UsittAsciiWriter, WritesTheStandardFormOfCuesSubsAndPatch)
{
    auto show = std::make_unique<TShow>();
    TCueRecord cue = TCueList::MakeEmptyCue();
    // Cue numbers and times are kept in tenths. So 125 is written as 12.5, timeUp 55 with delayUp
    // 20 as "UP 5.5/2", timeDown 30 as "DOWN 3", and link 10 as "LINK 1".
    cue.number = 125;
    cue.name = "Sunrise";
    cue.timeUp = 55;
    cue.delayUp = 20;
    cue.timeDown = 30;
    cue.link = 10;
    cue.levels[0] = 255;
    cue.levels[511] = 0x80;
    show->cueList.InsertSorted(cue);
    // sub(2, 5) is written as "SUB 5 2": the sub number comes first, then the page. Levels index 9
    // is channel 10.
    show->sub(2, 5).SubType = kSubNormal;
    show->sub(2, 5).Levels[9] = 0x33;
    const std::string text = ExportUsittAscii(*show);
    EXPECT_NE(text.find("\r\nCUE 12.5\r\nTEXT Sunrise\r\nUP 5.5/2\r\nDOWN 3\r\nLINK 1\r\nCHAN 1/HFF 512/H80\r\n"),
              std::string::npos)
        << text.substr(0, 600);
    EXPECT_NE(text.find("\r\nSUB 5 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("CHAN 10/H33\r\n"), std::string::npos);
    // A new show's default patch sends each channel to the dimmer of the same number at 100.
    EXPECT_NE(text.find("\r\nPATCH 1 1<1@100 2<2@100 "), std::string::npos);
    const std::string percent = ExportUsittAscii(*show, {.percent = true});
    // In percents, 255 becomes 100 and 0x80 becomes 50.
    EXPECT_NE(percent.find("CHAN 1/100 512/50\r\n"), std::string::npos);
}

TEST(UsittAsciiLevels, EveryByteComesBackFromItsPercentText)
{
    for (int b = 0; b < 256; ++b) {
        auto show = std::make_unique<TShow>();
        TCueRecord cue = TCueList::MakeEmptyCue();
        cue.number = 10;
        // The byte 0 is tested as 1, so the loop checks 1 twice and never exports a zero level.
        cue.levels[0] = static_cast<std::uint8_t>(b == 0 ? 1 : b);
        show->cueList.InsertSorted(cue);
        const TImported back = Import(ExportUsittAscii(*show, {.percent = true}));
        ASSERT_EQ(back.show->cueList.cue(1).levels[0], cue.levels[0]) << "byte " << b;
    }
}

TEST(UsittAsciiKeywords, OwnKeywordsDifferInTheirFirstTenCharacters)
{
    using namespace ascii;
    // The reader matches keywords on their first ten characters. Two of this console's own
    // keywords that share those ten characters would be read as the same record.
    const std::string_view all[] = {kOwnProfile,   kOwnEffect,     kOwnMacro, kOwnQvType, kOwnQvDevice,
                                    kOwnQvAction,  kOwnQvPosition, kOwnText,  kOwnType,   kOwnHard,
                                    kOwnMacroKey,  kOwnHold,       kOwnTime,  kOwnSteps,  kOwnData,
                                    kOwnProfileOf, kOwnNondim,     kOwnPark,  kOwnLevel};
    std::set<std::string> keys;
    // Inserting into the set returns false for a key that is already there, and the test reports
    // that keyword.
    for (std::string_view k : all)
        EXPECT_TRUE(keys.insert(KeywordKey(k)).second) << k;
}

// ---- The reader's rules

TEST(UsittAsciiReader, ReadsByTheStandardsRules)
{
    struct TCase {
        const char* name;
        std::string text;
        int number, up, upDelay, down, level1, level2;
        const char* cueName;
    };
    // Times are in tenths of a second and levels in bytes. For example, "UP 5 2" gives up 50 and
    // delay 20, "DOWN 1:30" gives 900, "1<50.5" gives 129, "1/10" gives 26, and "!2/HFF" starts a
    // comment, so channel 2 stays 0. CHANNELLEVEL differs from CHAN within ten characters and is
    // not read as CHAN, and TEXT loses its outer spaces.
    const TCase cases[] = {
        {"plain", File("CUE 1\r\nUP 5\r\nDOWN 3\r\nCHAN 1/50 2/H80\r\n"), 10, 50, 0, 30, 128, 128, ""},
        {"lowercase keywords, LF", "ident 3:0\ncue 2\nup 5 2\nchan 1 100\nenddata\n", 20, 50, 20, 0, 255, 0, ""},
        {"CR line ends", "IDENT 3.0\rCUE 3\rDOWN 1:30\rCHAN 2@h0f\r", 30, 0, 0, 900, 0, 15, ""},
        {"any delimiter", File("CUE;4\r\nUP=2.5>1\r\nCHAN 1<50.5,2;100\r\n"), 40, 25, 10, 0, 129, 255, ""},
        {"tabs and indenting", File("CUE\t5\r\n\t  UP\t1\r\n   CHAN 1/10\r\n"), 50, 10, 0, 0, 26, 0, ""},
        {"comments and blank lines", File("! a comment\r\n\r\nCUE 6 ! six\r\n\r\nCHAN 1/H01 !2/HFF\r\n"), 60, 0, 0, 0,
         1, 0, ""},
        {"long keyword matched on 10", File("CUE 7\r\nCHANNELLEVEL 1/50\r\nTEXT  Hello, world  \r\n"), 70, 0, 0, 0, 0,
         0, "Hello, world"},
        {"manufacturer keywords skipped", File("CUE 8\r\n$$WAIT 5\r\nCHAN 1/H10\r\n"), 80, 0, 0, 0, 16, 0, ""},
        {"no ENDDATA", "IDENT 3:0\r\nCUE 9\r\nCHAN 2/HFF", 90, 0, 0, 0, 0, 255, ""},
        {"two CHAN lines", File("CUE 10\r\nCHAN 1/H01\r\nCHAN 2/H02\r\n"), 100, 0, 0, 0, 1, 2, ""},
        {"times with m:ss and decimals", File("CUE 11\r\nUP 0:05.5/1:00\r\n"), 110, 55, 600, 0, 0, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TImported r = Import(c.text);
        ASSERT_EQ(r.show->cueList.count, 1) << r.report;
        const TCueRecord& cue = r.show->cueList.cue(1);
        EXPECT_EQ(cue.number, c.number);
        EXPECT_EQ(cue.timeUp, c.up);
        EXPECT_EQ(cue.delayUp, c.upDelay);
        EXPECT_EQ(cue.timeDown, c.down);
        EXPECT_EQ(cue.levels[0], c.level1);
        EXPECT_EQ(cue.levels[1], c.level2);
        EXPECT_EQ(cue.name, c.cueName);
        EXPECT_EQ(cue.type, kCuePreset);
        // The levels the file names are hard; the others are not.
        EXPECT_EQ(TCueList::IsHard(cue, 3), false);
    }
}

TEST(UsittAsciiReader, LevelsTheFileNamesBecomeHard)
{
    // Naming a channel makes it hard even when its level is 0, as channel 3 shows.
    const TImported r = Import(File("CUE 1\r\nCHAN 3/0 7/H80\r\n"));
    const TCueRecord& cue = r.show->cueList.cue(1);
    EXPECT_TRUE(TCueList::IsHard(cue, 3));
    EXPECT_TRUE(TCueList::IsHard(cue, 7));
    EXPECT_FALSE(TCueList::IsHard(cue, 4));
}

TEST(UsittAsciiReader, RefusesWhatIsNotUsittAscii)
{
    // Each text is read, and reading must throw ELumoraError carrying exactly the reason given in
    // the table.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "This is not a USITT ASCII file: it has no IDENT line."},
        {"! only a comment\r\n\r\n", "This is not a USITT ASCII file: it has no IDENT line."},
        {"CUE 1\r\nIDENT 3:0\r\n", "This is not a USITT ASCII file: its first line (line 1) is not IDENT."},
        {std::string("IDENT 3:0\r\nCUE 1\r\nCHAN 1/\0\x01", 27),
         "This is not a USITT ASCII file: it holds binary data (line 3)."},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "This is not a USITT ASCII file: it holds binary data (line 2)."},
    };
    for (const auto& c : cases) {
        try {
            ReadUsittAscii(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ELumoraError& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
}

// A file of a million cues is read in bounded memory and its report says each repeated
// decision once, with a count; a file past the size limit is refused with the reason.
TEST(UsittAsciiReader, AMillionCuesMakeAShortReportAndAFileTooLargeIsRefused)
{
    std::string text = "IDENT 3:0\r\n";
    text.reserve(16 << 20);
    for (int n = 0; n < 1'000'000; ++n) {
        // The tenths cycle through 1 to 12000, so each number from 0.1 to 1200.0 occurs more than
        // once. Numbers above 999.9, and any after the show holds 1,000 cues, are dropped.
        const int tenths = n % 12000 + 1; // 0.1 to 1200.0, each number given again and again
        text += "CUE " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\r\nCHAN 1/H10\r\n";
    }
    const TImported r = Import(text);
    EXPECT_EQ(r.show->cueList.count, 1000);
    // A million cues have to fold into fewer than 2,000 characters and 8 lines of report, with one
    // line for each kind of decision.
    EXPECT_LT(r.report.size(), 2000u) << r.report.substr(0, 2000);
    EXPECT_LT(std::count(r.report.begin(), r.report.end(), '\n'), 8) << r.report;
    EXPECT_NE(r.report.find(": cue 1000 and "), std::string::npos) << r.report.substr(0, 3000);
    EXPECT_NE(r.report.find(" more skipped: above 999.9, the highest cue number\n"), std::string::npos);
    EXPECT_NE(r.report.find(" more given twice: the later one is taken\n"), std::string::npos) << r.report;

    // A fault every cue repeats is one line for all the cues, not one for each.
    std::string faults = "IDENT 3:0\r\n";
    // Cue n % 999 + 1 starts at cue 2 for n = 1, which is why every repeated fault is reported as
    // "cue 2 and 4999 more".
    for (int n = 1; n <= 5000; ++n)
        faults += "CUE " + std::to_string(n % 999 + 1) + "\r\nDOWN 1:99\r\nUP\r\nPART 0\r\n$$Wait 2\r\nLINK 0\r\n";
    const TImported f = Import(faults);
    for (const char* line :
         {": DOWN time \"1:99\" is not a time\n", ": UP without a time (or with more than a delay) skipped\n",
          ": PART 0 is not a part number 1 to 99: its lines are joined into the cue all the same\n",
          ": its 1 part joined into one cue (this console has no multipart cues of its own)\n",
          ": its wait of 2 s ($$WAIT) not taken: this console has no wait times\n"})
        EXPECT_NE(f.report.find(std::string("cue 2 and 4999 more") + line), std::string::npos)
            << line << "\nin:\n"
            << f.report.substr(0, 3000);
    EXPECT_LT(std::count(f.report.begin(), f.report.end(), '\n'), 12) << f.report.substr(0, 3000);

    try {
        // One byte past kAsciiSizeLimit is refused before any line is read.
        ReadUsittAscii(std::string(kAsciiSizeLimit + 1, ' '));
        ADD_FAILURE() << "read";
    } catch (const ELumoraError& e) {
        EXPECT_STREQ(e.what(), kAsciiTooLarge);
    }
}

// ---- Mapping into this console's limits: each decision has its line

TEST(UsittAsciiMapping, EveryDecisionIsReportedWithItsLine)
{
    struct TCase {
        const char* body;
        const char* reportLine;
    };
    const TCase cases[] = {
        {"CUE 1.25\r\n", "line 2: cue 1.25 skipped: this console numbers cues in tenths"},
        {"CUE 1000\r\n", "line 2: cue 1000 skipped: above 999.9, the highest cue number"},
        {"CUE 0.05\r\n", "line 2: cue 0.05 skipped: this console numbers cues in tenths"},
        {"CUE 0\r\n", "line 2: cue 0 skipped: below 0.1, the lowest cue number"},
        {"CUE 1 2\r\n", "line 2: cue list 2 taken: the only cue list in the file"},
        {"CUE 1\r\nCHAN 513/50\r\n", "line 3: channel above 512 skipped (this console has 512 channels)"},
        {"CUE 1\r\nCHAN 1/50\r\nCUE 1\r\nCHAN 2/50\r\n", "lines 2, 4: cue 1 given twice: the later one is taken"},
        {"CUE 1\r\nPART 1\r\nUP 3\r\nCHAN 1/50\r\nPART 2\r\nUP 4\r\nCHAN 2/50\r\n",
         "line 2: cue 1: its 2 parts joined into one cue (this console has no multipart cues of its own)"},
        {"CUE 1\r\nPART 1\r\nUP 3\r\nPART 2\r\nUP 4\r\n",
         "line 6: cue 1: UP time of part 2 dropped (the cue keeps its first)"},
        {"GROUP 1\r\nCHAN 1/50\r\nGROUP 2\r\n", "lines 2, 4: GROUP skipped with its lines: this console has no groups"},
        {"SUB 1 13\r\n", "line 2: sub 1 of page 13 skipped: this console has 12 pages of subs"},
        {"SUB 25 1\r\n", "line 2: sub 25 of page 1 skipped: this console has 24 subs a page"},
        {"PATCH 1 1<1025@100\r\n", "line 2: patch to a dimmer above 1024 skipped (this console has 1,024 dimmers)"},
        {"PATCH 1 513<1@100\r\n", "line 2: patch of a channel above 512 skipped (this console has 512 channels)"},
        {"PATCH 3 1<1@100\r\n", "line 2: patch page 3 skipped: this console has two patch pages"},
        {"CUE 1\r\nFOLLOWON 5\r\n",
         "line 3: cue 1: its follow-on of 5 s (FOLLOWON) not taken: this console has no follow-on times"},
        {"CUE 1\r\nUP 1.25\r\n", "line 3: time 1.25 rounded to tenths of a second"},
        {"CUE 1\r\nCHAN 1/120\r\n", "line 3: level above 100 taken as full"},
        {"CUE 1\r\n$$ChanMove 513\r\n", "line 3: channel above 512 skipped (this console has 512 channels)"},
        {"$CUELIST 1\r\nCHAN 1/50\r\n", "line 3: CHAN in cue list 1's own record skipped"},
        {"$FROBNICATE 1\r\nCHAN 1/50\r\n", "line 2: another maker's keyword $FROBNICATE skipped with its record"},
        {"FROB 1\r\n", "line 2: unknown keyword FROB skipped"},
        {"SUB 1\r\nUP 2/1\r\n", "line 3: delay of a sub's fade skipped: subs have no delays on this console"},
        {"CUE 1\r\nLINK 1.25\r\n", "line 3: cue 1: LINK skipped: this console numbers cues in tenths"},
        {"CUE 1\r\nCHAN 1/H1G 2/-5\r\n", "line 3: level \"H1G\" is not a level: channel skipped"},
        {"CUE 1\r\nTEXT A name far longer than sixteen\r\n", "line 3: cue 1: name cut to 16 characters"},
        {"$LUMORAMACRO 2501\r\n", "line 2: macro 2501 skipped: this console numbers them 1 to 2500"},
        {"$LUMORAPROFILE 3\r\n$$LUMORADATA 00\r\n", "line 2: profile 3 skipped: its curve is not 256 levels"},
        {"$$LUMORARAWPATCH 3 1/2/3\r\n", "line 2: $$LUMORARAWPATCH without a patch page of this console skipped"},
        {"CUE 1\r\nCHAN 1/50 2/50 3/50 4/50 5/50 6/50 7/50 8/50 9/50 10/50 11/50 12/50 13/50 14/50 15/50\r\n",
         "line 3: line longer than 80 characters: read in full"},
        {"ENDDATA\r\nCUE 2\r\n", "line 4: 2 lines after ENDDATA not read"}, // the closing ENDDATA counts too
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.body);
        const TImported r = Import(File(c.body));
        // The newline is part of the search so that a report line cannot match only as the start
        // of a longer line.
        EXPECT_NE(r.report.find(std::string(c.reportLine) + "\n"), std::string::npos) << r.report;
    }
}

TEST(UsittAsciiMapping, CountsEndTheReport)
{
    const TImported r = Import(File("CUE 1\r\nCHAN 1/50\r\nCUE 1.25\r\nGROUP 3\r\nSUB 2 1\r\nCHAN 1/H10\r\n"
                                    "PATCH 1 1<1@100 2<2@50 3<1025@10\r\n$$OTHER 1\r\nFOO\r\n"));
    // rfind starts at size - 2, which skips the final newline, so the substring is exactly the
    // last report line.
    EXPECT_EQ(r.report.substr(r.report.rfind('\n', r.report.size() - 2) + 1),
              "Taken: 1 cue, 1 sub, 2 patch entries, 0 own records; skipped: 1 cue, 1 group, 1 patch entry, "
              "1 unknown keyword, 1 other maker's keyword.\n");
    EXPECT_EQ(r.show->sub(1, 2).Levels[0], 0x10);
    EXPECT_EQ(r.show->sub(1, 2).SubType, kSubNormal);
    // The file patches page 1: in a new show, that page is the file's patch alone.
    EXPECT_EQ(r.show->patch(1).dimmer(2).Channel, 2);
    EXPECT_EQ(r.show->patch(1).dimmer(2).Level, 50);
    EXPECT_EQ(r.show->patch(1).dimmer(3).Channel, 0);
    EXPECT_EQ(r.show->patch(2).dimmer(3).Channel, 3); // page 2 keeps the new show's patch
}

TEST(UsittAsciiMapping, MoreThanAThousandCuesKeepTheLowestNumbers)
{
    std::string body;
    // Cue n is written as n/10 and n%10, so cues run from 0.1 to 100.2. The 1000th cue, 100.0, is
    // the last one kept.
    for (int n = 1; n <= 1002; ++n)
        body += "CUE " + std::to_string(n / 10) + "." + std::to_string(n % 10) + "\r\n";
    const TImported r = Import(File(body));
    EXPECT_EQ(r.show->cueList.count, 1000);
    EXPECT_EQ(r.show->cueList.cue(1000).number, 1000);
    EXPECT_NE(r.report.find("lines 1002, 1003: cue 100.1 and 1 more skipped: the show holds 1,000 cues at most\n"),
              std::string::npos)
        << r.report;
    EXPECT_EQ(r.counts.cues, 1000);
    EXPECT_EQ(r.counts.cuesSkipped, 2);
}

TEST(UsittAsciiMapping, AFullShowKeepsItsOwnCuesAndSaysWhichOfTheFileDidNotFit)
{
    auto open = std::make_unique<TShow>();
    // The open show holds cues 1 to 999, numbered 10 to 9990 in tenths, which leaves room for one
    // more cue.
    for (int n = 1; n <= 999; ++n) {
        TCueRecord cue = TCueList::MakeEmptyCue();
        cue.number = static_cast<std::uint16_t>(n * 10);
        open->cueList.InsertSorted(cue);
    }
    const TImported r =
        Import(File("CUE 5\r\nCUE 0.5\r\nCUE 999.5\r\nCUE 999.7\r\n"), TAsciiTarget::OpenShow, open.get());
    EXPECT_EQ(r.show->cueList.count, 1000);
    EXPECT_EQ(r.show->cueList.cue(1).number, 5); // the first that fits
    EXPECT_EQ(r.show->cueList.cue(1000).number, 9990);
    EXPECT_NE(r.report.find("lines 4, 5: cue 999.5 and 1 more skipped: the show holds 1,000 cues at most\n"),
              std::string::npos)
        << r.report;
    EXPECT_EQ(r.counts.cues, 2); // cue 5 landed on the show's, 0.5 joined
}

TEST(UsittAsciiMapping, IntoTheOpenShowCuesMergeByNumberAndNamedItemsAreReplaced)
{
    auto open = std::make_unique<TShow>();
    // Cues 1, 2 and 3 are stored as 10, 20 and 30 in tenths.
    for (int n : {10, 20, 30}) {
        TCueRecord cue = TCueList::MakeEmptyCue();
        cue.number = static_cast<std::uint16_t>(n);
        cue.name = "old";
        cue.levels[0] = 7;
        open->cueList.InsertSorted(cue);
    }
    open->sub(1, 1).Name = "kept";
    open->sub(1, 2).Name = "replaced";
    open->patch(1).dimmer(5).Channel = 99;
    // As the file gives them: a cue of the file replaces the show's cue of its number.
    const TImported r = Import(File("CUE 2\r\nTEXT new\r\nCUE 2.5\r\nTEXT added\r\nSUB 2\r\nTEXT fresh\r\n"
                                    "PATCH 1 40<6@80\r\n"),
                               TAsciiImportOptions{TAsciiTarget::OpenShow, 0, TAsciiLanding::AsFile}, open.get());
    const TCueList& cues = r.show->cueList;
    ASSERT_EQ(cues.count, 4);
    EXPECT_EQ(cues.cue(1).name, "old");
    EXPECT_EQ(cues.cue(2).number, 20);
    EXPECT_EQ(cues.cue(2).name, "new");
    // The replacing cue 2 brings only what the file gives, so the old level 7 is lost.
    EXPECT_EQ(cues.cue(2).levels[0], 0);
    EXPECT_EQ(cues.cue(3).number, 25);
    EXPECT_EQ(cues.cue(4).name, "old");
    EXPECT_EQ(r.show->sub(1, 1).Name, "kept");
    // "SUB 2" without a page is taken as page 1, and its TEXT replaces that sub's name. Sub 1
    // keeps its own.
    EXPECT_EQ(r.show->sub(1, 2).Name, "fresh");
    EXPECT_EQ(r.show->patch(1).dimmer(5).Channel, 99);
    EXPECT_EQ(r.show->patch(1).dimmer(6).Channel, 40);
    EXPECT_EQ(r.show->patch(1).dimmer(6).Level, 80);
    // Dimmer 7 keeps the open show's one-to-one patch, and dimmer 5 keeps 99. Into the open show,
    // only dimmer 6 changes.
    EXPECT_EQ(r.show->patch(1).dimmer(7).Channel, 7);
}

// ---- A file in the style of another console's export

TEST(UsittAsciiReader, AnotherConsolesExportComesInWithItsReport)
{
    // Written by hand from the standard's rules, in the habits other desks have: mixed-case
    // keywords, indented secondaries, long CHAN records split over lines, maker blocks,
    // a multipart cue, groups, m:ss times, LF line ends and no ENDDATA.
    const std::string text = "! Exported for a touring rig\n"
                             "Ident 3:0\n"
                             "Manufacturer Nordlicht\n"
                             "Console Aurora 2\n"
                             "Clear All\n"
                             "Patch 1 1<1@100 2<2@100 3<3@85 4<10@100\n"
                             "Patch 1 5<11@100, 6<12@h80\n"
                             "$$Format 2.1\n"
                             "\n"
                             "Group 1\n"
                             "  Text Front wash\n"
                             "  Chan 1/100 2/100\n"
                             "Cue 1\n"
                             "  Text Preset\n"
                             "  Up 0:05\n"
                             "  Down 0:03\n"
                             "  Chan 1/100 2/75 3/50 4/25\n"
                             "  Chan 5/Hff 6/h7F\n"
                             "  $$Wait 0:02\n"
                             "Cue 2.5\n"
                             "  Text Sunset\n"
                             "  Part 1\n"
                             "    Up 1:30/0:10\n"
                             "    Chan 1/40\n"
                             "  Part 2\n"
                             "    Up 2:00\n"
                             "    Chan 7/60\n"
                             "  Link 1\n"
                             "$CueList 2\n"
                             "  Text Second list\n"
                             "Cue 3 1\n"
                             "  Followon 1:00\n"
                             "  Chan 600/50 8/50.5\n"
                             "Sub 1 1\n"
                             "  Text Houselights\n"
                             "  Up 3\n"
                             "  Down 3\n"
                             "  Chan 10/100\n";
    const TImported r = Import(text);
    ASSERT_EQ(r.show->cueList.count, 3) << r.report;
    const TCueRecord& c1 = r.show->cueList.cue(1);
    EXPECT_EQ(c1.name, "Preset");
    EXPECT_EQ(c1.timeUp, 50);
    EXPECT_EQ(c1.timeDown, 30);
    EXPECT_EQ(c1.levels[4], 255);
    // "h7F" is read as the byte 127, the same as an upper-case hex level.
    EXPECT_EQ(c1.levels[5], 127);
    const TCueRecord& c2 = r.show->cueList.cue(2);
    EXPECT_EQ(c2.number, 25);
    // Part 1's "Up 1:30/0:10" gives 900 and 100. Part 2's "Up 2:00" is dropped because the cue
    // keeps its first UP time.
    EXPECT_EQ(c2.timeUp, 900);
    EXPECT_EQ(c2.delayUp, 100);
    EXPECT_EQ(c2.link, 10);
    EXPECT_EQ(c2.levels[0], PercentToLevel(40));
    EXPECT_EQ(c2.levels[6], PercentToLevel(60));
    EXPECT_EQ(r.show->cueList.cue(3).levels[7], 129);
    EXPECT_EQ(r.show->sub(1, 1).Name, "Houselights");
    // "4<10@100" patches channel 4 to dimmer 10. "6<12@h80" gives dimmer 12 the level 50. Dimmer
    // 20 is unpatched because the file's page 1 replaces the new show's page 1.
    EXPECT_EQ(r.show->patch(1).dimmer(10).Channel, 4);
    EXPECT_EQ(r.show->patch(1).dimmer(12).Level, 50);
    EXPECT_EQ(r.show->patch(1).dimmer(20).Channel, 0);

    EXPECT_EQ(r.report,
              "line 8: another maker's keyword $$FORMAT skipped\n"
              "line 10: GROUP skipped with its lines: this console has no groups\n"
              "line 19: cue 1: its wait of 2 s ($$WAIT) not taken: this console has no wait times\n"
              "line 20: cue 2.5: its 2 parts joined into one cue (this console has no multipart cues of its own)\n"
              "line 26: cue 2.5: UP time of part 2 dropped (the cue keeps its first)\n"
              "line 29: cue list 2 (Second list) holds no cues\n"
              "line 32: cue 3: its follow-on of 60 s (FOLLOWON) not taken: this console has no follow-on times\n"
              "line 33: channel above 512 skipped (this console has 512 channels)\n"
              "line 38: no ENDDATA: the file was read to its end\n"
              "Taken: 3 cues, 1 sub, 6 patch entries, 0 own records; joined: 2 parts; skipped: 2 cue waits and "
              "follow-ons, 1 group, 1 other maker's keyword, 1 value.\n");
}

} // namespace
} // namespace lumora
