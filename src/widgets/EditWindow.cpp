/*
 * Gives the editing windows their shared frame: window flags, a menu bar, File items for Undo and
 * Redo that name the pending step, Help with F1, a button row ending in Close, and focus helpers
 * for boxes that check their text. A window adds its File items, then calls finishMenus, then
 * layOut, which puts the menu bar above the body. Every way of closing goes through reject(),
 * which asks queryClose() first.
 */
#include "widgets/EditWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora {

QChar MnemonicOf(const QString& text)
{
    // Scans two characters at a time, and "&&" skips both. So "Fish && &Chips" gives 'c', and a
    // trailing '&' with no letter after it gives none.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

namespace {

// verb with the first of its letters that no other item of the menu underlines marked.
QString WithFreeMnemonic(const QString& verb, QString& used)
{
    // With used "uc", "Undo" passes over 'U', gets "U&ndo", and adds 'n' to used. A verb whose
    // letters are all taken comes back unmarked.
    for (qsizetype i = 0; i < verb.size(); ++i)
        if (verb[i].isLetter() && !used.contains(verb[i].toLower())) {
            used += verb[i].toLower();
            return verb.left(i) + QLatin1Char('&') + verb.mid(i);
        }
    return verb;
}

Qt::WindowFlags EditWindowFlags(bool maximizable)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

// The menu bar is made here but placed in the window only by layOut. File is its first menu, and
// the beep starts as the system beep.
TEditWindow::TEditWindow(QWidget* parent, const char* objectName, const char* caption, int helpTopic, bool maximizable)
    : QDialog(parent, EditWindowFlags(maximizable)), m_menuBar(new QMenuBar(this)), m_helpTopic(helpTopic),
      m_beep([] { QApplication::beep(); })
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(caption));
    m_menuBar->setObjectName(QStringLiteral("mnuMain"));
    m_fileMenu = m_menuBar->addMenu(tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
}

void TEditWindow::addUndoItems(std::function<bool(bool redo)> step, TStepName undoName, TStepName redoName)
{
    // Each closure runs one step, beeps when the step returns false, and renames the items either
    // way.
    const auto stepper = [this, step](bool redo) {
        return [this, step, redo] {
            if (!step(redo))
                beep(); // nothing to take back or bring back
            updateUndoItems();
        };
    };
    m_undoName = std::move(undoName);
    m_redoName = std::move(redoName);
    m_undoItem =
        AddMenuItem(fileMenu(), this, "mnuUndo", tr("&Undo"), stepper(false), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoItem = AddMenuItem(fileMenu(), this, "mnuRedo", tr("&Redo"), stepper(true),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m_redoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The names are refreshed each time File opens, so they stay current even when a window skips
    // updateUndoItems after a change.
    connect(fileMenu(), &QMenu::aboutToShow, this, &TEditWindow::updateUndoItems);
    updateUndoItems();
}

void TEditWindow::updateUndoItems()
{
    if (!m_undoItem || !m_redoItem)
        return;
    // A null name gives the bare verb and a disabled item. A step named "Set level" gives "&Undo
    // Set level" until finishMenus changes the verb.
    const auto name = [](const QString& verb, const std::string* step) {
        return step ? verb + QLatin1Char(' ') + QString::fromStdString(*step) : verb;
    };
    const std::string* undo = m_undoName();
    const std::string* redo = m_redoName();
    m_undoItem->setText(name(m_undoVerb, undo));
    m_undoItem->setEnabled(undo != nullptr);
    m_redoItem->setText(name(m_redoVerb, redo));
    m_redoItem->setEnabled(redo != nullptr);
}

void TEditWindow::beep()
{
    if (m_beep)
        m_beep();
}

void TEditWindow::finishMenus(const QString& closeText)
{
    m_fileMenu->addSeparator();
    AddMenuItem(m_fileMenu, this, "mnuClose", closeText, &TEditWindow::reject);
    if (m_undoItem && m_redoItem) {
        // Undo and Redo underline a letter that the window's own items leave free.
        QString used;
        // Only items already in File count, so this must run after all of them are added. With
        // "&Save" and "&Close", Undo and Redo keep 'u' and 'r', but a "&Revert" item moves Redo to
        // "R&edo".
        for (const QAction* item : m_fileMenu->actions())
            if (item != m_undoItem && item != m_redoItem && !MnemonicOf(item->text()).isNull())
                used += MnemonicOf(item->text());
        m_undoVerb = WithFreeMnemonic(tr("Undo"), used);
        m_redoVerb = WithFreeMnemonic(tr("Redo"), used);
        updateUndoItems();
    }

    QAction* help = m_menuBar->addAction(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help); // F1 works with the menu bar closed
    connect(help, &QAction::triggered, this, [this] {
        if (m_help)
            m_help(m_helpTopic);
    });
}

QPushButton* TEditWindow::makeButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    // QDialog would otherwise make push buttons auto-default, and Enter would then press whichever
    // one has the focus.
    button->setAutoDefault(false);
    return button;
}

QPushButton* TEditWindow::closeButton(const char* name)
{
    if (!m_btnClose) {
        m_btnClose = makeButton(name, tr("Close"));
        connect(m_btnClose, &QPushButton::clicked, this, &TEditWindow::reject);
    }
    return m_btnClose;
}

QToolButton* TEditWindow::arrowButton(const char* name, Qt::ArrowType arrow, const QString& tip,
                                      std::function<void()> clicked)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAccessibleName(tip);
    button->setToolTip(tip);
    connect(button, &QToolButton::clicked, this, std::move(clicked));
    return button;
}

QLabel* TEditWindow::captionLabel(const char* name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    QFont big = label->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    label->setFont(big);
    return label;
}

QBoxLayout* TEditWindow::layOut(TPart body, TPart leading, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // leading comes first, then a stretch that pushes the buttons right. The 24-pixel spacing sets
    // Close apart from the others.
    leading.addTo(row, 0);
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addSpacing(24);
    row->addWidget(closeButton());

    auto* layout = new QVBoxLayout(this);
    // setMenuBar puts the menu bar above every other item of the layout.
    layout->setMenuBar(m_menuBar);
    body.addTo(layout, 1);
    layout->addLayout(row);
    return layout;
}

bool TEditWindow::leavesBox(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // ActiveWindowFocusReason means the window lost activation to a message box or another window.
    // PopupFocusReason means a popup or menu opened. Any other focus-out counts as leaving.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void TEditWindow::takeFocusBack(QLineEdit* edit)
{
    // A zero timer defers this until the focus change under way is finished. The edit is the
    // context, so the call is dropped if the edit is gone.
    QTimer::singleShot(0, edit, [edit] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

void TEditWindow::detachChildren()
{
    // Runs over all descendants: each one loses its connections to this window and no longer has
    // this window as an event filter.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

void TEditWindow::reject()
{
    // When queryClose refuses, the window stays open. Otherwise exec() returns closeResult(),
    // which is Rejected unless a subclass overrides it.
    if (queryClose())
        done(closeResult());
}

} // namespace lumora
