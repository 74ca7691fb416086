/*
 * Builds the profile window: a tab per profile, a chart of the current profile's curve, and a
 * two-column table of In and Out values, all drawn from a TProfileSheet. Three kinds of edit
 * change the sheet: typing in the Out column, dragging on the chart with the left button, and
 * setting a level over a selected table range. After each, only the changed chart points and Out
 * cells are redrawn. The table's selected range is kept by the sheet rather than the grid and is
 * painted through TCells. Commands commit the grid's open edit first, and tab changes go through
 * the sheet so it can refuse a switch.
 */
#include "patch/ProfileEditor.h"

#include "patch/RenProf.h"
#include "patch/profileLevel.h"
#include "widgets/GridColumns.h"
#include "widgets/ProfileChart.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr int kInColumn = 0;
constexpr int kOutColumn = 1;

// The Out mask admits 0 to 255 without leading zeros, at most three characters.
constexpr TGridColumn kColumns[] = {
    {"In", 50, {}, true},
    {"Out", 60, {"0|[1-9][0-9]?|1[0-9][0-9]|2[0-4][0-9]|25[0-5]", 3}},
};

} // namespace

// The table's cells: In and Out of every input, the range shown selected.
class TfmProfile::TCells final : public IGridSource {
public:
    explicit TCells(const TProfileSheet& sheet) : m_sheet(sheet) {}
    QString cellText(int row, int column) const override
    {
        // The In cell shows the row index itself, counting from 0, and Out shows the sheet's text
        // for that point.
        return column == kInColumn ? QString::number(row) : TextToQt(m_sheet.outText(row));
    }
    QColor cellBackground(int row, int column) const override
    {
        const auto range = m_sheet.selectedRows();
        // selectedRows is 1-based and inclusive while grid rows start at 0, so a range (3, 5)
        // highlights grid rows 2 to 4.
        if (column == kOutColumn && range && row + 1 >= range->first && row + 1 <= range->second)
            return QApplication::palette().color(QPalette::Highlight);
        return {};
    }
    QColor cellFontColour(int row, int column) const override
    {
        // Highlighted cells take the matching text colour; any other cell gets an invalid QColor,
        // as its background does.
        return cellBackground(row, column).isValid() ? QApplication::palette().color(QPalette::HighlightedText)
                                                     : QColor();
    }

private:
    const TProfileSheet& m_sheet;
};

TfmProfile::TfmProfile(TEditorState& state, QWidget* parent)
    : TSheetWindow(state, parent, "fmProfile", kProfileCaption, kProfileHelpTopic, true),
      m_cells(std::make_unique<TCells>(m_sheet))
{
    buildWidgets();
    m_level = new TfmProfileLevel(state.ui(), this);
    m_rename = new TfmGetProfName(this);
    resize(860, 600);
}

// Defined here, where TCells is complete, so the unique_ptr that owns it can delete it.
TfmProfile::~TfmProfile() = default; // where the cells are known

// ---- Building

