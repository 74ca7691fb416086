/*
 * Draws a TSubEditSession and passes every user action to it; the session holds the rules and this
 * window only mirrors them. Each command first commits any cell still being typed in the grid, so
 * the session sees it, then calls the session. Afterwards showSub reloads every widget from the
 * session, while showFields refreshes only the type list and the undo items. Which way the dialog
 * closed travels through m_result, which is set just before reject() and put back to Rejected
 * right after. The time boxes are checked when the focus leaves them, in eventFilter.
 */
#include "subs/SubEdit.h"

#include "cues/CueDialogs.h"
#include "cues/CueEditSession.h"
#include "cues/InputLev2.h"
#include "shell/WindowRegistry.h"
#include "show/LumoraError.h"
#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

// The sub's grid is laid out as the cue's.
static_assert(kSubGridColumns == kCueGridColumns && kSubGridRows == kCueGridRows);
// A check at one sample cell and one row that the sub's channel mapping and number rows match the
// cue's, so the shared level grid code fits both.
static_assert(SubGridChannel(3, 5, 32) == CueGridChannel(3, 5, 32) && IsSubChannelRow(2) == IsChannelNumberRow(2));

// Names are single bytes in the show, as on the console.
QString NameToQt(const std::string& name)
{
    // One byte becomes one character, the reverse of the toLatin1 call in the name box, so a
    // stored name comes back byte for byte.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Only digits fit a page or sub number; the session judges the range.
QLineEdit* NumberEdit(QWidget* parent, const char* name, const char* hint, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Two characters hold the largest numbers in the hints ("12", "24"); no validator is set, so
    // enterPageSub refuses anything that is not a number in range.
    edit->setMaxLength(2);
    edit->setToolTip(QString::fromLatin1(hint));
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

TfmSubEdit::TfmSubEdit(TEditorState& state, TCueDialogs& dialogs, QWidget* parent)
    : TEditWindow(parent, "fmSubEdit", kSubEditorCaption, kSubEditorHelpTopic, true), m_state(state), m_session(state),
      m_levels(m_session), m_inputLevel(dialogs.inputLevel())
{
    // Fills every widget at once; showEvent opens the session again on each non-spontaneous
    // showing.
    buildWidgets();
    showSub();
}

TfmSubEdit::~TfmSubEdit()
{
    detachChildren();
    // The grid is a Qt child and is deleted by the base destructor after m_levels and m_session
    // are gone; taking away its source first leaves it nothing to reach in between.
    m_grid->setSource(nullptr);
}

// ---- Building

void TfmSubEdit::buildWidgets()
{
    addFileItem("mnuPrint", tr("Print"), &TfmSubEdit::print);
    fileMenu()->addSeparator();
    addFileItem("mnuDelete", tr("&Delete Sub"), &TfmSubEdit::deleteSub);
    addFileItem("mnuCopy", tr("&Copy"), &TfmSubEdit::copyLevels, QKeySequence(Qt::CTRL | Qt::Key_C));
    addFileItem("mnuPaste", tr("&Paste"), &TfmSubEdit::pasteLevels, QKeySequence(Qt::CTRL | Qt::Key_V));
    // Undo and redo commit the cell being typed first, then redraw the whole sub.
    addSheetUndoItems(
        m_session, [this] { m_grid->commitEdit(); }, [this] { showSub(); });
    // The menu itself is the command: opening it hands over, whatever is picked in it.
    m_setupMenu = menuBar()->addMenu(tr("&Submaster Setup"));
    m_setupMenu->setObjectName(QStringLiteral("mnuSetup"));
    QAction* editor = m_setupMenu->addAction(tr("Editor"));
    editor->setObjectName(QStringLiteral("mnuEditor"));
    editor->setCheckable(true);
    editor->setChecked(true);
    // Picking it would toggle the mark: this window is always the editor.
    connect(editor, &QAction::toggled, editor, [editor] { editor->setChecked(true); });
    m_setupMenu->addAction(tr("&List"))->setObjectName(QStringLiteral("mnuList"));
    // Queued with a zero timer so the menu finishes closing before the dialog is rejected;
    // toSubList checks that the window is still visible when the timer fires.
    connect(m_setupMenu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &TfmSubEdit::toSubList); });
    finishMenus(tr("Close"));

    // The level grid
    m_grid = m_levels.build(
        this, m_inputLevel, [this] { beep(); }, [this] { showFields(); });
    // A key typed into a cell marks the session changed before the cell is committed, which can
    // turn a None sub into Normal, so the type list and undo items update at once.
    connect(m_grid, &TGrid::cellTyping, this, [this] {
        m_session.levelTyped();
        showFields();
    });
    connect(m_grid, &TGrid::cellEdited, this, &TfmSubEdit::levelEdited);

    m_subLabel = new QLabel(this);
    m_subLabel->setObjectName(QStringLiteral("SubLabel"));
    QFont big = m_subLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_subLabel->setFont(big);
    PaintRoles(m_subLabel, {{QPalette::WindowText, TThemeColour::Accent}});
    m_subLabel->setAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_subLabel);
    top->addStretch();
    top->addWidget(TLevelGridBase::ChannelLegend(this));
    top->addWidget(TLevelGridBase::LevelLegend(this));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildFields());
}

