#include "overview/OverviewPicture.h"

#include "cues/CueTexts.h"
#include "overview/PixelFont.h"

#include <algorithm>
#include <array>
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

std::vector<TRgb> OverviewPalette(TThemeKind kind)
{
    std::vector<TRgb> p(kOverviewPaintCount, TRgb{});
    // The ground: the page, its texts and lines (in the dark theme, its fields' own dark).
    const bool dark = kind == TThemeKind::Dark;
    const TRgb ground = dark ? TRgb{30, 30, 33} : TRgb{255, 255, 255};
    p[kPaintBackground] = ground;
    p[kPaintText] = dark ? TRgb{230, 230, 230} : TRgb{0, 0, 0};
    p[kPaintFaint] = dark ? TRgb{120, 120, 120} : TRgb{150, 150, 150};
    p[kPaintRule] = dark ? TRgb{150, 150, 150} : TRgb{110, 110, 110};
    p[kPaintUnused] = dark ? TRgb{80, 80, 86} : TRgb{226, 226, 226};
    p[kPaintSelection] = dark ? TRgb{255, 255, 255} : TRgb{0, 0, 0};
    // The meanings: each of a middle lightness (relative luminance about 0.1 to 0.3), so
    // that it stands apart from white and from a dark ground alike.
    p[kPaintUseBar] = {96, 125, 139};
    p[kPaintDelay] = {140, 140, 140};
    p[kPaintUp] = {56, 142, 60};
    p[kPaintDown] = {0, 137, 123};
    p[kPaintLong] = {233, 30, 99};
    p[kPaintThreshold] = p[kPaintLong];
    p[kPaintAutostart] = {200, 130, 0};
    p[kPaintLink] = {2, 136, 209};
    p[kPaintLinkMissing] = {211, 47, 47};
    p[kPaintLinkTarget] = {92, 107, 192};
    p[kPaintMacro] = {171, 71, 188};
    p[kPaintDarkCue] = p[kPaintLinkMissing];

    // Hard blue and tracked orange, told apart by colour-blind eyes too; a level is as
    // deep as it is set.
    const TRgb hard{25, 118, 210};
    const TRgb tracked{230, 81, 0};
    p[kPaintCell] = ground;
    for (int percent = 1; percent <= 100; ++percent) {
        p[kPaintCell + percent] = Blend(ground, hard, percent);
        p[kPaintCell + kTrackedCodeBase + percent] = Blend(ground, tracked, percent);
    }
    return p;
}

std::vector<TLegendItem> OverviewLegend(bool usedOnly, int longFadeTenths)
{
    const auto cell = [](TCellKind kind) { return static_cast<std::uint8_t>(kPaintCell + CellCode(kind, 100)); };
    std::vector<TLegendItem> items = {{cell(TCellKind::Hard), "hard"}, {cell(TCellKind::Tracked), "tracked"}};
    if (!usedOnly)
        items.push_back({kPaintUnused, "unused channel"});
    const std::string longFade =
        "long fade (over " + TenthsText(static_cast<std::uint16_t>(std::clamp(longFadeTenths, 0, 65535))) + " s)";
    items.insert(items.end(), {{kPaintDarkCue, "dark cue"},
                               {kPaintDelay, "delay"},
                               {kPaintUp, "up"},
                               {kPaintDown, "down"},
                               {kPaintLong, longFade},
                               {kPaintAutostart, "A autostart"},
                               {kPaintLink, "L link"},
                               {kPaintLinkMissing, "link to a missing cue"},
                               {kPaintLinkTarget, "T link target"},
                               {kPaintMacro, "M macro"}});
    return items;
}

// ---------------------------------------------------------------- layout