void TfmProfile::buildWidgets()
{
    addFileItem("mnuPrint", tr("&Print"), &TfmProfile::printClick);
    fileMenu()->addSeparator();
    addFileItem("mnuRename", tr("&Rename Profile"), &TfmProfile::renameClick);
    addFileItem("mnuReset", tr("R&eset Profile"), &TfmProfile::resetClick);
    fileMenu()->addSeparator();
    addSheetUndoItems(
        m_sheet, [this] { m_grid->commitEdit(); },
        [this] {
            showChart();
            m_grid->refreshAll();
        });
    finishMenus(tr("&Close"));

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setAccessibleName(tr("Profile"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    // Tab index n - 1 stands for profile n.
    for (int n = 1; n <= kProfiles; ++n)
        m_tabs->addTab(QString::number(n));
    connect(m_tabs, &QTabBar::currentChanged, this, &TfmProfile::tabChosen);

    m_chart = new TProfileChart(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setAccessibleName(tr("Profile curve"));
    m_chart->setAxisTitles(QString::fromLatin1(kChartInAxis), QString::fromLatin1(kChartOutAxis));
    connect(m_chart, &TProfileChart::mousePressed, this, [this](Qt::MouseButton b, QPointF) { chartPressed(b); });
    connect(m_chart, &TProfileChart::mouseMoved, this, &TfmProfile::chartMoved);
    connect(m_chart, &TProfileChart::mouseReleased, this, [this](Qt::MouseButton b, QPointF) { chartReleased(b); });

    m_grid = MakeGrid(this, "tsGrid1", tr("Profile table"), m_cells.get(), kProfilePoints, kColumns);
    m_grid->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setMultiRowSelection(false);
    m_grid->setFixedWidth(50 + 60 + 30);
    // Mouse releases on the viewport reach eventFilter, which drives the table's range selection
    // kept by the sheet.
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &TGrid::cellTyping, this, [this](int row, int column, const QString& text) {
        if (column != kOutColumn)
            return;
        // Each keystroke goes to the sheet, so the chart point follows the typing before the cell
        // is left.
        m_sheet.editOut(row, text.toStdString());
        m_chart->setValue(row, m_sheet.chartValue(row));
    });
    connect(m_grid, &TGrid::cellTypingDropped, this, [this](int row, int column) {
        if (column != kOutColumn)
            return;
        // An abandoned edit puts the point back in both the chart and the cell.
        m_sheet.dropTyping(row);
        m_chart->setValue(row, m_sheet.chartValue(row));
        m_grid->refreshCell(row, column);
    });
    connect(m_grid, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        if (column != kOutColumn)
            return;
        m_sheet.editOut(row, text.toStdString());
        m_sheet.leaveCell(row); // the cursor has left it
        m_chart->setValue(row, m_sheet.chartValue(row));
        m_grid->refreshCell(row, column);
    });

    QPushButton* rename = addButton("btnRename", tr("Rename"), &TfmProfile::renameClick);
    rename->setToolTip(tr("Rename this profile"));
    QPushButton* reset = addButton("btnReset", tr("Reset Profile"), &TfmProfile::resetClick);
    reset->setToolTip(tr("Reset this profile to default values"));
    QPushButton* help = addButton("btnHelp", tr("Help"), [this] {
        // The button triggers the menu's Help item when it exists, so both share one action.
        if (QAction* item = menuBar()->findChild<QAction*>(QStringLiteral("mnuHelp")))
            item->trigger();
    });

    auto* body = new QVBoxLayout;
    body->addWidget(m_tabs);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_chart, 1);
    middle->addWidget(m_grid);
    body->addLayout(middle, 1);
    auto* leading = new QHBoxLayout;
    leading->addWidget(rename);
    leading->addWidget(reset);
    layOut(body, leading, {help});
}

// ---- Opening and showing a profile

void TfmProfile::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // The open place's item picks the profile to show.
        m_sheet.open(takeOpenPlace().item);
        showProfile();
    }
    QDialog::showEvent(event);
}

void TfmProfile::showProfile()
{
    // Blocks currentChanged so that setting the tab here does not call tabChosen back.
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(m_sheet.current() - 1);
    showChart();
    m_grid->refreshAll();
    m_grid->scrollToTop();
}

void TfmProfile::showChart()
{
    std::array<int, kProfilePoints> values{};
    for (int i = 0; i < kProfilePoints; ++i)
        values[static_cast<std::size_t>(i)] = m_sheet.chartValue(i);
    m_chart->setValues(values);
    m_chart->setTitle(TextToQt(m_sheet.workingName()));
}

// Range ends are 1-based, so each is shifted down by one to a grid row before refreshing.
void TfmProfile::showRange(std::optional<std::pair<int, int>> before)
{
    // Redraw the Out cells that were or are now shown selected.
    for (const auto& range : {before, m_sheet.selectedRows()})
        if (range)
            m_grid->refreshCells(range->first - 1, kOutColumn, range->second - 1, kOutColumn);
}

void TfmProfile::tabChosen(int index)
{
    // currentChanged passes -1 when no tab is current.
    if (index < 0)
        return;
    m_grid->commitEdit();
    // Tab index 2 asks for profile 3; a false result means the switch was cancelled.
    if (m_sheet.choose(index + 1)) {
        showProfile();
        return;
    }
    // Cancel: the tab strip returns to the current profile (an emptied cell may have
    // been filled).
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(m_sheet.current() - 1);
    m_grid->refreshAll();
}

