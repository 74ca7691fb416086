/*
 * Puts the effect editor on screen: a grid of 100 step rows by a step-number column plus 512
 * channel columns, and a side panel with the effect's name, type and time and a list of the 50
 * effects. Widget signals are forwarded to the TEffectSheet member, which holds the editing state.
 * The window then redraws, from the sheet, what the edit can have changed: a cell, a rectangle,
 * the entries or the list. Commands that read or replace the sheet call commitEdit first, so a
 * cell still being typed reaches the sheet before them. Signal blockers keep the window's own list
 * updates from being taken as user choices.
 */
#include "effects/EffectWindow.h"

#include "cues/CueDialogs.h"
#include "cues/InputLev2.h"
#include "widgets/Grid.h"
#include "widgets/GridColumns.h"
#include "widgets/GridDelegate.h"
#include "widgets/LevelPainter.h"
#include "widgets/ThemeQt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStaticText>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace lumora {

namespace {

constexpr int kStepWidth = 36;
// Grid column 0 holds step numbers, so grid column n is channel n with no offset, while grid row r
// is step r + 1.
constexpr int kStepColumn = 0;

} // namespace

// The sheet's cells, asked of the sheet as they are drawn.
class TfmEffect::TCells final : public IGridSource {
public:
    explicit TCells(const TEffectSheet& sheet) : m_sheet(sheet) {}

    QString cellText(int row, int column) const override
    {
        // The step column reads row + 1, capped at 100 for any row past the last step.
        if (column == kStepColumn)
            return NumberText(std::min(row + 1, 100));
        const int shown = m_sheet.percent(row + 1, column);
        // An empty cell (-1) shows no text.
        return shown < 0 ? QString() : NumberText(shown);
    }
    QColor cellBackground(int row, int column) const override
    {
        // Only channel cells inside a complete rectangle get the selected colour; all others get a
        // default QColor.
        return column != kStepColumn && m_sheet.highlighted(row + 1, column) ? ThemeColour(TThemeColour::Selected)
                                                                             : QColor();
    }

private:
    const TEffectSheet& m_sheet;
};

TfmEffect::TfmEffect(TEditorState& state, TCueDialogs& dialogs, QWidget* parent)
    : TEditWindow(parent, "fmEffect", kEffectCaption, kEffectHelpTopic, true), m_state(state), m_sheet(state),
      m_cells(std::make_unique<TCells>(m_sheet)), m_inputLevel(dialogs.inputLevel())
{
    buildWidgets();
    resize(1000, 640);
}

TfmEffect::~TfmEffect()
{
    // m_cells is a member and is destroyed before the QWidget base deletes the child grid, so the
    // grid is detached from it first.
    m_grid->setSource(nullptr);
}

// ---- Building

