/*
 * Shows the differences between two shows as a three-level tree: kinds of object, the objects that
 * differ, and the lines describing each change. TDiffTreeModel keeps no pointers in its indexes;
 * each node's position is encoded in its internal id, so index and parent can rebuild any node
 * from the id alone. TfmCompare writes a heading naming the compared sections and a count of
 * differing objects, hands the diff to the model and then expands the tree with ExpandDiffTree.
 * NewDiffTree sets up a read-only, headerless tree view on such a model.
 */
#include "check/ShowCompareWindow.h"

#include "widgets/ThemeQt.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace lumora {

namespace {

QString Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Internal ids: 0 a kind; 1 + g an object of kind g; lines carry their kind and object.
constexpr quintptr kLineBit = quintptr{1} << 62;

// Bit 62 marks a line, the group sits from bit 32 up and the entry in the low 32 bits; the line's
// own row is the index row. Example: group 2, entry 5 gives kLineBit | (2 << 32) | 5.
quintptr LineId(int group, int entry)
{
    return kLineBit | (static_cast<quintptr>(group) << 32) | static_cast<quintptr>(entry);
}

// Indexed by section, in the same order as the flags of compared in showDiff.
constexpr const char* kSectionTitles[kSectionCount] = {"Patch",     "Profile", "Macro",  "Effects",
                                                       "Submaster", "Cue",     "Quorvel"};

} // namespace

// ---- Model

void TDiffTreeModel::setDiff(TShowDiff diff)
{
    beginResetModel();
    m_diff = std::move(diff);
    endResetModel();
}

QModelIndex TDiffTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // The tree has a single column; rows are checked against the parent's count before an id is
    // built.
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, quintptr{0});
    // An entry's id is its group's row plus one, so it is never 0 and never has the line bit:
    // entry 3 of group 1 gets id 2.
    if (parent.internalId() == 0)
        return createIndex(row, 0, quintptr(parent.row()) + 1);
    // A line carries its entry's group and row; row 0 under that entry gets LineId(1, 3).
    return createIndex(row, 0, LineId(static_cast<int>(parent.internalId() - 1), parent.row()));
}

QModelIndex TDiffTreeModel::parent(const QModelIndex& child) const
{
    // Groups have no parent; an entry's parent is group id - 1, and a line's parent is rebuilt
    // from the packed group and entry.
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const quintptr id = child.internalId();
    if ((id & kLineBit) == 0)
        return createIndex(static_cast<int>(id - 1), 0, quintptr{0});
    const int group = static_cast<int>((id & ~kLineBit) >> 32);
    const int entry = static_cast<int>(id & 0xFFFFFFFFu);
    return createIndex(entry, 0, quintptr(group) + 1);
}

int TDiffTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_diff.groups.size());
    const quintptr id = parent.internalId();
    if (id == 0)
        return static_cast<int>(m_diff.groups[static_cast<std::size_t>(parent.row())].entries.size());
    // An entry's children are its lines; lines themselves have no children.
    if ((id & kLineBit) == 0)
        return static_cast<int>(m_diff.groups[id - 1].entries[static_cast<std::size_t>(parent.row())].lines.size());
    return 0;
}

int TDiffTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TDiffTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const quintptr id = index.internalId();
    if (id == 0) {
        const TDiffGroup& g = m_diff.groups[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1 (%2)").arg(Text(std::string(DiffKindTitle(g.kind)))).arg(g.entries.size());
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    if ((id & kLineBit) == 0) {
        const TDiffEntry& e = m_diff.groups[id - 1].entries[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return e.change == TDiffChange::Changed
                       ? Text(e.object)
                       : QStringLiteral("%1 (%2)").arg(Text(e.object), Text(std::string(DiffChangeName(e.change))));
        if (role == Qt::ForegroundRole && e.change != TDiffChange::Changed)
            return QBrush(ThemeColour(e.change == TDiffChange::Added ? TThemeColour::Added : TThemeColour::Removed));
        return {};
    }
    // Lines carry display text only.
    if (role != Qt::DisplayRole)
        return {};
    const int group = static_cast<int>((id & ~kLineBit) >> 32);
    const int entry = static_cast<int>(id & 0xFFFFFFFFu);
    return Text(m_diff.groups[static_cast<std::size_t>(group)]
                    .entries[static_cast<std::size_t>(entry)]
                    .lines[static_cast<std::size_t>(index.row())]);
}

// ---- The tree in a window

QTreeView* NewDiffTree(QWidget* parent, TDiffTreeModel* model, const QString& objectName, const QString& accessibleName)
{
    auto* tree = new QTreeView(parent);
    tree->setObjectName(objectName);
    tree->setAccessibleName(accessibleName);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true); // some hundred thousand lines stay quick
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

void ExpandDiffTree(QTreeView* tree, const TDiffTreeModel& model)
{
    // Every group is expanded; its entries are expanded only when the group has at most 20 of
    // them, so 20 entries open their lines and 21 stay folded.
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        tree->expand(group);
        if (model.rowCount(group) <= 20)
            for (int e = 0; e < model.rowCount(group); ++e)
                tree->expand(model.index(e, 0, group));
    }
}

// ---- Window

TfmCompare::TfmCompare(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCompare"));
    setWindowTitle(QString::fromLatin1(kCompareCaption));
    setModal(true);
    resize(640, 520);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblCompared"));
    m_heading->setWordWrap(true);
    // Plain text, so the other show's name appears exactly as given.
    m_heading->setTextFormat(Qt::PlainText);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblResult"));
    QFont bold = m_result->font();
    bold.setBold(true);
    m_result->setFont(bold);

    m_model = new TDiffTreeModel(this);
    m_tree = NewDiffTree(this, m_model, QStringLiteral("tvDifferences"), tr("Differences"));
    m_result->setBuddy(m_tree);

    m_btnClose = new QPushButton(tr("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAccessibleName(tr("Close"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_result);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
}

void TfmCompare::showDiff(const QString& otherName, const TPresenceFlags& compared, TShowDiff diff)
{
    QStringList sections;
    for (int i = 0; i < kSectionCount; ++i)
        if (compared[i] != 0)
            sections << QString::fromLatin1(kSectionTitles[i]);
    QString heading = tr("Changes from %1 (left of each arrow) to the show in the editor (right).").arg(otherName);
    // The "Compared:" line appears only when some section was left out, and reads "nothing" when
    // none was compared.
    if (sections.size() < kSectionCount)
        heading += QLatin1Char('\n') +
                   tr("Compared: %1.").arg(sections.isEmpty() ? tr("nothing") : sections.join(QStringLiteral(", ")));
    m_heading->setText(heading);
    // The count and same() are read before the diff is moved into the model.
    const auto count = static_cast<qsizetype>(diff.entryCount());
    // Three cases: no differences gives kDiffSame, one object the singular sentence, otherwise the
    // count.
    m_result->setText(diff.same()  ? QString::fromLatin1(kDiffSame)
                      : count == 1 ? tr("1 object differs.")
                                   : tr("%1 objects differ.").arg(count));
    m_model->setDiff(std::move(diff));
    // Expanding follows setDiff, since the model's reset collapses every node in the view.
    ExpandDiffTree(m_tree, *m_model);
}

} // namespace lumora
