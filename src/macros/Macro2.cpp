/*
 * The macro editor window: the macros listed on the left, the key hits of the chosen macro in a
 * grid in the middle, and the console's keys on the right, each button adding its key to the
 * macro. Every edit goes through m_sheet; the list model and the grid source only read it, so
 * after each change the window calls showKeys or refreshListRow to redraw. A show that is not
 * spontaneous opens the sheet at the place taken and selects that macro. Choosing another macro
 * asks the sheet first, and when it refuses, the list's selection is put back on the macro on
 * show.
 */
#include "macros/Macro2.h"

#include "macros/KeyNames.h"
#include "macros/macroSp.h"
#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace lumora {

namespace {

QString ToQt(std::string_view text)
{
    // Texts are in the console's characters, so each byte maps to one character; the size is
    // passed, so the view needs no terminating null.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kKeyTextColumn = 0;
constexpr int kKeyColumns = 4; // text, code, first and second number

// Where each key sits in its panel (row, column), laid out as on the console; keys not
// listed fill their panel in code order, four to a row.
struct TKeyPlace {
    // Matched against TConsoleKey::code, and only for keys of kGroupKeypad.
    std::uint8_t code;
    int row, column;
};
constexpr TKeyPlace kKeypad[] = {
    {68, 0, 0}, {72, 0, 1}, {82, 0, 2}, {97, 1, 0}, {100, 1, 1}, {103, 1, 2}, {69, 2, 0},
    {71, 2, 1}, {81, 2, 2}, {99, 3, 0}, {98, 3, 1}, {70, 3, 2},  {101, 4, 0}, {102, 4, 1},
};

// "Short|Long" hints: the short part as the tool tip, the long one as the status tip.
void SetHint(QWidget* w, const QString& hint)
{
    // indexOf gives -1 when there is no bar, and the whole hint is then both tips; "Delete|Delete
    // A Keystroke" gives the tool tip "Delete" and the status tip "Delete A Keystroke".
    const auto bar = hint.indexOf(QLatin1Char('|'));
    w->setToolTip(bar < 0 ? hint : hint.left(bar));
    w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

} // namespace

// The 2500 macros, each row's text asked of the key list as it is drawn.
class TfmMacro2::TMacroList final : public QAbstractListModel {
public:
    // Holds a reference to the key list: rows read it each time they are drawn, and the model
    // never copies it.
    TMacroList(const TMacroKeyList& keys, QObject* parent) : QAbstractListModel(parent), m_keys(keys) {}

    // A flat list: only the invalid root has rows, one per macro.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kMacros; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Row 0 is macro 1, since macros count from 1.
        return ToQt(m_keys.listText(index.row() + 1));
    }
    void refresh(int macro)
    {
        // The inverse of data(): macro n is row n - 1; only the display text is marked changed.
        const QModelIndex i = index(macro - 1);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }

private:
    const TMacroKeyList& m_keys;
};

class TfmMacro2::TKeyCells final : public IGridSource {
public:
    explicit TKeyCells(const TMacroKeyList& keys) : m_keys(keys) {}
    QString cellText(int row, int column) const override
    {
        // Grid rows count from 0 and the key list's rows from 1.
        const TKeyRow& r = m_keys.row(row + 1);
        if (column == kKeyTextColumn)
            return ToQt(r.text);
        // A row with code 0 holds no key, so its numbers stay blank while any text still shows.
        if (r.code == 0)
            return {};
        // Column 1 is the code, 2 the first number, 3 the second; those columns are hidden in the
        // grid.
        return QString::number(column == 1 ? r.code : column == 2 ? r.first : r.second);
    }
    // The row the next key goes into.
    QColor cellBackground(int row, int) const override
    {
        // Both sides are 1-based here; other rows get an invalid QColor.
        return row + 1 == m_keys.currentRow() ? ThemeColour(TThemeColour::CurrentKey) : QColor();
    }

private:
    const TMacroKeyList& m_keys;
};

TfmMacro2::TfmMacro2(TEditorState& state, QWidget* parent)
    : TSheetWindow(state, parent, "fmMacro2", kMacroCaption, kMacroHelpTopic, false),
      m_cells(std::make_unique<TKeyCells>(m_sheet))
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    PaintRoles(this, {{QPalette::Window, TThemeColour::Panel}});
    setAutoFillBackground(true);
    // Made once and kept, so special() reuses the same dialog each time.
    m_special = new TfmMacroSp(state.ui(), this);
    buildWidgets();
}

