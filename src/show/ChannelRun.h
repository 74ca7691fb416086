#pragma once

// A run of channels picked on a level grid, from its first channel to its last (0 and 0
// when nothing is picked).

namespace lumora {

// A click on a channel: a plain click picks that channel alone, or clears the run when it
// is the run's first channel; a shift click stretches the run to a later channel. Click
// is an enum with Plain, Shift and Other; Other changes nothing. False when the click
// does nothing.
template <class Click> bool ClickChannelRun(int& first, int& last, int channel, Click click)
{
    switch (click) {
    case Click::Plain:
        if (channel == first) {
            first = 0;
            last = 0;
        } else {
            first = channel;
            last = channel;
        }
        return true;
    case Click::Shift:
        if (first == 0 || channel <= first)
            return false;
        last = channel;
        return true;
    case Click::Other: return false;
    }
    return false;
}

} // namespace lumora
