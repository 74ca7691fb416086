#pragma once

// What every editing window of the program has in common: a modal window made once by
// the main window, a menu bar with File first and Help last (F1 works with the menu bar
// closed), and a close that asks about unkept changes first. The window adds its own
// menu items, widgets and rules.

#include "show/ShowPlace.h"
#include "widgets/LayoutPart.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QString>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace lumora {

// The letter a menu text underlines ('&' before it; "&&" is a plain '&'), lower case; none
// when the text has no mnemonic.
QChar MnemonicOf(const QString& text);

// ---- Menus

// Adds an item named name to menu; choosing it (or pressing key while window is active)
// calls slot on window.
template <class TWindow, class TSlot>
QAction* AddMenuItem(QMenu* menu, TWindow* window, const char* name, const QString& text, TSlot slot,
                     const QKeySequence& key = {})
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a, &QAction::triggered, window, slot);
    return a;
}

// ---- The window

class TEditWindow;

// The window a slot is called on: the class of a member function, else (a lambda) the
// scaffold itself.
template <class TSlot> struct TSlotWindow {
    using type = TEditWindow;
};
template <class TWindow, class TResult, class... TArgs> struct TSlotWindow<TResult (TWindow::*)(TArgs...)> {
    using type = TWindow;
};
template <class TWindow, class TResult, class... TArgs> struct TSlotWindow<TResult (TWindow::*)(TArgs...) const> {
    using type = TWindow;
};

class TEditWindow : public QDialog {
    Q_OBJECT

public:
    // ---- Wiring from the main window
    // Help > the window's topic; without it the Help command does nothing.
    void setHelp(std::function<void(int topic)> help) { m_help = std::move(help); }
    int helpTopic() const { return m_helpTopic; }
    // The sound of a refused command: the system beep unless set (tests count them).
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // The next opening shows this place (Check Show's finding, the Show Overview's cell)
    // instead of the window's first item; the opening after it starts at the first again.
    void openAt(const TShowPlace& place) { m_openAt = place; }

    // ---- Closing
    // The Close button, File > Close, the close box and Esc: the window closes (with
    // closeResult()) only when queryClose() lets it.
    void reject() override;

protected:
    // caption: the title bar; helpTopic: the topic Help and F1 open.
    TEditWindow(QWidget* parent, const char* objectName, const char* caption, int helpTopic, bool maximizable);

    // ---- Menus
    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* fileMenu() const { return m_fileMenu; }
    // Adds an item to the File menu; see AddMenuItem.
    template <class TSlot>
    QAction* addFileItem(const char* name, const QString& text, TSlot slot, const QKeySequence& key = {})
    {
        return AddMenuItem(m_fileMenu, static_cast<typename TSlotWindow<TSlot>::type*>(this), name, text, slot, key);
    }
    // File > Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y) over the window's edits not yet
    // kept: step(false) undoes one, step(true) redoes one (false: none, a beep); the items
    // name the steps undoName and redoName give, and are enabled only when there is one.
    using TStepName = std::function<const std::string*()>;
    void addUndoItems(std::function<bool(bool redo)> step, TStepName undoName, TStepName redoName);
    // The same over a sheet's own steps (its undo(), redo(), undoName() and redoName()):
    // commit keeps the cell being edited first; shown redraws after a step was taken. The
    // items follow the sheet's steps whenever they change (its setOnSteps).
    template <class TSheet>
    void addSheetUndoItems(TSheet& sheet, std::function<void()> commit, std::function<void()> shown)
    {
        sheet.setOnSteps([this] { updateUndoItems(); });
        addUndoItems(
            [&sheet, commit = std::move(commit), shown = std::move(shown)](bool redo) {
                if (commit)
                    commit();
                if (!(redo ? sheet.redo() : sheet.undo()))
                    return false;
                shown();
                return true;
            },
            [&sheet] { return sheet.undoName(); }, [&sheet] { return sheet.redoName(); });
    }
    // Names the steps on the Undo and Redo items and enables them when there is a step
    // (the sheet's steps call it whenever they change; a window whose steps also depend
    // on what it shows calls it when that changes); nothing before addUndoItems.
    void updateUndoItems();
    // The sound of a refused command (see setBeep).
    virtual void beep();
    // A separator and the Close item end the File menu, and the Help item ends the menu
    // bar: called once the window's own items and menus are in. Undo and Redo then
    // underline the first letter of their verb that no other File item underlines.
    void finishMenus(const QString& closeText);

    // ---- Buttons and layout
    // A button of the window's button row that calls slot; Enter belongs to the window's
    // grid, never to a button.
    template <class TSlot> QPushButton* addButton(const char* name, const QString& text, TSlot slot)
    {
        QPushButton* button = makeButton(name, text);
        QObject::connect(button, &QPushButton::clicked, static_cast<typename TSlotWindow<TSlot>::type*>(this), slot);
        return button;
    }
    // The Close button (made on first call, with the object name given then), which
    // closes as File > Close does.
    QPushButton* closeButton(const char* name = "btnClose");
    // An arrow button (Qt::LeftArrow to the previous item, Qt::RightArrow to the next),
    // tip its tool tip and accessible name, that calls clicked.
    QToolButton* arrowButton(const char* name, Qt::ArrowType arrow, const QString& tip, std::function<void()> clicked);
    // A caption over a part of the window (a number, a name), larger and bold.
    QLabel* captionLabel(const char* name, const QString& text = {});
    // The window's layout: the menu bar, then body taking the room there is, then a row
    // of leading (a check box, say; may be nullptr) on the left and the buttons on the
    // right, the Close button last and set apart.
    // Body and leading are each a widget or a layout.
    using TPart = TLayoutPart;
    QBoxLayout* layOut(TPart body, TPart leading, std::initializer_list<QPushButton*> buttons);

    // ---- Boxes that check what they hold when left
    // True when event takes the focus from a box to another widget of the window: focus
    // going to a message box or another window is not leaving.
    static bool leavesBox(const QEvent* event);
    // A box whose check failed takes the focus back, its text selected, once the event
    // that left it is done.
    static void takeFocusBack(QLineEdit* edit);

    // ---- Opening
    // Where the opening under way starts (all 0: the window's first item), once.
    TShowPlace takeOpenPlace() { return std::exchange(m_openAt, TShowPlace{}); }

    // ---- Closing
    // For the window's destructor: closing moves the focus out of the window's boxes, and
    // nothing of the window may answer that (a slot, an event filter) once its members
    // are gone.
    void detachChildren();
    // Asks about the window's unkept changes: true lets the window close.
    virtual bool queryClose() = 0;
    // What exec() returns after a close the user asked for.
    virtual int closeResult() const { return QDialog::Rejected; }

private:
    QPushButton* makeButton(const char* name, const QString& text);

    QMenuBar* m_menuBar;
    QPushButton* m_btnClose = nullptr;
    QMenu* m_fileMenu;
    QAction* m_undoItem = nullptr;
    QAction* m_redoItem = nullptr;
    TStepName m_undoName;
    TStepName m_redoName;
    QString m_undoVerb = QStringLiteral("&Undo"); // with the letter underlined (finishMenus)
    QString m_redoVerb = QStringLiteral("&Redo");
    int m_helpTopic;
    TShowPlace m_openAt;
    std::function<void(int)> m_help;
    std::function<void()> m_beep;
};

} // namespace lumora
