// View > Colour Theme through the real menu: the choice applies at once, to every window,
// and is kept for the next start; every text of every window reads in both themes, the
// toolbar's icons keep their strokes on a dark toolbar, and tracked and hard levels keep
// their colours' meaning. With LUMORA_SCREENSHOTS set, a picture of every window in both
// themes is saved there (light-*.png, dark-*.png) for a person to look at.

#include "shell/HelpWindow.h"
#include "shell/HistoryWindow.h"
#include "shell/OpenBackupWindow.h"
#include "shell/ShellFixture.h"

#include "check/ShowCheckWindow.h"
#include "check/ShowCompareWindow.h"
#include "cues/CueEdit2.h"
#include "cues/CueList.h"
#include "exchange/AsciiExportDialog.h"
#include "exchange/PaperworkWindow.h"
#include "merge/MergeWindow.h"
#include "print/Preview.h"
#include "subs/SubList.h"
#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include "support/ConsistentShow.h"
#include "support/CueFixtures.h"
#include "support/WindowTests.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

const char* KindName(TThemeKind kind)
{
    return kind == TThemeKind::Dark ? "dark" : "light";
}

// What lies under a widget that paints no background of its own: the nearest that does.
QColor BackgroundUnder(const QWidget* w)
{
    for (const QWidget* x = w; x; x = x->parentWidget())
        if (x->autoFillBackground() || x->isWindow())
            return x->palette().color(x->backgroundRole());
    return {};
}

// The light theme's one pair below 4.5:1: the console's own pure red on its level colour.
bool ConsolesOwnRed(const QColor& fore, const QColor& back)
{
    return CurrentThemeKind() == TThemeKind::Light && fore == ThemeColour(TThemeColour::TrackedLevel) &&
           back == ThemeColour(TThemeColour::LevelRow);
}

void Judge(QStringList& faults, const QString& where, const QColor& fore, const QColor& back, double least = 4.5)
{
    if (!fore.isValid() || !back.isValid() || ConsolesOwnRed(fore, back))
        return;
    const double ratio = ContrastRatio(ToRgb(fore), ToRgb(back));
    if (ratio < least)
        faults << QStringLiteral("%1: %2 on %3, %4:1")
                      .arg(where, fore.name(), back.name(), QString::number(ratio, 'f', 2));
}

// Every text a person reads in window, against what it is written on: labels, buttons,
// boxes and the cells of the grids and lists in view.
QStringList UnreadableTexts(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->window() != window || !w->styleSheet().isEmpty())
            continue;
        const QString where =
            window->objectName() + QLatin1Char('/') +
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        const QPalette& p = w->palette();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->text().isEmpty())
                Judge(faults, where, p.color(label->foregroundRole()), BackgroundUnder(label));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            if (qobject_cast<QPushButton*>(button))
                Judge(faults, where, p.color(QPalette::ButtonText), p.color(QPalette::Button));
            else
                Judge(faults, where, p.color(button->foregroundRole()), BackgroundUnder(button));
        } else if (qobject_cast<QLineEdit*>(w)) {
            Judge(faults, where, p.color(QPalette::Text), p.color(QPalette::Base));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* model = view->model();
            if (!model)
                continue;
            const QRect shown = view->viewport()->rect();
            for (int row = 0; row < std::min(model->rowCount(), 80); ++row)
                for (int column = 0; column < std::min(model->columnCount(), 80); ++column) {
                    const QModelIndex index = model->index(row, column);
                    if (index.data().toString().isEmpty() || !view->visualRect(index).intersects(shown) ||
                        (view->selectionModel() && view->selectionModel()->isSelected(index)))
                        continue;
                    const QVariant fore = index.data(Qt::ForegroundRole);
                    const QVariant back = index.data(Qt::BackgroundRole);
                    Judge(faults, where + QStringLiteral(" cell %1,%2").arg(row).arg(column),
                          fore.isValid() ? fore.value<QBrush>().color() : p.color(QPalette::Text),
                          back.isValid() ? back.value<QBrush>().color() : p.color(QPalette::Base));
                }
        }
    }
    return faults;
}

