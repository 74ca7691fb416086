// The themes' rules: the choice as the settings keep it, which theme a choice gives, and
// that every text and mark of both themes reads against what it is drawn on.

#include "widgets/Theme.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

using C = TThemeColour;
using P = TPaletteRole;
constexpr TThemeKind kBoth[] = {TThemeKind::Light, TThemeKind::Dark};

std::string KindName(TThemeKind kind)
{
    return kind == TThemeKind::Dark ? "dark" : "light";
}

TEST(Theme, ChoiceKeptByNameAndUnknownNamesFollowTheDesktop)
{
    for (TThemeChoice choice : {TThemeChoice::Desktop, TThemeChoice::Light, TThemeChoice::Dark})
        EXPECT_EQ(ThemeChoiceFromName(ThemeChoiceName(choice)), choice);
    EXPECT_STREQ(ThemeChoiceName(TThemeChoice::Dark), "dark");
    for (const char* stored : {"", "Dark", "black", "dark ", "lightdark"})
        EXPECT_EQ(ThemeChoiceFromName(stored), TThemeChoice::Desktop) << '"' << stored << '"';
}

TEST(Theme, DesktopChoiceFollowsTheDesktopsScheme)
{
    struct TCase {
        TThemeChoice choice;
        bool desktopDark;
        TThemeKind drawn;
    };
    for (const TCase& c :
         {TCase{TThemeChoice::Desktop, false, TThemeKind::Light}, TCase{TThemeChoice::Desktop, true, TThemeKind::Dark},
          TCase{TThemeChoice::Light, true, TThemeKind::Light}, TCase{TThemeChoice::Dark, false, TThemeKind::Dark}})
        EXPECT_EQ(ResolveTheme(c.choice, c.desktopDark), c.drawn);

    // A desktop is dark when its windows are darker than their text: the usual light and
    // dark schemes, and a grey one either way.
    EXPECT_FALSE(IsDarkScheme({239, 239, 239}, {0, 0, 0}));
    EXPECT_TRUE(IsDarkScheme({49, 54, 59}, {252, 252, 252}));
    EXPECT_TRUE(IsDarkScheme({128, 128, 128}, {255, 255, 255}));
    EXPECT_FALSE(IsDarkScheme({128, 128, 128}, {0, 0, 0}));
    // Each theme's own palette says what it is.
    for (TThemeKind kind : kBoth)
        EXPECT_EQ(IsDarkScheme(PaletteColour(kind, P::Window), PaletteColour(kind, P::WindowText)),
                  kind == TThemeKind::Dark);
}

TEST(Theme, ContrastIsTheAccessibilityMeasure)
{
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({90, 90, 90}, {90, 90, 90}), 1.0);
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01); // the web's grey on white
    EXPECT_NEAR(ContrastRatio({255, 0, 0}, {255, 255, 255}), 4.0, 0.01);
}

// Every text and mark of both themes on what it is drawn on. Text wants 4.5:1, a stroke
// or a faint text (a disabled control, a selected tracked level) 3:1. The light theme keeps
// the console's colours: its pure red on the level colour is 2.5:1, and the dark theme must
// read at least as well as the console does everywhere.
TEST(Theme, EveryTextAndMarkReadsOnItsBackground)
{
    struct TPair {
        const char* what;
        TRgb (*fore)(TThemeKind);
        TRgb (*back)(TThemeKind);
        double light;
        double dark;
    };
#define PAL(role) [](TThemeKind k) { return PaletteColour(k, P::role); }
#define OWN(colour) [](TThemeKind k) { return ThemeColourOf(k, C::colour); }
    const TPair pairs[] = {
        {"window text", PAL(WindowText), PAL(Window), 4.5, 4.5},
        {"text in a box", PAL(Text), PAL(Base), 4.5, 4.5},
        {"text on alternate rows", PAL(Text), PAL(AlternateBase), 4.5, 4.5},
        {"button text", PAL(ButtonText), PAL(Button), 4.5, 4.5},
        {"selected text", PAL(HighlightedText), PAL(Highlight), 4.5, 4.5},
        {"tool tips", PAL(ToolTipText), PAL(ToolTipBase), 4.5, 4.5},
        {"links (help)", PAL(Link), PAL(Base), 4.5, 4.5},
        {"visited links", PAL(LinkVisited), PAL(Base), 4.5, 4.5},
        {"placeholder", PAL(PlaceholderText), PAL(Base), 4.5, 4.5},
        {"disabled text", PAL(DisabledText), PAL(Window), 3.0, 3.0},
        {"status panel", OWN(StatusPanelText), OWN(StatusPanel), 4.5, 4.5},
        {"text on the main window's face", PAL(WindowText), OWN(Panel), 4.5, 4.5},
        {"channel numbers", OWN(ChannelText), OWN(ChannelRow), 4.5, 4.5},
        {"hard levels", OWN(HardLevel), OWN(LevelRow), 4.5, 4.5},
        {"tracked levels", OWN(TrackedLevel), OWN(LevelRow), 2.5, 4.5},
        {"a selected hard level or channel", OWN(SelectedHard), OWN(Selected), 4.5, 4.5},
        {"a selected tracked level", OWN(SelectedTracked), OWN(Selected), 3.0, 4.5},
        {"the row being edited", PAL(Text), OWN(CurrentRow), 4.5, 4.5},
        {"the macro key being edited", PAL(Text), OWN(CurrentKey), 4.5, 4.5},
        {"captions in the program's blue", OWN(Accent), PAL(Window), 4.5, 4.5},
        {"the Show Options' All", OWN(AllSections), PAL(Window), 4.5, 4.5},
        {"warnings", OWN(Warning), PAL(Window), 4.5, 4.5},
        {"errors", OWN(Error), PAL(Window), 4.5, 4.5},
        {"added lines", OWN(Added), PAL(Base), 4.5, 4.5},
        {"removed lines", OWN(Removed), PAL(Base), 4.5, 4.5},
        {"the profile curve", OWN(ChartCurve), OWN(ChartPlot), 3.0, 3.0},
        {"the chart's labels", PAL(WindowText), PAL(Window), 4.5, 4.5},
    };
#undef PAL
#undef OWN
    for (TThemeKind kind : kBoth)
        for (const TPair& pair : pairs) {
            const double wanted = kind == TThemeKind::Dark ? pair.dark : pair.light;
            EXPECT_GE(ContrastRatio(pair.fore(kind), pair.back(kind)), wanted) << KindName(kind) << ": " << pair.what;
        }
}