TfmMacro2::~TfmMacro2() = default; // where the cells are known

// ---- Building

void TfmMacro2::buildWidgets()
{
    addFileItem("mnuPrint", tr("&Print"), &TfmMacro2::print);
    fileMenu()->addSeparator();
    // After an undo or redo the key list is redrawn through showKeys.
    addSheetUndoItems(m_sheet, nullptr, [this] { showKeys(); });
    finishMenus(tr("&Close"));

    // The macros
    auto* macroLabel = new QLabel(tr("Macro #"), this);
    m_list = new TMacroList(m_sheet, this);
    m_lbxMacNum = new QListView(this);
    m_lbxMacNum->setObjectName(QStringLiteral("lbxMacNum"));
    m_lbxMacNum->setAccessibleName(tr("Macro #"));
    m_lbxMacNum->setUniformItemSizes(true);
    m_lbxMacNum->setModel(m_list);
    m_lbxMacNum->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbxMacNum->setFixedWidth(90);
    macroLabel->setBuddy(m_lbxMacNum);
    // The list's current row drives the choice of macro; the row is 0-based and listChanged adds
    // 1.
    connect(m_lbxMacNum->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) { listChanged(now.row()); });

    auto* navLabel = new QLabel(tr("Navigate Macros"), this);
    const auto navButton = [this](const char* name, const QString& caption, const QString& accessible, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(accessible);
        b->setToolTip(accessible);
        b->setAutoDefault(false);
        b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* nav = new QHBoxLayout;
    nav->addWidget(navButton("PrevButton", QStringLiteral("<"), tr("Prev"), &TfmMacro2::goPrev));
    nav->addWidget(navButton("NextButton", QStringLiteral(">"), tr("Next"), &TfmMacro2::goNext));
    nav->addWidget(navButton("FirstButton", QStringLiteral("<<"), tr("First"), &TfmMacro2::goFirst));
    nav->addWidget(navButton("LastButton", QStringLiteral(">>"), tr("Last"), &TfmMacro2::goLast));

    // The key list
    auto* keysLabel = new QLabel(tr("Key Hits"), this);
    m_grid = new TGrid(this);
    m_grid->setObjectName(QStringLiteral("tsGrid1"));
    m_grid->setAccessibleName(tr("Key Hits"));
    keysLabel->setBuddy(m_grid);
    m_grid->setSource(m_cells.get());
    m_grid->setDimensions(kKeyListRows, kKeyColumns);
    m_grid->setHeadings(Qt::Horizontal, {});
    m_grid->setHeadings(Qt::Vertical, {});
    // No cell is edited in place: keys change only through the keyboard, Special and the delete
    // and clear buttons.
    for (int c = 0; c < kKeyColumns; ++c)
        m_grid->setColumnReadOnly(c);
    for (int c = 1; c < kKeyColumns; ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->setColumnWidth(kKeyTextColumn, 180);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFixedWidth(200);
    // Tall enough for every key row at 22 pixels each, plus 4 for the frame.
    m_grid->setMinimumHeight(kKeyListRows * 22 + 4);
    // A click, or moving there with the keys, makes a row the one the next key goes into.
    const auto chooseRow = [this](int row, int, Qt::KeyboardModifiers) {
        // The grid's 0-based row becomes the sheet's 1-based row.
        m_sheet.setCurrentRow(row + 1);
        showKeys();
    };
    connect(m_grid, &TGrid::cellClicked, this, chooseRow);
    connect(m_grid, &TGrid::cursorMoved, this, chooseRow);

    const auto sideButton = [this](const char* name, const QString& caption, const QString& hint,
                                   const QString& accessible, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setAccessibleName(accessible);
        SetHint(b, hint);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    auto* side = new QGridLayout;
    side->addWidget(new QLabel(tr("Delete Key Hit"), this), 0, 0);
    side->addWidget(sideButton("spbDeleteKey", QStringLiteral(">"), QStringLiteral("Delete|Delete A Keystroke"),
                               tr("Delete Key Hit"), &TfmMacro2::deleteKey),
                    0, 1);
    side->addWidget(new QLabel(tr("Clear Macro"), this), 1, 0);
    side->addWidget(sideButton("spbClearMacro", QStringLiteral(">>"), QStringLiteral("Clear|Clear The Macro"),
                               tr("Clear Macro"), &TfmMacro2::clearMacro),
                    1, 1);

    QPushButton* btnSpecial = addButton("btnSpecial", tr("Special"), &TfmMacro2::special);
    QPushButton* btnClose = closeButton();

    auto* left = new QVBoxLayout;
    left->addWidget(macroLabel);
    left->addWidget(m_lbxMacNum, 1);
    left->addWidget(navLabel);
    left->addLayout(nav);

    auto* middle = new QVBoxLayout;
    middle->addWidget(keysLabel);
    middle->addWidget(m_grid, 1);
    middle->addLayout(side);

    auto* keyboardLabel = new QLabel(tr("Lumora Keyboard  "), this);
    QFont bold = keyboardLabel->font();
    bold.setBold(true);
    keyboardLabel->setFont(bold);
    auto* right = new QVBoxLayout;
    right->addWidget(keyboardLabel);
    right->addWidget(buildKeyboard());
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnSpecial);
    bottom->addWidget(btnClose);
    right->addStretch();
    right->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TfmMacro2::buildKeyboard()
{
    auto* board = new QWidget(this);
    board->setObjectName(QStringLiteral("pnlKeyboard"));
    std::map<std::string_view, QGroupBox*> boxes;
    std::map<std::string_view, QGridLayout*> grids;
    std::map<std::string_view, int> placed;
    // One box and grid per group; the object name is the group without spaces, so a group "Action
    // Keys" would give "gbActionKeys".
    for (const std::string_view group : kConsoleKeyGroups) {
        auto* box = new QGroupBox(ToQt(group), board);
        box->setObjectName(QStringLiteral("gb") + ToQt(group).simplified().remove(QLatin1Char(' ')));
        boxes[group] = box;
        grids[group] = new QGridLayout(box);
        grids[group]->setSpacing(3);
    }
    const int perRow = 4;
    for (const TConsoleKey& key : kConsoleKeys) {
        auto* b = new QPushButton(ToQt(key.caption), boxes[key.group]);
        b->setObjectName(QStringLiteral("btnKey%1").arg(key.code));
        b->setProperty("keyCode", key.code);
        b->setToolTip(key.hint.empty() ? ToQt(key.name) : ToQt(key.hint));
        b->setAccessibleName(ToQt(key.name));
        b->setAccessibleDescription(key.hint.empty() ? ToQt(key.caption) : ToQt(key.hint));
        b->setAutoDefault(false);
        b->setMinimumWidth(key.caption.size() > 6 ? 72 : 46);
        // The code is captured by value, so each button sends its own key.
        connect(b, &QPushButton::clicked, this, [this, code = key.code] { keyClicked(code); });
        int row = 0, column = 0;
        const TKeyPlace* place = nullptr;
        // Only keypad keys are looked up in kKeypad; a match fixes its row and column.
        if (key.group == kGroupKeypad)
            for (const TKeyPlace& p : kKeypad)
                if (p.code == key.code)
                    place = &p;
        if (place) {
            row = place->row;
            column = place->column;
        } else {
            // A running count per group of keys placed this way: with four to a row, the sixth key
            // (n = 5) lands at row 1, column 1.
            const int n = placed[key.group]++;
            // Fader panels are two keys wide, the others four.
            const int width = key.group == kGroupABFader || key.group == kGroupXYFader ? 2 : perRow;
            row = n / width;
            column = n % width;
        }
        grids[key.group]->addWidget(b, row, column);
    }
    // The panels as on the console: the faders and the screen keys along the top, the
    // action and Quorvel keys under them, the function keys and the keypad in front.
    auto* layout = new QGridLayout(board);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(boxes[kGroupABFader], 0, 0);
    layout->addWidget(boxes[kGroupXYFader], 0, 1);
    layout->addWidget(boxes[kGroupScreenKeys], 0, 2);
    layout->addWidget(boxes[kGroupActionKeys], 1, 0, 1, 2);
    layout->addWidget(boxes[kGroupQuorvelKeys], 1, 2);
    layout->addWidget(boxes[kGroupFunctionKeys], 2, 0, 1, 2);
    layout->addWidget(boxes[kGroupKeypad], 2, 2);
    return board;
}

// ---- Opening and showing

void TfmMacro2::showEvent(QShowEvent* event)
{
    // Shows raised by the window system, such as restoring a minimised window, leave the sheet
    // where it is; only an open by the program reopens it.
    if (!event->spontaneous())
        openMacro();
    QDialog::showEvent(event);
}

void TfmMacro2::openMacro()
{
    m_sheet.open(takeOpenPlace().item);
    {
        // Blocked so that setting the selection does not reach listChanged and choose the macro a
        // second time.
        const QSignalBlocker quiet(m_lbxMacNum->selectionModel());
        const QModelIndex current = m_list->index(m_sheet.current() - 1);
        m_lbxMacNum->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        // Scrolling to the top first, then to the current row, brings the current macro into view
        // starting from the top of the list.
        m_lbxMacNum->scrollToTop();
        m_lbxMacNum->scrollTo(current);
    }
    m_list->refresh(1);
    // Every macro's text may have changed while the window was closed, so all rows are redrawn.
    emit m_list->dataChanged(m_list->index(0), m_list->index(kMacros - 1), {Qt::DisplayRole});
    showKeys();
    m_lbxMacNum->setFocus();
}

void TfmMacro2::showKeys()
{
    m_grid->refreshAll();
    // The grid's selection signals are silenced while its current cell is moved to the sheet's
    // row, so moving it changes nothing in the sheet.
    const QSignalBlocker quiet(m_grid->selectionModel());
    m_grid->setCurrentIndex(m_grid->gridModel().index(m_sheet.currentRow() - 1, kKeyTextColumn));
    // The scroll bar counts from 0 and topRow from 1.
    m_grid->verticalScrollBar()->setValue(m_sheet.topRow() - 1);
}

void TfmMacro2::refreshListRow(int macro)
{
    m_list->refresh(macro);
}

// ---- Choosing a macro

void TfmMacro2::select(int macro)
{
    // Macros outside 1..kMacros, such as the 0 a navigation call may give, are ignored.
    if (macro < 1 || macro > kMacros)
        return;
    // Not blocked: the change reaches listChanged, which asks the sheet to choose the macro.
    m_lbxMacNum->selectionModel()->setCurrentIndex(m_list->index(macro - 1), QItemSelectionModel::ClearAndSelect);
    m_lbxMacNum->scrollTo(m_list->index(macro - 1));
}

void TfmMacro2::listChanged(int row)
{
    // With no current row, row -1 gives macro 0 and is ignored, as is choosing the macro already
    // on show.
    const int macro = row + 1;
    const int was = m_sheet.current();
    if (macro < 1 || macro == was)
        return;
    if (!m_sheet.choose(macro)) {
        // Put the selection back on the macro on show; a click selects its row only after
        // this returns, so the selection is put back once more when the click is done.
        const auto putBack = [this, was] {
            const QSignalBlocker quiet(m_lbxMacNum->selectionModel());
            m_lbxMacNum->selectionModel()->setCurrentIndex(m_list->index(was - 1), QItemSelectionModel::ClearAndSelect);
        };
        putBack();
        QTimer::singleShot(0, this, putBack);
        return;
    }
    // The macro left may now read differently in the list, so its row is redrawn.
    refreshListRow(was);
    showKeys();
    m_grid->setFocus();
}

void TfmMacro2::goFirst()
{
    select(m_sheet.firstMacro());
}

void TfmMacro2::goLast()
{
    select(m_sheet.lastMacro());
}

void TfmMacro2::goPrev()
{
    // prevMacro gives 0 when there is none to go to, and nothing is selected then.
    if (const int m = m_sheet.prevMacro())
        select(m);
}

void TfmMacro2::goNext()
{
    if (const int m = m_sheet.nextMacro())
        select(m);
}

// ---- Edits

void TfmMacro2::keyClicked(std::uint8_t code)
{
    // The grid is redrawn only when the sheet reports that the key was added.
    if (m_sheet.addKey(code))
        showKeys();
}

void TfmMacro2::special()
{
    // Modal; a cancelled dialog adds nothing.
    if (m_special->exec() != QDialog::Accepted)
        return;
    m_sheet.addSpecial(m_special->kind(), m_special->first(), m_special->second());
    showKeys();
}

void TfmMacro2::deleteKey()
{
    if (m_sheet.deleteKey())
        showKeys();
}

void TfmMacro2::clearMacro()
{
    if (m_sheet.clearMacro())
        showKeys();
}

void TfmMacro2::print()
{
    // Printing is done by whoever set m_print; without it the item does nothing.
    if (m_print)
        m_print(m_sheet.current());
}

// ---- Closing

bool TfmMacro2::queryClose()
{
    // The sheet decides whether the window may close; the list row and keys are redrawn either
    // way, since that decision may have changed the macro on show.
    const bool close = m_sheet.queryClose();
    refreshListRow(m_sheet.current());
    showKeys();
    return close;
}

} // namespace lumora
