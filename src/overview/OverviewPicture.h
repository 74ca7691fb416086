#pragma once

// The Show Overview as a picture: the level map (cues down in list order, channels across)
// with the cue numbers at its left, the channel numbers and a bar of each channel's use
// above it, and the timing chart at its right (marks for autostart, links, link targets
// and macros; bars for the delays and fades up and down against a time axis, the long ones
// in a colour of their own and a line at the long-fade time). lumora-cli writes it as SVG
// or PNG; the editor prints it as a page of vector shapes. The editor's window draws the
// same colours (OverviewPalette) and the same legend (OverviewLegend) at its own zoom: one
// picture everywhere.

#include "overview/Picture.h"
#include "overview/ShowOverview.h"
#include "widgets/Theme.h"

#include <string>
#include <vector>

namespace lumora {

// ---- Colours

// Entries of the overview's palette. A cell's entry is kPaintCell + its CellCode.
enum TOverviewPaint : std::uint8_t {
    kPaintBackground = 0,
    kPaintText,
    kPaintFaint, // the axis and the lines of the legend
    kPaintRule,  // the map's frame
    kPaintUnused,
    kPaintUseBar,
    kPaintDelay,
    kPaintUp,
    kPaintDown,
    kPaintLong,
    kPaintThreshold,
    kPaintAutostart,
    kPaintLink,
    kPaintLinkMissing,
    kPaintLinkTarget,
    kPaintMacro,
    kPaintDarkCue,
    kPaintSelection,
    kPaintCell = 32, // + CellCode 0..200
};
inline constexpr int kOverviewPaintCount = kPaintCell + 2 * kTrackedCodeBase + 1;

// A white map in which a level is as deep as it is set. The colours that carry a meaning
// (hard and tracked levels, the bars and the marks) are of middle lightness, so that they
// read on a dark ground as well as on paper. Files and paper are always light; the window
// draws the dark theme's on its dark ground: the same hues, a level as deep as it is set
// out of that ground.
std::vector<TRgb> OverviewPalette(TThemeKind kind = TThemeKind::Light);

// ---- Legend: what each colour means, in the words the window, the files and the page share

struct TLegendItem {
    std::uint8_t paint = 0;
    std::string text;
    friend bool operator==(const TLegendItem&, const TLegendItem&) = default;
};
// The unused channels' item only when they are shown; the long fades' names their time.
std::vector<TLegendItem> OverviewLegend(bool usedOnly, int longFadeTenths);

// ---- Layout

struct TOverviewPictureOptions {
    bool usedOnly = false;
    int longFadeTenths = kDefaultLongFadeTenths;
    std::string title; // the first line, UTF-8
};

// The measures the picture is laid out with, in its units.
struct TOverviewGeometry {
    double column = 2;       // width of a channel
    double row = 1;          // height of a cue
    double font = 7;         // height of a line of text
    double hairline = 1;     // the map's frame and the long-fade line
    double chartWidth = 240; // the time axis of the chart
};

// Whole pixels, sized by the show: lumora-cli's SVG and PNG (a unit is a pixel).
TOverviewGeometry FileGeometry(int cues, int columns);
// The map stretched so that the whole picture, with the legend given (wrapped to the
// width), fills width x height units.
TOverviewGeometry FittedGeometry(int cues, int columns, double width, double height, double font, double hairline,
                                 double chartWidth, const std::vector<TLegendItem>& legend);

// The time the chart's axis runs to, in tenths: a round time that reaches the longest fade
// (with its delay) of the show and a little past the long-fade time.
int ChartRangeTenths(const TShowOverview& overview, int longFadeTenths);
// The time between two labels of the axis, in tenths: a round one, so that labels lie at
// least spacing apart when a tenth is perTenth long.
int ChartStepTenths(double perTenth, double spacing);
// A time of the chart's axis: "0", "30 s", then minutes and seconds ("1:00", "2:30").
std::string ChartTimeText(int tenths);

TPicture DrawOverview(const TShowOverview& overview, const TOverviewPictureOptions& options,
                      const TOverviewGeometry& geometry);

} // namespace lumora
