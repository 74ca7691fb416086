#pragma once

// What one step of the show's history changed, in full: the show diff's text, from the
// show just before the step to the show just after it.

#include "document/ShowHistory.h"

#include <cstddef>
#include <string>

namespace lumora {

// index: the step's place in history.steps(). A step whose bytes cannot be read back
// gives the reason instead.
std::string StepChangeList(const TShowHistory& history, std::size_t index);

} // namespace lumora
