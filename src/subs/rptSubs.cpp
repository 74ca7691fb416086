/*
 * Builds the submaster levels report and its dialog. Every record carries a sub's seven header
 * fields plus one Chan_Level text. The page header shows the sub's page, number, name, type and
 * times, while the detail rows print only channel levels down eight columns. TrptSubs gathers its
 * radio buttons, page and sub entries and channel limit into a TSubsChoice, with openForCurrent
 * supplying the editor's page and sub. Print hands that choice to PrintSubsReport.
 */
#include "subs/rptSubs.h"

#include "print/ReportTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

// The first seven fields follow the order SubHeaderFields gives (page, sub, name, type, three
// times), and the channel text comes last. "tiimeUp" must be spelt the same here and in the
// layout.
const char* const kFields[] = {"PgNo", "subNo", "name", "type", "tiimeUp", "timeHold", "timeDown", "Chan_Level"};

constexpr qreal kWidth = kPortraitWidth;
constexpr int kColumns = 8;
constexpr qreal kColumnGap = 3;
constexpr qreal kRowHeight = 4.2;

} // namespace

TReportDataSource SubsDataSource()
{
    return FieldsSource(kFields);
}

TReportLayout SubsLayout()
{
    TReportLayout layout = LetterLayout(QPageLayout::Portrait, kHalfInch);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kSubsReport.title, kWidth, 8);
    AddPrinted(header, TReportTextKind::PrintDateTime, QRectF(kWidth - 70, 0, 70, 5),
               Qt::AlignRight | Qt::AlignVCenter);
    header.rules.push_back(QLineF(0, 10, kWidth, 10));
    AddLabelled(header, "Page:", "PgNo", 0, 11, 24, 12);
    AddLabelled(header, "Submaster:", "subNo", 26, 21, 56, 12);
    AddLabelled(header, "Name:", "name", 58, 12, 130, 12);
    AddLabelled(header, "Type:", "type", 132, 11, kWidth, 12);
    AddLabelled(header, "Time Up:", "tiimeUp", 0, 17, 56, 18);
    AddLabelled(header, "Time Hold:", "timeHold", 58, 20, 130, 18);
    AddLabelled(header, "Time Down:", "timeDown", 132, 22, kWidth, 18);
    header.rules.push_back(QLineF(0, 25, kWidth, 25));
    // There are seven 3 mm gaps between the eight columns, so across 190.5 mm each column is
    // (190.5 − 21) / 8 ≈ 21.19 mm. This one width sizes both the headings and the detail field, so
    // they line up.
    const qreal columnWidth = (kWidth - kColumnGap * (kColumns - 1)) / kColumns;
    for (int c = 0; c < kColumns; ++c)
        header.texts.push_back(LiteralText(QStringLiteral("Chan : Lvl"),
                                           QRectF(c * (columnWidth + kColumnGap), 27, columnWidth, 5), true, 8));
    header.rules.push_back(QLineF(0, 33, kWidth, 33));
    header.height = 35;

    // The channel values flow down eight columns; each sub starts a page.
    layout.columns = kColumns;
    layout.columnGap = kColumnGap;
    layout.hasGroup = true;
    layout.group.field = QStringLiteral("PgNo");
    // Grouping on page and sub together means two subs with the same number on different pages
    // each still start a page.
    layout.group.andField = QStringLiteral("subNo");
    layout.group.newPage = true;
    TDetailBand row;
    row.band.height = kRowHeight;
    // The detail band holds only Chan_Level. The header fields repeat in every record, but only
    // the page header prints them.
    row.band.texts.push_back(FieldText(QStringLiteral("Chan_Level"), QRectF(0, 0, columnWidth, kRowHeight), false, 8));
    layout.detail.push_back(row);
    return layout;
}

const TReportDescription kSubsReport{"subs", "Submasters", kSubsReportFile, SubsDataSource, SubsLayout};

TrptSubs::TrptSubs(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "rptSubs", kSubsDialogTitle)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_current = 1;
    addCurrentChoice(tr("Current Submaster"));
    // The run of spaces places the two words over the two entries. The accessible name gives
    // screen readers the plain words.
    m_rbRange = addChoice("rbRange", tr("Page             Sub"));
    m_rbRange->setAccessibleName(tr("Page and Sub"));
    m_rbOtherwise = addChoice("rbAll", tr("All Named Subs"));
    auto* pageLabel = new QLabel(tr("Page"), this);
    auto* subLabel = new QLabel(tr("Sub"), this);
    m_edtPage = addEntry("edtPage", pageLabel, 40);
    m_edtSub = addEntry("edtSub", subLabel, 40);
    m_edtPage->setToolTip(QStringLiteral("1 - 12"));
    m_edtSub->setToolTip(QStringLiteral("1 - 24"));
    m_emptiedWithMode = {m_edtPage, m_edtSub};
    pageLabel->hide(); // the choice's caption names both entries
    subLabel->hide();
    m_channels = addChannelChoice(false, QString());
    // The tip shows only while the box is ticked, and it names the range SubsChannelLimit accepts.
    connect(m_channels.cbChan, &QCheckBox::toggled, this,
            [this](bool on) { m_channels.edtChan->setToolTip(on ? QStringLiteral("1..512") : QString()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbCurrent);
    layout->addLayout(lineOf({m_rbRange, m_edtPage, m_edtSub}));
    layout->addWidget(m_rbOtherwise);
    layout->addSpacing(6);
    layout->addLayout(m_channels.line);
    layout->addLayout(addButtons());
    setFixedSize(sizeHint());
}

int TrptSubs::openForCurrent(int page, int sub)
{
    // m_sub is stored before the base call takes the page, so choice() reports both together as
    // the Current submaster.
    m_sub = sub;
    return TReportDialog::openForCurrent(page);
}

TSubsChoice TrptSubs::choice() const
{
    TSubsChoice c;
    c.mode = chosenMode(m_rbRange, TSubsMode::Current, TSubsMode::Range, TSubsMode::All);
    c.currentPage = m_current;
    c.currentSub = m_sub;
    c.pageText = m_edtPage->text().toStdString();
    c.subText = m_edtSub->text().toStdString();
    c.limitChannels = m_channels.cbChan->isChecked();
    c.channelText = m_channels.edtChan->text().toStdString();
    return c;
}

TReportOutcome TrptSubs::btnPrintClick()
{
    // The entries are read into plain text and numbers first. PrintSubsReport then checks them and
    // refuses with a warning before any data file is made.
    const TSubsChoice c = choice();
    return writeThenPreview(kSubsReport, [&](const std::string& path) {
        return PrintSubsReport(m_state.show().subs, c, m_state.ui(), path);
    });
}

} // namespace lumora
