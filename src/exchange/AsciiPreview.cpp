#include "exchange/AsciiPreview.h"

#include "show/EditorState.h"
#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

TAsciiPreview::TAsciiPreview(TAsciiFile file) : m_file(std::make_unique<TAsciiFile>(std::move(file)))
{
    m_options.target = m_file->clearsAll ? TAsciiTarget::NewShow : TAsciiTarget::OpenShow;
    if (!m_file->cueLists.empty())
        m_options.cueList = m_file->cueLists.front().number;
}

TAsciiPreview::~TAsciiPreview() = default;

std::vector<TAsciiCueListChoice> TAsciiPreview::cueListChoices() const
{
    std::vector<TAsciiCueListChoice> choices;
    for (const TAsciiCueList& list : m_file->cueLists)
        choices.push_back({list.number, "List " + std::to_string(list.number) + ": " +
                                            CountText(static_cast<long long>(list.cues.size()), "cue", "cues")});
    return choices;
}

void TAsciiPreview::refresh(const TShow& show)
{
    m_notes = m_file->notes;
    m_counts = m_file->counts;
    auto copy = std::make_unique<TShow>(show);
    ApplyUsittAscii(*copy, *m_file, m_options, m_notes, m_counts);
}

std::vector<TAsciiCountRow> TAsciiPreview::countRows() const
{
    const TAsciiCounts& c = m_counts;
    struct TRow {
        const char* kind;
        int taken, skipped;
        bool always;
    };
    // Cue lists only when the file holds more than one: a choice was made.
    const TRow rows[] = {
        {"Cue lists", c.cueListsSkipped > 0 ? c.cueLists : 0, c.cueListsSkipped, false},
        {"Cues", c.cues, c.cuesSkipped, true},
        {"Parts joined into their cues", c.parts, 0, false},
        {"Groups", 0, c.groups, false},
        {"Chases and effects", 0, c.chases, false},
        {"Master and sub pages", 0, c.masterPages, false},
        {"Independents", 0, c.independents, false},
        {"Subs", c.subs, c.subsSkipped, true},
        {"Patch entries", c.patchEntries, c.patchSkipped, true},
        {"Effects, macros, profiles, Quorvel, notes", c.ownRecords, c.ownSkipped, false},
        {"Console settings (SET)", 0, c.settings, false},
        {"Characters this console cannot hold", 0, c.charactersReplaced, false},
        {"Unknown keywords", 0, c.unknownKeywords, false},
        {"Other makers' keywords", 0, c.otherMakers, false},
        {"Other values", 0, c.valuesSkipped, false},
    };
    std::vector<TAsciiCountRow> shown;
    for (const TRow& r : rows)
        if (r.always || r.taken != 0 || r.skipped != 0)
            shown.push_back({r.kind, r.taken, r.skipped});
    return shown;
}

std::vector<TAsciiDecision> TAsciiPreview::decisions(bool onlyNotTaken) const
{
    std::vector<TAsciiDecision> decisions;
    for (const TAsciiNote* n : AsciiNotesInOrder(m_notes))
        if (!onlyNotTaken || n->kind == TAsciiNoteKind::Skipped)
            decisions.push_back({AsciiNoteLine(*n), n->kind == TAsciiNoteKind::Skipped});
    return decisions;
}

void TAsciiPreview::apply(TEditorState& state) const
{
    std::vector<TAsciiNote> notes;
    TAsciiCounts counts;
    ApplyUsittAscii(state, *m_file, m_options, notes, counts);
}

} // namespace lumora
