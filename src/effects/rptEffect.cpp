/*
 * Defines the effect report's fields and page layout, and the dialog that prints it. The layout
 * repeats a header on every page, starts a new page whenever EffectNo changes, and prints a step,
 * channel and level line for each record in three columns. btnPrintClick hands kEffectReport and a
 * writer over the show's effects to writeThenPreview.
 */
#include "effects/rptEffect.h"

#include "print/ReportTable.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr qreal kWidth = kPortraitWidth;
constexpr qreal kRowHeight = 4.6;
constexpr int kColumns = 3;
constexpr qreal kGap = 8;
// Three columns and two 8 mm gaps fill the page width exactly: 3 × kColumnWidth + 2 × 8 = kWidth.
constexpr qreal kColumnWidth = (kWidth - (kColumns - 1) * kGap) / kColumns;

// Order matters: F(0) is the group field and F(4) to F(6) feed the detail line, so inserting a
// field shifts both.
const char* const kFields[kEffectReportFields] = {"EffectNo", "EffectName", "Type", "Time", "step", "channel", "level"};

QString F(int n)
{
    return QString::fromLatin1(kFields[n]);
}

} // namespace

TReportDataSource EffectDataSource()
{
    return FieldsSource(kFields);
}

TReportLayout EffectLayout()
{
    TReportLayout layout = ColumnsLayout(kColumns, kGap);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kEffectReport.title, kWidth, 9, 16);
    AddPrinted(header, TReportTextKind::PrintDateTime, QRectF(0, 2, 80, 5));
    header.rules.push_back(QLineF(0, 11, kWidth, 11));
    // Each label 18 mm wide, its value right after it.
    const qreal top = 13;
    AddLabelled(header, "Effect #", kFields[0], 0, 18, 32, top, 10, 0, 6);
    AddLabelled(header, "Name:", kFields[1], 34, 18, 102, top, 10, 0, 6);
    AddLabelled(header, "Type:", kFields[2], 104, 18, 148, top, 10, 0, 6);
    AddLabelled(header, "Time:", kFields[3], 150, 18, 190, top, 10, 0, 6);
    header.rules.push_back(QLineF(0, 21, kWidth, 21));
    // Each column gets its own headings in equal thirds, matching the thirds of the detail line;
    // for c = 2 they start at 2 × (kColumnWidth + 8).
    for (int c = 0; c < kColumns; ++c) {
        const qreal x = c * (kColumnWidth + kGap);
        const qreal third = kColumnWidth / 3;
        header.texts.push_back(LiteralText(QStringLiteral("Step"), QRectF(x, 23, third, 5), true, 9, Qt::AlignCenter));
        header.texts.push_back(
            LiteralText(QStringLiteral("Channel"), QRectF(x + third, 23, third, 5), true, 9, Qt::AlignCenter));
        header.texts.push_back(
            LiteralText(QStringLiteral("Level"), QRectF(x + 2 * third, 23, third, 5), true, 9, Qt::AlignCenter));
        header.rules.push_back(QLineF(x, 29, x + kColumnWidth, 29));
    }
    // Height 31 leaves 2 mm below the last heading rule at 29.
    header.height = 31;

    // A new page for each effect.
    layout.hasGroup = true;
    layout.group.field = F(0);
    layout.group.newPage = true;

    TDetailBand line;
    line.band.height = kRowHeight;
    const qreal third = kColumnWidth / 3;
    // The line spans one column width: step at 0, channel at one third, level at two thirds, all
    // centred.
    for (int k = 0; k < 3; ++k)
        line.band.texts.push_back(
            FieldText(F(4 + k), QRectF(k * third, 0, third, kRowHeight), false, 9, Qt::AlignCenter));
    layout.detail = {line};
    return layout;
}

const TReportDescription kEffectReport{"effects", "Effects", kEffectReportFile, EffectDataSource, EffectLayout};

TrptEffect::TrptEffect(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "rptEffect", kEffectDialogTitle)
{
    m_current = 1;
    addCurrentChoice(tr("Current Effect"));
    m_rbOtherwise = addChoice("rbAll", tr("All Effects"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbCurrent);
    layout->addWidget(m_rbOtherwise);
    layout->addSpacing(8);
    layout->addLayout(addButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCurrentMode(false);
}

TReportOutcome TrptEffect::btnPrintClick()
{
    // The choice is copied when Print is clicked, and the writer reads that copy.
    const TEffectReportChoice choice{currentChosen(), m_current};
    return writeThenPreview(kEffectReport, [&](const std::string& path) {
        return PrintEffectReport(m_state.show().effects, choice, m_state.ui(), path);
    });
}

} // namespace lumora
