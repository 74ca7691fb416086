#include "document/ShowDocument.h"

#include "disk/ShowDisk.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "store/Recovery.h"

#include <ctime>

namespace lumora {

namespace {

// Runs work at the end of a scope, whichever way it is left.
template <class F> class TAtExit final {
public:
    explicit TAtExit(F work) : m_work(std::move(work)) {}
    ~TAtExit() { m_work(); }
    TAtExit(const TAtExit&) = delete;
    TAtExit& operator=(const TAtExit&) = delete;

private:
    F m_work;
};

} // namespace

std::string ExtractFileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ProjectChangedQuestion(const std::string& fileName)
{
    return "The project " + ExtractFileName(fileName) + " has changed! Do you want to save the changes?";
}

TShowDocument::TShowDocument(IUserInterface& ui, std::string backupsFolder)
    : m_state(std::make_unique<TEditorState>(ui)), m_backupsFolder(std::move(backupsFolder))
{
}

TShowDocument::~TShowDocument() = default;

void TShowDocument::setFileName(const std::string& name)
{
    m_state->globals.fileName = name;
    m_state->globals.showChanged = 0;
    m_recoveredFrom.clear();
    if (m_onFileName)
        m_onFileName();
}

// ---- Questions

bool TShowDocument::askStartNew()
{
    std::string question = kMsgStartNew;
    if (changed())
        question += std::string("\n") + kMsgUnsavedLost;
    return ui().askYesNo(question, IUserInterface::Icon::Warning);
}

bool TShowDocument::askOpenOver()
{
    return !changed() ||
           ui().askYesNo(std::string(kMsgOpenNew) + "\n" + kMsgUnsavedLost, IUserInterface::Icon::Warning);
}

bool TShowDocument::askReadDiskInto()
{
    return (fileName().empty() && !changed()) || ui().askYesNo(kMsgImportDiskInto, IUserInterface::Icon::Confirmation);
}

IUserInterface::Answer TShowDocument::askSaveBeforeClose()
{
    if (!changed())
        return IUserInterface::Answer::No;
    const std::string question = fileName().empty() ? kMsgSaveNewShow : ProjectChangedQuestion(fileName());
    return ui().askYesNoCancel(question, IUserInterface::Icon::Warning);
}

// ---- File commands

void TShowDocument::newShow()
{
    auto& g = m_state->globals;
    show().ResetShow();
    setFileName({});
    g.notes.clear();
    g.newShow = 1;
}

bool TShowDocument::open(const std::string& path)
{
    m_state->globals.newShow = 0;
    if (!CheckShowFile(*m_state, path))
        return false;
    TBusyCursor busy(ui());
    m_state->setAllPresent();
    LoadShowFile(*m_state, path);
    m_state->globals.loadedFromFile = 1;
    setFileName(path);
    return true;
}

void TShowDocument::openRecovered(const TRecoverySnapshot& snapshot)
{
    TBusyCursor busy(ui());
    LoadRecoverySnapshot(*m_state, snapshot);
    auto& g = m_state->globals;
    g.newShow = 0;
    g.loadedFromFile = 1;
    setFileName({});
    g.showChanged = 1;
    m_recoveredFrom = snapshot.fileName;
}

void TShowDocument::importFrom(const std::string& path)
{
    auto& g = m_state->globals;
    TBusyCursor busy(ui());
    const TAtExit done([&g] { g.importing = 0; });
    g.importing = 1;
    LoadShowFile(*m_state, path); // no size check: a longer file gives its first bytes
    g.showChanged = 1;
}

void TShowDocument::saveInto(const std::string& path, TBackup backup)
{
    try {
        if (backup == TBackup::Keep) {
            std::string why = "no folder for backups";
            if (m_backupsFolder.empty() || !BackUpShowFile(path, m_backupsFolder, std::time(nullptr), &why))
                throw ELumoraError(std::string(kMsgBackupFailed) + "\n" + why, why);
        }
        SaveShowFile(*m_state, path);
    } catch (...) {
        // Nothing was saved: the show must still count as changed, or closing would drop
        // it without asking.
        m_state->globals.showChanged = 1;
        throw;
    }
}

void TShowDocument::save(TBackup backup)
{
    TBusyCursor busy(ui());
    const std::string path = fileName();
    setFileName(path);
    saveInto(path, backup);
}

void TShowDocument::saveAs(const std::string& path, TBackup backup)
{
    TBusyCursor busy(ui());
    setFileName(path);
    saveInto(path, backup);
}

// ---- Diskette

bool TShowDocument::readShowDisk(TDirDisk& disk)
{
    auto& g = m_state->globals;
    bool read = false;
    {
        const TAtExit hidePanel([this] { ui().hideStatus(); });
        TBusyCursor busy(ui());
        read = ReadShowDisk(*m_state, disk, g.driveLetter);
    }
    if (read)
        g.loadedFromDiskette = 1; // the changed flag and the name stay as they are
    else
        ui().error(kMsgErrorReadingDisk);
    return read;
}

bool TShowDocument::writeShowDisk(TDirDisk& disk)
{
    // A failed write leaves the panel up behind its box: it names the section the write
    // stopped at.
    const TAtExit hidePanel([this] { ui().hideStatus(); });
    bool written = false;
    {
        TBusyCursor busy(ui());
        written = WriteShowDisk(*m_state, disk, m_state->globals.driveLetter);
    }
    if (!written)
        ui().error(kMsgErrorWritingDisk);
    return written;
}

// ---- Reset

void TShowDocument::reset(TReset what)
{
    TShow& s = show();
    auto& g = m_state->globals;
    switch (what) {
    case TReset::Cues: s.ResetCues(); break;
    case TReset::Subs: s.ResetAllSubs(); break;
    case TReset::Patches: s.UnityPatches(); break;
    case TReset::Profiles: s.SetDefaultProfiles(); break;
    case TReset::Effects: s.ResetAllEffects(); break;
    case TReset::Macros: s.ResetAllMacros(); break;
    case TReset::All:
        s.ResetCues();
        s.ResetAllSubs();
        s.ResetAllEffects();
        s.ResetAllMacros();
        s.ResetQuorvel();
        s.UnityPatches();
        s.SetDefaultProfiles();
        g.loadedFromDiskette = 0;
        g.loadedFromFile = 0;
        g.notes.clear();
        break;
    }
    g.showChanged = 1;
}

} // namespace lumora
