// The main window's Edit menu: Undo and Redo of the show's steps, and the History window.

#include "shell/HistoryWindow.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace lumora {

void TfmMain::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_undo = addAction(
        edit, "mnuUndo", tr("&Undo"), [this] { editUndo(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = addAction(
        edit, "mnuRedo", tr("&Redo"), [this] { editRedo(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // This replaces the one shortcut set just above with two, so both Ctrl+Shift+Z and Ctrl+Y
    // redo.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    addAction(edit, "mnuHistory", tr("&History..."), [this] { editHistory(); });
    // The menu starts in step with the history. Later changes arrive through the document's
    // history callback.
    updateEditMenu();
}

void TfmMain::updateEditMenu()
{
    // The history callback can run before this menu exists, while the actions are still null.
    if (!m_undo || !m_redo)
        return;
    const TShowHistory& history = m_document->history();
    const auto name = [](const char* verb, const THistoryStep* step) {
        // With a step, the text is the verb followed by what made that step. Without one, it is
        // the verb alone.
        return step ? tr(verb) + QLatin1Char(' ') + QString::fromStdString(step->by) : tr(verb);
    };
    m_undo->setText(name("&Undo", history.undoStep()));
    m_undo->setEnabled(history.undoStep() != nullptr);
    m_redo->setText(name("&Redo", history.redoStep()));
    m_redo->setEnabled(history.redoStep() != nullptr);
}

bool TfmMain::refuseWhileEditing()
{
    const QWidget* modal = QApplication::activeModalWidget();
    // Only the main window itself, or no modal window at all, lets the command through.
    if (!modal || modal == this)
        return false;
    m_ui->warning(kMsgCloseEditingFirst);
    return true;
}

void TfmMain::editUndo()
{
    if (refuseWhileEditing())
        return;
    m_document->catchUp(); // a change that bypassed the history is the one to take back
    if (!m_document->history().undoStep())
        return;
    // Undo goes exactly one position back. Redo below goes one forward.
    goToStep(m_document->history().position() - 1);
}

void TfmMain::editRedo()
{
    if (refuseWhileEditing())
        return;
    m_document->catchUp();
    if (!m_document->history().redoStep())
        return;
    goToStep(m_document->history().position() + 1);
}

void TfmMain::goToStep(std::size_t position)
{
    command([this, position] {
        // The screens that keep a current cue or effect start again from the show when a
        // step that changed cues or effects is taken back or brought back.
        const TShowHistory& history = m_document->history();
        TPresenceFlags touched{};
        // The loop covers the steps between the old and new positions, in either direction. Going
        // from 5 back to 2 unions the flags of steps[2] to steps[4]. to is capped at the number of
        // steps.
        const std::size_t from = std::min(history.position(), position);
        const std::size_t to = std::min(std::max(history.position(), position), history.steps().size());
        for (std::size_t i = from; i < to; ++i)
            for (int s = 0; s < kSectionCount; ++s)
                touched[s] |= history.steps()[i].sections[s];
        // The signals come after the jump, so the screens reload from the show as moved.
        m_document->jumpTo(position);
        if (touched[static_cast<int>(TSection::Effects)])
            emit effectsReset();
        if (touched[static_cast<int>(TSection::Cue)])
            emit cuesReset();
    });
}

void TfmMain::editHistory()
{
    if (refuseWhileEditing())
        return;
    m_document->catchUp();
    // The window uses goToStep, so a jump from it resets cue and effect screens just as Undo and
    // Redo do. It runs modally on the stack.
    TfmHistory window(
        *m_document, [this](std::size_t position) { goToStep(position); }, m_services.settings, this);
    window.exec();
}

} // namespace lumora
