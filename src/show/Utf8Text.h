#pragma once

// UTF-8 one character at a time: the readers of other programs' text files, the pictures' text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace lumora {

// The code point of the valid UTF-8 sequence at text[at] and its length; length 0 when
// no valid multi-byte sequence starts there (overlong forms and surrogates are not valid).
std::pair<std::uint32_t, std::size_t> Utf8At(std::string_view text, std::size_t at);

// Appends the code point as UTF-8 (one that is no character, a surrogate or above
// U+10FFFF, as U+FFFD).
void AppendUtf8(std::string& text, std::uint32_t cp);

} // namespace lumora
