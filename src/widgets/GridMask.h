#pragma once

// Entry masks: what a grid cell accepts while the user types into it. A key that would
// make the text impossible to complete is refused as it is typed; a text that is only a
// beginning is let through, and the window's own check judges it when the cell is left.
// Masks are plain patterns, so a point is the decimal separator whatever the locale.
//
// Levels, times, channels, links and macros have no mask: a refused key would turn the
// text into another one ("1:30" into "130", "150" into "15") without a word. Those cells
// take what is typed, and the window reads it by the field's own rule when the cell is
// left, which takes it or refuses it with its message (TGrid::refuseEntry).

#include <QRegularExpression>
#include <QString>
#include <QValidator>

namespace lumora {

struct TGridMask {
    QString pattern;   // a regular expression the whole text must match; empty: anything
    int maxLength = 0; // 0: no limit

    bool isNull() const { return pattern.isEmpty() && maxLength == 0; }
    friend bool operator==(const TGridMask&, const TGridMask&) = default;
};

// A mask as a constant, for tables of columns.
struct TMaskSpec {
    const char* pattern = nullptr;
    int maxLength = 0;

    constexpr bool isNull() const { return pattern == nullptr && maxLength == 0; }
    TGridMask mask() const { return {pattern ? QString::fromLatin1(pattern) : QString(), maxLength}; }
};

// ---- The masks the editing windows share (each also accepts an empty cell)

constexpr TMaskSpec MaskTextSpec(int maxLength)
{
    return {nullptr, maxLength};
}
inline TGridMask MaskText(int maxLength)
{
    return MaskTextSpec(maxLength).mask();
}

// Refuses what cannot become a text of the mask; lets beginnings through.
class TGridMaskValidator final : public QValidator {
    Q_OBJECT

public:
    explicit TGridMaskValidator(const TGridMask& mask, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    TGridMask m_mask;
    QRegularExpression m_whole;
};

} // namespace lumora
