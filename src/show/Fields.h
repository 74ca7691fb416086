#pragma once

// One rule for each kind of field the editing windows, the report dialogs and the
// command line read and write: a text the user typed becomes a value (or is refused
// with the field's message), and a value becomes the text a window shows.
//
// Every field ignores spaces around the text. A window that cannot show a value it
// loaded (a time above 999.9 s, a number above its range) still gets a text for it from
// text(); such a value goes back into the show only when the user edits that cell.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

class IUserInterface;

// What a field made of a text: the value, or the field's message when it refused it.
template <typename T> struct TFieldRead {
    std::optional<T> value;
    std::string_view message; // empty when value holds a value
    explicit operator bool() const { return value.has_value(); }
};

// ---- Times, cue numbers and links in tenths of a second: "2.5", "12", "12.", ".5".
// Digits with at most one point; after the point the first digit counts and any further
// digits must be 0 (a whole number of tenths). A plus sign in front is allowed; no other
// sign, no exponent, no comma.
// A time field also reads minutes and seconds as the paperwork prints them: "1:30" is
// 90 s, "2:05.5" is 125.5 s; the seconds are two digits, 00 to 59 ("1:5" and "1:60" are
// refused rather than guessed at).
class TTenthsField {
public:
    struct TOptions {
        std::uint16_t lowest = 0;
        std::uint16_t highest = 9999;          // 999.9 s
        std::optional<std::uint16_t> empty{};  // the value of an empty text; none: refused
        std::string_view message{};            // the message shown when a text is refused
        bool minutes = false;                  // a time: "m:ss" and "m:ss.t" are read too
    };
    constexpr TTenthsField() = default;
    constexpr explicit TTenthsField(TOptions options) : m_options(options) {}

    TFieldRead<std::uint16_t> read(std::string_view text) const;
    // As read(); a refused text shows the field's message as an error box (when it has one).
    std::optional<std::uint16_t> read(std::string_view text, IUserInterface& ui) const;
    // Any stored value, whole: 25 -> "2.5", 30 -> "3", 0 -> "0", 65535 -> "6553.5".
    static std::string text(std::uint16_t tenths);
    // The tenths of a text that is a number of seconds at all, without the range (for
    // texts kept from the show, such as "6553.5"); nothing for any other text.
    static std::optional<long> number(std::string_view text);
    // As number(), and "m:ss" / "m:ss.t" as minutes and seconds ("1:30" -> 900).
    static std::optional<long> timeNumber(std::string_view text);

private:
    TOptions m_options{};
};

// A time 0 .. 999.9 s (up to "16:39.9"); empty refused.
inline constexpr TTenthsField kTimeField{{.minutes = true}};

// ---- Cue numbers 0.1 .. 999.9
class TCueNumberField {
public:
    constexpr TCueNumberField() = default;
    constexpr explicit TCueNumberField(std::string_view message) : m_field({.lowest = 1, .message = message}) {}
    TFieldRead<std::uint16_t> read(std::string_view text) const { return m_field.read(text); }
    static std::string text(std::uint16_t tenths) { return TTenthsField::text(tenths); }

private:
    TTenthsField m_field{{.lowest = 1}};
};

// ---- Whole numbers in a range: digits only (a plus sign in front allowed), spaces around
// them ignored.
class TWholeField {
public:
    struct TOptions {
        long lowest = 0;
        long highest = 65535;
        std::optional<long> empty{}; // the value of an empty text; none: refused
        std::string_view message{};
    };
    constexpr TWholeField() = default;
    constexpr explicit TWholeField(TOptions options) : m_options(options) {}

    TFieldRead<long> read(std::string_view text) const;
    std::optional<long> read(std::string_view text, IUserInterface& ui) const;
    static std::string text(long value) { return std::to_string(value); }
    // The number of a text of digits at all, without the range; nothing for any other
    // text (and for more than nine digits).
    static std::optional<long> number(std::string_view text);

private:
    TOptions m_options{};
};

// ---- Names in fixed fields of `width` characters.
// Read: the typed text cut to the width and padded with spaces on the side the field
// pads (or not padded). Shown: the stored name without the blanks the field trims.
class TNameField {
public:
    enum class Pad { None, Right, Left };
    enum class Trim { None, Right, Both };
    constexpr TNameField(std::size_t width, Pad pad, Trim trim) : m_width(width), m_pad(pad), m_trim(trim) {}

    std::string read(std::string_view text) const;
    std::string text(std::string_view stored) const;
    // True when two stored names read the same once trimmed on both sides (a name padded
    // on the left and the same name padded on the right are one name).
    static bool SameName(std::string_view a, std::string_view b);

private:
    std::size_t m_width;
    Pad m_pad;
    Trim m_trim;
};

// Spaces removed from both ends.
std::string_view TrimBlanks(std::string_view text);

} // namespace lumora
