#include "overview/OverviewPicture.h"

#include "cues/CueTexts.h"
#include "overview/PixelFont.h"

#include <algorithm>
#include <cmath>

namespace lumora {

// ---------------------------------------------------------------- colours

namespace {

// From the map's dark to the full colour: the lowest level is still plainly there.
TRgb Blend(TRgb from, TRgb to, int percent)
{
    const double t = 0.2 + 0.8 * std::clamp(percent, 0, 100) / 100.0;
    const auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

} // namespace

std::vector<TRgb> OverviewPalette(TOverviewTheme theme)
{
    const bool screen = theme == TOverviewTheme::Screen;
    std::vector<TRgb> p(kOverviewPaintCount, TRgb{});
    p[kPaintBackground] = screen ? TRgb{30, 30, 30} : TRgb{255, 255, 255};
    p[kPaintText] = screen ? TRgb{220, 220, 220} : TRgb{0, 0, 0};
    p[kPaintFaint] = screen ? TRgb{120, 120, 120} : TRgb{150, 150, 150};
    p[kPaintRule] = screen ? TRgb{90, 90, 90} : TRgb{110, 110, 110};
    p[kPaintUnused] = screen ? TRgb{48, 56, 66} : TRgb{226, 226, 226};
    p[kPaintUseBar] = screen ? TRgb{120, 144, 156} : TRgb{96, 125, 139};
    p[kPaintDelay] = screen ? TRgb{100, 100, 100} : TRgb{189, 189, 189};
    p[kPaintUp] = screen ? TRgb{102, 187, 106} : TRgb{46, 125, 50};
    p[kPaintDown] = screen ? TRgb{66, 165, 245} : TRgb{21, 101, 192};
    p[kPaintLong] = screen ? TRgb{255, 112, 67} : TRgb{230, 81, 0};
    p[kPaintThreshold] = p[kPaintLong];
    p[kPaintAutostart] = screen ? TRgb{255, 213, 79} : TRgb{249, 168, 37};
    p[kPaintLink] = screen ? TRgb{79, 195, 247} : TRgb{2, 119, 189};
    p[kPaintLinkMissing] = screen ? TRgb{239, 83, 80} : TRgb{198, 40, 40};
    p[kPaintLinkTarget] = screen ? TRgb{129, 212, 250} : TRgb{79, 195, 247};
    p[kPaintMacro] = screen ? TRgb{186, 104, 200} : TRgb{106, 27, 154};
    p[kPaintDarkCue] = p[kPaintLinkMissing];
    p[kPaintSelection] = screen ? TRgb{255, 255, 255} : TRgb{0, 0, 0};

    const TRgb dark = screen ? TRgb{0, 0, 0} : TRgb{255, 255, 255};
    const TRgb hard = screen ? TRgb{255, 238, 200} : TRgb{20, 40, 140};
    const TRgb tracked = screen ? TRgb{64, 200, 255} : TRgb{220, 80, 0};
    p[kPaintCell] = dark;
    for (int percent = 1; percent <= 100; ++percent) {
        p[kPaintCell + percent] = Blend(dark, hard, percent);
        p[kPaintCell + kTrackedCodeBase + percent] = Blend(dark, tracked, percent);
    }
    return p;
}

// ---------------------------------------------------------------- layout

namespace {

// How far one character of a text may reach: the pixel font's advance, wider than any
// ordinary font's average, so that texts laid out by it never overlap in either.
constexpr double kCharWidth = double(kGlyphAdvance) / kGlyphHeight;
constexpr int kLanes = 4; // autostart, link, link target, macro

// The fixed parts around the map, from the font, hairline and chart width.
struct TFrame {
    double margin, line, labelWidth, darkMark, mapLeft, mapTop, useHeight, gap, laneWidth, lanesLeft, barsLeft,
        rightMargin, bottom;

