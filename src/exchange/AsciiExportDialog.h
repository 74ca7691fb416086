#pragma once

// File > Export USITT ASCII...: the export's choices before the Save dialog. Levels go
// out as the exact byte (`H00` to `HFF`), or in percent for readers that know no other
// form (a whole percent where it gives the byte back, the byte as `Hxx` where none does).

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