void TfmEffect::buildWidgets()
{
    addFileItem("mnuClearEffect", tr("Clear &Effect"), &TfmEffect::clearEffect);
    addFileItem("mnuPrint", tr("&Print"), &TfmEffect::print);
    fileMenu()->addSeparator();
    // Undo and Redo get two callbacks: one commits the cell being typed, and the other redraws the
    // entries and the list from the sheet.
    addSheetUndoItems(
        m_sheet, [this] { m_grid->commitEdit(); },
        [this] {
            showEntries();
            showList();
        });
    finishMenus(tr("&Close"));

    // The sheet
    m_grid = new TGrid(this);
    m_grid->setObjectName(QStringLiteral("tsGrid1"));
    m_grid->setAccessibleName(tr("Effect levels"));
    m_grid->setSource(m_cells.get());
    // One more column than there are channels, to hold the step column.
    m_grid->setDimensions(kEffectSteps, 1 + kEffectChannels);
    // The level cells are drawn straight from the sheet with texts made once.
    SetUpLevelSheet(*m_grid, kStepColumn + 1, TThemeColour::LevelRow, [this](int row, int channel, TLevelLook& look) {
        // The painter passes the grid row, so the step is row + 1, and the channel as the grid
        // column; an empty cell passes percent -1.
        const int step = row + 1;
        const bool highlighted = m_sheet.highlighted(step, channel);
        look.fill = ThemeColour(highlighted ? TThemeColour::Selected : TThemeColour::LevelRow);
        look.pen = ThemeColour(highlighted ? TThemeColour::SelectedHard : TThemeColour::HardLevel);
        look.percent = m_sheet.percent(step, channel);
        return true;
    });
    m_grid->setColumnWidth(kStepColumn, kStepWidth);
    m_grid->setHeadings(Qt::Horizontal, LevelSheetHeadings({QString()}, kEffectChannels));
    m_grid->setHeadings(Qt::Vertical, {});
    m_grid->setColumnReadOnly(kStepColumn);
    m_grid->setColumnBackground(kStepColumn, TThemeColour::ChannelRow);
    connect(m_grid, &TGrid::cellEdited, this, &TfmEffect::levelEdited);
    connect(m_grid, &TGrid::cellClicked, this, &TfmEffect::gridClicked);
    // Moving with the keys chooses as a click does: Shift makes the cell the last corner.
    connect(m_grid, &TGrid::cursorMoved, this, [this](int row, int column, Qt::KeyboardModifiers modifiers) {
        // Any modifier other than Shift is dropped, so a Ctrl or Alt move counts as a plain click
        // and does not beep.
        gridClicked(row, column, modifiers & Qt::ShiftModifier ? Qt::ShiftModifier : Qt::NoModifier);
    });
    connect(m_grid, &TGrid::rightButtonReleased, this, &TfmEffect::gridRightReleased);

    auto* channels = new QLabel(tr("Channels"), this);
    channels->setAlignment(Qt::AlignHCenter);
    auto* steps = new QLabel(QStringLiteral("S\nt\ne\np\ns"), this);
    steps->setAlignment(Qt::AlignCenter);

    // The panel at the right
    m_effectLabel = new QLabel(this);
    m_effectLabel->setObjectName(QStringLiteral("EffectLabel"));
    QFont big = m_effectLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_effectLabel->setFont(big);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("NameEdit"));
    m_nameEdit->setMaxLength(kEffectNameLength);
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QStringLiteral("TypeCombo"));
    // The five types are listed in code order, Forward through Random, under the names
    // EffectTypeName gives.
    for (int code = kEffectForward; code <= kEffectRandom; ++code)
        m_typeCombo->addItem(TextToQt(EffectTypeName(static_cast<std::uint8_t>(code))));
    m_typeCombo->installEventFilter(this); // typed keys are ignored
    m_timeEdit = new QLineEdit(this);
    m_timeEdit->setObjectName(QStringLiteral("TimeEdit"));
    m_timeEdit->setMaxLength(kEffectTimeLength);
    m_timeEdit->setToolTip(QString::fromLatin1(kEffectTimeHint));

    auto* form = new QGridLayout;
    const auto addLine = [&](int line, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        // The accessible name is the caption without its trailing colon.
        field->setAccessibleName(caption.chopped(1));
        form->addWidget(label, line, 0);
        form->addWidget(field, line, 1);
    };
    addLine(0, tr("Name:"), m_nameEdit);
    addLine(1, tr("Type:"), m_typeCombo);
    addLine(2, tr("Time:"), m_timeEdit);

    auto* chooseLabel = new QLabel(tr("Choose Effect #:"), this);
    m_listBox = new QListWidget(this);
    m_listBox->setObjectName(QStringLiteral("ListBox1"));
    m_listBox->setAccessibleName(tr("Choose Effect #"));
    chooseLabel->setBuddy(m_listBox);
    for (int n = 1; n <= kEffects; ++n)
        m_listBox->addItem(QString::number(n));
    m_listBox->setMaximumWidth(160);

    closeButton(); // made here: it follows the list in the tab order

    // textEdited fires only when the user types, so setText in showEntries is not taken as an
    // edit. The combo uses activated, which setCurrentIndex does not fire.
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& t) { m_sheet.editName(TextFromQt(t)); });
    connect(m_typeCombo, &QComboBox::activated, this,
            [this](int) { m_sheet.editType(TextFromQt(m_typeCombo->currentText())); });
    connect(m_timeEdit, &QLineEdit::textEdited, this, [this](const QString& t) { m_sheet.editTime(TextFromQt(t)); });
    // The time is checked when the user leaves the field, not on each keystroke.
    connect(m_timeEdit, &QLineEdit::editingFinished, this, &TfmEffect::timeLeft);
    connect(m_listBox, &QListWidget::currentRowChanged, this, &TfmEffect::effectChosen);

    auto* panel = new QVBoxLayout;
    panel->addWidget(m_effectLabel);
    panel->addLayout(form);
    panel->addSpacing(12);
    panel->addWidget(chooseLabel);
    panel->addWidget(m_listBox, 1);
    panel->addWidget(closeButton());

    auto* sheet = new QGridLayout;
    sheet->addWidget(channels, 0, 1);
    sheet->addWidget(steps, 1, 0);
    sheet->addWidget(m_grid, 1, 1);
    sheet->setColumnStretch(1, 1);
    sheet->setRowStretch(1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(sheet, 1);
    layout->addLayout(panel);
}

