/*
 * Builds the Show Overview window: a non-modal dialog with the map view beside a sortable table of
 * each channel's use, the options above and a summary line below. The view and TChannelUseModel
 * both point at the window's own TShowOverview, which refresh rebuilds from the editor state's cue
 * list before rebuilding the view and resetting the model, so neither reads a stale overview.
 * showChanged only marks the overview stale while the window is hidden, and showEvent catches up
 * when it is shown again. The two options feed the legend, the view and the model together, and
 * are written to the settings when settings were given.
 */
#include "overview/ShowOverviewWindow.h"

#include "cues/CueTexts.h"
#include "document/ShowDocument.h"
#include "overview/OverviewPicture.h"
#include "overview/OverviewReport.h"
#include "overview/OverviewView.h"
#include "print/Preview.h"
#include "show/ValueHelpers.h"
#include "widgets/ThemeQt.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumora {

namespace {

// The tracking ranges a row of the table names; its tooltip names more.
constexpr std::size_t kMostRangesInTable = 6;

// The colours of the map and the chart, with what they mean: the picture's own legend.
QString LegendHtml(bool usedOnly, int longFadeTenths)
{
    // The palette is indexed by each legend item's paint slot and taken from the current theme,
    // which is why the theme callback builds the legend again.
    const std::vector<TRgb> palette = OverviewPalette(CurrentThemeKind());
    QString html;
    for (const TLegendItem& item : OverviewLegend(usedOnly, longFadeTenths)) {
        const TRgb& c = palette[item.paint];
        // Each item is a small swatch of non-breaking spaces on its colour, then its text,
        // HTML-escaped so a character such as < in the text is not read as markup.
        html += QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;</span>&nbsp;%2&nbsp;&nbsp; ")
                    .arg(QColor(c.r, c.g, c.b).name(), QString::fromStdString(item.text).toHtmlEscaped());
    }
    return html;
}

} // namespace

// ---- Each channel's use

void TChannelUseModel::setOverview(const TShowOverview* overview, bool usedOnly)
{
    // The pointer and channel list change between beginResetModel and endResetModel, so the proxy
    // and the table drop their cached rows; a null overview leaves an empty table.
    beginResetModel();
    m_overview = overview;
    // Row i shows channel m_channels[i]; with usedOnly the list holds only the channels some cue
    // sets above 0.
    m_channels = overview ? overview->columns(usedOnly) : std::vector<int>{};
    endResetModel();
}

int TChannelUseModel::rowOf(int channel) const
{
    const auto it = std::find(m_channels.begin(), m_channels.end(), channel);
    // Linear search over at most 512 channels; -1 when the channel is not in the table, for
    // instance hidden by "used only".
    return it == m_channels.end() ? -1 : static_cast<int>(it - m_channels.begin());
}

int TChannelUseModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_channels.size());
}

int TChannelUseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TChannelUseModel::data(const QModelIndex& index, int role) const
{
    // The row check keeps an index from before a reset from reading past m_channels.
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
    if (role == SortRole) {
        // Per-column sort key: cue count, highest percent (-1 for an unused channel so it sorts
        // below every used one), or the number of tracked cues; the Channel column gets 0, so it
        // sorts by channel alone.
        const int key = index.column() == ColCues      ? use.cues
                        : index.column() == ColHighest ? (use.used() ? LevelToPercent(use.highest) : -1)
                        : index.column() == ColTracks  ? use.trackedCues()
                                                       : 0;
        // The key is scaled past the largest channel so it decides first and equal keys fall back
        // to channel order: key 3 on channel 45 gives 3 * 513 + 45 = 1584, and channel 46 with the
        // same key gives 1585.
        return static_cast<qlonglong>(key) * (kChannels + 1) + channel; // ties in channel order
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColChannel: return channel;
    case ColCues: return use.cues;
    // An unused channel shows an empty Highest cell rather than 0.
    case ColHighest: return use.used() ? QVariant(LevelToPercent(use.highest)) : QVariant(QString());
    // The cell names at most kMostRangesInTable ranges; the tooltip's channelText names up to
    // kMostRangesInText.
    case ColTracks: return QString::fromStdString(m_overview->trackRangesText(channel, kMostRangesInTable));
    default: return {};
    }
}

QVariant TChannelUseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header is hidden, so only horizontal display text is supplied here.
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