QWidget* TfmSubEdit::buildFields()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto caption = [panel](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, panel);
        label->setBuddy(buddy);
        return label;
    };
    // The width of four and of seven zeros in the window's font, plus 12 pixels for the frame.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12;
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12;

    // Page and sub, the arrows
    m_pageEdit = NumberEdit(panel, "PageEdit", "1 - 12", numberWidth);
    m_subEdit = NumberEdit(panel, "SubEdit", "1 - 24", numberWidth);
    for (QLineEdit* edit : {m_pageEdit, m_subEdit})
        edit->installEventFilter(this);
    m_leftButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), panel);
    m_leftButton->setObjectName(QStringLiteral("LeftButton"));
    m_leftButton->setToolTip(tr("Previous sub"));
    m_leftButton->setAccessibleName(tr("Previous sub"));
    m_rightButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), panel);
    m_rightButton->setObjectName(QStringLiteral("RightButton"));
    m_rightButton->setToolTip(tr("Next sub"));
    m_rightButton->setAccessibleName(tr("Next sub"));
    connect(m_leftButton, &QPushButton::clicked, this, &TfmSubEdit::previousSub);
    connect(m_rightButton, &QPushButton::clicked, this, &TfmSubEdit::nextSub);

    auto* entry = new QHBoxLayout;
    entry->addWidget(caption(tr("Page"), m_pageEdit));
    entry->addWidget(m_pageEdit);
    entry->addSpacing(8);
    entry->addWidget(caption(tr("Sub"), m_subEdit));
    entry->addWidget(m_subEdit);
    entry->addSpacing(8);
    entry->addWidget(new QLabel(tr("Press <Enter> to Select"), panel));
    entry->addStretch();
    entry->addWidget(m_leftButton);
    entry->addWidget(m_rightButton);
    grid->addLayout(entry, 0, 0, 1, 8);

    // Name, type and times
    m_nameEdit = new QLineEdit(panel);
    m_nameEdit->setObjectName(QStringLiteral("NameEdit"));
    // The same 16 characters the session cuts the name to.
    m_nameEdit->setMaxLength(16);
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_session.editName(text.toLatin1().toStdString());
        showFields();
    });
    m_typeCombo = new QComboBox(panel);
    m_typeCombo->setObjectName(QStringLiteral("TypeCombo"));
    // The placeholder shows while no item is current, which showFields sets for a sub of type
    // None.
    m_typeCombo->setPlaceholderText(QString::fromLatin1(kSubTypeNone));
    for (int type = kSubNormal; type <= kSubSolo; ++type)
        m_typeCombo->addItem(QString::fromStdString(SubTypeName(type)));
    m_typeCombo->installEventFilter(this); // typed keys are ignored: a type is picked from the list
    connect(m_typeCombo, &QComboBox::activated, this, [this](int item) {
        // activated can report -1; then nothing is chosen and the list is only redrawn.
        if (item >= 0)
            m_session.chooseType(static_cast<std::uint8_t>(item + 1));
        showFields();
    });
    grid->addWidget(caption(tr("Name"), m_nameEdit), 1, 0, Qt::AlignRight);
    grid->addWidget(m_nameEdit, 1, 1, 1, 3);
    grid->addWidget(caption(tr("Type"), m_typeCombo), 1, 4, Qt::AlignRight);
    grid->addWidget(m_typeCombo, 1, 5, 1, 2);

    const char* const names[] = {"TimeUpEdit", "TimeHoldEdit", "TimeDownEdit"};
    const char* const captions[] = {"Time Up", "Time Hold", "Time Down"};
    for (int t = 0; t < 3; ++t) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(names[t]));
        edit->setToolTip(QStringLiteral("0.0 - 999.9"));
        edit->setMaxLength(6); // a stored time shows whole, up to 6553.5
        edit->setFixedWidth(timeWidth);
        edit->installEventFilter(this);
        m_timeEdits[t] = edit;
        // Box 0, 1 and 2 are Up, Hold and Down, in the order of names and captions.
        const auto time = static_cast<TSubTime>(t);
        connect(edit, &QLineEdit::textEdited, this, [this, time](const QString& text) {
            m_session.editTime(time, text.toStdString());
            showFields();
        });
        grid->addWidget(caption(tr(captions[t]), edit), 2, t * 2, Qt::AlignRight);
        grid->addWidget(edit, 2, t * 2 + 1);
    }
    QPushButton* close = addButton("btnClose", tr("Close"), [this] {
        // The Close button reports Accepted only while its own reject() runs; closing by Escape or
        // the title bar leaves Rejected. The value is put back even when queryClose refuses to
        // close.
        m_result = QDialog::Accepted;
        reject();
        m_result = QDialog::Rejected;
    });
    grid->addWidget(close, 2, 7, Qt::AlignRight);
    grid->setColumnStretch(6, 1);
    for (QPushButton* b : {m_leftButton, m_rightButton})
        b->setAutoDefault(false);
    return panel;
}