    explicit TFrame(const TOverviewGeometry& g)
    {
        const double f = g.font;
        margin = f;
        line = std::round(f * 1.3);
        labelWidth = std::ceil(6 * kCharWidth * f);
        darkMark = std::max(g.hairline, std::round(f * 0.4));
        mapLeft = std::round(margin + labelWidth + darkMark + f * 0.3);
        useHeight = std::round(f * 2.5);
        mapTop = std::round(margin + 4 * line + useHeight + f * 0.3);
        gap = f;
        laneWidth = std::round(f);
        rightMargin = margin;
        bottom = std::round(f * 0.3) + line + margin;
        lanesLeft = barsLeft = 0;
    }
    double fixedWidth(const TOverviewGeometry& g) const
    {
        return mapLeft + gap + kLanes * (laneWidth + 1) + g.font + g.chartWidth + rightMargin;
    }
    double fixedHeight() const { return mapTop + bottom; }
};

// The smallest step of the list whose labels stand at least spacing apart.
int LabelStep(double pitch, double spacing, std::initializer_list<int> steps)
{
    for (const int step : steps)
        if (step * pitch >= spacing)
            return step;
    return *(steps.end() - 1);
}

double TextWidth(std::size_t characters, double font)
{
    return static_cast<double>(characters) * kCharWidth * font;
}

} // namespace

TOverviewGeometry FileGeometry(int cues, int columns)
{
    TOverviewGeometry g;
    g.column = std::clamp(1024 / std::max(1, columns), 2, 16);
    g.row = std::clamp(900 / std::max(1, cues), 1, 14);
    return g;
}

TOverviewGeometry FittedGeometry(int cues, int columns, double width, double height, double font, double hairline,
                                 double chartWidth)
{
    TOverviewGeometry g;
    g.font = font;
    g.hairline = hairline;
    g.chartWidth = chartWidth;
    const TFrame frame(g);
    g.column = std::max(0.01, (width - frame.fixedWidth(g)) / std::max(1, columns));
    // Few cues do not make rows of a page's height: at most three lines of text each.
    g.row = std::clamp((height - frame.fixedHeight()) / std::max(1, cues), 0.01, 3 * font);
    return g;
}

int ChartRangeTenths(const TShowOverview& overview, int longFadeTenths)
{
    const int want = std::max(overview.longestTenths(), longFadeTenths + longFadeTenths / 5);
    for (const int range : {50, 100, 150, 200, 300, 450, 600, 900})
        if (range >= want)
            return range;
    return 1200;
}

TPicture DrawOverview(const TShowOverview& overview, const TOverviewPictureOptions& options, const TOverviewGeometry& g)
{
    TPicture pic;
    pic.palette = OverviewPalette(options.theme);
    const std::vector<int> columns = overview.columns(options.usedOnly);
    const int cues = overview.cueCount();
    const int shown = static_cast<int>(columns.size());
    const double f = g.font;
    TFrame fr(g);
    const double mapWidth = shown * g.column;
    const double mapHeight = cues * g.row;
    fr.lanesLeft = std::round(fr.mapLeft + mapWidth + fr.gap);
    fr.barsLeft = std::round(fr.lanesLeft + kLanes * (fr.laneWidth + 1) + f);
    pic.width = fr.barsLeft + g.chartWidth + fr.rightMargin;
    pic.height = fr.mapTop + mapHeight + fr.bottom;

    const auto rect = [&pic](double x, double y, double w, double h, std::uint8_t paint) {
        if (w > 0 && h > 0)
            pic.rects.push_back({x, y, w, h, paint});
    };
    const auto text = [&pic, f](double x, double y, std::string s, std::uint8_t paint,
                                TTextAnchor anchor = TTextAnchor::Start) {
        pic.texts.push_back({x, y, f, std::move(s), paint, anchor});
    };

    // ---- Title, summary and legend (the picture is at least as wide as they are)
    text(fr.margin, fr.margin, options.title, kPaintText);
    text(fr.margin, fr.margin + fr.line, overview.summaryText(), kPaintText);
    double topRight =
        fr.margin + TextWidth(std::max(CodePoints(options.title).size(), overview.summaryText().size()), f);
    {
        double x = fr.margin;
        const double y = fr.margin + 2 * fr.line;
        const auto item = [&](std::uint8_t paint, const std::string& label) {
            rect(x, y + f * 0.1, f * 0.8, f * 0.8, paint);
            x += f * 1.2;
            text(x, y, label, kPaintText);
            x += TextWidth(label.size(), f) + f;
        };
        item(kPaintCell + CellCode(TCellKind::Hard, 100), "hard");
        item(kPaintCell + CellCode(TCellKind::Tracked, 100), "tracked");
        if (!options.usedOnly)
            item(kPaintUnused, "unused");
        item(kPaintDarkCue, "dark cue");
        item(kPaintDelay, "delay");
        item(kPaintUp, "up");
        item(kPaintDown, "down");
        item(kPaintLong,
             "over " + TenthsText(static_cast<std::uint16_t>(std::clamp(options.longFadeTenths, 0, 65535))) + " s");
        item(kPaintAutostart, "A autostart");
        item(kPaintLink, "L link");
        item(kPaintLinkMissing, "no such cue");
        item(kPaintLinkTarget, "T link target");
        item(kPaintMacro, "M macro");
        topRight = std::max(topRight, x);
    }
    pic.width = std::max(pic.width, std::ceil(topRight + fr.rightMargin));

    // ---- Channel numbers and each channel's use
    const double rulerTop = fr.margin + 3 * fr.line;
    const double useTop = fr.mapTop - f * 0.3 - fr.useHeight;
    {
        const int step = LabelStep(g.column, TextWidth(4, f), {1, 2, 5, 10, 20, 50, 100, 200, 500});
        double lastRight = -1e9;
        int mostCues = 1;
        for (const int c : columns)
            mostCues = std::max(mostCues, overview.channelUse(c).cues);
        for (int i = 0; i < shown; ++i) {
            const int c = columns[i];
            const double x = fr.mapLeft + i * g.column;
            const std::string label = std::to_string(c);
            const double half = TextWidth(label.size(), f) / 2;
            const bool wanted = options.usedOnly || i == 0 || c % step == 0;
            // Apart from the label before it, and not over the chart's lane letters.
            const bool room = x + g.column / 2 - half >= lastRight + f &&
                              x + g.column / 2 + half <= fr.mapLeft + mapWidth + fr.gap / 2;
            if (wanted && room) {
                text(x + g.column / 2, rulerTop, label, kPaintText, TTextAnchor::Middle);
                lastRight = x + g.column / 2 + half;
            }
            const double h = fr.useHeight * overview.channelUse(c).cues / mostCues;
            rect(x, useTop + fr.useHeight - h, g.column, h, kPaintUseBar);
        }
    }

    // ---- The map: its dark, the unused channels, then each channel's runs of one look
    rect(fr.mapLeft, fr.mapTop, mapWidth, mapHeight, kPaintCell);
    for (int i = 0; i < shown;) {
        int j = i;
        while (j < shown && !overview.channelUse(columns[j]).used())
            ++j;
        rect(fr.mapLeft + i * g.column, fr.mapTop, (j - i) * g.column, mapHeight, kPaintUnused);
        i = std::max(j, i + 1);
    }
    for (int i = 0; i < shown; ++i) {
        const int c = columns[i];
        if (!overview.channelUse(c).used())
            continue;
        const double x = fr.mapLeft + i * g.column;
        for (int k = 1; k <= cues;) {
            const std::uint8_t code = overview.row(k)[c - 1];
            int end = k + 1;
            while (end <= cues && overview.row(end)[c - 1] == code)
                ++end;
            if (code != 0)
                rect(x, fr.mapTop + (k - 1) * g.row, g.column, (end - k) * g.row, kPaintCell + code);
            k = end;
        }
    }
    const double t = g.hairline;
    rect(fr.mapLeft - t, fr.mapTop - t, mapWidth + 2 * t, t, kPaintRule);
    rect(fr.mapLeft - t, fr.mapTop + mapHeight, mapWidth + 2 * t, t, kPaintRule);
    rect(fr.mapLeft - t, fr.mapTop, t, mapHeight, kPaintRule);
    rect(fr.mapLeft + mapWidth, fr.mapTop, t, mapHeight, kPaintRule);

    // ---- Cue numbers, with dark cues marked
    {
        const int step = LabelStep(g.row, f * 1.15, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000});
        for (int k = 1; k <= cues; ++k) {
            const TCueTiming& cue = overview.cue(k);
            const double y = fr.mapTop + (k - 1) * g.row;
            if (cue.dark)
                rect(fr.mapLeft - t - fr.darkMark - f * 0.15, y, fr.darkMark, g.row, kPaintDarkCue);
            if ((k - 1) % step == 0)
                text(fr.mapLeft - t - fr.darkMark - f * 0.3, y + g.row / 2 - f / 2, TenthsText(cue.number),
                     cue.dark ? kPaintDarkCue : kPaintText, TTextAnchor::End);
        }
    }

