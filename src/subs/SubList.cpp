/*
 * Builds the submaster list window around a TSubListSheet: menus, a table that reads and writes
 * the sheet through m_cells, twelve page buttons, and the Delete Sub and Close buttons. A grid
 * edit goes to the sheet first, and then the row is redrawn from the sheet's texts, so the table
 * shows what the sheet kept rather than what was typed. Each command commits any open grid edit
 * before it asks the sheet anything, so the sheet's checks and save question see the typed text.
 * An opening by the program reloads page 1. closeWith sets the result closeResult() gives while
 * reject() runs, then sets it back to Rejected.
 */
#include "subs/SubList.h"

#include "shell/WindowRegistry.h"
#include "subs/SubEditSession.h"
#include "widgets/GridColumns.h"
#include "widgets/ThemeQt.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

namespace {

using Col = TSubListColumn;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// The order must match TSubListColumn, because a grid column index is cast straight to that enum.
// The Name mask's 16 matches the cut to 16 characters in the sheet's editCell.
constexpr TGridColumn kColumns[kSubListColumnCount] = {
    {"Sub", 44, {}, true},
    {"Name", 160, MaskTextSpec(16), false, false, kLeft},
    {"Type", 90, {}, false, false, kLeft},
    {"Time Up", 70, kMaskTime},
    {"Time Hold", 76, kMaskTime},
    {"Time Down", 80, kMaskTime},
};

// A page button: the one on show in the selection's colours, the others in the levels'.
QString PageStyle(bool selected)
{
    // Colours are read from the theme on each call, so showPage, which FollowTheme runs on a theme
    // change, restyles every button.
    const QColor fill = ThemeColour(selected ? TThemeColour::Selected : TThemeColour::LevelRow);
    const QColor text = ThemeColour(selected ? TThemeColour::SelectedHard : TThemeColour::HardLevel);
    return QStringLiteral("background-color: rgb(%1, %2, %3); color: rgb(%4, %5, %6);")
        .arg(fill.red())
        .arg(fill.green())
        .arg(fill.blue())
        .arg(text.red())
        .arg(text.green())
        .arg(text.blue());
}

} // namespace

TfmSubList::TfmSubList(TEditorState& state, QWidget* parent)
    : TSheetWindow(state, parent, "fmSubList", kSubListCaption, kSubListHelpTopic, false), m_cells(m_sheet)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    buildWidgets();
    FollowTheme(this, [this] { showPage(); });
}

TfmSubList::~TfmSubList()
{
    detachChildren();
}

// ---- Building

