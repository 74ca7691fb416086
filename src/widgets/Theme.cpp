#include "widgets/Theme.h"

#include <array>
#include <cmath>

namespace lumora {

namespace {

constexpr int kRoles = static_cast<int>(TPaletteRole::Count);
constexpr int kColours = static_cast<int>(TThemeColour::Count);

// The controls: the light theme is the familiar light grey of the desktops; the dark one
// keeps every text at 4.5:1 or more against what it is written on.
constexpr std::array<TRgb, kRoles> kLightPalette{{
    {239, 239, 239}, // Window
    {0, 0, 0},       // WindowText
    {255, 255, 255}, // Base
    {247, 247, 247}, // AlternateBase
    {0, 0, 0},       // Text
    {239, 239, 239}, // Button
    {0, 0, 0},       // ButtonText
    {255, 255, 255}, // BrightText
    {38, 110, 180},  // Highlight
    {255, 255, 255}, // HighlightedText
    {0, 0, 238},     // Link
    {85, 26, 139},   // LinkVisited
    {255, 255, 220}, // ToolTipBase
    {0, 0, 0},       // ToolTipText
    {110, 110, 110}, // PlaceholderText
    {255, 255, 255}, // Light
    {202, 202, 202}, // Midlight
    {184, 184, 184}, // Mid
    {159, 159, 159}, // Dark
    {118, 118, 118}, // Shadow
    {120, 120, 120}, // DisabledText
}};

constexpr std::array<TRgb, kRoles> kDarkPalette{{
    {48, 48, 52},    // Window
    {230, 230, 230}, // WindowText
    {30, 30, 33},    // Base
    {40, 40, 44},    // AlternateBase
    {230, 230, 230}, // Text
    {60, 60, 65},    // Button
    {230, 230, 230}, // ButtonText
    {255, 255, 255}, // BrightText
    {38, 110, 180},  // Highlight
    {255, 255, 255}, // HighlightedText
    {110, 170, 255}, // Link
    {190, 150, 255}, // LinkVisited
    {60, 60, 65},    // ToolTipBase
    {230, 230, 230}, // ToolTipText
    {150, 150, 150}, // PlaceholderText
    {90, 90, 96},    // Light
    {72, 72, 78},    // Midlight
    {36, 36, 40},    // Mid
    {24, 24, 27},    // Dark
    {0, 0, 0},       // Shadow
    {125, 125, 125}, // DisabledText
}};

// The light theme is the console's: its panel and grid colours, black hard levels and pure
// red tracked ones. The dark theme keeps each meaning (a red for tracked, the brightest
// text for hard) on dark fills of the same hues.
constexpr std::array<TRgb, kColours> kLightColours{{
    {192, 208, 224}, // Panel
    {0, 255, 255},   // StatusPanel
    {0, 0, 0},       // StatusPanelText
    {32, 192, 192},  // ChannelRow
    {0, 0, 0},       // ChannelText
    {192, 208, 224}, // LevelRow
    {0, 0, 0},       // HardLevel
    {255, 0, 0},     // TrackedLevel
    {80, 112, 160},  // Selected
    {255, 255, 255}, // SelectedHard
    {255, 205, 200}, // SelectedTracked
    {221, 232, 248}, // CurrentRow
    {255, 255, 200}, // CurrentKey
    {0, 0, 0},       // CursorOuter
    {255, 255, 255}, // CursorInner
    {0, 0, 255},     // Accent
    {128, 0, 128},   // AllSections
    {200, 0, 0},     // Warning
    {160, 0, 0},     // Error
    {0, 110, 0},     // Added
    {170, 0, 0},     // Removed
    {255, 255, 255}, // ChartPlot
    {220, 220, 220}, // ChartGrid
    {200, 0, 0},     // ChartCurve
}};

constexpr std::array<TRgb, kColours> kDarkColours{{
    {34, 42, 54},    // Panel
    {0, 96, 104},    // StatusPanel
    {255, 255, 255}, // StatusPanelText
    {0, 70, 76},     // ChannelRow
    {225, 240, 240}, // ChannelText
    {26, 30, 40},    // LevelRow
    {240, 240, 240}, // HardLevel
    {255, 110, 100}, // TrackedLevel
    {38, 79, 130},   // Selected
    {255, 255, 255}, // SelectedHard
    {255, 175, 165}, // SelectedTracked
    {44, 62, 92},    // CurrentRow
    {80, 74, 30},    // CurrentKey
    {255, 255, 255}, // CursorOuter
    {0, 0, 0},       // CursorInner
    {120, 160, 255}, // Accent
    {220, 140, 230}, // AllSections
    {255, 110, 100}, // Warning
    {255, 120, 110}, // Error
    {110, 210, 110}, // Added
    {255, 120, 110}, // Removed
    {30, 30, 33},    // ChartPlot
    {72, 72, 78},    // ChartGrid
    {255, 110, 100}, // ChartCurve
}};

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

const char* ThemeChoiceName(TThemeChoice choice)
{
    switch (choice) {
    case TThemeChoice::Light: return "light";
    case TThemeChoice::Dark: return "dark";
    case TThemeChoice::Desktop: break;
    }
    return "desktop";
}

TThemeChoice ThemeChoiceFromName(std::string_view name)
{
    if (name == "light")
        return TThemeChoice::Light;
    if (name == "dark")
        return TThemeChoice::Dark;
    return TThemeChoice::Desktop;
}

TThemeKind ResolveTheme(TThemeChoice choice, bool desktopDark)
{
    switch (choice) {
    case TThemeChoice::Light: return TThemeKind::Light;
    case TThemeChoice::Dark: return TThemeKind::Dark;
    case TThemeChoice::Desktop: break;
    }
    return desktopDark ? TThemeKind::Dark : TThemeKind::Light;
}

bool IsDarkScheme(TRgb window, TRgb windowText)
{
    return RelativeLuminance(window) < RelativeLuminance(windowText);
}

double RelativeLuminance(TRgb colour)
{
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(TRgb a, TRgb b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

TRgb PaletteColour(TThemeKind kind, TPaletteRole role)
{
    const auto& table = kind == TThemeKind::Dark ? kDarkPalette : kLightPalette;
    return table[static_cast<std::size_t>(role)];
}

TRgb ThemeColourOf(TThemeKind kind, TThemeColour colour)
{
    const auto& table = kind == TThemeKind::Dark ? kDarkColours : kLightColours;
    return table[static_cast<std::size_t>(colour)];
}

} // namespace lumora
