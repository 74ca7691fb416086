/*
 * Draws a TCueEditSession and passes it the user's actions; the session holds the rules. The
 * constructor builds the widgets and clears the session's display. Each show asked for by the
 * program opens at the place that was handed over, then queues the question about inserting into
 * an empty list. Most actions first commit the grid's pending edit, then call the session, then
 * redraw with showCue, or with the narrower showFields, showEnabled or refreshAll. Signal blockers
 * keep each redraw from feeding back into the session as if the user had acted.
 */
#include "cues/CueEdit2.h"

#include "cues/CueDialogs.h"
#include "cues/CueList.h"
#include "cues/InputLev2.h"
#include "cues/InsertQ.h"
#include "show/LumoraError.h"
#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace lumora {

namespace {

using Icon = IUserInterface::Icon;

// Names are single bytes in the show, as on the console.
QString NameToQt(const std::string& name)
{
    // Latin-1 maps each byte to one character and back, so a name keeps its bytes through NameToQt
    // and NameFromQt.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}
std::string NameFromQt(const QString& name)
{
    return name.toLatin1().toStdString();
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The members are declared in the order m_state, m_session, m_levels, so each one is built from
// one that already exists.
TfmCueEdit2::TfmCueEdit2(TEditorState& state, TCueDialogs& dialogs, QWidget* parent)
    : TEditWindow(parent, "fmCueEdit2", kCueEditorCaption, kCueEditorHelpTopic, true), m_state(state), m_session(state),
      m_levels(m_session), m_insertQ(dialogs.insertQ()), m_inputLevel(dialogs.inputLevel())
{
    buildWidgets();
    m_session.clearDisplay();
    showCue();
}

TfmCueEdit2::~TfmCueEdit2()
{
    detachChildren();
    // Members of this class are destroyed before the QWidget base deletes its child grid, so the
    // grid is left with no source first.
    m_grid->setSource(nullptr);
}

// ---- Building

void TfmCueEdit2::buildWidgets()
{
    // Menu
    m_mnuInsert = addFileItem("mnuInsert", tr("&Insert Cue"), &TfmCueEdit2::insertCue);
    m_mnuDelete = addFileItem("mnuDelete", tr("&Delete Cue"), &TfmCueEdit2::deleteCue);
    m_mnuCopy = addFileItem("mnuCopy", tr("&Copy"), &TfmCueEdit2::copyLevels, QKeySequence(Qt::CTRL | Qt::Key_C));
    m_mnuPaste = addFileItem("mnuPaste", tr("&Paste"), &TfmCueEdit2::pasteLevels, QKeySequence(Qt::CTRL | Qt::Key_V));
    // Undo and redo get two actions: commit the grid's open edit, and redraw the whole cue.
    addSheetUndoItems(
        m_session, [this] { m_grid->commitEdit(); }, [this] { showCue(); });
    finishMenus(tr("Close"));

    // The level grid
    m_grid = m_levels.build(this, m_inputLevel, [this] { beep(); });
    connect(m_grid, &TGrid::cellTyping, this, &TfmCueEdit2::levelTyping);
    connect(m_grid, &TGrid::cellEdited, this, &TfmCueEdit2::levelEdited);

    auto* legend = new QHBoxLayout;
    legend->addWidget(TLevelGridBase::ChannelLegend(this));
    legend->addWidget(TLevelGridBase::LevelLegend(this));
    legend->addStretch();

    // The cue list and the arrows
    m_cueLabel = new QLabel(this);
    m_cueLabel->setObjectName(QStringLiteral("CueLabel"));
    QFont big = m_cueLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_cueLabel->setFont(big);
    m_cueLabel->setAlignment(Qt::AlignCenter);
    m_leftButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    m_leftButton->setObjectName(QStringLiteral("LeftButton"));
    m_leftButton->setAccessibleName(tr("Previous cue"));
    m_leftButton->setToolTip(tr("Previous cue"));
    m_rightButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    m_rightButton->setObjectName(QStringLiteral("RightButton"));
    m_rightButton->setAccessibleName(tr("Next cue"));
    m_rightButton->setToolTip(tr("Next cue"));
    // With autoDefault off, a focused arrow button does not become the dialog's default, and Enter
    // does not move between cues.
    for (QPushButton* b : {m_leftButton, m_rightButton})
        b->setAutoDefault(false);
    connect(m_leftButton, &QPushButton::clicked, this, &TfmCueEdit2::previousCue);
    connect(m_rightButton, &QPushButton::clicked, this, &TfmCueEdit2::nextCue);
    m_listBox = new QListWidget(this);
    m_listBox->setObjectName(QStringLiteral("ListBox1"));
    m_listBox->setAccessibleName(tr("Cues"));
    m_listBox->setFixedWidth(120);
    // Watched on the viewport so eventFilter can beep at a click that picks nothing.
    m_listBox->viewport()->installEventFilter(this);
    connect(m_listBox, &QListWidget::currentRowChanged, this, &TfmCueEdit2::listPicked);
    m_cueCheckBox = new QCheckBox(tr("Cue Only Mode"), this);
    m_cueCheckBox->setObjectName(QStringLiteral("CueCheckBox"));
    // The check box goes straight to the session. openEditor resets it with signals blocked, so
    // that reset never reaches setCueOnlyMode.
    connect(m_cueCheckBox, &QCheckBox::toggled, this, [this](bool on) { m_session.setCueOnlyMode(on); });

    auto* arrows = new QHBoxLayout;
    arrows->addWidget(m_leftButton);
    arrows->addWidget(m_rightButton);
    auto* side = new QVBoxLayout;
    side->addWidget(m_cueLabel);
    side->addLayout(arrows);
    side->addSpacing(8);
    side->addWidget(new QLabel(tr("Cue #"), this), 0, Qt::AlignHCenter);
    side->addWidget(m_listBox, 1, Qt::AlignHCenter);
    side->addSpacing(8);
    side->addWidget(m_cueCheckBox);

    // The edit boxes
    struct TBox {
        TCueField field;
        const char* objectName;
        const char* caption;
        int maxLength;
        const char* hint;
    };
    // maxLength fits the widest valid text: "999.9" is 5 characters and "2500" is 4.
    const TBox boxes[] = {
        {TCueField::Name, "NameEdit", "Name", 16, nullptr},
        {TCueField::TimeUp, "TimeUpEdit", "Time Up", 5, "0.0 - 999.9 sec."},
        {TCueField::TimeDown, "TimeDownEdit", "Time Down", 5, "0.0 - 999.9 sec."},
        {TCueField::DelayUp, "DelayUpEdit", "Delay Up", 5, "0.0 - 999.9 sec."},
        {TCueField::DelayDown, "DelayDownEdit", "Delay Down", 5, "0.0 - 999.9 sec."},
        {TCueField::Link, "LinkEdit", "Link", 5, "0.1 - 999.9"},
        {TCueField::Macro, "MacroEdit", "Macro", 4, "0 or 1 - 2500"},
    };
    auto* fields = new QGridLayout;
    // Logical column c puts its caption in grid column 2c and its box in 2c+1. For example, Link
    // at column 2 lands in columns 4 and 5.
    auto place = [fields](QLabel* caption, QWidget* box, int row, int column) {
        caption->setBuddy(box);
        fields->addWidget(caption, row, column * 2, Qt::AlignRight);
        fields->addWidget(box, row, column * 2 + 1);
    };
    for (const TBox& b : boxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(b.objectName));
        edit->setMaxLength(b.maxLength);
        if (b.hint)
            edit->setToolTip(QString::fromLatin1(b.hint));
        edit->installEventFilter(this);
        // Each box is stored at its field's index, which showFields and eventFilter use to map a
        // box back to its field.
        m_fieldEdits[static_cast<int>(b.field)] = edit;
        const TCueField f = b.field;
        // textEdited fires only for user typing, not for setText, so showFields filling the boxes
        // does not echo back into editField.
        connect(edit, &QLineEdit::textEdited, this, [this, f](const QString& text) {
            m_session.editField(f, f == TCueField::Name ? NameFromQt(text) : text.toStdString());
            updateUndoItems();
        });
    }
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QStringLiteral("TypeCombo"));
    m_typeCombo->setEditable(true);
    m_typeCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int code = kCuePreset; code <= kCueMultipart; ++code)
        m_typeCombo->addItem(ToQt(CueTypeName(code)));
    // A pick from the list and typed text that is finished both go to typeChosen.
    connect(m_typeCombo, &QComboBox::activated, this, [this](int item) { typeChosen(m_typeCombo->itemText(item)); });
    connect(m_typeCombo->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { typeChosen(m_typeCombo->currentText()); });

