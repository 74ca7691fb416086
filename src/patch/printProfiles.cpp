/*
 * Builds the profile report from memory. The data source has an ID column plus 16 in and 16 out
 * fields per record. The layout groups records by profile: each group starts a new page with its
 * own header and prints each record as a DMX In line above a DMX Out line. The dialog turns its
 * radio buttons and From/To text into a profile range with ProfileReportRange, builds the records,
 * lays them out and previews them without writing any file.
 */
#include "patch/printProfiles.h"

#include "print/Preview.h"
#include "print/ReportTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr qreal kWidth = kPortraitWidth;
constexpr qreal kLabelWidth = 20;
// The 16 value columns share the width that is left after the row label.
constexpr qreal kValueWidth = (kWidth - kLabelWidth) / 16;
constexpr qreal kLineHeight = 5;

QString InField(int j)
{
    return QStringLiteral("in%1").arg(j);
}
QString OutField(int j)
{
    return QStringLiteral("out%1").arg(j);
}

} // namespace

TReportDataSource ProfilesDataSource()
{
    // Column indexes: ID is 0, in0..in15 are 1..16, and out0..out15 are 17..32.
    QList<TReportColumn> columns{{QStringLiteral("ID"), 0}};
    for (int j = 0; j < 16; ++j)
        columns.push_back({InField(j), 1 + j});
    for (int j = 0; j < 16; ++j)
        columns.push_back({OutField(j), 17 + j});
    return TReportDataSource(columns);
}

TReportLayout ProfilesLayout()
{
    TReportLayout layout = LetterLayout(QPageLayout::Portrait, kHalfInch);

    // Every profile starts a page, even after one of the same name.
    layout.hasGroup = true;
    layout.group.field = QStringLiteral("ID");
    layout.group.newPage = true;
    layout.group.rowsPerGroup = kProfileRecordsEach;
    TReportBand& header = layout.group.header;
    AddTitle(header, kProfilesReport.title, kWidth);
    header.rules.push_back(QLineF(0, 10, kWidth, 10));
    AddPrinted(header, TReportTextKind::PrintDate, QRectF(0, 11, 80, 5));
    // The group header prints the profile's ID in bold 12-point type, centred across the page.
    header.texts.push_back(
        FieldText(QStringLiteral("ID"), QRectF(0, 18, kWidth, 8), true, 12, Qt::AlignHCenter | Qt::AlignVCenter));
    header.height = 30;

    TDetailBand record;
    // Two value lines, plus 3 mm that holds the rule under them.
    record.band.height = 2 * kLineHeight + 3;
    record.band.texts.push_back(
        LiteralText(QStringLiteral("DMX In"), QRectF(0, 0, kLabelWidth, kLineHeight), true, 8.5));
    record.band.texts.push_back(
        LiteralText(QStringLiteral("DMX Out"), QRectF(0, kLineHeight, kLabelWidth, kLineHeight), false, 8.5));
    for (int j = 0; j < 16; ++j) {
        // Example: value column j sits at 20 + j × kValueWidth, so column 0 starts right after the
        // label.
        const qreal x = kLabelWidth + j * kValueWidth;
        // The width is one less than the column pitch, so right-aligned numbers keep a gap from
        // the next column.
        record.band.texts.push_back(FieldText(InField(j), QRectF(x, 0, kValueWidth - 1, kLineHeight), true, 8.5,
                                              Qt::AlignRight | Qt::AlignVCenter));
        record.band.texts.push_back(FieldText(OutField(j), QRectF(x, kLineHeight, kValueWidth - 1, kLineHeight), false,
                                              8.5, Qt::AlignRight | Qt::AlignVCenter));
    }
    // The rule at 11.5 runs under both lines and stays inside the band's height of 13.
    record.band.rules.push_back(QLineF(0, 2 * kLineHeight + 1.5, kWidth, 2 * kLineHeight + 1.5));
    layout.detail.push_back(record);
    return layout;
}

const TReportDescription kProfilesReport{"profiles", "Profiles", nullptr, ProfilesDataSource, ProfilesLayout};

TrptProfiles::TrptProfiles(TEditorState& state, QWidget* parent)
    : TReportDialog(state, parent, nullptr, "rptProfiles", kProfileDialogTitle)
{
    // Until it is told otherwise, the dialog treats profile 1 as the current profile.
    m_current = 1;
    m_rbOtherwise = addChoice("rbAll", tr("All Profiles"));
    m_rbRange = addChoice("rbRange", tr("From"));
    addCurrentChoice(tr("Current Profile"));
    m_edtFrom = addEntry("edtFrom");
    m_edtFrom->setAccessibleName(tr("From profile"));
    m_edtTo = addEntry("edtTo");
    m_edtTo->setAccessibleName(tr("To profile"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbOtherwise);
    // The entries sit on the range button's line, between and after its words.
    layout->addLayout(lineOf({m_rbRange, m_edtFrom, new QLabel(tr("To"), this), m_edtTo}));
    layout->addWidget(m_rbCurrent);
    layout->addLayout(addButtons());
    setDefaultSelection();
}

void TrptProfiles::setDefaultSelection()
{
    m_edtFrom->clear();
    m_edtTo->clear();
    setCurrentMode(false);
}

TReportOutcome TrptProfiles::btnPrintClick()
{
    TProfileReportChoice choice;
    // When neither Current nor From is checked, all profiles are printed.
    choice.which = m_rbCurrent->isChecked() ? TProfileChoice::Current
                   : m_rbRange->isChecked() ? TProfileChoice::Range
                                            : TProfileChoice::All;
    choice.fromText = m_edtFrom->text().trimmed().toStdString();
    choice.toText = m_edtTo->text().trimmed().toStdString();
    choice.current = m_current;
    const auto range = ProfileReportRange(choice, m_state.ui());
    // A range that ProfileReportRange refuses stops the print before any records are built.
    if (!range)
        return TReportOutcome::Refused;
    TReportDocument document;
    {
        // The busy cursor lasts only while the records are built and laid out; it ends before the
        // preview opens.
        TBusyCursor busy(m_state.ui());
        TReportDataSource source = ProfilesDataSource();
        source.setRows(ProfileReportRecords(m_state.show().profiles, range->first, range->second));
        document = LayOutReport(ProfilesLayout(), source);
        source.close();
    }
    const QString title = QString::fromLatin1(kProfilesReport.title);
    // A hidden dialog passes its parent to the preview, so the preview is not owned by a window
    // that is not shown.
    PreviewReport(isVisible() ? this : parentWidget(), document, title, ReportPdfStart(m_state.globals, title));
    return TReportOutcome::Written;
}

} // namespace lumora
