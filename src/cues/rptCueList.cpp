/*
 * Describes the Cue List report's columns and portrait layout, and a report window that has
 * PrintCueListReport write the data file from the show's cue list. One table, kColumns, feeds the
 * data source, the header headings and the detail row, so a column added there appears in all
 * three.
 */
#include "cues/rptCueList.h"

#include "print/ReportTable.h"

namespace lumora {

namespace {

// Millimetres across the 190.5 mm between the margins.
constexpr TReportColumnSpec kColumns[] = {
    {"cue", "Cue", 0, 12},
    {"name", "Name", 12, 36},
    {"type", "Type", 48, 33},
    {"timeUp", "Time Up", 81, 18},
    {"timeDown", "Time Down", 99, 21},
    {"delayUp", "Delay Up", 120, 19},
    {"delauDown", "Delay Down", 139, 22},
    {"Link", "Link", 161, 14},
    {"macro", "Macro", 175, 15.5},
};

constexpr qreal kRowHeight = 5;

} // namespace

TReportDataSource CueListDataSource()
{
    return ColumnsSource(kColumns);
}

TReportLayout CueListLayout()
{
    TReportLayout layout = LetterLayout(QPageLayout::Portrait, kHalfInch);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kCueListReport.title, kPortraitWidth);
    header.rules.push_back(QLineF(0, 11, kPortraitWidth, 11));
    // The headings start at 13, under the rule at 11, and the header height of 21 ends below them.
    AddHeadings(header, kColumns, 13, 6, 8.5);
    header.height = 21;

    layout.detail.push_back(ColumnsRow(kColumns, kRowHeight, 9));
    return layout;
}

const TReportDescription kCueListReport{"cue-list", "Cue List", kCueListReportFile, CueListDataSource, CueListLayout};

TprintCueList::TprintCueList(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportAtOnce(state, parent, folder, "printCueList", kCueListReport, [&state](const std::string& path) {
          return PrintCueListReport(state.show().cueList, state.ui(), path);
      })
{
}

void ShowCueListReport(QWidget* parent, TEditorState& state)
{
    TprintCueList(state, parent).exec();
}

} // namespace lumora