// An icon reads when nearly half of its outline stands out: at 24 pixels a shape's edge
// is half smoothing, and a stroke is all edge. (The light icons drawn on the dark toolbar
// keep 0 to 0.25 of the faders' and lists' outlines.)
constexpr double kOutlineShare = 0.45;

// The share of an icon's outline (each drawn pixel, at least half opaque, next to one that
// is not) that stands at 3:1 or more against the toolbar under it: a shape reads by its
// edge, and a stroke is all edge.
double OutlineStandingOut(const QIcon& icon, const QColor& toolbar)
{
    const QImage image = icon.pixmap(QSize(24, 24), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const auto drawn = [&image](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixelColor(x, y).alpha() >= 128;
    };
    int edge = 0, standing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!drawn(x, y) || (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1)))
                continue;
            ++edge;
            const QColor c = image.pixelColor(x, y);
            const double a = c.alphaF();
            const auto over = [a](int ink, int under) {
                return static_cast<std::uint8_t>(qRound(ink * a + under * (1 - a)));
            };
            const TRgb seen{over(c.red(), toolbar.red()), over(c.green(), toolbar.green()),
                            over(c.blue(), toolbar.blue())};
            if (ContrastRatio(seen, ToRgb(toolbar)) >= 3.0)
                ++standing;
        }
    return edge == 0 ? 0.0 : double(standing) / edge;
}

void ShootIn(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QStringLiteral("/%1-%2.png").arg(QLatin1String(KindName(CurrentThemeKind())), name));
}

} // namespace

