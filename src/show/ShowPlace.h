#pragma once

// A place in the show that an editing window can open at instead of its first item: the
// object a Check Show finding is about, the cell of the Show Overview double-clicked.
// Numbers are counted as the window counts them, from 1; 0 leaves the window's own start.

namespace lumora {

struct TShowPlace {
    int page = 0;   // a sub's page, a patch page
    int item = 0;   // the cue's place in the list; the sub, effect, macro, dimmer, profile or QV number
    int detail = 0; // within it: the cue's channel, the action's step, the position's slot

    friend bool operator==(const TShowPlace&, const TShowPlace&) = default;
};

} // namespace lumora