namespace {

// How far one character of a text may reach: the pixel font's advance, wider than any
// ordinary font's average, so that texts laid out by it never overlap in either.
constexpr double kCharWidth = double(kGlyphAdvance) / kGlyphHeight;
constexpr int kLanes = 4; // autostart, link, link target, macro

// The fixed parts around the map, from the font, hairline and chart width; the legend's
// lines push the map down.
struct TFrame {
    double margin, line, labelWidth, darkMark, mapLeft, mapTop, useHeight, gap, laneWidth, lanesLeft, barsLeft,
        rightMargin, bottom;
    int legendLines = 1;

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
    void setLegendLines(int lines)
    {
        mapTop += (lines - legendLines) * line;
        legendLines = lines;
    }
    double legendTop() const { return margin + 2 * line; }
    double rulerTop() const { return margin + (2 + legendLines) * line; }
};

// How wide a legend item is: its swatch, its words and the room before the next.
double LegendItemWidth(const TLegendItem& item, double font)
{
    return font * 1.2 + static_cast<double>(CodePoints(item.text).size()) * kCharWidth * font + font;
}

// The line of each legend item when the lines are at most width wide (one item at least).
std::vector<int> LegendLineOf(const std::vector<TLegendItem>& legend, double font, double width)
{
    std::vector<int> lineOf;
    int line = 0;
    double x = 0;
    for (const TLegendItem& item : legend) {
        const double w = LegendItemWidth(item, font);
        if (x > 0 && x + w - font > width) {
            ++line;
            x = 0;
        }
        lineOf.push_back(line);
        x += w;
    }
    return lineOf;
}

int LegendLineCount(const std::vector<TLegendItem>& legend, double font, double width)
{
    const std::vector<int> lineOf = LegendLineOf(legend, font, width);
    return lineOf.empty() ? 1 : lineOf.back() + 1;
}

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

// Blocks of cells of one look, counted in cells of the map (column, cue from 0).
struct TCellBlock {
    int column = 0, cue = 0, columns = 1, cues = 1;
    std::uint8_t code = 0;
};

// The look of the map's cells: cue k, column i (both from 0).
class TMapCells {
public:
    TMapCells(const TShowOverview& overview, const std::vector<int>& columns)
        : m_overview(overview), m_columns(columns), m_cues(overview.cueCount())
    {
    }
    int cues() const { return m_cues; }
    int columns() const { return static_cast<int>(m_columns.size()); }
    std::uint8_t at(int k, int i) const { return m_overview.row(k + 1)[m_columns[static_cast<std::size_t>(i)] - 1]; }

private:
    const TShowOverview& m_overview;
    const std::vector<int>& m_columns;
    int m_cues;
};

// Runs of one look down each column, each joined with the same run (start, length, look)
// of the column before it into one block. Read cue by cue: a run ends where its column
// changes.
std::vector<TCellBlock> DownBlocks(const TMapCells& cells)
{
    const int shown = cells.columns();
    std::vector<TCellBlock> blocks;
    std::vector<int> start(static_cast<std::size_t>(shown), 0);    // where each column's run began
    std::vector<int> lastEnd(static_cast<std::size_t>(shown), -1); // where its last block's run ended
    std::vector<std::size_t> lastBlock(static_cast<std::size_t>(shown), 0);
    const auto close = [&](int i, int end) {
        const auto c = static_cast<std::size_t>(i);
        const std::uint8_t look = cells.at(start[c], i);
        if (look == 0)
            return;
        if (i > 0 && lastEnd[c - 1] == end) {
            TCellBlock& left = blocks[lastBlock[c - 1]];
            if (left.cue == start[c] && left.code == look && left.column + left.columns == i) {
                ++left.columns;
                lastBlock[c] = lastBlock[c - 1];
                lastEnd[c] = end;
                return;
            }
        }
        blocks.push_back({i, start[c], 1, end - start[c], look});
        lastBlock[c] = blocks.size() - 1;
        lastEnd[c] = end;
    };
    for (int k = 1; k < cells.cues(); ++k)
        for (int i = 0; i < shown; ++i)
            if (cells.at(k, i) != cells.at(k - 1, i)) {
                close(i, k);
                start[static_cast<std::size_t>(i)] = k;
            }
    for (int i = 0; i < shown && cells.cues() > 0; ++i)
        close(i, cells.cues());
    return blocks;
}

// Runs of one look along each cue, each joined with the same run of the cue before it.
std::vector<TCellBlock> AlongBlocks(const TMapCells& cells)
{
    std::vector<TCellBlock> blocks;
    std::vector<std::size_t> open, next; // blocks that reach the cue before, and this cue
    for (int k = 0; k < cells.cues(); ++k) {
        next.clear();
        std::size_t o = 0;
        for (int i = 0; i < cells.columns();) {
            const std::uint8_t look = cells.at(k, i);
            int end = i + 1;
            while (end < cells.columns() && cells.at(k, end) == look)
                ++end;
            if (look != 0) {
                while (o < open.size() && blocks[open[o]].column < i)
                    ++o;
                if (o < open.size() && blocks[open[o]].column == i && blocks[open[o]].columns == end - i &&
                    blocks[open[o]].code == look) {
                    ++blocks[open[o]].cues;
                    next.push_back(open[o]);
                } else {
                    blocks.push_back({i, k, end - i, 1, look});
                    next.push_back(blocks.size() - 1);
                }
            }
            i = end;
        }
        std::swap(open, next);
    }
    return blocks;
}

// The lit cells of the map as blocks of one look, down the columns (a tracked level keeps
// its look down a column) or along the cues (a show of Presets that set whole groups of
// channels keeps it along a cue), whichever way has fewer runs; in order of their look:
// blocks do not overlap, and a file then writes each look once.
std::vector<TCellBlock> MapBlocks(const TShowOverview& overview, const std::vector<int>& columns)
{
    const TMapCells cells(overview, columns);
    std::size_t down = 0, along = 0; // runs of a look other than 0 each way
    for (int k = 0; k < cells.cues(); ++k)
        for (int i = 0; i < cells.columns(); ++i)
            if (const std::uint8_t look = cells.at(k, i); look != 0) {
                down += k == 0 || cells.at(k - 1, i) != look ? 1 : 0;
                along += i == 0 || cells.at(k, i - 1) != look ? 1 : 0;
            }
    const std::vector<TCellBlock> blocks = along < down ? AlongBlocks(cells) : DownBlocks(cells);
    // By look, keeping the order within one.
    std::array<std::size_t, 257> first{};
    for (const TCellBlock& b : blocks)
        ++first[b.code + 1u];
    for (std::size_t look = 1; look < first.size(); ++look)
        first[look] += first[look - 1];
    std::vector<TCellBlock> byLook(blocks.size());
    for (const TCellBlock& b : blocks)
        byLook[first[b.code]++] = b;
    return byLook;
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
                                 double chartWidth, const std::vector<TLegendItem>& legend)
{
    TOverviewGeometry g;
    g.font = font;
    g.hairline = hairline;
    g.chartWidth = chartWidth;
    TFrame frame(g);
    frame.setLegendLines(LegendLineCount(legend, font, width - frame.margin - frame.rightMargin));
    g.column = std::max(0.01, (width - frame.fixedWidth(g)) / std::max(1, columns));
    // Few cues do not make rows of a page's height: at most three lines of text each.
    g.row = std::clamp((height - frame.fixedHeight()) / std::max(1, cues), 0.01, 3 * font);
    return g;
}

int ChartRangeTenths(const TShowOverview& overview, int longFadeTenths)
{
    const int want = std::max(overview.longestTenths(), longFadeTenths + longFadeTenths / 5);
    // Round times up to an hour; past that, whole half hours (a damaged show's 6553.5 s
    // delay and fade alike).
    for (const int range :
         {50, 100, 150, 200, 300, 450, 600, 900, 1200, 1800, 2400, 3600, 4800, 6000, 9000, 12000, 18000, 24000, 36000})
        if (range >= want)
            return range;
    return (want + 17999) / 18000 * 18000;
}

int ChartStepTenths(double perTenth, double spacing)
{
    return LabelStep(perTenth, spacing, {10, 20, 50, 100, 200, 300, 600, 1200, 1800, 3000, 6000, 12000, 18000, 36000});
}

std::string ChartTimeText(int tenths)
{
    if (tenths == 0)
        return "0";
    if (tenths < 600)
        return TenthsText(static_cast<std::uint16_t>(tenths)) + " s";
    const int seconds = tenths / 10;
    std::string text =
        std::to_string(seconds / 60) + ':' + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    if (tenths % 10 != 0)
        text += '.' + std::to_string(tenths % 10);
    return text;
}

TPicture DrawOverview(const TShowOverview& overview, const TOverviewPictureOptions& options, const TOverviewGeometry& g)
{
    TPicture pic;
    pic.palette = OverviewPalette();
    const std::vector<int> columns = overview.columns(options.usedOnly);
    const int cues = overview.cueCount();
    const int shown = static_cast<int>(columns.size());
    const double f = g.font;
    TFrame fr(g);
    const double mapWidth = shown * g.column;
    const double mapHeight = cues * g.row;
    fr.lanesLeft = std::round(fr.mapLeft + mapWidth + fr.gap);
    fr.barsLeft = std::round(fr.lanesLeft + kLanes * (fr.laneWidth + 1) + f);
    // The picture is at least as wide as its title and summary; the legend wraps within.
    const double titleRight =
        fr.margin + TextWidth(std::max(CodePoints(options.title).size(), overview.summaryText().size()), f);
    pic.width = std::max(fr.barsLeft + g.chartWidth + fr.rightMargin, std::ceil(titleRight + fr.rightMargin));
    const std::vector<TLegendItem> legend = OverviewLegend(options.usedOnly, options.longFadeTenths);
    const std::vector<int> legendLineOf = LegendLineOf(legend, f, pic.width - fr.margin - fr.rightMargin);
    fr.setLegendLines(legendLineOf.empty() ? 1 : legendLineOf.back() + 1);
    pic.height = fr.mapTop + mapHeight + fr.bottom;

    const auto rect = [&pic](double x, double y, double w, double h, std::uint8_t paint) {
        if (w > 0 && h > 0)
            pic.rects.push_back({x, y, w, h, paint});
    };
    const auto text = [&pic, f](double x, double y, std::string s, std::uint8_t paint,
                                TTextAnchor anchor = TTextAnchor::Start) {
        pic.texts.push_back({x, y, f, std::move(s), paint, anchor});
    };

    // ---- Title, summary and legend
    text(fr.margin, fr.margin, options.title, kPaintText);
    text(fr.margin, fr.margin + fr.line, overview.summaryText(), kPaintText);
    {
        double x = fr.margin;
        for (std::size_t i = 0; i < legend.size(); ++i) {
            if (i > 0 && legendLineOf[i] != legendLineOf[i - 1])
                x = fr.margin;
            const double y = fr.legendTop() + legendLineOf[i] * fr.line;
            rect(x, y + f * 0.1, f * 0.8, f * 0.8, legend[i].paint);
            text(x + f * 1.2, y, legend[i].text, kPaintText);
            x += LegendItemWidth(legend[i], f);
        }
    }

    // ---- Channel numbers and each channel's use
    const double rulerTop = fr.rulerTop();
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

    // ---- The map: its dark, the unused channels, then the blocks of one look
    rect(fr.mapLeft, fr.mapTop, mapWidth, mapHeight, kPaintCell);
    for (int i = 0; i < shown;) {
        int j = i;
        while (j < shown && !overview.channelUse(columns[j]).used())
            ++j;
        rect(fr.mapLeft + i * g.column, fr.mapTop, (j - i) * g.column, mapHeight, kPaintUnused);
        i = std::max(j, i + 1);
    }
    for (const TCellBlock& b : MapBlocks(overview, columns))
        rect(fr.mapLeft + b.column * g.column, fr.mapTop + b.cue * g.row, b.columns * g.column, b.cues * g.row,
             kPaintCell + b.code);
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
    // Rows do not overlap: each kind of mark and each part of a bar is drawn for every cue
    // in turn (a row keeps its order: the first bar's delay and fade, then the second's),
    // so that a file writes a run of one colour at a time.
    constexpr int kFirstDelay = kLanes, kSecondDelay = kLanes + 2; // each followed by its fade
    std::array<std::vector<TPictureRect>, kLanes + 4> layers;
    const auto put = [&layers](int layer, double x, double y, double w, double h, std::uint8_t paint) {
        if (w > 0 && h > 0)
            layers[static_cast<std::size_t>(layer)].push_back({x, y, w, h, paint});
    };
    for (int k = 1; k <= cues; ++k) {
        const TCueTiming& cue = overview.cue(k);
        const double y = fr.mapTop + (k - 1) * g.row;
        const auto lane = [&](int l, std::uint8_t paint) {
            put(l, fr.lanesLeft + l * (fr.laneWidth + 1), y, fr.laneWidth, g.row, paint);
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
        const auto bar = [&](int layer, int delay, int time, double top, double h, std::uint8_t paint) {
            const double delayEnd = std::min(delay, range) * perTenth;
            put(layer, fr.barsLeft, top, delayEnd, h, kPaintDelay);
            // A fade of no time (a snap) still shows where it happens.
            const double end = std::min(delay + time, range) * perTenth;
            put(layer + 1, fr.barsLeft + delayEnd, top, std::max(end - delayEnd, delay < range ? t : 0.0), h,
                isLong ? std::uint8_t{kPaintLong} : paint);
        };
        if (split) {
            bar(kFirstDelay, cue.delayUp, cue.timeUp, y, g.row / 2, kPaintUp);
            bar(kSecondDelay, cue.delayDown, cue.timeDown, y + g.row / 2, g.row - g.row / 2, kPaintDown);
        } else {
            bar(kFirstDelay, cue.delayDown, cue.timeDown, y, g.row, kPaintDown);
            bar(kSecondDelay, cue.delayUp, cue.timeUp, y, g.row, kPaintUp);
        }
    }
    for (const std::vector<TPictureRect>& layer : layers)
        pic.rects.insert(pic.rects.end(), layer.begin(), layer.end());
    if (options.longFadeTenths < range)
        rect(fr.barsLeft + options.longFadeTenths * perTenth, fr.mapTop, t, mapHeight, kPaintThreshold);
    rect(fr.barsLeft - t, fr.mapTop + mapHeight, g.chartWidth + t, t, kPaintFaint);

    // ---- The time axis
    {
        const int step = ChartStepTenths(perTenth, TextWidth(6, f));
        const double y = fr.mapTop + mapHeight + std::round(f * 0.3);
        double lastRight = -1e9;
        for (int tenths = 0; tenths <= range; tenths += step) {
            const double x = fr.barsLeft + tenths * perTenth;
            rect(x, fr.mapTop + mapHeight, t, std::round(f * 0.3), kPaintFaint);
            std::string label = ChartTimeText(tenths);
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
