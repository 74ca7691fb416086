// The Show Overview as a picture, and the picture as SVG and PNG: where the cells and marks
// land on small shows, the files' own rules (checksums, escaping, the deflate stream read
// back by zlib), and pictures of shows built from random bytes.

#include "overview/OverviewPicture.h"
#include "overview/PixelFont.h"

#include "show/ValueHelpers.h"
#include "support/ArbitraryShow.h"
#include "support/CueFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace lumora {
namespace {

using test::SetCues;

// Times are in tenths of a second and cue numbers in tenths, so the numbers 10, 20, 25, 30 and 40
// show as cues 1, 2, 2.5, 3 and 4; the overview uses record positions 1 to 5.
TCueList SmallShow()
{
    TCueList list;
    SetCues(list, {{10, kCuePreset, {{1, 50}, {3, 100}}},
                   {20, kCueTrack, {{2, 30}}},
                   {25, kCueTrack, {}},
                   {30, kCueAutostartPreset, {{1, 20}}},
                   {40, kCueTrack, {}}});
    // Record 4 is the Autostart Preset numbered 3; a link of 20 names cue 2, record 2, which the
    // chart later marks as a link target in row 2.
    list.cue(4).link = 20;
    list.cue(4).macro = 3;
    // 250 tenths is 25 s, the longest time in the show, so the chart's axis comes out at 300
    // tenths (30 s).
    list.cue(5).timeUp = 250; // over the 10 s mark
    return list;
}

// Keeps the picture's drawing order, so [0] is the first rect drawn with that paint.
std::vector<TPictureRect> RectsOf(const TPicture& picture, std::uint8_t paint)
{
    std::vector<TPictureRect> found;
    std::copy_if(picture.rects.begin(), picture.rects.end(), std::back_inserter(found),
                 [paint](const TPictureRect& r) { return r.paint == paint; });
    return found;
}

// Counts non-overlapping matches: the search resumes just past each one, so "aa" occurs twice in
// "aaaa", not three times.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// PNG stores lengths and header fields most significant byte first; bytes 00 00 01 02 give 258.
// The caller keeps at + 3 inside the vector.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// The PNG's chunks checked (length, checksum) and its image data inflated by zlib: the
// palette entries of every pixel, row by row.
struct TReadPng {
    // Width and height come from IHDR; palette holds PLTE's raw RGB triplets, three bytes an
    // entry.
    std::uint32_t width = 0, height = 0;
    // One palette index per pixel, the rows laid end to end with their filter bytes removed.
    std::vector<std::uint8_t> palette, pixels;
};
// Walks the chunks after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the
// data and a 4-byte CRC, so the next chunk starts 12 + length bytes on.
TReadPng ReadPng(const std::vector<std::uint8_t>& png)
{
    TReadPng read;
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<std::uint8_t> idat;
    std::vector<std::string> types;
    // Stops once fewer than 12 bytes remain, which is the size of a chunk with no data.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        types.push_back(type);
        const std::uint8_t* data = png.data() + at + 8;
        // The CRC covers the type and the data (length + 4 bytes from at + 4), but not the length
        // field.
        EXPECT_EQ(Crc32(png.data() + at + 4, length + 4), BigEndian(png, at + 8 + length)) << type;
        if (type == "IHDR") {
            // IHDR's data begins with the width, then the height at data offset 4.
            read.width = BigEndian(png, at + 8);
            read.height = BigEndian(png, at + 12);
            // Bit depth 8, colour type 3 (indexed), then compression, filter method and interlace
            // all 0: one byte per pixel, one zlib stream and no interlaced passes to undo.
            EXPECT_EQ(std::vector<std::uint8_t>(data + 8, data + 13), (std::vector<std::uint8_t>{8, 3, 0, 0, 0}));
        } else if (type == "PLTE") {
            read.palette.assign(data, data + length);
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, so their data is joined
            // before inflating. The chunk order checked next allows just one.
            idat.insert(idat.end(), data, data + length);
        }
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    // Each row is preceded by one filter-type byte, so width 3 and height 40 need (3 + 1) * 40 =
    // 160 bytes.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(read.width + 1) * read.height);
    uLongf size = static_cast<uLongf>(rows.size());
    // uncompress fails with Z_BUF_ERROR if the stream inflates to more than the buffer holds.
    EXPECT_EQ(uncompress(rows.data(), &size, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
    // Filling the buffer exactly rules out a stream that ends early.
    EXPECT_EQ(size, rows.size());
    for (std::uint32_t y = 0; y < read.height; ++y) {
        // Filter type 0 (None) leaves the bytes as plain palette indices. No other filter is
        // undone here, so the encoder must use none.
        EXPECT_EQ(rows[y * (read.width + 1)], 0) << "filter of row " << y;
        // Skips the filter byte at the start of row y and copies the row's width bytes.
        read.pixels.insert(read.pixels.end(), rows.begin() + y * (read.width + 1) + 1,
                           rows.begin() + (y + 1) * (read.width + 1));
    }
    return read;
}

// ---- The overview's picture

TEST(OverviewPicture, CellsAreColumnsOfRunsWithTheirLookAndUnusedChannelsAreShaded)
{
    // For 5 cues and all 512 channels, FileGeometry gives cells 2 px wide and 14 px tall.
    const TShowOverview o(SmallShow());
    const TOverviewGeometry g = FileGeometry(o.cueCount(), kChannels);
    EXPECT_EQ(g.column, 2);
    EXPECT_EQ(g.row, 14);
    const TPicture pic = DrawOverview(o, {}, g);

    // Channel 1: cue 1 hard at 50 %, cues 2 and 2.5 tracking it as one run below it.
    const auto hard50 = RectsOf(pic, kPaintCell + 50);
    // Cell paints are kPaintCell plus the map code: the percent for a hard cell, kTrackedCodeBase
    // plus the percent for a tracked one.
    const auto tracked50 = RectsOf(pic, kPaintCell + kTrackedCodeBase + 50);
    // One rect each: cells of the same look running down a column merge. Cue 1's hard 50 % is one
    // cell, and cues 2 and 2.5 tracking it make one block two rows tall.
    ASSERT_EQ(hard50.size(), 1u);
    ASSERT_EQ(tracked50.size(), 1u);
    EXPECT_EQ(tracked50[0].x, hard50[0].x);
    EXPECT_EQ(tracked50[0].y, hard50[0].y + g.row);
    EXPECT_EQ(tracked50[0].h, 2 * g.row);
    EXPECT_EQ(tracked50[0].w, g.column);
    // Cue 1, channel 1 is the map's top-left cell, and the later positions are measured from it.
    const double mapLeft = hard50[0].x, mapTop = hard50[0].y;
    const auto inMap = [&](std::uint8_t paint) { // not the legend's squares above the map
        auto rects = RectsOf(pic, paint);
        // Legend swatches lie above the map's top edge, so dropping rects with y < mapTop leaves
        // only the map's.
        rects.erase(std::remove_if(rects.begin(), rects.end(), [&](const TPictureRect& r) { return r.y < mapTop; }),
                    rects.end());
        return rects;
    };
    // Channel 3 at 100 % for three cues, one hard and a tracked run.
    const auto hard100 = inMap(kPaintCell + 100);
    ASSERT_EQ(hard100.size(), 1u);
    // Channel 3 is the third column, two columns right of the map's left edge.
    EXPECT_EQ(hard100[0].x, mapLeft + 2 * g.column);
    EXPECT_EQ(inMap(kPaintCell + kTrackedCodeBase + 100).size(), 1u);

    // Channels 4..512 are used by no cue: one shaded block over the whole map's height.
    const auto unused = inMap(kPaintUnused);
    ASSERT_EQ(unused.size(), 1u);
    EXPECT_EQ(unused[0].x, mapLeft + 3 * g.column);
    // 512 − 3 = 509 columns wide and all 5 cue rows tall: the unused channels make one block, not
    // one per cell.
    EXPECT_EQ(unused[0].w, 509 * g.column);
    EXPECT_EQ(unused[0].h, 5 * g.row);
    EXPECT_EQ(unused[0].y, mapTop);

    // The raster puts the colours there.
    const TRaster raster = Rasterize(pic);
    // y = mapTop + 2 rows + 3 lies in the third row (cue 2.5) and x in channel 1's column, inside
    // the tracked 50 % block.
    EXPECT_EQ(raster.at(static_cast<int>(mapLeft), static_cast<int>(mapTop + 2 * g.row + 3)),
              kPaintCell + kTrackedCodeBase + 50);
    // 100 columns from the left edge is channel 101, which no cue uses.
    EXPECT_EQ(raster.at(static_cast<int>(mapLeft + 100 * g.column), static_cast<int>(mapTop + 1)), kPaintUnused);
}

TEST(OverviewPicture, UsedChannelsOnlyNarrowsTheMap)
{
    const TShowOverview o(SmallShow());
    TOverviewPictureOptions options;
    options.usedOnly = true;
    // With only 3 columns to fit, each column widens to 16 px.
    const TOverviewGeometry g = FileGeometry(o.cueCount(), 3);
    EXPECT_EQ(g.column, 16);
    const TPicture pic = DrawOverview(o, options, g);
    // With usedOnly every column is a used channel, so nothing is left to shade.
    EXPECT_TRUE(RectsOf(pic, kPaintUnused).empty());
    const TPicture all = DrawOverview(o, {}, FileGeometry(o.cueCount(), kChannels));
    EXPECT_LT(pic.width, all.width);
}

TEST(OverviewPicture, ChartMarksAutostartLinksTargetsMacrosAndLongFades)
{
    const TShowOverview o(SmallShow());
    const TOverviewGeometry g = FileGeometry(o.cueCount(), kChannels);
    const TPicture pic = DrawOverview(o, {}, g);
    // Cue 1's hard 50 % cell marks the map's top edge; the chart's rows line up with the map's.
    const double mapTop = RectsOf(pic, kPaintCell + 50)[0].y;
    // Turns a rect's top into a 1-based cue row: y = mapTop + 3 * 14 gives row 4.
    const auto rowOf = [&](const TPictureRect& r) { return static_cast<int>((r.y - mapTop) / g.row) + 1; };
    // One mark each in the legend, the others in the rows of their cues.
    const auto rowsOf = [&](std::uint8_t paint) {
        std::vector<int> rows;
        for (const TPictureRect& r : RectsOf(pic, paint))
            if (r.y >= mapTop)
                rows.push_back(rowOf(r));
        return rows;
    };
    // Record 4 is the Autostart Preset, which also carries the link and macro 3.
    EXPECT_EQ(rowsOf(kPaintAutostart), (std::vector<int>{4}));
    EXPECT_EQ(rowsOf(kPaintLink), (std::vector<int>{4}));
    // The link goes to cue 2, which is record 2.
    EXPECT_EQ(rowsOf(kPaintLinkTarget), (std::vector<int>{2}));
    EXPECT_EQ(rowsOf(kPaintMacro), (std::vector<int>{4}));
    // Cue 2 exists, so no link is drawn as missing.
    EXPECT_EQ(rowsOf(kPaintLinkMissing), (std::vector<int>{}));
    // Cue 4's fade up of 25 s runs past the 10 s mark: its bar is a long one; the line at 10 s
    // stands at its place on an axis of 30 s.
    std::vector<int> longRows = rowsOf(kPaintLong); // its fade up, and its snap down
    // std::unique drops only adjacent repeats; both long marks are in row 5, so one row remains.
    longRows.erase(std::unique(longRows.begin(), longRows.end()), longRows.end());
    EXPECT_EQ(longRows, (std::vector<int>{5}));
    // With the default mark and a longest time of 250 tenths, the axis spans 300 tenths.
    EXPECT_EQ(ChartRangeTenths(o, kDefaultLongFadeTenths), 300);
    const auto line = RectsOf(pic, kPaintThreshold);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].y, mapTop);
    // The threshold line runs the full height of every cue row.
    EXPECT_EQ(line[0].h, o.cueCount() * g.row);
    const auto bar = std::find_if(pic.rects.begin(), pic.rects.end(),
                                  [&](const TPictureRect& r) { return r.paint == kPaintLong && r.y >= mapTop; });
    ASSERT_NE(bar, pic.rects.end());
    // Cue 5's fade up has no delay and starts at time zero, so 10 s on a 30 s axis stands one
    // third of chartWidth right of the bar's left edge.
    EXPECT_DOUBLE_EQ(line[0].x - bar->x, g.chartWidth / 3);
    // 250 of 300 tenths: the bar is 25/30 of the chart's width.
    EXPECT_DOUBLE_EQ(bar->w, g.chartWidth * 25 / 30);
}

TEST(OverviewPicture, ChartRangeIsARoundTimePastTheLongestFadeAndTheMark)
{
    struct TCase {
        int longest, mark, range;
    };
    // Each case is the longest time in tenths, the long-fade mark, and the expected range. 450
    // stays 450, 451 goes up to 600, and a mark of 100 with nothing longer still gives 150.
    for (const TCase c : {TCase{0, 100, 150},
                          {55, 10, 100},
                          {0, 0, 50},
                          {450, 100, 450},
                          {451, 100, 600},
                          {1201, 100, 1800},
                          {9999, 100, 12000},
                          {0, 9999, 12000},
                          {19998, 100, 24000},
                          {40000, 100, 54000},
                          {131070, 100, 144000}}) {
        TCueList list;
        SetCues(list, {{10, kCuePreset, {}}});
        // The longest time with its delay: a fade of at most 6553.5 s after a delay.
        list.cue(1).timeDown = static_cast<std::uint16_t>(std::min(c.longest, 65535));
        list.cue(1).delayDown = static_cast<std::uint16_t>(c.longest - std::min(c.longest, 65535));
        EXPECT_EQ(ChartRangeTenths(TShowOverview(list), c.mark), c.range) << c.longest << " " << c.mark;
    }
}

TEST(OverviewPicture, TheChartReachesTheLongestFadeAndTheAxisSaysMinutes)
{
    TCueList list;
    SetCues(list, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
    // A 60 s delay before a 999.9 s fade: 600 + 9999 = 10599 tenths in all.
    list.cue(2).delayUp = 600;
    list.cue(2).timeUp = 9999; // 17:39.9 in all
    const TShowOverview o(list);
    const TOverviewGeometry g = FileGeometry(o.cueCount(), kChannels);
    const TPicture pic = DrawOverview(o, {}, g);
    const auto longBars = RectsOf(pic, kPaintLong);
    ASSERT_FALSE(longBars.empty());
    // The widest long bar is the fade up.
    const TPictureRect& fade = *std::max_element(longBars.begin(), longBars.end(), [](const auto& a, const auto& b) {
        return a.w < b.w;
    }); // the fade up (the down's snap is long too: the cue's fade is)
    const auto delays = RectsOf(pic, kPaintDelay);
    // The last delay rect drawn, cue 2's delay, is taken as time zero on the chart.
    const double barsLeft = delays.back().x;
    // The whole fade is on the axis, which ends at 20 minutes.
    EXPECT_EQ(ChartRangeTenths(o, kDefaultLongFadeTenths), 12000);
    // The fade ends 10599 tenths along an axis of 12000 tenths.
    EXPECT_NEAR(fade.x + fade.w - barsLeft, g.chartWidth * 10599 / 12000, 1e-9);
    std::vector<std::string> axis;
    for (const TPictureText& t : pic.texts)
        if (t.y >= fade.y + g.row) // below the map
            axis.push_back(t.text);
    ASSERT_FALSE(axis.empty());
    EXPECT_EQ(axis.front(), "0");
    EXPECT_NE(std::find(axis.begin(), axis.end(), "18:00"), axis.end()) << ::testing::PrintToString(axis);
    // Under a minute the time reads in seconds. From a minute on it reads m:ss, with a tenth only
    // when one is left over: 8044 tenths is 804.4 s, so 13:24.4. Minutes keep counting past 59, so
    // 36000 is 60:00.
    EXPECT_EQ(ChartTimeText(450), "45 s");
    EXPECT_EQ(ChartTimeText(600), "1:00");
    EXPECT_EQ(ChartTimeText(8044), "13:24.4");
    EXPECT_EQ(ChartTimeText(36000), "60:00");
}

TEST(OverviewPicture, TheLegendSaysWhatTheWindowSays)
{
    const TShowOverview o(SmallShow());
    TOverviewPictureOptions options;
    // 125 tenths, which the legend must show as 12.5 s.
    options.longFadeTenths = 125;
    const TPicture pic = DrawOverview(o, options, FileGeometry(o.cueCount(), kChannels));
    // The first argument is usedOnly; the second is the same long-fade mark the picture was drawn
    // with.
    const auto legend = OverviewLegend(false, 125);
    // Each legend entry needs both its text and a swatch in its paint somewhere in the picture.
    for (const TLegendItem& item : legend) {
        EXPECT_TRUE(std::any_of(pic.texts.begin(), pic.texts.end(), [&](const TPictureText& t) {
            return t.text == item.text;
        })) << item.text;
        EXPECT_FALSE(RectsOf(pic, item.paint).empty()) << item.text; // its swatch
    }
    EXPECT_EQ(legend[0].text, "hard");
    EXPECT_EQ(legend[1].text, "tracked");
    EXPECT_EQ(legend[2].text, "unused channel");
    EXPECT_TRUE(std::any_of(legend.begin(), legend.end(),
                            [](const TLegendItem& i) { return i.text == "long fade (over 12.5 s)"; }));
    EXPECT_TRUE(std::any_of(legend.begin(), legend.end(),
                            [](const TLegendItem& i) { return i.text == "link to a missing cue"; }));
    const auto usedOnly = OverviewLegend(true, 125);
    // The used-channels legend drops exactly one entry, the unused-channel swatch.
    EXPECT_EQ(usedOnly.size(), legend.size() - 1);
    EXPECT_TRUE(
        std::none_of(usedOnly.begin(), usedOnly.end(), [](const TLegendItem& i) { return i.paint == kPaintUnused; }));
}

// Relative luminance of a colour (sRGB).
double Luminance(const TRgb& c)
{
    // The sRGB transfer curve undone: a linear segment for dark values, then a 2.4 power.
    const auto lin = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // Rec. 709 weights: green counts most and blue least.
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(const TRgb& a, const TRgb& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // WCAG contrast ratio, between 1 (the same colour) and 21 (black on white); the +0.05 keeps
    // black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(OverviewPicture, EveryColourOfAMeaningReadsOnPaperAndOnADarkGround)
{
    const std::vector<TRgb> palette = OverviewPalette();
    // Paper is the default palette's background; dark is the dark theme's.
    const TRgb paper = palette[kPaintBackground], dark = OverviewPalette(TThemeKind::Dark)[kPaintBackground];
    for (const std::uint8_t paint :
         {std::uint8_t(kPaintCell + CellCode(TCellKind::Hard, 100)),
          std::uint8_t(kPaintCell + CellCode(TCellKind::Tracked, 100)), std::uint8_t(kPaintUp),
          std::uint8_t(kPaintDown), std::uint8_t(kPaintLong), std::uint8_t(kPaintLink), std::uint8_t(kPaintLinkMissing),
          std::uint8_t(kPaintLinkTarget), std::uint8_t(kPaintMacro), std::uint8_t(kPaintUseBar),
          std::uint8_t(kPaintDelay), std::uint8_t(kPaintAutostart)}) {
        // 3:1 is the least contrast asked of graphics, checked against both grounds for each
        // listed colour and for full-level cells.
        EXPECT_GE(Contrast(palette[paint], paper), 3.0) << int{paint};
        EXPECT_GE(Contrast(palette[paint], dark), 3.0) << int{paint};
    }
    // Hard and tracked stay apart at every level.
    for (int percent = 1; percent <= 100; ++percent)
        EXPECT_NE(palette[kPaintCell + CellCode(TCellKind::Hard, percent)],
                  palette[kPaintCell + CellCode(TCellKind::Tracked, percent)]);
}

// The dark theme's window draws the same meanings in the same hues on its own dark ground:
// the texts and lines read, the unused channels stand apart from the ground and from the
// window around the legend, and a level is as deep as it is set out of that ground.
TEST(OverviewPicture, TheDarkThemesPaletteKeepsEachMeaningOnADarkGround)
{
    const std::vector<TRgb> light = OverviewPalette(TThemeKind::Light);
    const std::vector<TRgb> dark = OverviewPalette(TThemeKind::Dark);
    ASSERT_EQ(dark.size(), light.size());
    const TRgb ground = dark[kPaintBackground];
    // A ground this dark leaves room for every level to stand out from it.
    EXPECT_LT(Luminance(ground), 0.05);
    EXPECT_GE(Contrast(dark[kPaintText], ground), 4.5);
    EXPECT_GE(Contrast(dark[kPaintRule], ground), 3.0);
    EXPECT_GE(Contrast(dark[kPaintSelection], ground), 4.5);
    // Unused channels only need to be told apart, hence 1.4, from both the map's ground and the
    // window colour around the legend.
    EXPECT_GE(Contrast(dark[kPaintUnused], ground), 1.4);
    EXPECT_GE(Contrast(dark[kPaintUnused], PaletteColour(TThemeKind::Dark, TPaletteRole::Window)), 1.4);
    // These marks keep their light-theme colours on the dark ground.
    for (const int paint : {int{kPaintUp}, int{kPaintLong}, int{kPaintLink}, int{kPaintMacro}, int{kPaintUseBar}})
        EXPECT_EQ(dark[paint], light[paint]) << paint;
    const int fullHard = kPaintCell + CellCode(TCellKind::Hard, 100);
    const int fullTracked = kPaintCell + CellCode(TCellKind::Tracked, 100);
    EXPECT_EQ(dark[fullHard], light[fullHard]);
    EXPECT_EQ(dark[fullTracked], light[fullTracked]);
    // A hard cell at 0 % is the ground itself.
    EXPECT_EQ(dark[kPaintCell + CellCode(TCellKind::Hard, 0)], ground);
    for (int percent = 1; percent < 100; ++percent) {
        const int hard = kPaintCell + CellCode(TCellKind::Hard, percent);
        // Contrast may not fall as the percent rises, so a higher level never looks fainter.
        EXPECT_LE(Contrast(dark[hard], ground), Contrast(dark[hard + 1], ground)) << percent;
    }
}

// Every cell of the map shows its look where the picture puts it: the blocks the map is
// drawn with cover exactly the cells of each look, whichever way they run.
void ExpectEveryCellInPlace(const TShowOverview& o, bool usedOnly)
{
    // Channel numbers, 1-based, in the order the map's columns show them.
    const std::vector<int> columns = o.columns(usedOnly);
    const TOverviewGeometry g = FileGeometry(o.cueCount(), static_cast<int>(columns.size()));
    TOverviewPictureOptions options;
    options.usedOnly = usedOnly;
    const TPicture pic = DrawOverview(o, options, g);
    const TRaster raster = Rasterize(pic);
    // The map's corner: the frame's inner corner.
    const auto frame = RectsOf(pic, kPaintRule);
    ASSERT_FALSE(frame.empty());
    // One hairline in from the frame's top-left corner is the first cell's corner.
    const double mapLeft = frame[0].x + g.hairline, mapTop = frame[0].y + g.hairline;
    for (int k = 1; k <= o.cueCount(); ++k)
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            // row(k) is indexed from 0, so channel c is at c − 1.
            const std::uint8_t code = o.row(k)[c - 1];
            // A zero code in a used channel is drawn with plain kPaintCell; only channels no cue
            // uses take the shade.
            const int expected = code != 0 ? kPaintCell + code : !o.channelUse(c).used() ? kPaintUnused : kPaintCell;
            // Samples the middle of each cell, so block edges and rounding at the borders cannot
            // change the result.
            const int x = static_cast<int>(mapLeft + i * g.column + g.column / 2);
            const int y = static_cast<int>(mapTop + (k - 1) * g.row + g.row / 2);
            ASSERT_EQ(raster.at(x, y), expected) << "cue " << k << ", ch " << c;
        }
}

TEST(OverviewPicture, ADenseShowIsDrawnInFewBlocksWithEveryCellInPlace)
{
    TCueList list;
    test::FillDenseCueList(list);
    const TShowOverview o(list);
    ExpectEveryCellInPlace(o, false);
    const TPicture pic = DrawOverview(o, {}, FileGeometry(o.cueCount(), kChannels));
    std::size_t cells = 0;
    for (const TPictureRect& r : pic.rects)
        cells += r.paint >= kPaintCell ? 1 : 0;
    EXPECT_LE(cells, 1000u * 32 + 100); // a block a system a cue at most (and the legend's)

    // The map's blocks drawn one look after another, the chart's marks and bars one kind
    // after another: the file writes each colour about once.
    const std::string svg = PictureSvg(pic, "dense");
    // The SVG groups rects by colour, so the number of paths stays near the number of colours
    // used, not the number of cells.
    EXPECT_LE(Count(svg, "<path "), 101u + 40u);
    EXPECT_LT(svg.size(), 2000000u);
}

TEST(OverviewPicture, TrackedRunsAndRandomShowsKeepEveryCellInPlace)
{
    ExpectEveryCellInPlace(TShowOverview(SmallShow()), false);
    ExpectEveryCellInPlace(TShowOverview(SmallShow()), true);
    // A fixed seed makes the show the same on every run.
    std::mt19937 rng(41);
    TCueList list;
    list.count = 300;
    for (int k = 1; k <= 300; ++k) {
        TCueRecord& cue = list.cue(k);
        cue.number = static_cast<std::uint16_t>(k);
        // About a third of the cues are Presets, the rest Track cues.
        cue.type = rng() % 3 == 0 ? kCuePreset : kCueTrack;
        for (int c = 1; c <= kChannels; ++c)
            if (rng() % 4 == 0) {
                cue.levels[c - 1] = static_cast<std::uint8_t>(rng() % 256);
                TCueList::SetHard(cue, c, true);
            }
    }
    list.current = 1;
    list.Retrack();
    ExpectEveryCellInPlace(TShowOverview(list), false);
    ExpectEveryCellInPlace(TShowOverview(list), true);
}

// ---- SVG

TEST(OverviewPicture, SvgHoldsEveryShapeAndEscapesItsTexts)
{
    TPicture pic;
    pic.width = 40.5;
    pic.height = 20;
    pic.palette = {{255, 255, 255}, {16, 32, 255}};
    // The last rect is written with rounding: −0.001 becomes 0, not −0; 0.104 becomes 0.1; 2.996
    // becomes 3. Its huge height must come out as plain digits, with no exponent.
    pic.rects = {{1, 2, 3, 4, 1}, {5.25, 6, 7, 8, 1}, {0, 0, 1, 1, 0}, {-0.001, 0.104, 2.996, 1e300, 0}};
    // The text holds XML's special characters and a control byte; the expected output escapes the
    // former and drops the byte.
    pic.texts = {{2, 3, 7, "a <b> & \"c\"\x01", 1, TTextAnchor::End}};
    // The literal is split after the en dash so that the 2 is not read as part of the \x93 escape.
    // \xE9 alone is a Latin-1 é, which is written as UTF-8.
    const std::string svg = PictureSvg(pic, std::string("caf\xE9 \xC3\xA9 1\xE2\x80\x93"
                                                        "2"));
    // rfind at position 0 checks only for a match at the very start.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("width=\"40.5\" height=\"20\" viewBox=\"0 0 40.5 20\""), std::string::npos);
    // A byte that is not UTF-8 is taken as Latin-1; good UTF-8 stays as it is.
    EXPECT_NE(svg.find("<title>caf\xC3\xA9 \xC3\xA9 1\xE2\x80\x93"
                       "2</title>"),
              std::string::npos);
    // Only the background is a <rect>; every picture rect goes into a path.
    EXPECT_EQ(Count(svg, "<rect "), 1u); // the background
    // The rectangles of one colour in a row are one path, each moved to from the one before;
    // two decimals at most, rounded, no "-0", no exponent.
    EXPECT_EQ(Count(svg, "<path "), 2u);
    // After h3v4h-3z the pen is back at (1,2), so m4.25 4 moves it to the second rect's corner at
    // (5.25,6).
    EXPECT_NE(svg.find("<path fill=\"#1020ff\" d=\"M1 2h3v4h-3zm4.25 4h7v8h-7z\"/>"), std::string::npos);
    // Palette index 0 gives #ffffff; the second rect starts at (0,0.1), just 0.1 down from the
    // first rect's corner at (0,0).
    EXPECT_NE(svg.find("<path fill=\"#ffffff\" d=\"M0 0h1v1h-1zm0 0.1h3v1000000000000000h-3z\"/>"), std::string::npos);
    EXPECT_NE(svg.find("text-anchor=\"end\">a &lt;b&gt; &amp; &quot;c&quot;</text>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// ---- PNG

TEST(OverviewPicture, ChecksumsHaveTheirKnownValues)
{
    const std::string check = "123456789";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(check.data());
    // The standard check values of CRC-32 and Adler-32 for the ASCII digits 1 to 9.
    EXPECT_EQ(Crc32(bytes, check.size()), 0xCBF43926u);
    EXPECT_EQ(Adler32(bytes, check.size()), 0x091E01DEu);
    const std::string iend = "IEND";
    // The CRC of the type "IEND" alone, which ends every PNG's empty IEND chunk.
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(iend.data()), 4), 0xAE426082u);
    // Long inputs: the sums are reduced often enough not to overflow.
    const std::vector<std::uint8_t> ones(100000, 0xFF);
    // 100000 bytes of 0xFF, checked against zlib's own adler32 started from 1.
    EXPECT_EQ(Adler32(ones.data(), ones.size()), adler32(1, ones.data(), static_cast<uInt>(ones.size())));
}

TEST(OverviewPicture, PngReadsBackPixelForPixel)
{
    // Runs, rows repeating the one above, and bytes of no pattern, at several widths.
    std::mt19937 rng(7);
    // Widths of 1, 3, 257 and 700, so rows of very different lengths are encoded.
    for (const int width : {1, 3, 257, 700}) {
        TRaster raster;
        raster.width = width;
        raster.height = 40;
        raster.pixels.resize(static_cast<std::size_t>(width) * raster.height);
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t& p = raster.pixels[static_cast<std::size_t>(y) * width + x];
                // Rows come in threes: random indices 0 to 3, a copy of the row above, then runs
                // of 50 equal pixels. At width 700 the runs use indices 0 to 13, all inside the
                // 30-entry palette.
                p = y % 3 == 0   ? static_cast<std::uint8_t>(rng() % 4)
                    : y % 3 == 1 ? raster.pixels[static_cast<std::size_t>(y - 1) * width + x]
                                 : static_cast<std::uint8_t>(x / 50);
            }
        std::vector<TRgb> palette(30);
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), 7};
        const TReadPng read = ReadPng(EncodePalettePng(raster, palette));
        EXPECT_EQ(read.width, static_cast<std::uint32_t>(width));
        EXPECT_EQ(read.height, 40u);
        EXPECT_EQ(read.pixels, raster.pixels);
        EXPECT_EQ(read.palette.size(), 90u);
        // 90 bytes are 30 RGB triplets; entry 29's green byte is 2 * 29 = 58.
        EXPECT_EQ(read.palette[3 * 29 + 1], 58);
    }
}

TEST(OverviewPicture, PngOfAPixelOutsideThePaletteOrOfNothingIsStillReadable)
{
    TRaster raster;
    raster.width = 2;
    raster.height = 1;
    // Index 9 lies outside the 2-entry palette, and it reads back as 0.
    raster.pixels = {1, 9};
    const TReadPng read = ReadPng(EncodePalettePng(raster, {{0, 0, 0}, {9, 9, 9}}));
    EXPECT_EQ(read.pixels, (std::vector<std::uint8_t>{1, 0}));
    // An empty raster with an empty palette still makes a 1×1 image of index 0.
    const TReadPng none = ReadPng(EncodePalettePng(TRaster{}, {}));
    EXPECT_EQ(none.width, 1u);
    EXPECT_EQ(none.pixels, (std::vector<std::uint8_t>{0}));
}

// ---- The pixel font

TEST(OverviewPicture, PixelFontDrawsEveryCharacterItWritesDistinctly)
{
    // Every character the picture writes must have a glyph of its own, different from all the
    // others.
    const std::string written = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-%/()?!+='&_#><";
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_TRUE(HasGlyph(static_cast<unsigned char>(written[i]))) << written[i];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(GlyphOf(static_cast<unsigned char>(written[i])), GlyphOf(static_cast<unsigned char>(written[j])))
                << written[i] << written[j];
    }
    // Lower case is drawn as upper case, an en dash as a hyphen, and other characters as ?.
    EXPECT_EQ(GlyphOf(U'a'), GlyphOf(U'A'));
    EXPECT_EQ(GlyphOf(U'\u2013'), GlyphOf(U'-'));
    EXPECT_EQ(GlyphOf(U'\u00E9'), GlyphOf(U'?'));
    // Split after \xFF and \x80 so that b and the closing quote stay out of the escapes. Bytes
    // that do not form a whole UTF-8 sequence come out as their own values: the lone 0xFF and the
    // cut-off E2 80.
    EXPECT_EQ(CodePoints("a\xC3\xA9\xE2\x80\x93\xFF"
                         "b\xE2\x80"),
              (std::vector<char32_t>{U'a', U'\u00E9', U'\u2013', 0xFF, U'b', 0xE2, 0x80}));
}

