/*
 * Builds the submaster list report and its dialog. The one column table kColumns feeds the data
 * source, the headings and the detail row, so each field's name, caption and place are kept
 * together. TrptSubList reads its radio buttons and page entry into a TSubListChoice. Print hands
 * that choice to PrintSubListReport through writeThenPreview, which supplies the file's path.
 */
#include "subs/rptSubList.h"

#include "print/ReportTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

// Millimetres across the 190.5 mm between the margins.
constexpr TReportColumnSpec kColumns[] = {
    {"PgNo", "Sub Page", 0, 20},
    {"subNo", "Sub No.", 20, 18},
    {"name", "Name", 38, 44},
    {"type", "Type", 82, 24},
    {"tiimeUp", "Time Up", 106, 26},
    {"timeHold", "Time Hold", 132, 28},
    {"timeDown", "Time Down", 160, 30.5},
};

// The last column ends at 160 + 30.5 = 190.5, so the columns fill the width exactly. Widening one
// column means shifting the left edge of every column after it.
constexpr qreal kWidth = kPortraitWidth;
constexpr qreal kRowHeight = 5;

} // namespace

TReportDataSource SubListDataSource()
{
    return ColumnsSource(kColumns);
}

TReportLayout SubListLayout()
{
    TReportLayout layout = LetterLayout(QPageLayout::Portrait, kHalfInch);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kSubListReport.title, kWidth);
    AddPrinted(header, TReportTextKind::PrintDateTime, QRectF(kWidth - 70, 0, 70, 5),
               Qt::AlignRight | Qt::AlignVCenter);
    AddHeadings(header, kColumns, 12, 6, 9);
    header.rules.push_back(QLineF(0, 19, kWidth, 19));
    header.height = 21;

    layout.hasGroup = true; // each sub page starts a page
    // The group field must match the "PgNo" name in kColumns. With newPage set, each sub page's
    // records begin a sheet of their own.
    layout.group.field = QStringLiteral("PgNo");
    layout.group.newPage = true;
    layout.detail.push_back(ColumnsRow(kColumns, kRowHeight, 9));
    return layout;
}

const TReportDescription kSubListReport{"sub-list", "Submaster List", kSubListReportFile, SubListDataSource,
                                        SubListLayout};

TrptSubList::TrptSubList(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "rptSubList", kSubListDialogTitle)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_current = 1;
    addCurrentChoice(tr("Current Sub Page"));
    m_rbRange = addChoice("rbRange", tr("Page"));
    m_rbOtherwise = addChoice("rbAll", tr("All Sub Pages"));
    m_edit1 = addEntry("Edit1", nullptr, 40);
    m_edit1->setAccessibleName(tr("Page"));
    m_emptiedWithMode = {m_edit1};

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbCurrent);
    layout->addLayout(lineOf({m_rbRange, m_edit1}));
    layout->addWidget(m_rbOtherwise);
    layout->addLayout(addButtons());
    // Fixed to the size hint only once every row is in the layout. Set any earlier, the dialog
    // would be too small for the rows added later.
    setFixedSize(sizeHint());
}

TSubListChoice TrptSubList::choice() const
{
    TSubListChoice c;
    c.mode = chosenMode(m_rbRange, TSubListMode::Current, TSubListMode::Page, TSubListMode::All);
    c.currentPage = m_current;
    // The page goes on as typed. SubListReportRows checks it and shows the dialog's warning when
    // it is refused.
    c.pageText = m_edit1->text().toStdString();
    return c;
}

TReportOutcome TrptSubList::btnPrintClick()
{
    const TSubListChoice c = choice();
    return writeThenPreview(kSubListReport, [&](const std::string& path) {
        return PrintSubListReport(m_state.show().subs, c, m_state.ui(), path);
    });
}

} // namespace lumora