// ---- Opening and closing

void TfmSubEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A showing that comes from the system (the window restored from a minimise) keeps the session
    // as it is, edits included.
    if (event->spontaneous())
        return;
    m_result = QDialog::Rejected;
    const TShowPlace place = takeOpenPlace();
    // A place out of range opens page 1, sub 1 (TSubEditSession::open).
    m_session.open(place.page, place.item);
    showSub();
    m_grid->scrollToTop();
    m_grid->setCurrentIndex(m_grid->gridModel().index(1, 0));
    m_grid->setFocus();
}

bool TfmSubEdit::queryClose()
{
    // A cell still being typed counts as a change when the keep question is asked.
    m_grid->commitEdit();
    const bool close = m_session.queryClose();
    // The keep may have stored the sub or dropped the edits, so the display is reloaded even when
    // the close goes ahead.
    showSub();
    return close;
}

void TfmSubEdit::toSubList()
{
    // The queued call can arrive after the window has already closed; then there is nothing to
    // hand over.
    if (!isVisible())
        return;
    m_result = kNavSubList;
    reject();
    m_result = QDialog::Rejected;
}

// ---- Showing the session

void TfmSubEdit::showSub()
{
    m_subLabel->setText(QString::fromStdString(m_session.label()));
    m_pageEdit->setText(QString::number(m_session.page()));
    m_subEdit->setText(QString::number(m_session.sub()));
    m_leftButton->setEnabled(m_session.canGoBack());
    m_rightButton->setEnabled(m_session.canGoForward());
    m_nameEdit->setText(NameToQt(m_session.name()));
    for (int t = 0; t < 3; ++t)
        m_timeEdits[t]->setText(QString::fromStdString(m_session.timeText(static_cast<TSubTime>(t))));
    showFields();
    m_grid->refreshAll();
}

