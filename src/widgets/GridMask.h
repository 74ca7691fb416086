#pragma once

// Entry masks: what a grid cell accepts while the user types into it. A key that would
// make the text impossible to complete is refused as it is typed; a text that is only a
// beginning ("12." for a time) is let through, and the window's own check judges it when
// the cell is left. Masks are plain patterns, so a point is the decimal separator
// whatever the locale.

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

// ---- The masks the editing windows use (each also accepts an empty cell)

inline constexpr TMaskSpec kMaskLevel{"0|[1-9][0-9]?|100", 3};                               // "0", 1..99, "100"
inline constexpr TMaskSpec kMaskChannel{"0|[1-9][0-9]?|[1-4][0-9][0-9]|50[0-9]|51[0-2]", 3}; // 0..512
inline constexpr TMaskSpec kMaskTime{"[0-9]{1,3}(\\.[0-9])?", 5}; // up to three digits, a point and one digit
inline constexpr TMaskSpec kMaskMacro{"0|[1-9][0-9]{0,2}|1[0-9]{3}|2[0-4][0-9]{2}|2500", 4}; // 0..2500
constexpr TMaskSpec MaskTextSpec(int maxLength)
{
    return {nullptr, maxLength};
}

inline TGridMask MaskLevel()
{
    return kMaskLevel.mask();
}
inline TGridMask MaskChannel()
{
    return kMaskChannel.mask();
}
inline TGridMask MaskTime()
{
    return kMaskTime.mask();
}
inline TGridMask MaskMacro()
{
    return kMaskMacro.mask();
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