// ---- Shows as users bring them

TEST(OverviewPicture, PicturesOfRandomShowsStayInsideAndWriteReadableFiles)
{
    // A fixed seed gives the same 4 shows on every run.
    std::mt19937 rng(3434);
    const auto corpus = test::ReadSectionCorpus(LUMORA_SECTION_CORPUS);
    auto arbitrary = std::make_unique<test::TArbitraryShow>();
    auto show = std::make_unique<TShow>();
    for (int round = 0; round < 4; ++round) {
        // Each round fills the show from the random numbers and the corpus; SCOPED_TRACE prints
        // arbitrary->how with any failure.
        test::MakeArbitraryShow(*arbitrary, *show, rng, corpus);
        SCOPED_TRACE(arbitrary->how);
        const TShowOverview o(show->cueList);
        for (const bool usedOnly : {false, true}) {
            TOverviewPictureOptions options;
            options.usedOnly = usedOnly;
            // A long-fade mark of 0 to 1999 tenths, so the threshold line and the long bars fall
            // at random places.
            options.longFadeTenths = static_cast<int>(rng() % 2000);
            // The title ends in a byte that is not valid UTF-8.
            options.title = "random \xFF";
            const TPicture pic =
                DrawOverview(o, options, FileGeometry(o.cueCount(), static_cast<int>(o.columns(usedOnly).size())));
            for (const TPictureRect& r : pic.rects) {
                // Each rect must lie inside the picture, allowing 1e-9 for rounding, and its paint
                // must index the palette.
                ASSERT_GE(r.x, 0);
                ASSERT_GE(r.y, 0);
                ASSERT_LE(r.x + r.w, pic.width + 1e-9);
                ASSERT_LE(r.y + r.h, pic.height + 1e-9);
                ASSERT_LT(r.paint, pic.palette.size());
            }
            const std::string svg = PictureSvg(pic, options.title);
            // Each rect's path ends with z, followed by m for the next rect in the path or by the
            // path's closing quote.
            EXPECT_EQ(Count(svg, "zm") + Count(svg, "z\"/>"), pic.rects.size()); // every one, closed
            EXPECT_EQ(Count(svg, "<rect "), 1u);
            EXPECT_EQ(Count(svg, "<text "), pic.texts.size());
            const TReadPng read = ReadPng(PicturePng(pic));
            // The PNG must show exactly what Rasterize draws.
            EXPECT_EQ(read.pixels, Rasterize(pic).pixels);
        }
    }
}

} // namespace
} // namespace lumora
