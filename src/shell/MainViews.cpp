// The main window's windows of their own (View > Show Overview...): made on first use,
// then shown and brought to the front; they stay open beside the main window.
//
// They are made without a parent: an editing window is modal to the main window alone, so
// a window outside the main window's family stays usable while one is open. They open on
// the main window's screen and close with it.

#include "shell/MainMenu.h"

#include <QDialog>

namespace lumora {

QDialog* TfmMain::viewWindow(TView which)
{
    std::unique_ptr<QDialog>& window = m_views[static_cast<std::size_t>(which)];
    const TWindowFactory* factory = m_registry.view(which);
    if (!window && factory) {
        window.reset((*factory)(*m_context, nullptr));
        window->setScreen(QWidget::screen());
        window->setAttribute(Qt::WA_QuitOnClose, false); // the main window's close ends the program
    }
    return window.get();
}

void TfmMain::showView(TView which)
{
    QDialog* window = viewWindow(which);
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void TfmMain::closeViews()
{
    for (const std::unique_ptr<QDialog>& window : m_views)
        if (window)
            window->close();
}

} // namespace lumora
