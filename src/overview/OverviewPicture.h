#pragma once

// The Show Overview as a picture: the level map (cues down in list order, channels across)
// with the cue numbers at its left, the channel numbers and a bar of each channel's use
// above it, and the timing chart at its right (marks for autostart, links, link targets
// and macros; bars for the delays and fades up and down against a time axis, the long ones
// in a colour of their own and a line at the long-fade time). lumora-cli writes it as SVG
// or PNG; the editor prints it as a page of vector shapes. The editor's window draws the
// same colours (OverviewPalette) at its own zoom.

#include "overview/Picture.h"
#include "overview/ShowOverview.h"

#include <string>
#include <vector>

namespace lumora {

// ---- Colours

// Screen: a dark map in which a level is as bright as it is set. Paper: a white map in
// which a level is as deep as it is set, for printing and for files.
enum class TOverviewTheme { Screen, Paper };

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

std::vector<TRgb> OverviewPalette(TOverviewTheme theme);

// ---- Layout

struct TOverviewPictureOptions {
    bool usedOnly = false;
    int longFadeTenths = kDefaultLongFadeTenths;
    TOverviewTheme theme = TOverviewTheme::Paper;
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
// The map stretched so that the whole picture fills width x height units.
TOverviewGeometry FittedGeometry(int cues, int columns, double width, double height, double font, double hairline,
                                 double chartWidth);

// The time the chart's axis runs to, in tenths: a round time past the longest fade and the
// long-fade time, at most two minutes (longer bars run off its end).
int ChartRangeTenths(const TShowOverview& overview, int longFadeTenths);

TPicture DrawOverview(const TShowOverview& overview, const TOverviewPictureOptions& options,
                      const TOverviewGeometry& geometry);

} // namespace lumora
