/*
 * Builds the Cue Tracking report's columns and landscape layout, and the dialog that sets which
 * channels to print. Each data row has a group field, the cue and type fields, then
 * kTrackChannelsPerPage channel fields. The layout starts a new page whenever the group field
 * changes. It prints a heading row wherever the cue field reads "Cue", so the data file carries
 * its own heading rows. On Print the dialog passes the channel choice and the show's cue list to
 * PrintTrackReport, whose file writeThenPreview previews.
 */
#include "cues/printTrack.h"

#include "print/ReportTable.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr qreal kWidth = kLetterLong - 2 * kQuarterInch; // landscape, between the margins
constexpr qreal kCueWidth = 12;
constexpr qreal kTypeWidth = 29;
constexpr qreal kChannelsLeft = kCueWidth + kTypeWidth;
// Every channel column gets an equal share of the width left after the cue and type columns.
constexpr qreal kChannelWidth = (kWidth - kChannelsLeft) / kTrackChannelsPerPage;
constexpr qreal kRowHeight = 5.6;
constexpr qreal kHeadingHeight = 10;
constexpr int kFixedFields = 3;
constexpr qreal kTextSize = 8;
constexpr qreal kLevelSize = 7.5; // "100 t" in a column of 9 mm, with room to spare

QString Field(int n)
{
    return QStringLiteral("pe1ppField%1").arg(n);
}

// Cue, type and the 25 channel columns of one row.
void AddRowFields(TReportBand& band, qreal top, qreal height, bool bold)
{
    // The cue and type cells are one unit narrower than their columns, which keeps a gap before
    // the next text.
    band.texts.push_back(FieldText(Field(2), QRectF(0, top, kCueWidth - 1, height), bold, kTextSize));
    band.texts.push_back(FieldText(Field(3), QRectF(kCueWidth, top, kTypeWidth - 1, height), bold, kTextSize));
    // Channel cell i is bound to field 4 + i. Field 1 is the group field and is never printed.
    for (int i = 0; i < kTrackChannelsPerPage; ++i)
        band.texts.push_back(FieldText(Field(4 + i),
                                       QRectF(kChannelsLeft + i * kChannelWidth, top, kChannelWidth, height), bold, 8,
                                       Qt::AlignHCenter | Qt::AlignVCenter));
}

} // namespace

TReportDataSource TrackDataSource()
{
    QList<TReportColumn> columns;
    // Field n takes column n - 1: with 25 channels a page, that is fields 1..28 in columns 0..27.
    for (int n = 1; n <= kFixedFields + kTrackChannelsPerPage; ++n)
        columns.push_back({Field(n), n - 1});
    return TReportDataSource(columns);
}

TReportLayout TrackLayout()
{
    TReportLayout layout = LetterLayout(QPageLayout::Landscape, kQuarterInch);

    TReportBand& header = layout.pageHeader;
    AddPrinted(header, TReportTextKind::PrintDate, QRectF(0, 0, 70, 5));
    AddTitle(header, kTrackReport.title, kWidth, 8);
    header.texts.push_back(LiteralText(QStringLiteral("\"t\" indicates the level is tracked in."),
                                       QRectF(0, 9, kWidth, 5), false, 8, Qt::AlignHCenter | Qt::AlignVCenter));
    header.height = 17;

    // One data page per printed page.
    layout.hasGroup = true;
    // A change of the group field starts a new page and keeps the group together.
    layout.group.field = Field(1);
    layout.group.newPage = true;
    layout.group.keepTogether = true;

    TDetailBand heading;
    // The heading band is chosen by the cue field reading "Cue"; those rows carry the channel
    // numbers in their channel fields, printed bold.
    heading.match = TRowMatch::FieldEquals;
    heading.field = Field(2);
    heading.value = QStringLiteral("Cue");
    heading.band.height = kHeadingHeight;
    heading.band.texts.push_back(
        LiteralText(QStringLiteral("Channel:"), QRectF(kChannelsLeft, 0, 40, kHeadingHeight / 2), true, 8));
    // "Channel:" takes the upper half of the heading and the row's fields take the lower half.
    AddRowFields(heading.band, kHeadingHeight / 2, kHeadingHeight / 2, true);
    heading.band.rules.push_back(QLineF(0, kHeadingHeight, kWidth, kHeadingHeight));
    // Keeps a heading from ending a page without the cue row under it.
    heading.keepWithNext = true;

    TDetailBand cue;
    cue.band.height = kRowHeight;
    AddRowFields(cue.band, 0, kRowHeight, false);
    layout.detail = {heading, cue};
    return layout;
}

const TReportDescription kTrackReport{"track", "Cue Tracking", kTrackReportFile, TrackDataSource, TrackLayout};

TrptTrack::TrptTrack(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "rptTrack", kTrackDialogTitle),
      m_channels(addChannelChoice(true, QString::fromLatin1(kTrackDefaultChannels)))
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_channels.line);
    layout->addSpacing(8);
    layout->addLayout(addButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TrptTrack::setDefaultSelection()
{
    m_channels.cbChan->setChecked(true);
    m_channels.edtChan->setText(QString::fromLatin1(kTrackDefaultChannels));
}

TReportOutcome TrptTrack::btnPrintClick()
{
    const TTrackChoice choice{m_channels.cbChan->isChecked(), m_channels.edtChan->text().toStdString()};
    return writeThenPreview(kTrackReport, [&](const std::string& path) {
        return PrintTrackReport(m_state.show().cueList, choice, m_state.ui(), path);
    });
}

void ShowTrackReport(QWidget* parent, TEditorState& state)
{
    TrptTrack(state, parent).exec();
}

} // namespace lumora
