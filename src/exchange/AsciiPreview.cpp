/*
 * Works out, on a copy of the show, what a USITT ASCII file would do, and keeps the result for the
 * preview to show. The constructor takes ownership of the parsed file and picks a starting target
 * and cue list, and the setters change m_options. refresh runs the import into a copy of the given
 * show, then diffs the show before and after into m_changes. The report, rows, decisions and text
 * views read only what the last refresh stored, so call refresh after any setter. apply runs the
 * same import into the editor's state.
 */
#include "exchange/AsciiPreview.h"

#include "check/ShowCheck.h"
#include "merge/ShowMerge.h"
#include "show/EditorState.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <map>

namespace lumora {

TAsciiPreview::TAsciiPreview(TAsciiFile file) : m_file(std::make_unique<TAsciiFile>(std::move(file)))
{
    // A file with clearsAll set starts as a new show; any other file starts going into the open
    // show.
    m_options.target = m_file->clearsAll ? TAsciiTarget::NewShow : TAsciiTarget::OpenShow;
    // If ChosenCueList finds no list for 0, cueList keeps its default.
    if (const TAsciiCueList* first = ChosenCueList(*m_file, 0))
        m_options.cueList = first->number;
}

TAsciiPreview::~TAsciiPreview() = default;

void TAsciiPreview::setTarget(TAsciiTarget target)
{
    m_options.target = target;
    // Going back to Default lets landing() fall back to whatever AsciiLandingOf picks for the new
    // target, not a landing chosen for the old one.
    m_options.landing = TAsciiLanding::Default;
}

std::string TAsciiPreview::landingLine() const
{
    if (m_file->cueLists.empty())
        return {};
    return std::string("Cues land ") + AsciiLandingText(landing()) + ".";
}

std::vector<TAsciiCueListChoice> TAsciiPreview::cueListChoices() const
{
    std::vector<TAsciiCueListChoice> choices;
    for (const TAsciiCueList& list : m_file->cueLists)
        choices.push_back({list.number, AsciiListChoiceText(list)});
    return choices;
}

bool TAsciiPreview::hasChasers() const
{
    return std::any_of(m_file->cueLists.begin(), m_file->cueLists.end(),
                       [](const TAsciiCueList& l) { return l.kind == TAsciiListKind::Chaser; });
}

namespace {

// A cue the file replaces or moves says so first, and every changed cue how many of its
// levels change.
void SayWhatCuesTake(TShowDiff& changes, const TAsciiCueList* list, TAsciiLanding landing, bool fresh)
{
    std::map<std::string, int> lineOf;
    // Only cues of the chosen list are mapped, and only when going into the open show; a new show
    // has no cues for the file to replace or move.
    if (list != nullptr && !fresh)
        for (const TAsciiCue& cue : list->cues)
            lineOf.emplace(CueObjectName(cue.record.number), cue.line);
    for (TDiffGroup& group : changes.groups) {
        if (group.kind != TDiffKind::Cues)
            continue;
        for (TDiffEntry& entry : group.entries) {
            if (entry.change != TDiffChange::Changed)
                continue;
            // Diff lines that begin with "ch " are counted as this cue's level changes.
            const auto levels = std::count_if(entry.lines.begin(), entry.lines.end(),
                                              [](const std::string& l) { return l.rfind("ch ", 0) == 0; });
            std::string first;
            if (const auto at = lineOf.find(entry.object); at != lineOf.end())
                first = (landing == TAsciiLanding::Moves ? "the file's moves (line " : "replaced by the file's cue (line ") +
                        std::to_string(at->second) + ")";
            if (levels > 0)
                first += (first.empty() ? "" : ": ") + CountText(levels, "level changes", "levels change");
            // The note becomes the entry's first line so it heads its changes. An entry with no
            // file line and no level lines is left as it was.
            if (!first.empty())
                entry.lines.insert(entry.lines.begin(), std::move(first));
        }
    }
}

} // namespace

void TAsciiPreview::refresh(const TShow& show, const std::string& notes)
{
    // Notes and counts are reset to those gathered while reading the file, so repeated refreshes
    // do not pile on top of each other.
    m_notes = m_file->notes;
    m_counts = m_file->counts;
    const bool fresh = m_options.target == TAsciiTarget::NewShow;
    auto after = std::make_unique<TShow>(show);
    ApplyUsittAscii(*after, *m_file, m_options, m_notes, m_counts);
    // As a new show, what OK leaves is compared with a new show: the show open now gives way.
    std::unique_ptr<TShow> empty;
    // For a new show the before side is a freshly reset show with no notes, and the after side
    // carries the file's show notes.
    if (fresh) {
        empty = std::make_unique<TShow>();
        empty->ResetShow();
    }
    static const std::string noNotes;
    const std::string& notesAfter = fresh ? m_file->showNotes : notes;
    m_changes = DiffShows({fresh ? empty.get() : &show, fresh ? &noNotes : &notes}, {after.get(), &notesAfter});
    // The replace or move notes use the cue list currently chosen in the options.
    SayWhatCuesTake(m_changes, ChosenCueList(*m_file, m_options.cueList), landing(), fresh);
}

std::vector<TAsciiCountRow> TAsciiPreview::countRows() const
{
    const TAsciiCounts& c = m_counts;
    struct TRow {
        std::string kind;
        int taken, skipped;
        bool always;
    };
    // Cue lists only when the file holds more than one: a choice was made.
    const TRow rows[] = {
        {"Cue lists", c.cueListsSkipped > 0 ? c.cueLists : 0, c.cueListsSkipped, false},
        {"Cues", c.cues, c.cuesSkipped, true},
        {"Parts joined into their cues", c.parts, 0, false},
        {"Cue waits and follow-ons", 0, c.cueWaits, false},
        {"Groups", 0, c.groups, false},
        {"Chases and effects", c.chaseEffects, c.chases, false},
        {"Master and sub pages", 0, c.masterPages, false},
        {c.independentsWithChannels > 0 ? "Independents (" + std::to_string(c.independentsWithChannels) +
                                              " holding channels)"
                                        : std::string("Independents"),
         0, c.independents, false},
        {"Fixture patch records", 0, c.fixturePatches, false},
        {"Curves", 0, c.curves, false},
        {"Fixture personalities", 0, c.personalities, false},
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
    // Rows marked always (cues, subs, patch entries) show even at zero. The cue lists row has a
    // taken count only when some list was skipped, so it stays hidden for a file with a single
    // list.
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

std::string TAsciiPreview::reportText() const
{
    const std::string landing = landingLine();
    // The landing line and its newline are left out for a file without cues.
    return (landing.empty() ? std::string() : landing + "\n") + AsciiReportText(m_notes, m_counts);
}

std::vector<std::string> TAsciiPreview::changeSummary() const
{
    if (m_changes.same())
        return {kAsciiChangesNothing};
    return MergeSummaryLines(m_changes);
}

std::string TAsciiPreview::previewText() const
{
    std::string text = reportText() + "\n";
    for (const std::string& line : changeSummary())
        text += line + "\n";
    // The full diff follows a blank line, and only when something changes.
    return m_changes.same() ? text : text + "\n" + FormatDiffText(m_changes);
}

void TAsciiPreview::apply(TEditorState& state) const
{
    // These notes and counts are thrown away; the report the preview shows is the one from
    // refresh.
    std::vector<TAsciiNote> notes;
    TAsciiCounts counts;
    ApplyUsittAscii(state, *m_file, m_options, notes, counts);
}

} // namespace lumora
