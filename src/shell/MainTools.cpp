// The main window's Tools > Check Show... and File > Compare With... commands.

#include "shell/MainMenu.h"

#include "check/ShowCheckWindow.h"
#include "check/ShowCompareWindow.h"
#include "check/ShowSource.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"

#include <QFile>
#include <QFileInfo>

namespace lumora {

// Runs modally; the callback lets the check window move the editor to a screen at a given place.
void TfmMain::checkShow()
{
    TfmCheckShow window(
        state(), [this](TScreen which, const TShowPlace& place) { viewScreenAt(which, place); }, this);
    window.exec();
}

void TfmMain::compareWith()
{
    const auto chosen = m_services.dialogs->openShowOrImage(this, QString::fromLatin1(kCompareCaption), m_showsFolder);
    // Cancelling ends the command with nothing read.
    if (!chosen)
        return;
    std::optional<TShowSource> other, mine;
    {
        // The busy cursor covers only the reading and compiling, not the compare window.
        TBusyCursor busy(*m_ui);
        other = ReadShowSource(*m_ui, ToCorePath(*chosen));
        try {
            mine = CompiledShow(state());
        } catch (const ELumoraError& e) {
            throw ELumoraError(kMsgErrorCompiling, e.what());
        }
    }
    // The chosen file is the from side, the show being edited the to side.
    const TDiffSide from = other->side(), to = mine->side();
    TfmCompare window(this);
    window.showDiff(QFileInfo(*chosen).fileName(), ComparedSections(from, to, {1, 1, 1, 1, 1, 1, 1}),
                    DiffShows(from, to));
    window.exec();
}

} // namespace lumora
