#pragma once

// The level grid of the cue and submaster editors: 32 pairs of rows of 16 channels, a
// channel-number row above a level row (rows and columns counted from 0 here, as the grid
// counts them).

namespace lumora {

inline constexpr int kCueGridColumns = 16;
inline constexpr int kCueGridRows = 64;

constexpr bool IsChannelNumberRow(int row)
{
    return row % 2 == 0;
}
// The channel of any cell, 0 outside the grid.
constexpr int CueGridChannel(int row, int column)
{
    if (row < 0 || row >= kCueGridRows || column < 0 || column >= kCueGridColumns)
        return 0;
    return (row / 2) * kCueGridColumns + column + 1;
}
constexpr int CueGridLevelRow(int channel)
{
    return (channel - 1) / kCueGridColumns * 2 + 1;
}
constexpr int CueGridColumn(int channel)
{
    return (channel - 1) % kCueGridColumns;
}

} // namespace lumora
