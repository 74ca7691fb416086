// The main window's File > Merge From Show... command.

#include "shell/MainMenu.h"

#include "check/ShowSource.h"
#include "merge/MergeWindow.h"
#include "shell/ErrorHandler.h"
#include "show/LumoraError.h"

#include <QFile>
#include <QFileInfo>

namespace lumora {

void TfmMain::mergeFromShow()
{
    // A source that cannot be read is reported and changes nothing; the window stays open
    // for another one.
    const auto read = [this](const std::function<TShowSource()>& work,
                             const QString& name) -> std::optional<TNamedSource> {
        // The busy cursor lasts only for the read. An ELumoraError is shown through ErrorBoxText
        // and becomes nullopt, and in that case the merge window does not call setSource, so it
        // keeps its earlier source.
        try {
            TBusyCursor busy(*m_ui);
            return TNamedSource{work(), name};
        } catch (const ELumoraError& e) {
            m_ui->error(ErrorBoxText(e));
            return std::nullopt;
        }
    };
    const auto readFile = [this, read]() -> std::optional<TNamedSource> {
        const auto chosen =
            m_services.dialogs->openShowOrImage(this, QString::fromLatin1(kMergeCaption), m_showsFolder);
        // A cancelled file dialog gives nullopt, which leaves the merge window's source as it was.
        if (!chosen)
            return std::nullopt;
        const std::string path = ToCorePath(*chosen);
        return read([&] { return ReadShowSource(*m_ui, path); }, QFileInfo(*chosen).fileName());
    };
    const auto readDrive = [this, read]() -> std::optional<TNamedSource> {
        // The diskette's name for the window's label is the text "in drive A".
        return read([&] { return ReadShowSource(*m_ui, *m_disk); }, tr("in drive A"));
    };
    TfmMerge window(state().show(), state().globals.notes, readFile, readDrive, this);
    // Only OK applies the plan. The window accepts only while it holds a plan, so takePlan has one
    // here.
    if (window.exec() != QDialog::Accepted)
        return;
    ApplyMerge(state(), window.takePlan());
}

} // namespace lumora
