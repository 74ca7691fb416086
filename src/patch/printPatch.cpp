/*
 * Describes the patch report: seven fields are read for each line and six of them printed, in two
 * side-by-side columns that share one page header. Lines are grouped by page, and each group is
 * kept together. The dialog gathers the page boxes and an optional last dimmer, then has
 * writeThenPreview write the data file through PrintPatchReport and preview it.
 */
#include "patch/printPatch.h"

#include "print/ReportTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr qreal kWidth = kPortraitWidth;
constexpr qreal kGap = 6;
// Each column gets half of the width left over after the gap between the two columns.
constexpr qreal kColumnWidth = (kWidth - kGap) / 2;
constexpr qreal kRowHeight = 4.4;

// The seven fields of a line; the profile is in the file but not printed.
constexpr const char* kFields[kPatchReportFields] = {"Page",   "Dimmer",  "Channel", "Level",
                                                     "Nondim", "Profile", "Parked"};
// Millimetres within one of the two columns.
constexpr TReportColumnSpec kPrinted[] = {
    {"Page", "Page", 0, 12},    {"Dimmer", "Dimmer", 12, 16},  {"Channel", "Channel", 28, 17},
    {"Level", "Level", 45, 14}, {"Nondim", "Non-Dim", 59, 16}, {"Parked", "Parked", 75, 14},
};

} // namespace

TReportDataSource PatchDataSource()
{
    return FieldsSource(kFields);
}

TReportLayout PatchLayout()
{
    TReportLayout layout = ColumnsLayout(2, kGap);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kPatchReport.title, kWidth);
    header.rules.push_back(QLineF(0, 10, kWidth, 10));
    AddPrinted(header, TReportTextKind::PrintDate, QRectF(0, 11, 80, 5));
    for (int c = 0; c < 2; ++c) {
        // Column 0 starts at 0, and column 1 starts one column width plus the gap further right.
        const qreal x = c * (kColumnWidth + kGap);
        AddHeadings(header, kPrinted, 18, 5, 8.5, Qt::AlignHCenter | Qt::AlignVCenter, x);
        // The rule under each column's headings lies at 23.5, inside the header's 25.
        header.rules.push_back(QLineF(x, 23.5, x + kColumnWidth, 23.5));
    }
    header.height = 25;

    // Grouping on Page with a zero-height header prints no group heading; it only keeps each
    // page's lines together.
    layout.hasGroup = true;
    layout.group.field = QStringLiteral("Page");
    layout.group.keepTogether = true;
    layout.group.header.height = 0;

    // The detail row uses the same column specs as the headings, so each value sits under its
    // heading.
    layout.detail.push_back(ColumnsRow(kPrinted, kRowHeight, 8.5, Qt::AlignHCenter | Qt::AlignVCenter));
    return layout;
}

const TReportDescription kPatchReport{"patch", "Patches", kPatchReportFile, PatchDataSource, PatchLayout};

TprintPatchesfrm::TprintPatchesfrm(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "printPatchesfrm", kPatchDialogTitle)
{
    auto* panel = new QGroupBox(tr("Print Page(s)"), this);
    panel->setObjectName(QStringLiteral("Panel1"));
    m_cbPg1 = new QCheckBox(tr("Page 1"), panel);
    m_cbPg1->setObjectName(QStringLiteral("cbPg1"));
    m_cbPg2 = new QCheckBox(tr("Page 2"), panel);
    m_cbPg2->setObjectName(QStringLiteral("cbPg2"));
    auto* pages = new QHBoxLayout(panel);
    pages->addWidget(m_cbPg1);
    pages->addWidget(m_cbPg2);

    m_cbRange = new QCheckBox(tr("Print only through dimmer #"), this);
    m_cbRange->setObjectName(QStringLiteral("cbRange"));
    m_edtRange = addEntry("edtRange", nullptr);
    m_edtRange->setAccessibleName(tr("Last dimmer to print"));
    m_edtRange->setToolTip(QStringLiteral("1..1024"));
    // The entry is enabled only while the box is ticked.
    connect(m_cbRange, &QCheckBox::toggled, m_edtRange, &QLineEdit::setEnabled);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(lineOf({m_cbRange, m_edtRange}));
    layout->addLayout(addButtons());
    setDefaultSelection();
}

void TprintPatchesfrm::setDefaultSelection()
{
    m_cbPg1->setChecked(true);
    m_cbPg2->setChecked(false);
    m_cbRange->setChecked(false);
    // This is set directly because unticking a box that is already unticked emits no toggled
    // signal.
    m_edtRange->setEnabled(false);
}

TReportOutcome TprintPatchesfrm::btnPrintClick()
{
    // Only the text is trimmed here; whether it is a usable dimmer number is left to
    // PrintPatchReport.
    const TPatchReportChoice choice{m_cbPg1->isChecked(), m_cbPg2->isChecked(), m_cbRange->isChecked(),
                                    m_edtRange->text().trimmed().toStdString()};
    return writeThenPreview(kPatchReport, [this, choice](const std::string& path) {
        return PrintPatchReport(m_state.show().patches, choice, m_state.ui(), path);
    });
}

} // namespace lumora
