#pragma once

// File > Export > USITT ASCII...: the export's choices before the Save dialog. Levels go
// out as the exact byte (`H00` to `HFF`), or in percent for readers that know no other
// form (one decimal where a whole percent would not come back to the same byte).

#include "exchange/UsittAscii.h"
#include "widgets/DialogButtons.h"

class QRadioButton;

namespace lumora {

inline constexpr const char kAsciiHexLevels[] = "Levels as the exact &byte (H00 to HFF)";
inline constexpr const char kAsciiPercentLevels[] = "Levels in &percent (one decimal where needed)";

class TfmAsciiExport final : public TSmallDialog {
    Q_OBJECT

public:
    explicit TfmAsciiExport(QWidget* parent = nullptr, const TAsciiExportOptions& options = {});

    // ---- The choices, after OK
    TAsciiExportOptions options() const;

private:
    QRadioButton* m_rbHexLevels = nullptr;
    QRadioButton* m_rbPercentLevels = nullptr;
};

} // namespace lumora
