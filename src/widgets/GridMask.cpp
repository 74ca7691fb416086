#include "widgets/GridMask.h"

#include <QRegularExpression>

namespace lumora {

TGridMaskValidator::TGridMaskValidator(const TGridMask& mask, QObject* parent)
    : QValidator(parent), m_mask(mask),
      m_whole(mask.pattern.isEmpty() ? QRegularExpression()
                                     : QRegularExpression(QRegularExpression::anchoredPattern(mask.pattern)))
{
}

QValidator::State TGridMaskValidator::validate(QString& input, int&) const
{
    if (m_mask.maxLength > 0 && input.size() > m_mask.maxLength)
        return Invalid;
    if (input.isEmpty() || m_mask.pattern.isEmpty())
        return Acceptable;
    const auto match = m_whole.match(input, 0, QRegularExpression::PartialPreferCompleteMatch);
    // A beginning counts as acceptable so that leaving the cell hands it on to the window.
    return match.hasMatch() || match.hasPartialMatch() ? Acceptable : Invalid;
}

} // namespace lumora