void TfmSubList::buildWidgets()
{
    addFileItem("mnuDelete", tr("&Delete Sub"), &TfmSubList::deleteSub);
    fileMenu()->addSeparator();
    addFileItem("mnuPrint", tr("&Print"), &TfmSubList::print);
    addSheetUndoItems(
        m_sheet, [this] { m_grid->commitEdit(); }, [this] { m_grid->refreshAll(); });
    QMenu* setup = menuBar()->addMenu(tr("&Submaster Setup"));
    setup->setObjectName(QStringLiteral("mnuSetup"));
    AddMenuItem(setup, this, "mnuEditor", tr("&Editor"), &TfmSubList::toSubEditor);
    QAction* list = setup->addAction(tr("List"));
    list->setObjectName(QStringLiteral("mnuList"));
    list->setCheckable(true);
    list->setChecked(true);
    // Triggering would uncheck the item, so it checks itself again; the list is always the view on
    // show.
    connect(list, &QAction::triggered, list, [list] { list->setChecked(true); }); // no command of its own
    finishMenus(tr("&Close"));

    // The table: one row per sub of the page
    m_grid = MakeGrid(this, "tsGrid1", tr("Submasters of the page"), &m_cells, kSubsPerPage, kColumns);
    m_grid->setDefaultAlignment(Qt::AlignCenter);
    // Normal to Solo in code order, so a drop-down item index plus 1 is the type code that
    // listChosen passes on.
    QStringList types;
    for (int type = kSubNormal; type <= kSubSolo; ++type)
        types << QString::fromStdString(SubTypeName(type));
    m_grid->setColumnList(GridColumn(Col::Type), types);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        // The grid counts rows from 0 and the sheet from 1. Redrawing the row shows what the sheet
        // kept: a name cut to 16 characters, or Normal in the Type cell of a row that was empty.
        m_sheet.editCell(row + 1, static_cast<Col>(column), TextFromQt(text));
        m_grid->refreshRow(row);
    });
    connect(m_grid, &TGrid::listChosen, this, [this](int row, int column, int item, const QString&) {
        // An item below 0 is text typed into the list rather than a pick; it changes nothing, and
        // the redraw below puts the row's type back.
        if (column == GridColumn(Col::Type) && item >= 0)
            m_sheet.chooseType(row + 1, static_cast<std::uint8_t>(item + 1));
        m_grid->refreshRow(row); // typed text is undone: the row's type shows again
    });

    // The page buttons
    auto* pages = new QGridLayout;
    auto* prompt = new QLabel(QString::fromLatin1(kSubListPagePrompt), this);
    prompt->setWordWrap(true);
    pages->addWidget(prompt, 0, 0, 1, 2);
    for (int k = 1; k <= kSubPages; ++k) {
        auto* button = new QPushButton(QString::number(k), this);
        button->setObjectName(QStringLiteral("SubPanel%1").arg(k));
        button->setAccessibleName(tr("Sub page %1").arg(k));
        button->setAutoDefault(false);
        button->setFixedSize(44, 32);
        connect(button, &QPushButton::clicked, this, [this, k] { selectPage(k); });
        // Two buttons per layout row under the prompt, which fills row 0: page 1 at (1, 0), page 2
        // at (1, 1), page 3 at (2, 0), down to page 12 at (6, 1).
        pages->addWidget(button, 1 + (k - 1) / 2, (k - 1) % 2);
        m_pageButtons[k - 1] = button;
    }
    m_deleteButton = addButton("DeleteButton", tr("Delete Sub"), &TfmSubList::deleteSub);
    // Unlike File > Close and the close box, the Close button closes with the OK result
    // (Enter belongs to the table).
    QPushButton* close = addButton("btnClose", tr("Close"), [this] { closeWith(QDialog::Accepted); });

    auto* side = new QVBoxLayout;
    side->addLayout(pages);
    side->addStretch();
    side->addWidget(m_deleteButton);
    side->addWidget(close);

    // The table is kept at least as wide as its columns' widths together (520) plus both frames
    // and 24 more.
    int width = 2 * m_grid->frameWidth() + 24;
    for (const TGridColumn& column : kColumns)
        width += column.width;
    m_grid->setMinimumWidth(width);
    // Tall enough for the header and all 24 rows with no scrolling.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             kSubsPerPage * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth());

    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addSpacing(8);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(body);
}

// ---- Opening, pages and closing

void TfmSubList::showEvent(QShowEvent* event)
{
    // Show events from the window system, such as a restore after minimising, skip this, so only
    // an opening by the program reloads page 1 and resets the result.
    if (!event->spontaneous()) {
        m_result = QDialog::Rejected;
        m_sheet.open();
        showPage();
        m_grid->setCurrentIndex(m_grid->gridModel().index(0, GridColumn(Col::Name)));
    }
    QDialog::showEvent(event);
}

void TfmSubList::showPage()
{
    for (int k = 1; k <= kSubPages; ++k)
        m_pageButtons[k - 1]->setStyleSheet(PageStyle(k == m_sheet.page()));
    m_grid->refreshAll();
}

void TfmSubList::selectPage(int page)
{
    // The typed text must reach the sheet before its time check and save question.
    m_grid->commitEdit();
    // When the sheet refuses (Cancel, or a time fault), the buttons stay as they are and the table
    // is redrawn from the page still on show.
    if (m_sheet.selectPage(page))
        showPage();
    else
        m_grid->refreshAll();
}

void TfmSubList::closeWith(int result)
{
    m_result = result;
    reject();
    m_result = QDialog::Rejected;
}

void TfmSubList::toSubEditor()
{
    closeWith(kNavSubEditor);
}

bool TfmSubList::queryClose()
{
    m_grid->commitEdit();
    const bool close = m_sheet.queryClose();
    // Redrawn whatever the answer, so the table matches the sheet after Yes, No or Cancel.
    m_grid->refreshAll();
    return close;
}

// ---- Commands

void TfmSubList::deleteSub()
{
    m_grid->commitEdit();
    // The sheet's rows count from 1; with no current cell, the first row is the one deleted.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() + 1 : 1;
    if (m_sheet.deleteRow(row))
        m_grid->refreshRow(row - 1);
}

void TfmSubList::print()
{
    m_grid->commitEdit();
    // With no print callback set, Print does nothing.
    if (m_print)
        m_print(m_sheet.page());
}

} // namespace lumora