bool TfmEffect::eventFilter(QObject* watched, QEvent* event)
{
    // Printable keys are swallowed so that typing cannot pick a type; non-printing keys go on to
    // the combo.
    if (watched == m_typeCombo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return TEditWindow::eventFilter(watched, event);
}

// ---- Opening and showing

void TfmEffect::showEvent(QShowEvent* event)
{
    // Only a show the program asked for reopens an effect. A spontaneous show from the window
    // system, such as restoring a minimised window, keeps the sheet as it was.
    if (!event->spontaneous())
        openEffect();
    QDialog::showEvent(event);
}

void TfmEffect::openEffect()
{
    // takeOpenPlace gives the effect to open, and the list and grid then scroll back to the start.
    m_sheet.open(takeOpenPlace().item);
    showEntries();
    showList();
    m_listBox->scrollToItem(m_listBox->currentItem());
    m_grid->scrollToTop();
    m_grid->horizontalScrollBar()->setValue(0);
}

void TfmEffect::effectsReset()
{
    m_sheet.reload();
    // A hidden window is redrawn by openEffect when it is next shown.
    if (isVisible()) {
        showEntries();
        showList();
    }
}

void TfmEffect::showEntries()
{
    // Blocked so that setCurrentRow below does not reach effectChosen.
    const QSignalBlocker quiet(m_listBox);
    m_effectLabel->setText(TextToQt(m_sheet.labelText()));
    m_nameEdit->setText(TextToQt(m_sheet.nameText()));
    m_timeEdit->setText(TextToQt(m_sheet.timeText()));
    // An empty type text shows no item (index -1) rather than a default type.
    m_typeCombo->setCurrentIndex(m_sheet.typeText().empty() ? -1 : m_typeCombo->findText(TextToQt(m_sheet.typeText())));
    m_listBox->setCurrentRow(m_sheet.current() - 1);
    m_grid->refreshAll();
}

void TfmEffect::showList()
{
    for (int n = 1; n <= kEffects; ++n) {
        QListWidgetItem* item = m_listBox->item(n - 1);
        const QString text = TextToQt(m_sheet.listText(n));
        // Only items whose text differs are set, so a full pass after each edit repaints little.
        if (item->text() != text)
            item->setText(text);
    }
}

std::optional<std::string> TfmEffect::askName()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QString::fromLatin1(kEffectNameTitle), QString::fromLatin1(kEffectNamePrompt),
                              QLineEdit::Normal, QString(), &ok);
    // A cancelled dialog gives nothing, and the sheet stores an empty name.
    if (!ok)
        return std::nullopt;
    return TextFromQt(name.left(kEffectNameLength));
}

TEffectSheet::TAskName TfmEffect::asker()
{
    // The returned function captures this, and it is passed only to the choose, store or
    // queryClose call that uses it.
    return [this] { return askName(); };
}

// ---- Choosing an effect

void TfmEffect::effectChosen(int row)
{
    // A cleared list (-1), or the effect already on show, needs nothing.
    if (row < 0 || row + 1 == m_sheet.current())
        return;
    // The cell being typed belongs to the effect being left, so it is committed first.
    m_grid->commitEdit();
    if (m_sheet.choose(row + 1, asker())) {
        showEntries();
    } else {
        // When choosing failed, the list goes back to the effect still on show, blocked so this
        // does not re-enter effectChosen.
        const QSignalBlocker quiet(m_listBox);
        m_listBox->setCurrentRow(m_sheet.current() - 1);
    }
    // Marks can change either way, because a store may define or empty the effect that was left.
    showList();
}

