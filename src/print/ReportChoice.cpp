/*
 * Reads whole numbers, and a From/To pair of them, as the report dialogs take them. The pair's
 * order and range are checked, and the first problem found is reported through the user interface.
 */
#include "print/ReportChoice.h"

#include "show/Fields.h"

namespace lumora {

std::optional<int> ReadWholeNumber(std::string_view text)
{
    // The whole-number rule of every field; a minus sign is read too, so that "-5" gets
    // the range's message rather than the not-a-number one.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // "-+5" is refused, so a sign is read only once.
    if (negative && !text.empty() && text.front() == '+')
        return std::nullopt;
    const auto value = TWholeField::number(text);
    // Spaces around the digits, as in "- 5", and a lone "-" make the text unreadable rather than
    // trimmed.
    if (!value || text.empty() || text.front() == ' ' || text.back() == ' ')
        return std::nullopt;
    return static_cast<int>(negative ? -*value : *value);
}

std::string FromToOrderMessage(std::string_view noun)
{
    std::string message = "The \"To\" ";
    message.append(noun).append(" number needs to be same or larger than the \"From\" ");
    message.append(noun).append(" number.");
    return message;
}

std::optional<std::pair<int, int>> ReadFromTo(std::string_view from, std::string_view to, int lowest, int highest,
                                              std::string_view noun, IUserInterface& ui)
{
    const auto first = ReadWholeNumber(from);
    const auto last = ReadWholeNumber(to);
    if (!first || !last) {
        ui.error(kMsgUnreadableRange);
        return std::nullopt;
    }
    // The checks run in this order, so From 9 To 3 with a highest of 5 gets the order message, not
    // the range one.
    if (*last < *first) {
        ui.error(FromToOrderMessage(noun));
        return std::nullopt;
    }
    if (*last > highest) {
        ui.error(kMsgRangeTooLarge);
        return std::nullopt;
    }
    if (*first < lowest) {
        ui.error(kMsgRangeTooSmall);
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

} // namespace lumora
