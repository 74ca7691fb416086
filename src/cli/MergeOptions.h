#pragma once

// The options of `lumora-cli merge` turned into a merge choice. A value it cannot read
// raises EUsageError with the option's name.

#include "merge/ShowMerge.h"

#include <functional>
#include <map>
#include <string>

namespace lumora::cli {

using TMergeOptions = std::map<std::string, std::string, std::less<>>;

// --cues A-B (cue numbers, "12.5"), --subs P[-P][:S[-S]], --effects, --macros, --profiles
// A[-B], --patch 1|2|1,2[:D-D], --qv types,devices,actions,positions (each [:A-B]),
// --notes, --policy replace|keep|renumber:N.
TMergeChoice MergeChoiceFromOptions(const TMergeOptions& options);

} // namespace lumora::cli