// ---- The chart

void TfmProfile::chartPressed(Qt::MouseButton button)
{
    // Only the left button starts drawing, after the open cell's text has reached the sheet.
    if (button == Qt::LeftButton) {
        m_grid->commitEdit();
        m_sheet.pressLeft();
    }
}

void TfmProfile::chartMoved(QPointF position)
{
    // Moves are ignored unless the sheet is drawing.
    if (!m_sheet.drawing())
        return;
    const QRectF plot = m_chart->plotRect();
    const auto changed =
        m_sheet.moveTo(ChartPointAt(position.x(), position.y(), plot.left(), plot.top(), plot.right(), plot.bottom()));
    if (!changed)
        return;
    // Only the changed points and their Out cells are redrawn.
    for (int i = changed->first; i <= changed->second; ++i)
        m_chart->setValue(i, m_sheet.chartValue(i));
    m_grid->refreshCells(changed->first, kOutColumn, changed->second, kOutColumn);
}

void TfmProfile::chartReleased(Qt::MouseButton button)
{
    // Any button release ends drawing; a right-button release also smooths the curve, and the
    // chart and Out column are redrawn only when the sheet reports a change.
    m_sheet.releaseButton();
    if (button == Qt::RightButton && m_sheet.smooth()) {
        showChart();
        m_grid->refreshColumn(kOutColumn);
    }
}

// ---- The table's ranges

bool TfmProfile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease)
        tableReleased(static_cast<QMouseEvent*>(event));
    // The event is passed on, so the grid still handles the release itself.
    return TEditWindow::eventFilter(watched, event);
}

void TfmProfile::tableReleased(QMouseEvent* event)
{
    const QModelIndex index = m_grid->indexAt(event->position().toPoint());
    const auto before = m_sheet.selectedRows();
    if (event->button() == Qt::LeftButton && index.isValid()) {
        if (event->modifiers() == Qt::NoModifier) {
            // A plain click on either column sets the anchor; grid row r is point r + 1 in the
            // sheet's numbering.
            m_sheet.setAnchor(index.row() + 1);
            showRange(before);
        } else if (event->modifiers() == Qt::ShiftModifier && index.column() == kOutColumn) {
            m_sheet.setEnd(index.row() + 1);
            showRange(before);
        }
    } else if (event->button() == Qt::RightButton && m_sheet.hasRange()) {
        // After the grid's own handling of the release: the dialog is modal.
        QMetaObject::invokeMethod(this, &TfmProfile::askRangeLevel, Qt::QueuedConnection);
    }
}

void TfmProfile::askRangeLevel()
{
    // Checked again because the call is queued, and the range may have gone before it runs.
    if (!m_sheet.hasRange())
        return;
    m_grid->commitEdit();
    // Nothing changes unless the level dialog is accepted.
    if (m_level->exec() != QDialog::Accepted)
        return;
    const auto before = m_sheet.selectedRows();
    m_sheet.setRangeLevel(m_level->level());
    showRange(before);
    showChart();
}

// ---- Commands

void TfmProfile::renameClick()
{
    m_grid->commitEdit();
    m_rename->exec();
    if (!m_rename->result())
        return;
    // The name passes through Latin-1 before it reaches the sheet.
    m_sheet.rename(m_rename->name().toLatin1().toStdString());
    // Only the title changes; the curve is untouched.
    m_chart->setTitle(TextToQt(m_sheet.workingName()));
}

void TfmProfile::resetClick()
{
    m_grid->commitEdit();
    if (m_sheet.resetProfile())
        showProfile();
}

void TfmProfile::printClick()
{
    m_grid->commitEdit();
    // Printing is left to the m_print callback and does nothing when none is set.
    if (m_print)
        m_print(m_sheet.current());
}

// ---- Closing

bool TfmProfile::queryClose()
{
    m_grid->commitEdit();
    const bool close = m_sheet.queryClose();
    // Redrawn whatever the answer, so the table shows the sheet as queryClose left it.
    m_grid->refreshAll();
    return close;
}

} // namespace lumora
