#pragma once

// The program's rules for the size of its windows, in one place for every window: a window
// is at least as wide as its title bar needs to show the title whole (no "Set Cha... Levels"),
// and a window that opens maximised has a usable size of its own, for a desktop without a
// window manager to maximise it.

#include <QRect>

class QApplication;
class QWidget;

namespace lumora {

// The width a window needs for its title bar to show its title whole: the title in bold
// type a little wider than the window's own (title bars use larger type than windows), and
// room on both sides for the bar's icon and buttons.
int TitleBarWidth(const QWidget& window);
// Makes window at least TitleBarWidth wide. A window of fixed size grows by as much, its
// contents kept in the middle; any other gets that as its least width.
void FitTitle(QWidget& window);

// The area of window's screen that windows may take (without the desktop's panels).
QRect ScreenRoom(const QWidget& window);
// Asks for window maximised, with nine tenths of its screen's room, centred, as its own
// size: what it has where nothing maximises it, and when it is restored.
void OpenMaximised(QWidget& window);

// Applies FitTitle to every dialog and window of the application as it is shown (not to
// menus, tips and windows without a title bar).
void InstallWindowRules(QApplication& app);

} // namespace lumora
