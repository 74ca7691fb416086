/*
 * Builds the Cue Levels report's column list and page layout, and the dialog that picks which cue
 * to print. The data source lists nine header fields and then kCueLevelsBlock value fields. The
 * layout shows the header fields as labelled values in each page header, and alternates a channel
 * row and a level row that both bind the same value fields. The dialog fills its list from the
 * show's cue list each time it is shown. On Print it passes the current row's cue and the channel
 * choice to PrintCueLevelsReport, whose data file writeThenPreview then previews.
 */
#include "cues/printCueEditor.h"

#include "print/ReportTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

// The printable width with a quarter inch taken off each side; every horizontal position below is
// measured in the same units from the left margin.
constexpr qreal kWidth = kLetterShort - 2 * kQuarterInch; // between the margins
constexpr qreal kRowHeight = 4.5;                         // 26 channel and level pairs fit one page
constexpr qreal kLabelWidth = 16;
constexpr int kHeaderFields = 9;

// The header field names, in the order of their column indices 0..8; CueLevelsLayout binds the
// same strings, so a name changed here must also change there.
const char* const kFields[kHeaderFields] = {"cueNum",  "name",      "cueType", "timeUp", "tiimeDown",
                                            "delayUp", "delayDown", "link",    "macro"};

// Value fields are numbered from 10: i = 0 gives "pe1ppField10" and i = 3 gives "pe1ppField13".
QString ValueField(int i)
{
    return QStringLiteral("pe1ppField%1").arg(10 + i);
}

// One detail row: a bold label, then kCueLevelsBlock centred cells, each bound to the value field
// of its index. The channel row and the level row are built the same way, so their cells line up
// column for column.
TReportBand ValueRow(const char* label, bool bold, bool ruleBelow)
{
    TReportBand band;
    band.height = kRowHeight;
    band.texts.push_back(LiteralText(QString::fromLatin1(label), QRectF(0, 0, kLabelWidth, kRowHeight), true, 7.5));
    // Each cell gets an equal share of the width the label leaves.
    const qreal column = (kWidth - kLabelWidth) / kCueLevelsBlock;
    for (int i = 0; i < kCueLevelsBlock; ++i)
        band.texts.push_back(FieldText(ValueField(i), QRectF(kLabelWidth + i * column, 0, column, kRowHeight), bold,
                                       7.5, Qt::AlignHCenter | Qt::AlignVCenter));
    // Only the level row asks for the rule, so a line falls under each channel and level pair.
    if (ruleBelow)
        band.rules.push_back(QLineF(0, kRowHeight, kWidth, kRowHeight));
    return band;
}

} // namespace

// Header field i takes column i (0..8) and value field i takes column 9 + i, so the data file must
// give its cells in that order.
TReportDataSource CueLevelsDataSource()
{
    QList<TReportColumn> columns;
    for (int i = 0; i < kHeaderFields; ++i)
        columns.push_back({QString::fromLatin1(kFields[i]), i});
    for (int i = 0; i < kCueLevelsBlock; ++i)
        columns.push_back({ValueField(i), kHeaderFields + i});
    return TReportDataSource(columns);
}

TReportLayout CueLevelsLayout()
{
    TReportLayout layout = LetterLayout(QPageLayout::Portrait, kQuarterInch);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kCueLevelsReport.title, kWidth, 8);
    AddPrinted(header, TReportTextKind::PrintDate, QRectF(kWidth - 60, 0, 60, 5), Qt::AlignRight | Qt::AlignVCenter);
    header.texts.push_back(LiteralText(QStringLiteral("\"t\" indicates the level is tracked in."),
                                       QRectF(0, 9, kWidth, 5), false, 8, Qt::AlignHCenter | Qt::AlignVCenter));
    // Label widths hold the bold labels at 9 points; each value runs to the next label.
    AddLabelled(header, "Cue #:", "cueNum", 0, 12, 33, 16);
    AddLabelled(header, "Name:", "name", 35, 11.5, 102, 16);
    AddLabelled(header, "Type:", "cueType", 104, 10.5, kWidth, 16);
    // The second line of labelled fields, at 22 below the first at 16. Each value ends 2 before
    // the next label starts: Cue # runs to 33 and Name starts at 35.
    AddLabelled(header, "Time Up:", "timeUp", 0, 16, 31, 22);
    AddLabelled(header, "Time Down:", "tiimeDown", 33, 21, 68, 22);
    AddLabelled(header, "Delay Up:", "delayUp", 70, 18, 102, 22);
    AddLabelled(header, "Delay Down:", "delayDown", 104, 23, 141, 22);
    AddLabelled(header, "Link:", "link", 143, 9.5, 166, 22);
    AddLabelled(header, "Macro:", "macro", 168, 13, kWidth, 22);
    // The rule at 29 sits under both label lines, and the header height of 31 leaves a little room
    // below it.
    header.rules.push_back(QLineF(0, 29, kWidth, 29));
    header.height = 31;

    // Counting from each page's first row, odd rows are channel lines and even rows level
    // lines; a channel line always takes its level line along to the next page.
    TDetailBand channels{TRowMatch::OddRowOnPage, {}, {}, ValueRow("Channel", true, false), true};
    TDetailBand levels{TRowMatch::EvenRowOnPage, {}, {}, ValueRow("Level", false, true), false};
    layout.detail = {channels, levels};
    return layout;
}

