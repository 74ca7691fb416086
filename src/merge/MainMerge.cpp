// The main window's File > Merge From Show... command.

#include "shell/MainMenu.h"

#include "check/ShowSource.h"
#include "merge/MergeWindow.h"

#include <QFile>
#include <QFileInfo>

namespace lumora {

void TfmMain::mergeFromShow()
{
    const auto chosen = m_services.dialogs->openShowOrImage(this, QString::fromLatin1(kMergeCaption), m_showsFolder);
    if (!chosen)
        return;
    std::optional<TShowSource> source;
    {
        // A source that cannot be read reaches the user through the general error handler;
        // nothing has changed then.
        TBusyCursor busy(*m_ui);
        source = ReadShowSource(*m_ui, QFile::encodeName(*chosen).toStdString());
    }
    TfmMerge window(m_state->show(), m_state->globals.notes, std::move(*source), QFileInfo(*chosen).fileName(), this);
    if (window.exec() != QDialog::Accepted)
        return;
    ApplyMerge(*m_state, window.takePlan());
}

} // namespace lumora
