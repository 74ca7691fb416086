#pragma once

// Merge choices the merge tests and benchmarks share.

#include "merge/ShowMerge.h"

namespace lumora::test {

// Every kind a show holds, over its whole range, with the policy given.
inline TMergeChoice EveryKind(TMergePolicy policy = TMergePolicy::Replace)
{
    TMergeChoice all;
    all.cues = TMergeRange{1, 9999};
    all.subPages = TMergeRange{1, kSubPages};
    all.effects = TMergeRange{1, kEffects};
    all.macros = TMergeRange{1, kMacros};
    all.patchPage1 = all.patchPage2 = true;
    all.profiles = TMergeRange{1, kProfiles};
    all.qvTypes = TMergeRange{1, kQvTypes};
    all.qvDevices = TMergeRange{1, kQvDevices};
    all.qvActions = TMergeRange{1, kQvActions};
    all.qvPositions = TMergeRange{1, kQvPositions};
    all.notes = true;
    all.policy = policy;
    return all;
}

} // namespace lumora::test