    // Seven zero widths plus 12 pixels of margin.
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12;
    for (TCueField f : {TCueField::TimeUp, TCueField::TimeDown, TCueField::DelayUp, TCueField::DelayDown,
                        TCueField::Link, TCueField::Macro})
        fieldEdit(f)->setFixedWidth(timeWidth);
    place(new QLabel(tr("Name"), this), fieldEdit(TCueField::Name), 0, 0);
    // The combo spans grid columns 3 to 5, beside its label in column 2.
    fields->addWidget(m_typeCombo, 0, 3, 1, 3);
    auto* typeLabel = new QLabel(tr("Type"), this);
    typeLabel->setBuddy(m_typeCombo);
    fields->addWidget(typeLabel, 0, 2, Qt::AlignRight);
    place(new QLabel(tr("Time Up"), this), fieldEdit(TCueField::TimeUp), 1, 0);
    place(new QLabel(tr("Time Down"), this), fieldEdit(TCueField::TimeDown), 1, 1);
    place(new QLabel(tr("Link"), this), fieldEdit(TCueField::Link), 1, 2);
    place(new QLabel(tr("Delay Up"), this), fieldEdit(TCueField::DelayUp), 2, 0);
    place(new QLabel(tr("Delay Down"), this), fieldEdit(TCueField::DelayDown), 2, 1);
    place(new QLabel(tr("Macro"), this), fieldEdit(TCueField::Macro), 2, 2);
    // The stretch in column 6 takes any extra width, which keeps the boxes at their fixed widths
    // on the left.
    fields->setColumnStretch(6, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(fields, 1);
    bottom->addSpacing(16);
    bottom->addWidget(closeButton(), 0, Qt::AlignBottom);

    auto* left = new QVBoxLayout;
    left->addLayout(legend);
    left->addWidget(m_grid, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addSpacing(8);
    top->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(top, 1);
    layout->addSpacing(6);
    layout->addLayout(bottom);
}

// ---- Opening and closing

void TfmCueEdit2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class handles every show first. A spontaneous one, such as a restore from
    // minimized, does not reopen the cue.
    if (event->spontaneous())
        return;
    openEditor();
    // The question comes once the window is on screen.
    QTimer::singleShot(0, this, &TfmCueEdit2::askInsertWhileEmpty);
}

void TfmCueEdit2::openEditor()
{
    {
        // Blocked, so the reset does not call setCueOnlyMode.
        const QSignalBlocker block(m_cueCheckBox);
        m_cueCheckBox->setChecked(false);
    }
    const TShowPlace place = takeOpenPlace();
    const int cue = place.item, channel = place.detail;
    // item > 0 names a cue to open at. Otherwise the session opens in its own way.
    if (cue > 0)
        m_session.openAt(cue, channel);
    else
        m_session.open();
    showCue();
    m_grid->scrollToTop();
    // The opening channel's cell is current only when the channel is given and highlighted.
    // Otherwise the cell at row 1, column 0 is current.
    const QModelIndex start = channel > 0 && m_session.channelHighlighted(channel) ? m_levels.levelCell(channel)
                                                                                   : m_grid->gridModel().index(1, 0);
    m_grid->setCurrentIndex(start);
    m_grid->scrollTo(start);
    m_grid->setFocus();
}

void TfmCueEdit2::askInsertWhileEmpty()
{
    // Asked each time the window comes back from a dialog while it has no cues, until
    // the user declines or a cue exists.
    while (isVisible() && !m_session.hasCues() && m_state.ui().askYesNo(kMsgNoCuesInsert, Icon::Confirmation))
        runInsert();
}

bool TfmCueEdit2::queryClose()
{
    // A level still being typed is committed first, so the session's close check includes it.
    m_grid->commitEdit();
    if (!m_session.queryClose()) {
        showCue();
        return false;
    }
    return true;
}

void TfmCueEdit2::clearCueEditDisplay()
{
    m_session.clearDisplay();
    showCue();
}

// ---- Showing the session

void TfmCueEdit2::showCue()
{
    showCueList();
    showFields();
    showEnabled();
    m_grid->refreshAll();
}

void TfmCueEdit2::showCueList()
{
    // Blocked, so clearing and refilling the list does not call listPicked. The row is the
    // session's 1-based index minus one: index 3 gives row 2, and index 0 gives -1, meaning no
    // selection.
    const QSignalBlocker block(m_listBox);
    m_listBox->clear();
    QStringList numbers;
    numbers.reserve(m_session.count());
    for (int k = 1; k <= m_session.count(); ++k)
        numbers.append(ToQt(m_session.cueNumberText(k)));
    m_listBox->addItems(numbers);
    m_listBox->setCurrentRow(m_session.currentIndex() - 1);
    m_cueLabel->setText(ToQt(m_session.cueLabel()));
}

void TfmCueEdit2::showFields()
{
    for (int f = 0; f < kCueFieldCount; ++f) {
        const std::string& text = m_session.fieldText(static_cast<TCueField>(f));
        m_fieldEdits[f]->setText(static_cast<TCueField>(f) == TCueField::Name ? NameToQt(text) : ToQt(text));
    }
    const QSignalBlocker block(m_typeCombo);
    if (const auto type = m_session.typeShown())
        m_typeCombo->setCurrentIndex(*type);
    else
        m_typeCombo->setCurrentIndex(-1);
    // An editable combo keeps its old text even at index -1, so the text is set to empty when no
    // type is shown.
    m_typeCombo->setEditText(m_session.typeShown() ? m_typeCombo->currentText() : QString());
}

void TfmCueEdit2::showEnabled()
{
    const bool cues = m_session.hasCues();
    m_grid->setEnabled(cues);
    for (QLineEdit* edit : m_fieldEdits)
        edit->setEnabled(cues);
    m_typeCombo->setEnabled(cues);
    m_mnuDelete->setEnabled(cues);
    m_mnuPaste->setEnabled(m_session.pasteEnabled());
    m_leftButton->setEnabled(m_session.canGoBack());
    m_rightButton->setEnabled(m_session.canGoForward());
    updateUndoItems();
}

// ---- The grid

void TfmCueEdit2::levelTyping(int, int, const QString& text)
{
    m_session.levelTyped();
    // Emptied, the level will track; typed, it is hard.
    m_grid->setEditorFontColour(ThemeColour(text.isEmpty() ? TThemeColour::TrackedLevel : TThemeColour::HardLevel));
}

void TfmCueEdit2::levelEdited(int row, int column, const QString& text)
{
    // Typing in a channel-number row changes nothing in the session.
    if (IsChannelNumberRow(row))
        return;
    m_session.applyLevelText(m_levels.channelAt(row, column), text.toStdString());
    m_grid->refreshCell(row, column);
    updateUndoItems();
}

// ---- Edit boxes and the type

bool TfmCueEdit2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listBox->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A left click below the items, with no row current, only beeps. Returning false lets the
        // list handle the click as usual.
        if (mouse->button() == Qt::LeftButton && !m_listBox->itemAt(mouse->position().toPoint()) &&
            m_listBox->currentRow() < 0)
            beep(); // nothing picked
        return false;
    }
    // Leaving a box runs its check; a box that fails keeps the focus.
    if (m_checkingField || !leavesBox(event))
        return QDialog::eventFilter(watched, event);
    for (int f = 0; f < kCueFieldCount; ++f) {
        QLineEdit* edit = m_fieldEdits[f];
        // Disabled boxes, which occur while there are no cues, are never checked.
        if (watched != edit || !edit->isEnabled())
            continue;
        m_checkingField = true;
        const bool ok = m_session.checkField(static_cast<TCueField>(f));
        m_checkingField = false;
        if (!ok)
            takeFocusBack(edit);
    }
    return QDialog::eventFilter(watched, event);
}

