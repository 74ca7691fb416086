// View > Colour Theme: follow the desktop, light or dark; the choice is kept in the
// settings and used from the next start on.

#include "shell/MainMenu.h"
#include "widgets/ThemeQt.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

namespace lumora {

namespace {

constexpr const char* kSettingTheme = "View/theme";

struct TThemeItem {
    const char* objectName;
    const char* text;
    const char* hint;
    TThemeChoice choice;
};

constexpr TThemeItem kThemeItems[] = {
    {"mnuThemeDesktop", kMenuThemeDesktop, "Light or dark, as the desktop is", TThemeChoice::Desktop},
    {"mnuThemeLight", kMenuThemeLight, "Dark text on light windows", TThemeChoice::Light},
    {"mnuThemeDark", kMenuThemeDark, "Light text on dark windows, for working in a dark theatre", TThemeChoice::Dark},
};

} // namespace

TThemeChoice ThemeChoiceForRun(const QSettings* settings)
{
    if (!settings)
        return TThemeChoice::Desktop;
    return ThemeChoiceFromName(settings->value(QString::fromLatin1(kSettingTheme)).toString().toStdString());
}

void TfmMain::buildThemeMenu(QMenu* view)
{
    QMenu* theme = view->addMenu(tr(kMenuColourTheme));
    theme->setObjectName(QStringLiteral("mnuColourTheme"));
    auto* group = new QActionGroup(theme);
    for (const TThemeItem& item : kThemeItems) {
        QAction* action = addAction(theme, item.objectName, tr(item.text), [this, c = item.choice] { chooseTheme(c); });
        action->setCheckable(true);
        action->setActionGroup(group);
        action->setStatusTip(tr(item.hint));
    }
    // The mark shows the theme in use, also one chosen before this window was made.
    const auto mark = [theme] {
        for (const TThemeItem& item : kThemeItems)
            if (auto* action = theme->findChild<QAction*>(QString::fromLatin1(item.objectName)))
                action->setChecked(item.choice == CurrentThemeChoice());
    };
    mark();
    connect(theme, &QMenu::aboutToShow, theme, mark);
}

void TfmMain::chooseTheme(TThemeChoice choice)
{
    UseThemeChoice(choice);
    if (m_services.settings)
        m_services.settings->setValue(QString::fromLatin1(kSettingTheme), QString::fromLatin1(ThemeChoiceName(choice)));
}

} // namespace lumora
