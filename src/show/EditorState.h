#pragma once

// The program-wide state that every screen and command shares: the show, its image,
// and the flags and texts around them. The program creates one and hands it on;
// tests create a fresh one each.
//
// The image (1.8 MB) is made when something first reads or writes it (a load, a save, a
// diskette transfer, the history): until then it is all zero, as at program start, so
// making it later is the same as making it now.

#include "show/MadeOnUse.h"
#include "show/Show.h"
#include "show/ShowImage.h"
#include "show/UserInterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumora {

inline constexpr std::size_t kMaxNotesLength = 1024;

struct TShowGlobals {
    std::uint8_t showChanged = 0; // 1 = changes not yet saved
    std::string fileName;         // full path of the show file; empty = untitled
    std::string notes;            // at most 1024 characters
    char driveLetter = 'A';       // the show diskette's drive
    std::string programFolder;    // with a trailing separator
    std::string showsFolder;      // where shows are kept (UTF-8): a report's PDF of an untitled show goes there
    std::uint8_t loadedFromFile = 0;
    std::uint8_t loadedFromDiskette = 0;
    std::uint8_t newShow = 1;
    TPresenceFlags presence{};  // which sections take part in the next load or save
    std::uint8_t importing = 0; // 1 while an Import runs: notes are left alone
};

class TEditorState final {
public:
    explicit TEditorState(IUserInterface& ui) : m_ui(ui), m_show(std::make_unique<TShow>()) { m_show->ResetShow(); }
    // A state around a show made elsewhere (read from a file to be looked at, say); its image
    // is all zero, as that of a new state.
    TEditorState(IUserInterface& ui, std::unique_ptr<TShow> show) : m_ui(ui), m_show(std::move(show)) {}

    IUserInterface& ui() { return m_ui; }
    TShow& show() { return *m_show; }
    TShowImage& image() { return *m_image; }

    TShowGlobals globals;

    void setAllPresent() { globals.presence.fill(1); }

    // Every change that reaches the show ends here, named by the window or command that
    // made it: the show counts as changed and, when the document keeps a history, the
    // change becomes one step of it.
    void changedBy(std::string_view who)
    {
        globals.showChanged = 1;
        if (m_changeListener)
            m_changeListener(who);
    }
    void setChangeListener(std::function<void(std::string_view who)> listener)
    {
        m_changeListener = std::move(listener);
    }

private:
    IUserInterface& m_ui;
    std::unique_ptr<TShow> m_show;
    TMadeOnUse<TShowImage> m_image;
    std::function<void(std::string_view)> m_changeListener;
};

} // namespace lumora
