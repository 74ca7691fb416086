#include "shell/Startup.h"

#include "shell/ErrorHandler.h"
#include "shell/PlatformQt.h"
#include "shell/QtUserInterface.h"
#include "shell/splash3.h"

#include <QLabel>
#include <QProgressBar>

static void InitResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(lumora);
}

namespace lumora {

void InitShellResources()
{
    static const bool done = (InitResourcesOutsideNamespace(), true);
    (void)done;
}

std::unique_ptr<TfmMain> StartEditor(const TShellServices& services, TWindowRegistry windows, TStartTrace* trace)
{
    InitShellResources();
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramTitle));

    TStartTrace local;
    TStartTrace& t = trace ? *trace : local;

    auto splash = std::make_unique<TfmSplash3>();
    splash->show();
    splash->repaint();
    const auto step = [&] {
        splash->step();
        ++t.splashSteps;
    };
    step();

    auto main = std::make_unique<TfmMain>(services, std::move(windows));
    main->show(); // at once, with "Loading Editor - Please Wait . . ."
    main->statusPanel()->repaint();
    splash->raise();

    // The 13 other steps. The editing screens, dialogs and report windows are made when a
    // command first shows them (then kept and reused): making all of them here took four
    // fifths of the start, for windows a session may never open.
    for (int i = 1; i < kSplashSteps; ++i) {
        step();
        if (i == kSplashSteps / 2) {
            if (main->statusPanel()->isVisible())
                t.statusWhileLoading = main->statusPanel()->text();
            QCoreApplication::processEvents();
        }
    }

    main->startupFinished();
    t.splashBarAtEnd = splash->bar()->value();
    splash->hide();
    splash.reset();
    QCoreApplication::processEvents();
    return main;
}

bool TEditorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TMessageBoxPresenter presenter;
        TQtUserInterface ui(presenter);
        ShowCurrentException(ui);
        return false;
    }
}

} // namespace lumora
