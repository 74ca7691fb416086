/*
 * Shows the show check's findings in a sortable dialog and opens the editing window a finding
 * points at. refresh runs CheckShow on the editor's show, hands the vector to TCheckFindingsModel
 * and puts CheckSummary's text in the bold label, while a QSortFilterProxyModel orders the table
 * by the model's SortRole. A double-click or Enter on a row is mapped back through the proxy to
 * the model's row, ScreenOfFinding picks the screen for the finding's object kind, and the
 * openScreen callback opens it at the finding's place. The show is checked again each time the
 * dialog is shown and after each finding is opened, so the table follows edits made in the
 * meantime.
 */
#include "check/ShowCheckWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora {

namespace {

QString Text(const std::string& utf8)
{
    // Passes the byte count, so the whole UTF-8 text of the finding is converted, not just the
    // part before a null byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

std::optional<TScreen> ScreenOfFinding(TCheckObject object)
{
    // Every enumerator has a case here, so the nullopt below is reached only for a value outside
    // the enum.
    switch (object) {
    case TCheckObject::Cue: return TScreen::CueEditor;
    case TCheckObject::Sub: return TScreen::SubEditor;
    case TCheckObject::Effect: return TScreen::Effect;
    case TCheckObject::Macro: return TScreen::Macro;
    case TCheckObject::Dimmer:
    // Dimmer and channel findings both open the patch; a channel finding's place already names
    // dimmer N of page 1.
    case TCheckObject::Channel: return TScreen::Patch;
    case TCheckObject::Profile: return TScreen::Profile;
    case TCheckObject::QvType: return TScreen::QvType;
    case TCheckObject::QvDevice: return TScreen::QvDevice;
    case TCheckObject::QvAction: return TScreen::QvAction;
    case TCheckObject::QvPosition: return TScreen::QvPosition;
    }
    return std::nullopt;
}

// ---- Model

void TCheckFindingsModel::setFindings(std::vector<TCheckFinding> findings)
{
    // A reset rather than row inserts, because the whole list is replaced; views and the sort
    // proxy drop their indexes and read the rows afresh.
    beginResetModel();
    m_findings = std::move(findings);
    endResetModel();
}

int TCheckFindingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_findings.size());
}

int TCheckFindingsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCheckFindingsModel::data(const QModelIndex& index, int role) const
{
    // Also rejects a stale index whose row lies past the end of a shorter list set by a later
    // check.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TCheckFinding& f = m_findings[static_cast<std::size_t>(index.row())];
    const bool error = f.severity == TCheckSeverity::Error;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColKind: return Text(f.words);
        case ColObject: return Text(f.object);
        case ColFinding: return Text(f.text);
        default: return {};
        }
    case Qt::DecorationRole:
        if (index.column() == ColKind)
            return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                             : QStyle::SP_MessageBoxWarning);
        return {};
    // The same tooltip on every column: the severity in words, then the finding's sentence.
    case Qt::ToolTipRole: return QString::fromLatin1(error ? "Error" : "Warning") + QStringLiteral(": ") + Text(f.text);
    case Qt::AccessibleTextRole:
        // The kind column's icon is the only sign of severity, so its accessible text says it in
        // words; the other columns read as they display.
        if (index.column() == ColKind)
            return QString::fromLatin1(error ? "Error " : "Warning ") + Text(f.words);
        return data(index, Qt::DisplayRole);
    case SortRole:
        switch (index.column()) {
        // The leading "0" or "1" puts errors before warnings, then the kinds in alphabetical
        // order: "0link to a missing cue" sorts before any "1…".
        case ColKind: return QString::fromLatin1(error ? "0" : "1") + Text(f.words);
        // Sorting by source row keeps CheckShow's order; sorted as text, "cue 12.5" would come
        // before "cue 9".
        case ColObject: return index.row(); // the check lists objects in the show's order
        case ColFinding: return Text(f.text);
        default: return {};
        }
    default: return {};
    }
}

QVariant TCheckFindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColKind: return tr("Kind");
    case ColObject: return tr("Object");
    case ColFinding: return tr("Finding");
    default: return {};
    }
}

// ---- Window

TfmCheckShow::TfmCheckShow(TEditorState& state, std::function<void(TScreen, const TShowPlace&)> openScreen,
                           QWidget* parent)
    : QDialog(parent), m_state(state), m_openScreen(std::move(openScreen))
{
    setObjectName(QStringLiteral("fmCheckShow"));
    setWindowTitle(QString::fromLatin1(kCheckShowCaption));
    // Modal to the main window: the Show Overview stays usable beside it.
    setWindowModality(Qt::WindowModal);
    resize(820, 460);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);

    m_model = new TCheckFindingsModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(TCheckFindingsModel::SortRole);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("grdFindings"));
    m_table->setAccessibleName(tr("Findings"));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Sorting by the object column ascending at first reproduces the check's own order, since that
    // column sorts by row.
    m_table->sortByColumn(TCheckFindingsModel::ColObject, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setTabKeyNavigation(false); // Tab leaves the list; the arrows move in it
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(TCheckFindingsModel::ColKind, 230);
    m_table->setColumnWidth(TCheckFindingsModel::ColObject, 120);
    // doubleClicked passes an index of the proxy; openFinding maps it back to the model.
    connect(m_table, &QTableView::doubleClicked, this, &TfmCheckShow::openFinding);
    m_table->installEventFilter(this); // Enter on a finding opens it as a double-click does
    m_summary->setBuddy(m_table);

    m_btnCheckAgain = new QPushButton(tr("Check &Again"), this);
    m_btnCheckAgain->setObjectName(QStringLiteral("btnCheckAgain"));
    m_btnCheckAgain->setAccessibleName(tr("Check Again"));
    // With auto-default off, focus on this button never makes it the one Enter presses.
    m_btnCheckAgain->setAutoDefault(false);
    connect(m_btnCheckAgain, &QPushButton::clicked, this, &TfmCheckShow::refresh);
    m_btnClose = new QPushButton(tr("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAccessibleName(tr("Close"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* hint = new QLabel(tr("Double-click a finding, or press Enter on it, to open its editing window."), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(m_btnCheckAgain);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
}

bool TfmCheckShow::eventFilter(QObject* watched, QEvent* event)
{
    // Only a plain Return or Enter with a current row opens a finding; other keys, modified keys
    // and Enter with no row pass on to the dialog.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
            m_table->currentIndex().isValid()) {
            openFinding(m_table->currentIndex());
            return true; // not the dialog's Close as well
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmCheckShow::showEvent(QShowEvent* event)
{
    // Checking on every show means a window closed and opened again lists the show as it is now.
    refresh();
    QDialog::showEvent(event);
}

void TfmCheckShow::refresh()
{
    m_model->setFindings(CheckShow(m_state.show()));
    m_summary->setText(Text(CheckSummary(m_model->findings())));
}

void TfmCheckShow::openFinding(const QModelIndex& index)
{
    // The view's row differs from the model's once the user re-sorts, so the index goes through
    // the proxy first.
    const QModelIndex source = m_sorted->mapToSource(index);
    if (!source.isValid() || !m_openScreen)
        return;
    // This reference points into m_findings, which refresh replaces, so it is used only before
    // refresh runs.
    const TCheckFinding& finding = m_model->findings()[static_cast<std::size_t>(source.row())];
    const auto screen = ScreenOfFinding(finding.objectKind);
    if (!screen)
        return;
    m_openScreen(*screen, finding.place);
    refresh(); // the window may have changed the show
}

} // namespace lumora