void TfmSubEdit::showFields()
{
    const QSignalBlocker block(m_typeCombo);
    // Signals are held back so that mirroring the session's type is not taken for a pick by the
    // user.
    m_typeCombo->setCurrentIndex(static_cast<int>(m_session.type()) - 1); // -1 shows "None"
    updateUndoItems();
}

// ---- The grid

void TfmSubEdit::levelEdited(int row, int column, const QString& text)
{
    // Cells in a channel-number row hold no level; an edit there is dropped.
    if (IsSubChannelRow(row))
        return;
    m_session.editLevel(m_levels.channelAt(row, column), text.toStdString());
    m_grid->refreshCell(row, column);
    showFields();
}

// ---- The boxes

bool TfmSubEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_pageEdit || watched == m_subEdit)
            return pageSubKey(key) || QDialog::eventFilter(watched, event);
        // Printable keys are swallowed so typing cannot pick a type; arrow and other non-printing
        // keys still reach the list.
        if (watched == m_typeCombo && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    // Leaving a time box runs its check; a box that fails takes the focus back.
    if (m_checkingTime || !leavesBox(event))
        return QDialog::eventFilter(watched, event);
    for (QLineEdit* edit : m_timeEdits)
        if (watched == edit)
            timeLeft(edit);
    return QDialog::eventFilter(watched, event);
}

bool TfmSubEdit::pageSubKey(QKeyEvent* key)
{
    const int k = key->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab)
        return false;
    // With a box empty the key does what it normally does: Tab moves the focus and nothing is
    // entered.
    if (m_pageEdit->text().isEmpty() || m_subEdit->text().isEmpty())
        return false;
    m_grid->commitEdit();
    m_session.enterPageSub(m_pageEdit->text().toStdString(), m_subEdit->text().toStdString());
    showSub(); // the entries show the sub on display again, moved or not
    return true;
}

void TfmSubEdit::timeLeft(QLineEdit* edit)
{
    // The box's place in m_timeEdits, 0 to 2, is the TSubTime it edits.
    const int t = static_cast<int>(std::find(std::begin(m_timeEdits), std::end(m_timeEdits), edit) - m_timeEdits);
    m_checkingTime = true;
    const bool ok = m_session.checkTime(static_cast<TSubTime>(t));
    m_checkingTime = false;
    if (!ok)
        takeFocusBack(edit);
}

// ---- Moving between subs

void TfmSubEdit::previousSub()
{
    moveTo(&TSubEditSession::goBack);
}

void TfmSubEdit::nextSub()
{
    moveTo(&TSubEditSession::goForward);
}

// goBack and goForward throw when no sub with a type lies that way; the message is shown and the
// window redrawn in any case, so the arrows match the session. The step's return value is not
// used.
void TfmSubEdit::moveTo(bool (TSubEditSession::*step)())
{
    m_grid->commitEdit();
    try {
        (m_session.*step)();
    } catch (const ELumoraError& e) {
        m_state.ui().error(e.what());
    }
    showSub();
}

// ---- Menu commands

void TfmSubEdit::deleteSub()
{
    m_grid->commitEdit();
    // Nothing to redraw when the user says No to the question.
    if (m_session.deleteSub())
        showSub();
}

void TfmSubEdit::copyLevels()
{
    m_grid->commitEdit();
    // Copy and paste need a selected run of channels; without one the window beeps.
    if (!m_session.copyLevels())
        beep();
}

void TfmSubEdit::pasteLevels()
{
    m_grid->commitEdit();
    if (!m_session.pasteLevels())
        beep();
    // Redrawn in every case; a failed paste has changed nothing.
    showFields();
    m_grid->refreshAll();
}

void TfmSubEdit::print()
{
    m_grid->commitEdit();
    // Without a print function from the main window, Print does nothing.
    if (m_print)
        m_print(m_session.page(), m_session.sub());
}

} // namespace lumora