// The cell cursor stands out on every fill a grid uses: one of its two lines at 3:1.
TEST(Theme, CellCursorStandsOutOnEveryFill)
{
    for (TThemeKind kind : kBoth) {
        const TRgb outer = ThemeColourOf(kind, C::CursorOuter), inner = ThemeColourOf(kind, C::CursorInner);
        const std::pair<const char*, TRgb> fills[] = {
            {"channel row", ThemeColourOf(kind, C::ChannelRow)}, {"level row", ThemeColourOf(kind, C::LevelRow)},
            {"selected", ThemeColourOf(kind, C::Selected)},      {"current row", ThemeColourOf(kind, C::CurrentRow)},
            {"current key", ThemeColourOf(kind, C::CurrentKey)}, {"box", PaletteColour(kind, P::Base)},
            {"highlight", PaletteColour(kind, P::Highlight)},
        };
        for (const auto& [what, fill] : fills) {
            EXPECT_GE(std::max(ContrastRatio(outer, fill), ContrastRatio(inner, fill)), 3.0)
                << KindName(kind) << ": " << what;
            // The outer line leads: it is the one that stands out on the fills of the
            // theme's own brightness.
            if ((RelativeLuminance(fill) < 0.18) == (kind == TThemeKind::Dark)) {
                EXPECT_GE(ContrastRatio(outer, fill), 3.0) << KindName(kind) << ": " << what;
            }
        }
    }
}

// Tracked and hard keep their meaning in both themes: tracked is a red, hard the grid's
// plain text; the selected cells and the channel rows stay apart from the level rows.
TEST(Theme, TrackedIsRedAndHardIsPlainInBothThemes)
{
    const auto isRed = [](TRgb c) { return c.r >= 200 && c.r - c.g >= 50 && c.r - c.b >= 50; };
    const auto isGrey = [](TRgb c) { return std::abs(c.r - c.g) <= 16 && std::abs(c.g - c.b) <= 16; };
    for (TThemeKind kind : kBoth) {
        const auto own = [kind](TThemeColour c) { return ThemeColourOf(kind, c); };
        EXPECT_TRUE(isRed(own(C::TrackedLevel))) << KindName(kind);
        EXPECT_TRUE(own(C::SelectedTracked).r - own(C::SelectedTracked).g >= 40 &&
                    own(C::SelectedTracked).r - own(C::SelectedTracked).b >= 40)
            << KindName(kind) << ": a selected tracked level stays a red";
        EXPECT_TRUE(isGrey(own(C::HardLevel))) << KindName(kind);
        EXPECT_GE(ContrastRatio(own(C::ChannelRow), own(C::LevelRow)), 1.4) << KindName(kind);
        EXPECT_GE(ContrastRatio(own(C::Selected), own(C::LevelRow)), 1.6) << KindName(kind);
        EXPECT_NE(own(C::Selected), own(C::ChannelRow));
    }
    // The light theme is the console's own.
    EXPECT_EQ(ThemeColourOf(TThemeKind::Light, C::ChannelRow), (TRgb{32, 192, 192}));
    EXPECT_EQ(ThemeColourOf(TThemeKind::Light, C::LevelRow), (TRgb{192, 208, 224}));
    EXPECT_EQ(ThemeColourOf(TThemeKind::Light, C::Selected), (TRgb{80, 112, 160}));
    EXPECT_EQ(ThemeColourOf(TThemeKind::Light, C::TrackedLevel), (TRgb{255, 0, 0}));
    EXPECT_EQ(ThemeColourOf(TThemeKind::Light, C::HardLevel), (TRgb{0, 0, 0}));
    EXPECT_EQ(ThemeColourOf(TThemeKind::Light, C::Panel), (TRgb{192, 208, 224}));
}

} // namespace
} // namespace lumora
