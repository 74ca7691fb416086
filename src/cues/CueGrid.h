#pragma once

// The level grid of the cue and submaster editors: pairs of rows, a channel-number row above
// a level row (rows and columns counted from 0 here, as the grid counts them). The console
// shows 16 channels a row, in 32 pairs of rows; a wider window shows 32 or 64 a row, numbers
// that divide the 512 channels so that every row is full.

namespace lumora {

inline constexpr int kCueGridChannels = 512;
inline constexpr int kCueGridColumns = 16; // the console's, and the least
inline constexpr int kCueGridRows = 64;    // with 16 columns

// The rows of a grid of that many columns.
constexpr int CueGridRows(int columns)
{
    return 2 * (kCueGridChannels / columns);
}
// The most columns a grid that wide can show, each at least minCellWidth wide: 16, 32 or 64.
constexpr int CueGridColumnsFor(int width, int minCellWidth)
{
    int columns = kCueGridColumns;
    while (columns < 64 && 2 * columns * minCellWidth <= width)
        columns *= 2;
    return columns;
}

constexpr bool IsChannelNumberRow(int row)
{
    return row % 2 == 0;
}
// The channel of any cell, 0 outside the grid.
constexpr int CueGridChannel(int row, int column, int columns)
{
    if (row < 0 || row >= CueGridRows(columns) || column < 0 || column >= columns)
        return 0;
    return (row / 2) * columns + column + 1;
}
constexpr int CueGridLevelRow(int channel, int columns)
{
    return (channel - 1) / columns * 2 + 1;
}
constexpr int CueGridColumn(int channel, int columns)
{
    return (channel - 1) % columns;
}

} // namespace lumora
