#pragma once

// The options of `lumora-cli merge` turned into a merge choice. A value it cannot read, or
// a range its kind does not hold or that runs backwards, raises EUsageError that names the
// option and the value as typed ("--cues 5-3: the first cue must not be above the last").

#include "merge/ShowMerge.h"

#include <functional>
#include <map>
#include <string>

namespace lumora::cli {

using TMergeOptions = std::map<std::string, std::string, std::less<>>;

// --cues A-B (cue numbers, "12.5"), --subs P[-P][:S[-S]], --effects, --macros, --profiles
// A[-B], --patch 1|2|1,2[:D-D], --qv types,devices,actions,positions (each [:A-B]) or all,
// --notes, --policy replace|keep|renumber:N. Every range may be "all": each number of its
// kind.
TMergeChoice MergeChoiceFromOptions(const TMergeOptions& options);

} // namespace lumora::cli
