#pragma once

// A cue list as it differs from another one: the cues of the changed stretch only, with
// the unchanged cues before and after it counted. An inserted, deleted or retyped cue
// costs the few records around it, not the whole list, which is what keeps a long
// undo history of a 1000-cue list small.

#include "cues/CueList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumora {

struct TCueListDelta {
    std::uint16_t count = 0;
    std::uint16_t current = 0;
    int prefix = 0; // slots 1..prefix are the base's
    int suffix = 0; // the last suffix slots are the base's last ones
    std::vector<TCueRecord> middle;

    friend bool operator==(const TCueListDelta&, const TCueListDelta&) = default;

    // How `now` differs from `base`.
    static TCueListDelta Between(const TCueList& base, const TCueList& now)
    {
        TCueListDelta d;
        d.count = now.count;
        d.current = now.current;
        const int shorter = std::min<int>(base.count, now.count);
        while (d.prefix < shorter && base.cue(d.prefix + 1) == now.cue(d.prefix + 1))
            ++d.prefix;
        while (d.suffix < shorter - d.prefix && base.cue(base.count - d.suffix) == now.cue(now.count - d.suffix))
            ++d.suffix;
        for (int k = d.prefix + 1; k <= now.count - d.suffix; ++k)
            d.middle.push_back(now.cue(k));
        return d;
    }

    // `list` becomes the list this delta was taken from; base is the one it was taken against.
    void applyTo(TCueList& list, const TCueList& base) const
    {
        const bool cueOnly = list.cueOnlyMode;
        list.Assign(base); // whole records only: the prefix, then the rest rewritten below
        std::vector<TCueRecord> tail;
        for (int k = base.count - suffix + 1; k <= base.count; ++k)
            tail.push_back(base.cue(k));
        list.count = count;
        int k = prefix + 1;
        for (const TCueRecord& record : middle)
            list.cue(k++) = record;
        for (const TCueRecord& record : tail)
            list.cue(k++) = record;
        for (; k <= kMaxCues; ++k)
            list.cue(k) = TCueRecord{};
        list.current = current;
        list.cueOnlyMode = cueOnly;
    }
};

} // namespace lumora