class TestMainTheme final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        UseThemeChoice(TThemeChoice::Desktop);
        QCOMPARE(CurrentThemeKind(), TThemeKind::Light); // no desktop here: its colours are light
    }

    // The menu offers the three choices with the one in use marked; a choice applies at
    // once to the windows already open and is kept for the next start.
    void themeMenuChoosesAppliesAndRemembers()
    {
        QTemporaryDir folder;
        QSettings settings(folder.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
        const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
        {
            TShellHarness h({}, &settings);
            auto* menu = h.main->findChild<QMenu*>(QStringLiteral("mnuColourTheme"));
            QVERIFY(menu);
            QCOMPARE(menu->title(), QStringLiteral("Co&lour Theme"));
            QStringList items;
            for (QAction* a : menu->actions())
                items << a->text();
            QCOMPARE(items, (QStringList{"&Follow the Desktop", "&Light", "&Dark"}));
            QVERIFY(h.action("mnuThemeDesktop")->isChecked());
            QCOMPARE(ThemeChoiceForRun(&settings), TThemeChoice::Desktop);

            QWidget* central = h.main->centralWidget();
            QLabel* panel = h.main->statusPanel();
            QCOMPARE(central->palette().color(QPalette::Window), QColor(192, 208, 224));

            h.trigger("mnuThemeDark");
            QCOMPARE(CurrentThemeKind(), TThemeKind::Dark);
            QVERIFY(h.action("mnuThemeDark")->isChecked() && !h.action("mnuThemeDesktop")->isChecked());
            QCOMPARE(QApplication::palette().color(QPalette::Window),
                     ToQColor(PaletteColour(TThemeKind::Dark, TPaletteRole::Window)));
            QCOMPARE(central->palette().color(QPalette::Window), ThemeColour(TThemeColour::Panel));
            QCOMPARE(panel->palette().color(QPalette::Window), ThemeColour(TThemeColour::StatusPanel));
            QCOMPARE(panel->palette().color(QPalette::WindowText), ThemeColour(TThemeColour::StatusPanelText));
            // The big buttons' texts read on them.
            QVERIFY2(UnreadableTexts(h.main.get()).isEmpty(), qPrintable(UnreadableTexts(h.main.get()).join('\n')));
            settings.sync();
            QCOMPARE(ThemeChoiceForRun(&settings), TThemeChoice::Dark);

            h.trigger("mnuThemeLight");
            QCOMPARE(CurrentThemeKind(), TThemeKind::Light);
            QCOMPARE(central->palette().color(QPalette::Window), QColor(192, 208, 224));
            QCOMPARE(ThemeChoiceForRun(&settings), TThemeChoice::Light);

            h.trigger("mnuThemeDesktop");
            QCOMPARE(QApplication::palette().color(QPalette::Window), desktopWindow);
            QCOMPARE(ThemeChoiceForRun(&settings), TThemeChoice::Desktop);

            h.trigger("mnuThemeDark");
        }
        // The next start: the program takes the kept choice before it makes a window, and the
        // menu marks it.
        settings.sync();
        QCOMPARE(ThemeChoiceForRun(&settings), TThemeChoice::Dark);
        UseThemeChoice(TThemeChoice::Desktop);
        UseThemeChoice(ThemeChoiceForRun(&settings));
        TShellHarness again({}, &settings);
        QVERIFY(again.action("mnuThemeDark")->isChecked());
        QCOMPARE(again.main->centralWidget()->palette().color(QPalette::Window),
                 ToQColor(ThemeColourOf(TThemeKind::Dark, TThemeColour::Panel)));

        // A setting the program does not know follows the desktop.
        settings.setValue(QStringLiteral("View/theme"), QStringLiteral("midnight"));
        QCOMPARE(ThemeChoiceForRun(&settings), TThemeChoice::Desktop);
    }

    // Every window the program opens, in both themes: each text it shows reads against
    // what it is written on.
    void everyWindowReadsInBothThemes()
    {
        TShellHarness h(EditorWindows());
        FillConsistentFullShow(h.state().show(), 41);
        h.main->document().catchUp();
        h.main->createWindows();
        TEditorState& state = h.state();

        // The windows made on demand, made here once.
        std::vector<std::unique_ptr<QWidget>> own;
        const auto keep = [&own](QWidget* w) {
            own.emplace_back(w);
            return w;
        };
        QList<QWidget*> windows{h.main.get()};
        for (QDialog* d : h.main->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            windows << d;
        windows << h.main->viewWindow(TView::ShowOverview);
        auto* help = new TfmHelp;
        help->showTopic(kHelpContents);
        windows << keep(help);
        windows << keep(new TfmHistory(h.main->document(), [](std::size_t) {}));
        windows << keep(new TfmCheckShow(state, [](TScreen, const TShowPlace&) {}));
        windows << keep(new TfmCompare);
        windows << keep(new TfmMerge(state.show(), {}, {}, {}));
        windows << keep(new TfmOpenBackup({}));
        windows << keep(new TfmPaperworkPages(state.show(), TPaperwork::CueSheet));
        windows << keep(new TfmAsciiExport);
        QVERIFY(windows.size() > 40);

        for (TThemeChoice theme : {TThemeChoice::Light, TThemeChoice::Dark}) {
            UseThemeChoice(theme);
            QStringList faults;
            for (QWidget* w : windows) {
                QVERIFY(w);
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
                QCoreApplication::processEvents();
                ShootIn(w, w->objectName());
                faults << UnreadableTexts(w);
                if (w != h.main.get())
                    w->hide();
            }
            QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String(KindName(CurrentThemeKind())) + QStringLiteral(":\n") +
                                                  faults.join(QLatin1Char('\n'))));
        }
    }

    // The toolbar's icons are drawn for each theme: most of what each draws stands out
    // against the toolbar, the fader icons' tracks included.
    void toolbarIconsKeepTheirStrokesInBothThemes()
    {
        TShellHarness h;
        auto* toolBar = h.main->findChild<QToolBar*>(QStringLiteral("ToolBar"));
        for (TThemeChoice theme : {TThemeChoice::Light, TThemeChoice::Dark}) {
            UseThemeChoice(theme);
            const QColor under = toolBar->palette().color(QPalette::Window);
            for (QAction* a : toolBar->actions()) {
                if (a->isSeparator())
                    continue;
                const double share = OutlineStandingOut(a->icon(), under);
                QVERIFY2(share >= kOutlineShare,
                         qPrintable(QStringLiteral("%1 %2: %3 of its strokes stand out")
                                        .arg(QLatin1String(KindName(CurrentThemeKind())), a->objectName())
                                        .arg(share, 0, 'f', 2)));
            }
            ShootIn(toolBar, QStringLiteral("toolbar"));
        }
        // The dark theme has icons of its own, not the light ones.
        UseThemeChoice(TThemeChoice::Dark);
        const QImage dark = h.action("tbCueEditor")->icon().pixmap(24, 24).toImage();
        UseThemeChoice(TThemeChoice::Light);
        QVERIFY(h.action("tbCueEditor")->icon().pixmap(24, 24).toImage() != dark);
    }

    // In the dark theme a tracked level is a red and a hard one the grid's plain text, on the
    // dark level colour, as the cue editor shows them and as they are typed.
    void trackedAndHardKeepTheirMeaningInTheDark()
    {
        TShellHarness h(EditorWindows());
        SetCues(h.state().show().cueList, {{10, kCueTrack, {{3, 40}}}, {20, kCueTrack, {{4, 60}}}});
        h.main->document().catchUp();
        UseThemeChoice(TThemeChoice::Dark);
        auto* editor = qobject_cast<TfmCueEdit2*>(h.main->screen(TScreen::CueEditor));
        QVERIFY(editor);
        editor->openAt({.item = 2});
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto* grid = editor->findChild<TGrid*>(QStringLiteral("tsGrid1"));
        const auto level = [grid](int channel) {
            return grid->gridModel().index(CueGridLevelRow(channel, grid->columns()),
                                           CueGridColumn(channel, grid->columns()));
        };
        QCOMPARE(level(3).data().toString(), QStringLiteral("40")); // tracked from cue 1
        QCOMPARE(level(3).data(Qt::ForegroundRole).value<QColor>(), ThemeColour(TThemeColour::TrackedLevel));
        QCOMPARE(level(4).data(Qt::ForegroundRole).value<QColor>(), ThemeColour(TThemeColour::HardLevel));
        QCOMPARE(level(4).data(Qt::BackgroundRole).value<QColor>(), ThemeColour(TThemeColour::LevelRow));
        QVERIFY(ThemeColour(TThemeColour::TrackedLevel) != QColor(Qt::red)); // the dark theme's own red
        QVERIFY(ThemeColour(TThemeColour::LevelRow).lightness() < 64);
        QVERIFY2(UnreadableTexts(editor).isEmpty(), qPrintable(UnreadableTexts(editor).join('\n')));

        // Typing into a tracked cell: the text turns to the hard colour, emptied to the red.
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        grid->setFocus();
        grid->setCurrentIndex(level(3));
        QTest::keyClicks(grid, QStringLiteral("6"));
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(cell);
        QCOMPARE(cell->palette().color(QPalette::Text), ThemeColour(TThemeColour::HardLevel));
        QCOMPARE(cell->palette().color(QPalette::Base), ThemeColour(TThemeColour::LevelRow));
        QTest::keyClick(cell, Qt::Key_Backspace);
        QCOMPARE(cell->palette().color(QPalette::Text), ThemeColour(TThemeColour::TrackedLevel));
        QTest::keyClick(cell, Qt::Key_Escape);
        ShootIn(editor, QStringLiteral("cueeditor-levels"));
        h.messages.answerNo();
        editor->reject();
    }

    // The submaster list's page buttons are painted by a style sheet: it follows the theme.
    void pageButtonsFollowTheTheme()
    {
        TShellHarness h(EditorWindows());
        QDialog* list = h.main->screen(TScreen::SubList);
        auto* page1 = list->findChild<QPushButton*>(QStringLiteral("SubPanel1"));
        QVERIFY(page1);
        const QString light = page1->styleSheet();
        UseThemeChoice(TThemeChoice::Dark);
        const QColor selected = ThemeColour(TThemeColour::Selected);
        QVERIFY(page1->styleSheet() != light);
        QVERIFY2(page1->styleSheet().contains(
                     QStringLiteral("%1, %2, %3").arg(selected.red()).arg(selected.green()).arg(selected.blue())),
                 qPrintable(page1->styleSheet()));
    }
};

LUMORA_EDITOR_TEST_MAIN(TestMainTheme)
#include "MainThemeTest.moc"
