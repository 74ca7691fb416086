/*
 * Describes the macro report and its dialog. kMacroReport ties the three field names to
 * MacroDataSource and to MacroLayout, which builds a page header, a group heading per macro number
 * and one detail line per step, in two columns. TprintMacros4 offers the current macro, a range,
 * or all valid macros. btnPrintClick gathers that choice together with the trimmed range texts and
 * passes it to PrintMacroReport through writeThenPreview.
 */
#include "macros/printMacros4.h"

#include "print/ReportTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr qreal kWidth = kPortraitWidth;
constexpr qreal kGap = 10;
// Each column is half the portrait width once the gap between the two columns is taken off.
constexpr qreal kColumnWidth = (kWidth - kGap) / 2;
constexpr qreal kRowHeight = 4.6;

// The order matters: F(0) is the group field, and F(1) and F(2) fill the detail line.
const char* const kFields[kMacroReportFields] = {"MacroNo", "Step", "KeyStroke"};

QString F(int n)
{
    return QString::fromLatin1(kFields[n]);
}

} // namespace

TReportDataSource MacroDataSource()
{
    return FieldsSource(kFields);
}

TReportLayout MacroLayout()
{
    TReportLayout layout = ColumnsLayout(2, kGap);

    TReportBand& header = layout.pageHeader;
    AddTitle(header, kMacroReport.title, kWidth, 9, 16);
    AddPrinted(header, TReportTextKind::PrintDateTime, QRectF(0, 2, 80, 5));
    header.rules.push_back(QLineF(0, 11, kWidth, 11));
    header.height = 14;

    // Each macro under its own heading, its lines kept together.
    layout.hasGroup = true;
    // Grouping is on F(0), MacroNo, so each new macro number starts a heading.
    layout.group.field = F(0);
    layout.group.keepTogether = true;
    TReportBand& heading = layout.group.header;
    heading.height = 8;
    heading.texts.push_back(LiteralText(QStringLiteral("Macro"), QRectF(0, 1, 16, 6), true, 10));
    heading.texts.push_back(FieldText(F(0), QRectF(16, 1, 30, 6), true, 10));
    // The heading's rule spans one column only, since the page holds two.
    heading.rules.push_back(QLineF(0, 7.2, kColumnWidth, 7.2));

    TDetailBand line;
    line.band.height = kRowHeight;
    // Step is right-aligned in a narrow cell so the numbers line up. KeyStroke takes the rest of
    // the column from 22 on.
    line.band.texts.push_back(
        FieldText(F(1), QRectF(4, 0, 12, kRowHeight), false, 9, Qt::AlignRight | Qt::AlignVCenter));
    line.band.texts.push_back(FieldText(F(2), QRectF(22, 0, kColumnWidth - 22, kRowHeight), false, 9));
    layout.detail = {line};
    return layout;
}

const TReportDescription kMacroReport{"macros", "Macros", kMacroReportFile, MacroDataSource, MacroLayout};

TprintMacros4::TprintMacros4(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "printMacros4", kMacroDialogTitle)
{
    // The dialog starts with macro 1 as the current macro.
    m_current = 1;
    addCurrentChoice(tr("Current Macro"));
    m_rbRange = addChoice("rbRange", tr("Range"));
    m_rbOtherwise = addChoice("rbAll", tr("All Valid Macros"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* toLabel = new QLabel(tr("To"), this);
    m_edtFrom = addEntry("edtFrom");
    m_edtFrom->setAccessibleName(tr("From macro"));
    m_edtTo = addEntry("edtTo", toLabel);
    m_edtTo->setAccessibleName(tr("To macro"));
    m_emptiedWithMode = {m_edtFrom, m_edtTo};

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbCurrent);
    layout->addLayout(lineOf({m_rbRange, m_edtFrom, toLabel, m_edtTo}));
    layout->addWidget(m_rbOtherwise);
    layout->addSpacing(8);
    layout->addLayout(addButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCurrentMode(false);
}

TReportOutcome TprintMacros4::btnPrintClick()
{
    TMacroReportChoice choice;
    // chosenMode turns the radio buttons into a mode. The range entries go on as trimmed text, and
    // PrintMacroReport does the reading of the numbers.
    choice.mode = chosenMode(m_rbRange, TMacroReportMode::Current, TMacroReportMode::Range, TMacroReportMode::All);
    choice.current = m_current;
    choice.fromText = m_edtFrom->text().trimmed().toStdString();
    choice.toText = m_edtTo->text().trimmed().toStdString();
    // The lambda captures choice by reference. writeThenPreview supplies the path the report data
    // is written to.
    return writeThenPreview(kMacroReport, [&](const std::string& path) {
        return PrintMacroReport(m_state.show().macros, choice, m_state.ui(), path);
    });
}

} // namespace lumora
