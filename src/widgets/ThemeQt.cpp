#include "widgets/ThemeQt.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

#include <vector>

namespace lumora {

namespace {

// What the desktop gave before the program chose anything: its style's name.
struct TDesktopLook {
    bool noted = false;
    QString style;
};

TDesktopLook& DesktopLook()
{
    static TDesktopLook look;
    return look;
}

TThemeChoice g_choice = TThemeChoice::Desktop;

void NoteDesktopLook()
{
    TDesktopLook& look = DesktopLook();
    if (look.noted)
        return;
    look.noted = true;
    look.style = QApplication::style()->name();
}

void UseStyle(const QString& name)
{
    if (QApplication::style()->name().compare(name, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(name);
}

bool IsDark(const QPalette& palette)
{
    return IsDarkScheme(ToRgb(palette.color(QPalette::Window)), ToRgb(palette.color(QPalette::WindowText)));
}

// Runs a widget's apply whenever the palette it inherits changes: the application's was
// set (a theme chosen, the desktop's scheme changed) or reached it through its parent.
class TThemeFollower final : public QObject {
public:
    TThemeFollower(QWidget* widget, std::function<void()> apply) : QObject(widget), m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) && !m_applying) {
            m_applying = true; // apply sets the palette itself
            m_apply();
            m_applying = false;
        }
        return false;
    }

private:
    std::function<void()> m_apply;
    bool m_applying = false;
};

} // namespace

QColor ToQColor(TRgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

TRgb ToRgb(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

TThemeKind CurrentThemeKind()
{
    // Asked for every cell a grid paints: judged again only when the palette changed.
    static qint64 key = -1;
    static TThemeKind kind = TThemeKind::Light;
    const QPalette palette = QGuiApplication::palette();
    if (palette.cacheKey() != key) {
        key = palette.cacheKey();
        kind = IsDark(palette) ? TThemeKind::Dark : TThemeKind::Light;
    }
    return kind;
}

TThemeKind ThemeKindOf(const QWidget& widget)
{
    return IsDark(widget.palette()) ? TThemeKind::Dark : TThemeKind::Light;
}

QColor ThemeColour(TThemeColour colour)
{
    return ToQColor(ThemeColourOf(CurrentThemeKind(), colour));
}

QPalette ThemePalette(TThemeKind kind)
{
    const auto colour = [kind](TPaletteRole role) { return ToQColor(PaletteColour(kind, role)); };
    struct TRole {
        QPalette::ColorRole qt;
        TPaletteRole theme;
    };
    static constexpr TRole kRoles[] = {
        {QPalette::Window, TPaletteRole::Window},
        {QPalette::WindowText, TPaletteRole::WindowText},
        {QPalette::Base, TPaletteRole::Base},
        {QPalette::AlternateBase, TPaletteRole::AlternateBase},
        {QPalette::Text, TPaletteRole::Text},
        {QPalette::Button, TPaletteRole::Button},
        {QPalette::ButtonText, TPaletteRole::ButtonText},
        {QPalette::BrightText, TPaletteRole::BrightText},
        {QPalette::Highlight, TPaletteRole::Highlight},
        {QPalette::HighlightedText, TPaletteRole::HighlightedText},
        {QPalette::Link, TPaletteRole::Link},
        {QPalette::LinkVisited, TPaletteRole::LinkVisited},
        {QPalette::ToolTipBase, TPaletteRole::ToolTipBase},
        {QPalette::ToolTipText, TPaletteRole::ToolTipText},
        {QPalette::PlaceholderText, TPaletteRole::PlaceholderText},
        {QPalette::Light, TPaletteRole::Light},
        {QPalette::Midlight, TPaletteRole::Midlight},
        {QPalette::Mid, TPaletteRole::Mid},
        {QPalette::Dark, TPaletteRole::Dark},
        {QPalette::Shadow, TPaletteRole::Shadow},
    };
    QPalette palette;
    for (const TRole& role : kRoles)
        palette.setColor(role.qt, colour(role.theme));
    // A control that takes no input: its texts faint, its face that of the window.
    const QColor disabled = colour(TPaletteRole::DisabledText);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                           QPalette::HighlightedText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, colour(TPaletteRole::Window));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, colour(TPaletteRole::Mid));
    return palette;
}

void UseThemeChoice(TThemeChoice choice)
{
    NoteDesktopLook();
    g_choice = choice;
    switch (choice) {
    case TThemeChoice::Desktop:
        UseStyle(DesktopLook().style);
        QApplication::setPalette(QPalette()); // the style's and the desktop's own
        break;
    case TThemeChoice::Light:
        UseStyle(DesktopLook().style);
        QApplication::setPalette(ThemePalette(TThemeKind::Light));
        break;
    case TThemeChoice::Dark:
        // Native styles (Windows' among them) draw some controls in the system's own light
        // colours whatever the palette says.
        UseStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(ThemePalette(TThemeKind::Dark));
        break;
    }
    // Every widget takes the new palette now (Qt itself tells only the windows, and only
    // once the event loop runs); those with colours of their own take them anew.
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &changed);
}

TThemeChoice CurrentThemeChoice()
{
    return g_choice;
}

void FollowTheme(QWidget* widget, std::function<void()> apply)
{
    apply();
    new TThemeFollower(widget, std::move(apply));
}

void PaintRoles(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, TThemeColour>> roles)
{
    FollowTheme(widget, [widget, roles = std::vector(roles)] {
        QPalette palette = widget->palette();
        for (const auto& [role, colour] : roles)
            palette.setColor(role, ThemeColour(colour));
        widget->setPalette(palette);
    });
}

QString ThemedIconPath(const QString& name, TThemeKind kind)
{
    return (kind == TThemeKind::Dark ? QStringLiteral(":/icons/dark/%1.png") : QStringLiteral(":/icons/%1.png"))
        .arg(name);
}

} // namespace lumora
