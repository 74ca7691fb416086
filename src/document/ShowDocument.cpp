#include "document/ShowDocument.h"

#include "disk/ShowDisk.h"
#include "show/LumoraError.h"
#include "show/ScopeExit.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "store/Recovery.h"
#include "store/SaveLock.h"
#include "store/Utf8Path.h"

#include <ctime>

namespace lumora {

std::string ExtractFileName(const std::string& path)
{
    // The platform's own separators: on Windows a backslash and a drive's colon end a folder too.
    return PathUtf8(Utf8Path(path).filename());
}

std::string ProjectChangedQuestion(const std::string& fileName)
{
    return "The project " + ExtractFileName(fileName) + " has changed! Do you want to save the changes?";
}

std::string SaveBusyMessage(const std::string& busy)
{
    return "The show was not saved: " + busy + ". Try again once it has finished.";
}

std::string ResetStepName(TReset what)
{
    switch (what) {
    case TReset::Cues: return "Reset Cues";
    case TReset::Subs: return "Reset Subs";
    case TReset::Patches: return "Reset Patches";
    case TReset::Profiles: return "Reset Profiles";
    case TReset::Effects: return "Reset Effects";
    case TReset::Macros: return "Reset Macros";
    case TReset::All: return "Reset All";
    }
    return "Reset";
}

TShowDocument::TShowDocument(IUserInterface& ui, std::string backupsFolder)
    : m_state(std::make_unique<TEditorState>(ui)), m_backupsFolder(std::move(backupsFolder))
{
    m_state->setChangeListener([this](std::string_view by) { record(by); });
    // The new state holds the new, empty show: its history's first copy waits for the
    // first change, so that starting the program or a command costs no compile.
    m_history.startNew();
}

// ---- History

void TShowDocument::startHistory()
{
    try {
        m_history.start(*m_state);
    } catch (const ELumoraError&) {
        // A show that cannot be compiled has no history until it can; every save of it
        // says why.
    }
    historyMoved();
}

void TShowDocument::historyMoved()
{
    if (m_onHistory)
        m_onHistory();
}

void TShowDocument::record(std::string_view by)
{
    try {
        m_history.record(*m_state, by, std::time(nullptr));
    } catch (const ELumoraError&) {
        startHistory(); // the show counts as changed; its history starts again from here
        m_history.forgetSaved();
    }
    historyMoved(); // a change that left no step still marks the show as changed
}

void TShowDocument::catchUp()
{
    record("Other changes");
}

void TShowDocument::undo()
{
    catchUp();
    m_history.undo(*m_state);
    historyMoved();
}

void TShowDocument::redo()
{
    catchUp();
    m_history.redo(*m_state);
    historyMoved();
}

void TShowDocument::jumpTo(std::size_t position)
{
    catchUp();
    try {
        m_history.jumpTo(*m_state, position);
    } catch (...) {
        historyMoved(); // it went as far as it could
        throw;
    }
    historyMoved();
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

std::string TShowDocument::lossLines() const
{
    std::string lines = std::string("\n") + kMsgUnsavedLost;
    if (!m_backupsFolder.empty())
        lines += std::string("\n") + kMsgUnsavedWillBeKept;
    return lines;
}

bool TShowDocument::askStartNew(TBackupReason reason)
{
    std::string question = kMsgStartNew;
    if (changed())
        question += lossLines();
    return ui().askYesNo(question, IUserInterface::Icon::Warning) && keepUnsaved(reason);
}

bool TShowDocument::askOpenOver()
{
    return !changed() || ui().askYesNo(kMsgOpenNew + lossLines(), IUserInterface::Icon::Warning);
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

// ---- Keeping discarded work

bool TShowDocument::keepUnsaved(TBackupReason reason)
{
    if (!changed() || m_backupsFolder.empty())
        return true;
    std::string why;
    std::string kept;
    bool ok = false;
    try {
        const auto scratch = std::make_unique<TShowImage>();
        CompileSnapshotImage(*m_state, *scratch);
        ok = KeepUnsavedShow(scratch->file(), fileName(), m_backupsFolder, std::time(nullptr), reason, &why, &kept);
    } catch (const ELumoraError& e) {
        why = e.detail().empty() ? e.what() : std::string(e.what()) + " (" + e.detail() + ")";
    }
    if (ok) {
        if (!kept.empty())
            ui().notice(kMsgUnsavedKept);
        return true;
    }
    return ui().askYesNo(std::string(kMsgUnsavedNotKept) + "\n" + why + "\n" + kMsgDiscardAnyway,
                         IUserInterface::Icon::Warning);
}

// ---- File commands

void TShowDocument::newShow()
{
    auto& g = m_state->globals;
    show().ResetShow();
    setFileName({});
    g.notes.clear();
    g.newShow = 1;
    startHistory();
}

bool TShowDocument::open(const std::string& path)
{
    m_state->globals.newShow = 0;
    if (!CheckShowFile(ui(), path, true) || !keepUnsaved(TBackupReason::Open))
        return false;
    TBusyCursor busy(ui());
    m_state->setAllPresent();
    LoadShowFile(*m_state, path);
    m_state->globals.loadedFromFile = 1;
    setFileName(path);
    startHistory();
    return true;
}

bool TShowDocument::openBackup(const std::string& backupPath)
{
    m_state->globals.newShow = 0;
    if (!CheckShowFile(ui(), backupPath, true) || !keepUnsaved(TBackupReason::Open))
        return false;
    TBusyCursor busy(ui());
    m_state->setAllPresent();
    LoadShowFile(*m_state, backupPath);
    m_state->globals.loadedFromFile = 1;
    setFileName({});
    m_recoveredFrom = BackupOwner(backupPath);
    startHistory();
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
    startHistory();
    m_history.forgetSaved();
}

void TShowDocument::importFrom(const std::string& path)
{
    auto& g = m_state->globals;
    TBusyCursor busy(ui());
    const TScopeExit done([&g] { g.importing = 0; });
    g.importing = 1;
    LoadShowFile(*m_state, path); // no size check: a longer file gives its first bytes
    m_state->changedBy("Import");
}

void TShowDocument::saveInto(const std::string& path, TBackup backup)
{
    try {
        if (backup == TBackup::Keep && m_backupsFolder.empty())
            throw ELumoraError(std::string(kMsgBackupFailed) + "\nno folder for backups", "no folder for backups");
        try {
            // Back up, save, and prune the backups only once the save succeeded.
            SaveShowWithBackup(*m_state, path, backup == TBackup::Keep ? m_backupsFolder : std::string(),
                               std::time(nullptr));
        } catch (const EBackupFailed& e) {
            throw ELumoraError(std::string(kMsgBackupFailed) + "\n" + e.what(), e.what());
        } catch (const ESaveBusy& e) {
            throw ELumoraError(SaveBusyMessage(e.what()), e.what());
        }
        m_history.markSaved();
        historyMoved();
    } catch (...) {
        // Nothing was saved: the show must still count as changed, or closing would drop
        // it without asking.
        m_state->globals.showChanged = 1;
        historyMoved();
        throw;
    }
}

void TShowDocument::save(TBackup backup)
{
    catchUp(); // what is saved is a point of the history
    TBusyCursor busy(ui());
    const std::string path = fileName();
    setFileName(path);
    saveInto(path, backup);
}

void TShowDocument::saveAs(const std::string& path, TBackup backup)
{
    catchUp();
    TBusyCursor busy(ui());
    setFileName(path);
    saveInto(path, backup);
}

// ---- Diskette

bool TShowDocument::readShowDisk(TDirDisk& disk)
{
    auto& g = m_state->globals;
    if (!keepUnsaved(TBackupReason::ReadShowDisk))
        return false;
    // A failed read leaves the panel up behind its box: it names the section the read
    // stopped at.
    const TScopeExit hidePanel([this] { ui().hideStatus(); });
    bool read = false;
    {
        TBusyCursor busy(ui());
        read = ReadShowDisk(*m_state, disk, g.driveLetter);
    }
    if (read)
        g.loadedFromDiskette = 1; // the name stays
    // What was read is a step (also the sections read before a failure); the changed
    // flag follows the history.
    record("Read Show Disk");
    if (!read)
        ui().error(WithDiskProblem(kMsgErrorReadingDisk, disk)); // the section and the reason below
    return read;
}

bool TShowDocument::writeShowDisk(TDirDisk& disk)
{
    // A failed write leaves the panel up behind its box: it names the section the write
    // stopped at.
    const TScopeExit hidePanel([this] { ui().hideStatus(); });
    bool written = false;
    {
        TBusyCursor busy(ui());
        written = WriteShowDisk(*m_state, disk, m_state->globals.driveLetter);
    }
    if (!written)
        ui().error(WithDiskProblem(kMsgErrorWritingDisk, disk));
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
    m_state->changedBy(ResetStepName(what));
}

} // namespace lumora