void TfmCueEdit2::typeChosen(const QString& text)
{
    const auto shown = m_session.typeShown();
    // Choosing the type already shown, or having none shown, changes nothing. So picking the
    // current type again never calls changeType.
    if (!shown || text == ToQt(CueTypeName(*shown)))
        return;
    try {
        m_session.changeType(text.toStdString());
    } catch (const ELumoraError& e) {
        // On a refusal the message is shown, and the redraw below puts the combo back to the
        // session's type.
        m_state.ui().error(e.what());
    }
    showFields();
    m_grid->refreshAll();
}

// ---- Moving between cues

void TfmCueEdit2::previousCue()
{
    m_grid->commitEdit();
    m_session.goBack();
    showCue();
}

void TfmCueEdit2::nextCue()
{
    m_grid->commitEdit();
    m_session.goForward();
    showCue();
}

void TfmCueEdit2::listPicked(int row)
{
    m_grid->commitEdit();
    // A current row of -1 means nothing is picked, so the session is left alone.
    if (row < 0) {
        beep();
        return;
    }
    // List rows count from 0 and the session's cues from 1.
    m_session.pick(row + 1);
    showCue(); // on Cancel the list shows the cue on display again
}

// ---- Insert and delete

void TfmCueEdit2::insertCue()
{
    runInsert();
    // After an insert, the question is asked again if the list is still empty, for example after
    // the dialog was cancelled.
    askInsertWhileEmpty();
}

void TfmCueEdit2::runInsert()
{
    m_grid->commitEdit();
    const bool go = m_session.beforeInsert();
    // The display is redrawn whatever beforeInsert answered, before the Insert dialog opens.
    showCue();
    if (!go)
        return;
    // The cue is inserted only when the dialog is accepted with a positive number.
    if (m_insertQ.exec() == QDialog::Accepted && m_insertQ.cueNumber() > 0) {
        m_session.insertCue(static_cast<std::uint16_t>(m_insertQ.cueNumber()), m_insertQ.cueType());
        showCue();
    }
}

void TfmCueEdit2::deleteCue()
{
    m_grid->commitEdit();
    if (m_session.deleteCurrent())
        showCue();
}

// ---- Copy and paste

void TfmCueEdit2::copyLevels()
{
    m_grid->commitEdit();
    if (!m_session.copyLevels())
        beep();
    // A copy can change whether Paste is allowed, so the enabled states are redrawn.
    showEnabled();
}

void TfmCueEdit2::pasteLevels()
{
    m_grid->commitEdit();
    if (!m_session.pasteLevels())
        beep();
    // A paste changes only the levels, so only the grid is redrawn.
    m_grid->refreshAll();
}

} // namespace lumora