    // ---- The chart: marks, then bars
    const int range = ChartRangeTenths(overview, options.longFadeTenths);
    const double perTenth = g.chartWidth / range;
    {
        const char* lanes[kLanes] = {"A", "L", "T", "M"};
        for (int l = 0; l < kLanes; ++l)
            text(fr.lanesLeft + l * (fr.laneWidth + 1) + fr.laneWidth / 2, rulerTop, lanes[l], kPaintText,
                 TTextAnchor::Middle);
        text(fr.barsLeft, rulerTop, "delay, up, down", kPaintText);
    }
    const bool split = g.row >= 3; // up above down; else down drawn first, up over it
    for (int k = 1; k <= cues; ++k) {
        const TCueTiming& cue = overview.cue(k);
        const double y = fr.mapTop + (k - 1) * g.row;
        const auto lane = [&](int l, std::uint8_t paint) {
            rect(fr.lanesLeft + l * (fr.laneWidth + 1), y, fr.laneWidth, g.row, paint);
        };
        if (cue.autostart())
            lane(0, kPaintAutostart);
        if (cue.link)
            lane(1, cue.linkMissing() ? kPaintLinkMissing : kPaintLink);
        if (cue.linkedFrom)
            lane(2, kPaintLinkTarget);
        if (cue.macro)
            lane(3, kPaintMacro);

        const bool isLong = IsLongFade(cue, options.longFadeTenths);
        const auto bar = [&](int delay, int time, double top, double h, std::uint8_t paint) {
            const double delayEnd = std::min(delay, range) * perTenth;
            rect(fr.barsLeft, top, delayEnd, h, kPaintDelay);
            // A fade of no time (a snap) still shows where it happens.
            const double end = std::min(delay + time, range) * perTenth;
            rect(fr.barsLeft + delayEnd, top, std::max(end - delayEnd, delay < range ? t : 0.0), h,
                 isLong ? std::uint8_t{kPaintLong} : paint);
        };
        if (split) {
            bar(cue.delayUp, cue.timeUp, y, g.row / 2, kPaintUp);
            bar(cue.delayDown, cue.timeDown, y + g.row / 2, g.row - g.row / 2, kPaintDown);
        } else {
            bar(cue.delayDown, cue.timeDown, y, g.row, kPaintDown);
            bar(cue.delayUp, cue.timeUp, y, g.row, kPaintUp);
        }
    }
    if (options.longFadeTenths < range)
        rect(fr.barsLeft + options.longFadeTenths * perTenth, fr.mapTop, t, mapHeight, kPaintThreshold);
    rect(fr.barsLeft - t, fr.mapTop + mapHeight, g.chartWidth + t, t, kPaintFaint);

    // ---- The time axis
    {
        const int step = LabelStep(perTenth, TextWidth(6, f), {10, 20, 50, 100, 200, 300, 600});
        const double y = fr.mapTop + mapHeight + std::round(f * 0.3);
        double lastRight = -1e9;
        for (int tenths = 0; tenths <= range; tenths += step) {
            const double x = fr.barsLeft + tenths * perTenth;
            rect(x, fr.mapTop + mapHeight, t, std::round(f * 0.3), kPaintFaint);
            std::string label = TenthsText(static_cast<std::uint16_t>(tenths)) + (tenths == 0 ? "" : " s");
            const double width = TextWidth(label.size(), f);
            const TTextAnchor anchor = tenths == 0             ? TTextAnchor::Start
                                       : tenths + step > range ? TTextAnchor::End
                                                               : TTextAnchor::Middle;
            const double left = anchor == TTextAnchor::Start ? x
                                : anchor == TTextAnchor::End ? x - width
                                                             : x - width / 2;
            if (left < lastRight + f)
                continue; // too close to the label before it
            text(x, y, std::move(label), kPaintText, anchor);
            lastRight = left + width;
        }
    }
    return pic;
}

} // namespace lumora
