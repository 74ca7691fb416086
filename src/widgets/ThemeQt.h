#pragma once

// The theme the program draws in (Theme.h): the palette and style of its windows, and its
// own colours. Grids and charts read the colours as they paint, so they follow a change of
// theme at their next repaint; a widget given a colour of its own once (a label's text, a
// panel's face, a style sheet) follows through FollowTheme.

#include "widgets/Theme.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;

namespace lumora {

QColor ToQColor(TRgb colour);
TRgb ToRgb(const QColor& colour);

// ---- The theme in use

// Dark when the application's palette is: the dark theme chosen, or a dark desktop followed.
TThemeKind CurrentThemeKind();
// Dark when the widget's own palette is (a window may keep the light one: the splash).
TThemeKind ThemeKindOf(const QWidget& widget);
// The program's own colour in the theme in use.
QColor ThemeColour(TThemeColour colour);
// A theme's palette, every role in every colour group.
QPalette ThemePalette(TThemeKind kind);

// ---- The user's choice

// Makes choice the program's theme: Light and Dark set their palette (Dark with the Fusion
// style, which paints with the palette on every platform); Desktop puts back the style and
// palette the desktop gave. The first call notes what the desktop gave.
void UseThemeChoice(TThemeChoice choice);
TThemeChoice CurrentThemeChoice();

// ---- Widgets with colours of their own

// Calls apply now and again whenever the application's palette changes (a theme chosen, the
// desktop's scheme changed while followed), for as long as widget lives.
void FollowTheme(QWidget* widget, std::function<void()> apply);
// The widget's palette roles in theme colours, kept so (FollowTheme).
void PaintRoles(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, TThemeColour>> roles);

// ---- Pictures

// An icon of the program's resources, drawn for the theme: ":/icons/NAME.png", or
// ":/icons/dark/NAME.png" with strokes that read on a dark toolbar.
QString ThemedIconPath(const QString& name, TThemeKind kind);

} // namespace lumora
