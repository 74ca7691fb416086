#include "overview/ShowOverviewWindow.h"

#include "cues/CueTexts.h"
#include "document/ShowDocument.h"
#include "overview/OverviewPicture.h"
#include "overview/OverviewReport.h"
#include "overview/OverviewView.h"
#include "print/Preview.h"
#include "show/ValueHelpers.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// The tracking ranges a row of the table names; its tooltip names more.
constexpr std::size_t kMostRangesInTable = 6;

QString HexColour(int paint)
{
    static const std::vector<TRgb> palette = OverviewPalette(TOverviewTheme::Screen);
    const TRgb& c = palette[static_cast<std::size_t>(paint)];
    return QColor(c.r, c.g, c.b).name();
}

// The colours of the map and the chart, with what they mean.
QString LegendHtml(bool usedOnly)
{
    struct TItem {
        int paint;
        const char* text;
    };
    std::vector<TItem> items = {{kPaintCell + CellCode(TCellKind::Hard, 100), "hard"},
                                {kPaintCell + CellCode(TCellKind::Tracked, 100), "tracked"}};
    if (!usedOnly)
        items.push_back({kPaintUnused, "unused channel"});
    items.insert(items.end(), {{kPaintDarkCue, "dark cue"},
                               {kPaintDelay, "delay"},
                               {kPaintUp, "up"},
                               {kPaintDown, "down"},
                               {kPaintLong, "long fade"},
                               {kPaintAutostart, "A autostart"},
                               {kPaintLink, "L link"},
                               {kPaintLinkMissing, "link to no cue"},
                               {kPaintLinkTarget, "T link target"},
                               {kPaintMacro, "M macro"}});
    QString html;
    for (const TItem& item : items)
        html += QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;</span>&nbsp;%2&nbsp;&nbsp; ")
                    .arg(HexColour(item.paint), QString::fromLatin1(item.text));
    return html;
}

} // namespace

// ---- Each channel's use

void TChannelUseModel::setOverview(const TShowOverview* overview, bool usedOnly)
{
    beginResetModel();
    m_overview = overview;
    m_channels = overview ? overview->columns(usedOnly) : std::vector<int>{};
    endResetModel();
}

int TChannelUseModel::rowOf(int channel) const
{
    const auto it = std::find(m_channels.begin(), m_channels.end(), channel);
    return it == m_channels.end() ? -1 : static_cast<int>(it - m_channels.begin());
}

int TChannelUseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_channels.size());
}

int TChannelUseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TChannelUseModel::data(const QModelIndex& index, int role) const
{
    if (!m_overview || !index.isValid() || index.row() >= rowCount())
        return {};
    const int channel = channelAt(index.row());
    const TChannelUse& use = m_overview->channelUse(channel);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == ColTracks ? Qt::AlignLeft | Qt::AlignVCenter
                                                               : Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(m_overview->channelText(channel));
    if (role == Qt::ForegroundRole && !use.used())
        return QColor(Qt::gray);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColChannel: return channel;
    case ColCues: return use.cues;
    case ColHighest: return use.used() ? QVariant(LevelToPercent(use.highest)) : QVariant(QString());
    case ColTracks: return QString::fromStdString(m_overview->trackRangesText(channel, kMostRangesInTable));
    default: return {};
    }
}

QVariant TChannelUseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColChannel: return tr("Ch");
    case ColCues: return tr("Cues");
    case ColHighest: return tr("Highest %");
    case ColTracks: return tr("Tracks in");
    default: return {};
    }
}

// ---- The window