const TReportDescription kCueLevelsReport{"cue-levels", "Cue Levels", kCueEditReportFile, CueLevelsDataSource,
                                          CueLevelsLayout};

TrptCueEditor::TrptCueEditor(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "rptCueEditor", kCueLevelsDialogTitle)
{
    // The label is the list's buddy, so the label's shortcut moves focus to the list.
    auto* prompt = new QLabel(tr("Please select a cue ..."), this);
    prompt->setObjectName(QStringLiteral("lblSelect"));
    m_lvCues = new QTreeWidget(this);
    m_lvCues->setObjectName(QStringLiteral("lvCues"));
    m_lvCues->setAccessibleName(tr("Cues"));
    prompt->setBuddy(m_lvCues);
    // Two columns, the cue number and its name; the list is read-only and selects one whole row at
    // a time.
    m_lvCues->setColumnCount(2);
    m_lvCues->setHeaderHidden(true);
    m_lvCues->setRootIsDecorated(false);
    m_lvCues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvCues->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvCues->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvCues->setUniformRowHeights(true);
    m_lvCues->setMinimumSize(260, 240);

    // The channel choice starts unchecked and empty, the same state that setDefaultSelection
    // restores.
    m_channels = addChannelChoice(false, QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_lvCues, 1);
    layout->addLayout(m_channels.line);
    layout->addLayout(addButtons());
}

void TrptCueEditor::setDefaultSelection()
{
    m_channels.cbChan->setChecked(false);
    m_channels.edtChan->clear();
}

void TrptCueEditor::showEvent(QShowEvent* event)
{
    // The base event runs first; the list is then rebuilt, so each showing reflects the show's
    // current cue list.
    QDialog::showEvent(event);
    FormShow();
}

void TrptCueEditor::FormShow()
{
    m_lvCues->clear();
    const TCueList& cues = m_state.show().cueList;
    // No more than kMaxCues rows are listed, even when the cue list holds more.
    const int count = std::min<int>(cues.count, kMaxCues);
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    // Cues count from 1, so tree row k - 1 holds cue k; btnPrintClick depends on this when it adds
    // 1 to the row.
    for (int k = 1; k <= count; ++k) {
        const TCueRecord& cue = cues.cue(k);
        items.push_back(
            new QTreeWidgetItem({QString::fromStdString(ReportTenths(cue.number)), ReportFieldText(cue.name.str())}));
    }
    m_lvCues->addTopLevelItems(items);
    // Making the first row current gives Print a cue from the start; an empty list gets only the
    // message.
    if (count > 0)
        m_lvCues->setCurrentItem(m_lvCues->topLevelItem(0));
    else
        m_state.ui().information(kMsgNothingToPrint);
}

TReportOutcome TrptCueEditor::btnPrintClick()
{
    // Without a current item the first cue is printed; with the third row current, index 2 gives
    // cue 3.
    const int row = m_lvCues->currentIndex().isValid() ? m_lvCues->currentIndex().row() + 1 : 1;
    const TCueLevelsChoice choice{m_channels.cbChan->isChecked(), m_channels.edtChan->text().toStdString()};
    // The lambda receives the data file path and writes the file for the chosen cue; it captures
    // by reference and runs inside this call.
    return writeThenPreview(kCueLevelsReport, [&](const std::string& path) {
        return PrintCueLevelsReport(m_state.show().cueList, row, choice, m_state.ui(), path);
    });
}

void ShowCueLevelsReport(QWidget* parent, TEditorState& state)
{
    // Runs the dialog modally; it is destroyed when exec returns.
    TrptCueEditor(state, parent).exec();
}

} // namespace lumora
