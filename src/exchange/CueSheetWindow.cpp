/*
 * A modal dialog that reads the file's head, wraps it in a TCueSheetPreview and shows the plan for
 * the show. When the sheet has no recognised header, one combo box per column lets the user say
 * which column is what. Each choice passes through chooseColumn to the preview's setColumn, and
 * then refresh replans and refills the summary, the change tree and the three lists. OK is enabled
 * only while a plan exists; the caller then takes the plan with takePlan. m_refusal being empty is
 * the test for m_preview existing, so every use of the preview is guarded by it.
 */
#include "exchange/CueSheetWindow.h"

#include "check/ShowCompareWindow.h"
#include "shell/QtUserInterface.h"
#include "store/SafeFile.h"
#include "widgets/DialogButtons.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

namespace lumora {

namespace {

QString Text(const std::string& utf8)
{
    // The length is passed explicitly, so the conversion does not depend on a terminating NUL.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A list with its label (mnemonic and buddy), shown only while it holds something.
QListWidget* NamedList(QWidget* parent, const char* name, const QString& spoken, QLabel*& label, const QString& text)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(spoken);
    list->setUniformItemSizes(true);
    label = new QLabel(text, parent);
    label->setBuddy(list);
    return list;
}

// Hiding both the list and its label when there are no lines lets the layout hand their room to
// the other widgets.
void Fill(QListWidget* list, QLabel* label, const std::vector<std::string>& lines)
{
    list->clear();
    for (const std::string& line : lines)
        list->addItem(Text(line));
    list->setVisible(!lines.empty());
    label->setVisible(!lines.empty());
}

} // namespace

TfmCueSheetImport::TfmCueSheetImport(const TShow& show, const std::string& path, QWidget* parent)
    : QDialog(parent), m_show(show)
{
    setObjectName(QStringLiteral("fmCueSheetImport"));
    setWindowTitle(QString::fromLatin1(kCueSheetImportTitle));
    setModal(true);

    std::string why;
    const auto bytes = ReadFileHead(path, kSpreadsheetMaxBytes + 1, &why);
    if (bytes) {
        m_preview = std::make_unique<TCueSheetPreview>(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        // An unparsable file still has a preview, but its refusal makes the dialog treat the file
        // as unreadable.
        m_refusal = m_preview->refusal();
    } else {
        // The reason from the read is added in parentheses only when the read gave one.
        m_refusal = path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
    }
    // readable is true only when m_preview was made and refused nothing; it guards every m_preview
    // use below.
    const bool readable = m_refusal.empty();
    const QString shownName = QFileInfo(FromCorePath(path)).fileName();

    m_lblSource = new QLabel(this);
    m_lblSource->setObjectName(QStringLiteral("lblSource"));
    m_lblSource->setTextFormat(Qt::PlainText);
    m_lblSource->setText(tr("File: %1    %2").arg(shownName, readable ? Text(m_preview->sourceText()) : QString()));

    // Which column is what: only for a sheet whose header is not recognised.
    m_grpColumns = new QGroupBox(tr("No header row was recognised: say which column is what"), this);
    m_grpColumns->setObjectName(QStringLiteral("grpColumns"));
    auto* columnsArea = new QScrollArea(m_grpColumns);
    columnsArea->setWidgetResizable(true);
    columnsArea->setFrameShape(QFrame::NoFrame);
    auto* columnsWidget = new QWidget(columnsArea);
    auto* columnsGrid = new QGridLayout(columnsWidget);
    // Grid rows run from 0 while sheet columns run from 1, hence c - 1 for the row.
    if (readable && m_preview->choosesColumns())
        for (int c = 1; c <= m_preview->width(); ++c) {
            auto* label = new QLabel(tr("Column %1").arg(c), columnsWidget);
            auto* sample = new QLabel(Text(m_preview->sample(c)), columnsWidget);
            sample->setTextFormat(Qt::PlainText);
            auto* box = new QComboBox(columnsWidget);
            box->setObjectName(QStringLiteral("cbColumn%1").arg(c));
            box->setAccessibleName(tr("Column %1 is").arg(c));
            // Items are added in enum order with index k, so a combo index converts straight back
            // to a TCueSheetColumn in chooseColumn.
            for (int k = 0; k < kCueSheetColumnCount; ++k)
                box->addItem(tr(std::string(CueSheetColumnHeading(static_cast<TCueSheetColumn>(k))).c_str()), k);
            label->setBuddy(box);
            columnsGrid->addWidget(label, c - 1, 0);
            columnsGrid->addWidget(box, c - 1, 1);
            columnsGrid->addWidget(sample, c - 1, 2);
            // The connection is made after the items are added, so filling the box sets index 0
            // (None, matching the preview's initial choice) without calling chooseColumn.
            connect(box, &QComboBox::currentIndexChanged, this, [this, c](int index) { chooseColumn(c, index); });
            m_columnBoxes.push_back(box);
        }
    columnsGrid->setColumnStretch(2, 1);
    columnsArea->setWidget(columnsWidget);
    auto* columnsLayout = new QVBoxLayout(m_grpColumns);
    columnsLayout->addWidget(columnsArea);
    // The group stays hidden when a header was recognised, when the file is unreadable, or when
    // the sheet has no columns.
    m_grpColumns->setVisible(!m_columnBoxes.empty());

    // ---- The preview
    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblSummary"));
    m_lblSummary->setAccessibleName(tr("What the import does"));
    m_lblSummary->setTextFormat(Qt::PlainText);
    m_lblSummary->setWordWrap(true);
    m_model = new TDiffTreeModel(this);
    m_tree = NewDiffTree(this, m_model, QStringLiteral("tvChanges"), tr("Changes"));
    auto* lblChanges = new QLabel(tr("Changes the import &will make:"), this);
    lblChanges->setBuddy(m_tree);
    m_lstRows = NamedList(this, "lstRowsNotTaken", tr("Rows not taken"), m_lblRows,
                          tr("&Rows not taken, with their lines in the file:"));
    m_lstColumns =
        NamedList(this, "lstColumnsNotTaken", tr("Columns not taken"), m_lblColumns, tr("C&olumns not taken:"));
    m_lstRemarks =
        NamedList(this, "lstRemarks", tr("Remarks"), m_lblRemarks, tr("Re&marks: what is taken not quite as written"));

    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        // refresh already disables OK without a plan; this check keeps accept() from running
        // without one anyway.
        if (m_preview && m_preview->plan())
            accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSource);
    layout->addWidget(m_grpColumns);
    layout->addWidget(m_lblSummary);
    layout->addWidget(lblChanges);
    // The change tree takes four shares of spare height, and each list one.
    layout->addWidget(m_tree, 4);
    layout->addWidget(m_lblRows);
    layout->addWidget(m_lstRows, 1);
    layout->addWidget(m_lblColumns);
    layout->addWidget(m_lstColumns, 1);
    layout->addWidget(m_lblRemarks);
    layout->addWidget(m_lstRemarks, 1);
    layout->addLayout(dialogButtons.line);

    // Tab moves through the column boxes in column order, then the tree, the lists, OK and Cancel;
    // setTabOrder links each widget to the next.
    std::vector<QWidget*> order(m_columnBoxes.begin(), m_columnBoxes.end());
    order.insert(order.end(), {m_tree, m_lstRows, m_lstColumns, m_lstRemarks, m_btnOK, m_btnCancel});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The first plan is made before sizing; the dialog opens taller when the column choices are
    // shown.
    refresh();
    resize(760, m_columnBoxes.empty() ? 560 : 680);
}

TfmCueSheetImport::~TfmCueSheetImport() = default;

void TfmCueSheetImport::chooseColumn(int column, int index)
{
    m_preview->setColumn(column, static_cast<TCueSheetColumn>(index));
    refresh();
}

void TfmCueSheetImport::refresh()
{
    const bool readable = m_refusal.empty();
    if (readable)
        m_preview->refresh(m_show);
    // A readable file without a plan means no column is the Cue column yet.
    const bool planned = readable && m_preview->plan().has_value();
    m_btnOK->setEnabled(planned);
    if (!planned) {
        m_lblSummary->setText(readable ? tr("Choose the column that holds the cue numbers.") : Text(m_refusal));
        m_model->setDiff({});
        Fill(m_lstRows, m_lblRows, {});
        Fill(m_lstColumns, m_lblColumns, {});
        Fill(m_lstRemarks, m_lblRemarks, {});
        if (layout() != nullptr)
            layout()->activate();
        return;
    }
    // The pointer points into the preview and stays valid until the next refresh or takePlan.
    const TCueSheetPlan* plan = &*m_preview->plan();
    QStringList summary;
    // The "changes nothing" line comes before the count lines, which are still shown.
    if (plan->changesNothing())
        summary << QString::fromLatin1(kCueSheetChangesNothing);
    for (const std::string& line : CueSheetSummaryLines(*plan))
        summary << Text(line);
    m_lblSummary->setText(summary.join(QLatin1Char('\n')));
    m_model->setDiff(plan->changes);
    // The tree is expanded after the new diff is set, since setting the diff rebuilds its rows.
    ExpandDiffTree(m_tree, *m_model);
    std::vector<std::string> rows, columns;
    for (const TCueSheetSkippedRow& row : plan->skippedRows)
        rows.push_back(CueSheetSkippedRowLine(row));
    for (const TCueSheetSkippedColumn& column : plan->skippedColumns)
        columns.push_back(CueSheetSkippedColumnLine(column));
    Fill(m_lstRows, m_lblRows, rows);
    Fill(m_lstColumns, m_lblColumns, columns);
    Fill(m_lstRemarks, m_lblRemarks, plan->remarks);
    if (layout() != nullptr)
        layout()->activate(); // the lists shown or hidden give their room to the changes at once
}

} // namespace lumora