void TfmEffect::timeLeft()
{
    // m_checkingTime stops a second editingFinished, arriving while the check and its message are
    // still running, from checking again.
    if (m_checkingTime)
        return;
    m_checkingTime = true;
    if (!m_sheet.checkTime())
        QTimer::singleShot(0, m_timeEdit, [this] { m_timeEdit->setFocus(); });
    m_checkingTime = false;
}

// ---- The sheet

void TfmEffect::levelEdited(int row, int column, const QString& text)
{
    // The step column is read-only, so edits there are ignored.
    if (column == kStepColumn)
        return;
    m_sheet.applyLevelText(row + 1, column, TextFromQt(text));
    // The cell is redrawn whether or not the text was accepted, so a refused text shows the old
    // value again. The list is redrawn because an edit after Clear Effect brings the mark back.
    m_grid->refreshCell(row, column);
    showList();
}

void TfmEffect::redrawRectangle(int firstStep, int lastStep, int firstChannel, int lastChannel)
{
    // Zero corners (no rectangle), or a last channel before the first, leave nothing to redraw.
    // Grid rows are step - 1.
    if (firstStep >= 1 && firstChannel >= 1 && lastChannel >= firstChannel)
        m_grid->refreshCells(firstStep - 1, firstChannel, lastStep - 1, lastChannel);
}

void TfmEffect::gridClicked(int row, int column, Qt::KeyboardModifiers modifiers)
{
    if (column == kStepColumn)
        return;
    // The keypad flag is dropped so that keypad keys count as unmodified.
    modifiers &= ~Qt::KeypadModifier;
    const TEffectClick click = modifiers == Qt::NoModifier      ? TEffectClick::Plain
                               : modifiers == Qt::ShiftModifier ? TEffectClick::Shift
                                                                : TEffectClick::Other;
    // The old corners are read before the click changes them, so both the old and the new
    // rectangle are repainted. For example, a plain click that ends steps 2..4 by channels 5..9
    // redraws that area unhighlighted and draws nothing new.
    const bool had = m_sheet.hasRectangle();
    const int s1 = m_sheet.firstStep(), s2 = m_sheet.lastStep(), c1 = m_sheet.firstChannel(),
              c2 = m_sheet.lastChannel();
    if (!m_sheet.click(row + 1, column, click))
        beep();
    if (had)
        redrawRectangle(s1, s2, c1, c2);
    if (m_sheet.hasRectangle())
        redrawRectangle(m_sheet.firstStep(), m_sheet.lastStep(), m_sheet.firstChannel(), m_sheet.lastChannel());
}

void TfmEffect::gridRightReleased()
{
    if (!m_sheet.hasRectangle()) {
        beep();
        return;
    }
    m_grid->commitEdit();
    // Corners are saved because clearSelection below zeroes them, and the saved area still needs
    // repainting.
    const int s1 = m_sheet.firstStep(), s2 = m_sheet.lastStep(), c1 = m_sheet.firstChannel(),
              c2 = m_sheet.lastChannel();
    // Levels are set only when the dialog is accepted, and the selection is dropped either way.
    if (m_inputLevel.exec() == QDialog::Accepted)
        m_sheet.setLevels(m_inputLevel.level());
    m_sheet.clearSelection();
    redrawRectangle(s1, s2, c1, c2);
    showList();
}

// ---- Commands

void TfmEffect::clearEffect()
{
    m_grid->commitEdit();
    // The sheet asks first, and on No nothing is cleared. On Yes it has already emptied its texts,
    // so the fields are cleared directly and the whole grid is redrawn.
    if (!m_sheet.clearEffect())
        return;
    const QSignalBlocker quietName(m_nameEdit);
    m_nameEdit->clear();
    m_timeEdit->clear();
    m_typeCombo->setCurrentIndex(-1);
    m_grid->refreshAll();
    showList();
}

void TfmEffect::print()
{
    m_grid->commitEdit();
    // Printing is skipped when no print callback was given.
    if (m_print)
        m_print(m_sheet.current());
}

// ---- Closing

bool TfmEffect::queryClose()
{
    m_grid->commitEdit();
    const bool close = m_sheet.queryClose(asker());
    // Runs after either answer, because storing the changes or dropping them can change the
    // current effect's mark.
    showList();
    return close;
}

} // namespace lumora