TfmShowOverview::TfmShowOverview(TEditorState& state, QSettings* settings, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_state(state), m_settings(settings)
{
    setObjectName(QStringLiteral("fmShowOverview"));
    setWindowTitle(QString::fromLatin1(kShowOverviewCaption));
    setModal(false);
    setSizeGripEnabled(true);
    // Read while another window is the active one (an editing window): its tooltips too.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    m_cbUsedOnly = new QCheckBox(tr(kShowOverviewUsedOnly), this);
    m_cbUsedOnly->setObjectName(QStringLiteral("cbUsedOnly"));
    auto* longLabel = new QLabel(tr(kShowOverviewLongFade), this);
    m_spbLongFade = new QDoubleSpinBox(this);
    m_spbLongFade->setObjectName(QStringLiteral("spbLongFade"));
    m_spbLongFade->setDecimals(1);
    // The spin box holds seconds with one decimal, so each step of 0.1 s is one of the tenths kept
    // in the cue.
    m_spbLongFade->setRange(0, kMaxTenths / 10.0);
    m_spbLongFade->setSingleStep(1);
    m_spbLongFade->setSuffix(QStringLiteral(" s"));
    // kDefaultLongFadeTenths of 100 shows as 10.0 s.
    m_spbLongFade->setValue(kDefaultLongFadeTenths / 10.0);
    if (m_settings) {
        // The settings are read before the signals are connected below, so loading them does not
        // run optionsChanged and write them straight back.
        m_cbUsedOnly->setChecked(m_settings->value(QString::fromLatin1(kOverviewUsedOnlySetting), false).toBool());
        bool ok = false;
        const int tenths = m_settings->value(QString::fromLatin1(kOverviewLongFadeSetting)).toInt(&ok);
        // A stored value that is not an integer or lies outside 0..kMaxTenths tenths is ignored
        // and the default stays.
        if (ok && tenths >= 0 && tenths <= kMaxTenths)
            m_spbLongFade->setValue(tenths / 10.0);
    }
    longLabel->setBuddy(m_spbLongFade);
    m_spbLongFade->setAccessibleName(tr(kShowOverviewLongFade));
    m_btnZoomFit = new QPushButton(tr("Zoom to &Fit"), this);
    m_btnZoomFit->setObjectName(QStringLiteral("btnZoomFit"));
    m_btnPrint = new QPushButton(tr("&Print..."), this);
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_btnClose = new QPushButton(tr("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // With auto-default off, Enter pressed in the spin box or table does not press Print or Close.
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
    m_sortedChannels = new QSortFilterProxyModel(this);
    m_sortedChannels->setSourceModel(m_channelModel);
    // Sorting uses SortRole numbers rather than the display text, so 100 sorts above 20 and the
    // empty Highest cells do not sort as text.
    m_sortedChannels->setSortRole(TChannelUseModel::SortRole);
    m_channelTable = new QTableView(this);
    m_channelTable->setObjectName(QStringLiteral("tblChannelUse"));
    m_channelTable->setAccessibleName(tr("Channel use"));
    m_channelTable->setModel(m_sortedChannels);
    m_channelTable->setSortingEnabled(true);
    // The table starts in channel order.
    m_channelTable->sortByColumn(TChannelUseModel::ColChannel, Qt::AscendingOrder);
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
    // The map gets the extra width when the window grows; 1000:300 is only the starting share.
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
    // The selection model is taken after setModel, since setting a model replaces it.
    connect(m_channelTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfmShowOverview::channelPicked);
    connect(m_view, &TOverviewView::cellActivated, this, [this](int cue, int channel) {
        // Until the main window calls setOpenCue, a double-click on a cell does nothing.
        if (m_openCue)
            m_openCue(cue, channel);
    });

    // The view and model start on an empty overview; m_stale starts true, so the first showEvent
    // reads the show.
    const bool usedOnly = m_cbUsedOnly->isChecked();
    m_view->setUsedOnly(usedOnly);
    m_view->setLongFadeTenths(longFadeTenths());
    m_view->setOverview(&m_overview);
    m_channelModel->setOverview(&m_overview, usedOnly);
    // The map, the chart and the legend in the theme's colours, now and whenever it changes.
    FollowTheme(this, [this] {
        m_lblLegend->setText(LegendHtml(m_cbUsedOnly->isChecked(), longFadeTenths()));
        m_view->rebuild();
    });
    // A starting size, shrunk by fitIntoScreen at the first showing when the screen is smaller.
    resize(1280, 860);
}

TfmShowOverview::~TfmShowOverview() = default;

void TfmShowOverview::showChanged()
{
    m_stale = true;
    // A hidden window only marks itself stale, so the show is read again once it is shown rather
    // than after every change.
    if (isVisible())
        refresh();
}

void TfmShowOverview::showEvent(QShowEvent* event)
{
    // std::exchange returns the old flag, so only the first showing is sized and placed; later
    // moves and resizes by the user are kept.
    if (!std::exchange(m_placed, true))
        fitIntoScreen();
    QDialog::showEvent(event);
    if (m_stale)
        refresh();
}

void TfmShowOverview::fitIntoScreen()
{
    const QScreen* on = screen();
    if (!on)
        return;
    // The whole window, its frame too, inside the room the screen leaves to windows.
    const QRect room = on->availableGeometry();
    // Before its first showing the window has no frame yet, so a title bar of 32 and borders of 8
    // are assumed.
    const QMargins frame(8, 32, 8, 8); // a title bar and borders, before the window has them
    // For a room of 1920 x 1040 the window may take at most 1904 x 1000, so 1280 x 860 is kept as
    // it is.
    const QSize most = room.size().shrunkBy(frame);
    resize(size().boundedTo(most));
    // Centred in the room: a 1280-wide window in a 1920-wide room starts 320 from the room's left
    // edge.
    QRect placed(room.topLeft() + QPoint((room.width() - width()) / 2, (room.height() - height()) / 2), size());
    // Keeps the title bar on the screen: the top is never above the room's top plus 32.
    placed.moveTop(std::max(placed.top(), room.top() + frame.top()));
    move(placed.topLeft());
}

int TfmShowOverview::longFadeTenths() const
{
    // Rounds rather than truncates, so 0.3 s, held as 2.999..., gives 3 tenths and not 2.
    return static_cast<int>(std::lround(m_spbLongFade->value() * 10));
}

int TfmShowOverview::channelOnRow(int row) const
{
    // Maps the sorted row back to the model's row; column 0 is enough since a row is one whole
    // channel.
    return m_channelModel->channelAt(m_sortedChannels->mapToSource(m_sortedChannels->index(row, 0)).row());
}

void TfmShowOverview::refresh()
{
    m_stale = false;
    ++m_redraws;
    // The overview is built first, since the view rebuild and the model reset both read it.
    m_overview.build(m_state.show().cueList);
    m_view->rebuild();
    // The channel list is taken again because which channels are used may have changed with the
    // show.
    m_channelModel->setOverview(&m_overview, m_cbUsedOnly->isChecked());
    // A text that does not change leaves the window's layout alone.
    if (const QString summary = QString::fromStdString(m_overview.summaryText()); summary != m_lblSummary->text())
        m_lblSummary->setText(summary);
}

// The options change only how the overview is shown, so the overview is not rebuilt from the cue
// list.
void TfmShowOverview::optionsChanged()
{
    const bool usedOnly = m_cbUsedOnly->isChecked();
    m_lblLegend->setText(LegendHtml(usedOnly, longFadeTenths()));
    m_view->setUsedOnly(usedOnly);
    m_view->setLongFadeTenths(longFadeTenths());
    m_channelModel->setOverview(&m_overview, usedOnly);
    if (m_settings) {
        m_settings->setValue(QString::fromLatin1(kOverviewUsedOnlySetting), usedOnly);
        // Stored in tenths, the same unit the constructor reads back and range-checks.
        m_settings->setValue(QString::fromLatin1(kOverviewLongFadeSetting), longFadeTenths());
    }
}

void TfmShowOverview::channelPicked()
{
    const QModelIndex current = m_channelTable->currentIndex();
    // Passes 0 when the table has no current row.
    m_view->setHighlightedChannel(current.isValid() ? channelOnRow(current.row()) : 0);
}

void TfmShowOverview::zoomToFit()
{
    m_view->zoomToFit();
}

void TfmShowOverview::printOverview()
{
    TOverviewPictureOptions options;
    options.usedOnly = m_cbUsedOnly->isChecked();
    options.longFadeTenths = longFadeTenths();
    const std::string& file = m_state.globals.fileName;
    // The printed title is the caption and the show file's name, or "Untitled" for a show with no
    // file name.
    options.title = std::string(kShowOverviewCaption) + ": " + (file.empty() ? "Untitled" : ExtractFileName(file));
    const QString title = QString::fromLatin1(kShowOverviewCaption);
    PreviewReport(this, OverviewReport(m_overview, options, ReportPaper()), title,
                  ReportPdfStart(m_state.globals, title));
}

} // namespace lumora
