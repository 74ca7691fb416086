#pragma once

// Reading JSON text into the show's JSON tree, guarded against hostile text: the time
// taken grows with the text's length alone, nesting is limited, and a key given twice in
// one object is refused instead of one value silently winning.

#include "cli/ShowJson.h"

#include <string>

namespace lumora::cli {

// Far deeper than a show's JSON goes (six levels), far shallower than would strain the stack.
inline constexpr int kMaxJsonDepth = 64;

// The text as a JSON tree, keys in the order they stand. A syntax error raises the
// library's parse_error (as TJson::parse does); nesting deeper than kMaxJsonDepth or a
// key given twice in an object raise EShowJsonError (the latter naming the object, for
// example `cues.list[2]: key "timeUp" is given twice`).
TJson ParseJsonText(const std::string& text);

} // namespace lumora::cli
