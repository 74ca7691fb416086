#pragma once

// The program's two themes: the light one in the console's own colours, and a dark one for
// designers who work in a dark theatre. Each names what it paints where as plain RGB
// values, so that a test can judge every text and stroke against what lies under it; the
// windows take them through ThemeColour (ThemeQt.h). The user chooses in View > Colour
// Theme: follow the desktop, light or dark.

#include "overview/Picture.h" // TRgb, the colour the show's pictures are drawn in

#include <string_view>

namespace lumora {

// ---- The user's choice and the theme it gives

enum class TThemeChoice { Desktop, Light, Dark };
enum class TThemeKind { Light, Dark };

// The words the settings keep: "desktop", "light", "dark".
const char* ThemeChoiceName(TThemeChoice choice);
// A word the settings hold; anything else (a damaged or newer setting) follows the desktop.
TThemeChoice ThemeChoiceFromName(std::string_view name);
// The theme drawn: the one chosen, or with Desktop the desktop's own.
TThemeKind ResolveTheme(TThemeChoice choice, bool desktopDark);
// A desktop's colours are dark when its windows are darker than their text.
bool IsDarkScheme(TRgb window, TRgb windowText);

// ---- Contrast, as the web's accessibility guidelines measure it: 1 for a colour on itself,
// 21 for black on white; body text wants 4.5, strokes and large marks 3.

double RelativeLuminance(TRgb colour);
double ContrastRatio(TRgb a, TRgb b);

// ---- What a theme paints

// The colours of the windows' controls (Qt's palette roles of the same names; DisabledText
// is the text of a control that takes no input).
enum class TPaletteRole {
    Window,
    WindowText,
    Base,
    AlternateBase,
    Text,
    Button,
    ButtonText,
    BrightText,
    Highlight,
    HighlightedText,
    Link,
    LinkVisited,
    ToolTipBase,
    ToolTipText,
    PlaceholderText,
    Light,
    Midlight,
    Mid,
    Dark,
    Shadow,
    DisabledText,
    Count
};

// The program's own colours, beyond the controls'.
enum class TThemeColour {
    // The main window's face, and the screens that share it (the macro screen)
    Panel,
    StatusPanel,
    StatusPanelText,
    // Level grids: the channel-number rows and the level rows, a hard level and a tracked
    // one, a selected cell with its hard and tracked levels, the row or key being edited
    ChannelRow,
    ChannelText,
    LevelRow,
    HardLevel,
    TrackedLevel,
    Selected,
    SelectedHard,
    SelectedTracked,
    CurrentRow,
    CurrentKey,
    // The cell cursor: a frame with a line inside it of the other brightness
    CursorOuter,
    CursorInner,
    // Texts that stand out: a caption in the program's blue, the Show Options' "All", a
    // warning, an error, what a comparison finds added and removed
    Accent,
    AllSections,
    Warning,
    Error,
    Added,
    Removed,
    // The profile chart
    ChartPlot,
    ChartGrid,
    ChartCurve,
    Count
};

TRgb PaletteColour(TThemeKind kind, TPaletteRole role);
TRgb ThemeColourOf(TThemeKind kind, TThemeColour colour);

} // namespace lumora