TfmShowOverview::TfmShowOverview(TEditorState& state, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("fmShowOverview"));
    setWindowTitle(QString::fromLatin1(kShowOverviewCaption));
    setModal(false);
    setSizeGripEnabled(true);

    m_cbUsedOnly = new QCheckBox(tr(kShowOverviewUsedOnly), this);
    m_cbUsedOnly->setObjectName(QStringLiteral("cbUsedOnly"));
    auto* longLabel = new QLabel(tr(kShowOverviewLongFade), this);
    m_spbLongFade = new QDoubleSpinBox(this);
    m_spbLongFade->setObjectName(QStringLiteral("spbLongFade"));
    m_spbLongFade->setDecimals(1);
    m_spbLongFade->setRange(0, kMaxTenths / 10.0);
    m_spbLongFade->setSingleStep(1);
    m_spbLongFade->setSuffix(QStringLiteral(" s"));
    m_spbLongFade->setValue(kDefaultLongFadeTenths / 10.0);
    longLabel->setBuddy(m_spbLongFade);
    m_spbLongFade->setAccessibleName(tr(kShowOverviewLongFade));
    m_btnZoomFit = new QPushButton(tr("Zoom to &Fit"), this);
    m_btnZoomFit->setObjectName(QStringLiteral("btnZoomFit"));
    m_btnPrint = new QPushButton(tr("&Print..."), this);
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_btnClose = new QPushButton(tr("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {m_btnZoomFit, m_btnPrint, m_btnClose})
        b->setAutoDefault(false);

    m_lblLegend = new QLabel(this);
    m_lblLegend->setObjectName(QStringLiteral("lblLegend"));
    m_lblLegend->setTextFormat(Qt::RichText);
    m_lblLegend->setWordWrap(true);
    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblSummary"));

    m_view = new TOverviewView(this);
    m_channelModel = new TChannelUseModel(this);
    m_channelTable = new QTableView(this);
    m_channelTable->setObjectName(QStringLiteral("tblChannelUse"));
    m_channelTable->setAccessibleName(tr("Channel use"));
    m_channelTable->setModel(m_channelModel);
    m_channelTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_channelTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_channelTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_channelTable->verticalHeader()->hide();
    m_channelTable->verticalHeader()->setDefaultSectionSize(m_channelTable->fontMetrics().height() + 4);
    m_channelTable->horizontalHeader()->setStretchLastSection(true);
    m_channelTable->setColumnWidth(TChannelUseModel::ColChannel, 40);
    m_channelTable->setColumnWidth(TChannelUseModel::ColCues, 48);
    m_channelTable->setColumnWidth(TChannelUseModel::ColHighest, 72);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_view);
    splitter->addWidget(m_channelTable);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({1000, 300});

    auto* top = new QHBoxLayout;
    top->addWidget(m_cbUsedOnly);
    top->addSpacing(16);
    top->addWidget(longLabel);
    top->addWidget(m_spbLongFade);
    top->addSpacing(16);
    top->addWidget(m_btnZoomFit);
    top->addStretch();
    top->addWidget(m_btnPrint);
    top->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_lblLegend);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_lblSummary);

    connect(m_cbUsedOnly, &QCheckBox::toggled, this, &TfmShowOverview::optionsChanged);
    connect(m_spbLongFade, &QDoubleSpinBox::valueChanged, this, &TfmShowOverview::optionsChanged);
    connect(m_btnZoomFit, &QPushButton::clicked, this, &TfmShowOverview::zoomToFit);
    connect(m_btnPrint, &QPushButton::clicked, this, &TfmShowOverview::printOverview);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(m_channelTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfmShowOverview::channelPicked);
    connect(m_view, &TOverviewView::cellActivated, this, [this](int cue, int channel) {
        if (m_openCue)
            m_openCue(cue, channel);
    });

    m_lblLegend->setText(LegendHtml(false));
    m_view->setOverview(&m_overview);
    m_channelModel->setOverview(&m_overview, false);
    resize(1280, 860);
}

TfmShowOverview::~TfmShowOverview() = default;

void TfmShowOverview::showChanged()
{
    m_stale = true;
    if (isVisible())
        refresh();
}

void TfmShowOverview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_stale)
        refresh();
}

void TfmShowOverview::refresh()
{
    m_stale = false;
    ++m_redraws;
    m_overview.build(m_state.show().cueList);
    m_view->rebuild();
    m_channelModel->setOverview(&m_overview, m_cbUsedOnly->isChecked());
    // A text that does not change leaves the window's layout alone.
    if (const QString summary = QString::fromStdString(m_overview.summaryText()); summary != m_lblSummary->text())
        m_lblSummary->setText(summary);
}

void TfmShowOverview::optionsChanged()
{
    const bool usedOnly = m_cbUsedOnly->isChecked();
    m_lblLegend->setText(LegendHtml(usedOnly));
    m_view->setUsedOnly(usedOnly);
    m_view->setLongFadeTenths(static_cast<int>(std::lround(m_spbLongFade->value() * 10)));
    m_channelModel->setOverview(&m_overview, usedOnly);
}

void TfmShowOverview::channelPicked()
{
    const QModelIndex current = m_channelTable->currentIndex();
    m_view->setHighlightedChannel(current.isValid() ? m_channelModel->channelAt(current.row()) : 0);
}

void TfmShowOverview::zoomToFit()
{
    m_view->zoomToFit();
}

void TfmShowOverview::printOverview()
{
    TOverviewPictureOptions options;
    options.usedOnly = m_cbUsedOnly->isChecked();
    options.longFadeTenths = static_cast<int>(std::lround(m_spbLongFade->value() * 10));
    const std::string& file = m_state.globals.fileName;
    options.title = std::string(kShowOverviewCaption) + ": " + (file.empty() ? "Untitled" : ExtractFileName(file));
    PreviewReport(this, OverviewReport(m_overview, options), QString::fromLatin1(kShowOverviewCaption));
}

} // namespace lumora
