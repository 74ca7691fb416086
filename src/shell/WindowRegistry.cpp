/*
 * Maps a family screen's closing code to the sibling screen to open, and keeps one window factory
 * per screen, report and view in fixed arrays indexed by the enum's value; a lookup yields nullptr
 * where none was registered.
 */
#include "shell/WindowRegistry.h"

namespace lumora {

std::optional<TScreen> FamilyScreen(TFamily family, int code)
{
    // The same code means different screens per family: 3 opens SubEditor among Subs but QvType in
    // Quorvel, while 1 or 0 gives nullopt and ends the chain.
    switch (family) {
    case TFamily::Subs:
        switch (code) {
        case kNavSubEditor: return TScreen::SubEditor;
        case kNavSubList: return TScreen::SubList;
        default: return std::nullopt;
        }
    case TFamily::Quorvel:
        switch (code) {
        case kNavQvType: return TScreen::QvType;
        case kNavQvDevice: return TScreen::QvDevice;
        case kNavQvAction: return TScreen::QvAction;
        case kNavQvPosition: return TScreen::QvPosition;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

void TWindowRegistry::addScreen(TScreen screen, TWindowFactory factory)
{
    // Registering the same screen again replaces the earlier factory.
    m_screens[static_cast<std::size_t>(screen)] = std::move(factory);
}

void TWindowRegistry::addReport(TReport report, TWindowFactory factory)
{
    m_reports[static_cast<std::size_t>(report)] = std::move(factory);
}

void TWindowRegistry::addView(TView view, TWindowFactory factory)
{
    m_views[static_cast<std::size_t>(view)] = std::move(factory);
}

const TWindowFactory* TWindowRegistry::view(TView view) const
{
    const auto& factory = m_views[static_cast<std::size_t>(view)];
    // An empty std::function counts as unregistered, so callers test the pointer before calling.
    return factory ? &factory : nullptr;
}

const TWindowFactory* TWindowRegistry::screen(TScreen screen) const
{
    const auto& factory = m_screens[static_cast<std::size_t>(screen)];
    return factory ? &factory : nullptr;
}

const TWindowFactory* TWindowRegistry::report(TReport report) const
{
    const auto& factory = m_reports[static_cast<std::size_t>(report)];
    return factory ? &factory : nullptr;
}

} // namespace lumora
