/*
 * Keeps each framed window at least as wide as its title bar needs, and gives windows that open
 * maximised a usable size of their own. An application-wide event filter catches the Show of every
 * framed top-level window or dialog and hands it to FitTitle. FitTitle measures the need with
 * TitleBarWidth, then widens the window by whichever means its layout leaves open. ScreenRoom
 * picks the window's screen, else the primary one, and OpenMaximised sizes the window from that
 * area before asking for the maximised state.
 */
#include "widgets/WindowSizes.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

class TWindowRules final : public QObject {
public:
    using QObject::QObject;

    // The filter always returns false, so the Show event still reaches the window; the widening
    // only runs before it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !(widget->windowFlags() & Qt::FramelessWindowHint))
                FitTitle(*widget);
        }
        return false;
    }
};

} // namespace

int TitleBarWidth(const QWidget& window)
{
    const QString title = window.windowTitle().remove(QStringLiteral("[*]"));
    if (title.isEmpty())
        return 0;
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const Qt::WindowFlags flags = window.windowFlags();
    int buttons = 1; // close
    if (flags & Qt::WindowMinimizeButtonHint)
        ++buttons;
    if (flags & Qt::WindowMaximizeButtonHint)
        ++buttons;
    if (flags & Qt::WindowSystemMenuHint)
        ++buttons; // the window's icon
    // A title bar centres its title on some desktops: the buttons' room on both sides.
    const int line = metrics.height();
    // Example: a line height of 16 with four buttons gives a side of 4*16*5/2+16 = 176. A title
    // 100 pixels wide then needs ceil(115) + 2*176 = 467.
    const int side = buttons * line * 5 / 2 + line;
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(title) * 1.15)) + 2 * side;
}

void FitTitle(QWidget& window)
{
    const int need = TitleBarWidth(window);
    QLayout* layout = window.layout();
    if (layout)
        layout->activate();
    // Capping the need at maximumWidth stops a window that cannot grow that far from being widened
    // on every show.
    if (window.width() >= need && window.minimumWidth() >= std::min(need, window.maximumWidth()))
        return;
    // A fixed-size layout sets the window's size itself and would undo a new minimum width, so the
    // margins grow instead. An extra of 7 goes 3 to the left and 4 to the right.
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        // The layout fixes the window to its contents: wider margins widen it.
        const int extra = need - window.width();
        if (extra <= 0)
            return;
        QMargins margins = layout->contentsMargins();
        margins.setLeft(margins.left() + extra / 2);
        margins.setRight(margins.right() + extra - extra / 2);
        layout->setContentsMargins(margins);
        layout->activate();
    } else if (window.minimumWidth() == window.maximumWidth()) {
        window.setFixedWidth(std::max(need, window.width()));
    } else {
        window.setMinimumWidth(std::max(need, window.minimumWidth()));
        if (window.width() < need)
            window.resize(need, window.height());
    }
}

QRect ScreenRoom(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024 by 768 area at the origin stands in.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void OpenMaximised(QWidget& window)
{
    const QRect room = ScreenRoom(window);
    // A room of 1920 by 1080 gives 1728 by 972, centred on the room's centre.
    const QSize size = room.size() * 9 / 10;
    window.resize(size);
    window.move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void InstallWindowRules(QApplication& app)
{
    // The application is the filter's parent, so the filter lives as long as the application.
    app.installEventFilter(new TWindowRules(&app));
}

} // namespace lumora
