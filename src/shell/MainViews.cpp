// The main window's windows of their own (View > Show Overview...): made on first use,
// then shown and brought to the front; they stay open beside the main window.

#include "shell/MainMenu.h"

#include <QDialog>

namespace lumora {

QDialog* TfmMain::viewWindow(TView which)
{
    std::unique_ptr<QDialog>& window = m_views[static_cast<std::size_t>(which)];
    if (!window)
        if (const TWindowFactory* factory = m_registry.view(which))
            window.reset((*factory)(*m_context, this));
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

} // namespace lumora
