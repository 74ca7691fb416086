#include "document/ShowHistory.h"

#include "check/ShowDiff.h"
#include "show/LumoraError.h"
#include "show/Sections.h"

#include <algorithm>
#include <cstring>

namespace lumora {

namespace {

constexpr TPresenceFlags kAllSections{1, 1, 1, 1, 1, 1, 1};
// Runs of unchanged bytes shorter than this stay inside one stored run.
constexpr std::size_t kBlock = 32;
// A change larger than this is summed up by the kinds it touched; the show diff of a
// whole show takes longer than a step should.
constexpr std::size_t kLargestDiffedChange = 64 * 1024;

struct TArea {
    std::size_t offset, size;
    int section; // -1: the notes block
};

constexpr TArea kAreas[] = {
    {kPatchOffset, kPatchSectionSize, 0},         {kProfileOffset, kProfileSectionSize, 1},
    {kMacroOffset, kMacroSectionSize, 2},         {kEffectsOffset, kEffectsSectionSize, 3},
    {kSubmasterOffset, kSubmasterSectionSize, 4}, {kCueOffset, kCueSectionSize, 5},
    {kProfileNamesOffset, kProfileNamesSize, 1},  {kQvSetupOffset, kQvSetupSize, 6},
    {kQvPositionOffset, kQvPositionSize, 6},      {kNotesOffset, kNotesSize, -1},
};

constexpr const char* kSectionWords[kSectionCount] = {"patch",      "profiles", "macros", "effects",
                                                      "submasters", "cues",     "Quorvel"};

// The kinds of show data the sections hold, from one show into another.
void CopyKinds(TShow& to, const TShow& from, const TPresenceFlags& sections)
{
    const auto copy = [&](TSection section, auto member) {
        if (sections[static_cast<int>(section)])
            to.*member = from.*member;
    };
    copy(TSection::Patch, &TShow::patches);
    copy(TSection::Profile, &TShow::profiles);
    copy(TSection::Macro, &TShow::macros);
    copy(TSection::Effects, &TShow::effects);
    copy(TSection::Submaster, &TShow::subs);
    copy(TSection::Cue, &TShow::cueList);
    copy(TSection::Quorvel, &TShow::quorvel);
}

THistoryFlags FlagsOf(const TEditorState& state)
{
    return {state.globals.loadedFromFile, state.globals.loadedFromDiskette};
}

void SetFlags(TEditorState& state, const THistoryFlags& flags)
{
    state.globals.loadedFromFile = flags.loadedFromFile;
    state.globals.loadedFromDiskette = flags.loadedFromDiskette;
}

// Takes the step's bytes back or brings them back in image, and copies them into the
// editor's own image, whose bytes outside what a compile writes come along that way.
void Xor(TShowImage& image, const THistoryStep& step, TShowImage& editorImage)
{
    auto file = image.file();
    auto editor = editorImage.file();
    for (const THistoryStep::TBytes& run : step.bytes) {
        std::uint8_t* at = file.data() + run.offset;
        for (std::size_t i = 0; i < run.delta.size(); ++i)
            at[i] ^= run.delta[i];
        std::copy_n(at, run.delta.size(), editor.data() + run.offset);
    }
}

// The runs of bytes that differ between old and now, as exclusive-or deltas.
std::size_t DiffImages(const TShowImage& old, const TShowImage& now, THistoryStep& step)
{
    const std::uint8_t* a = old.file().data();
    const std::uint8_t* b = now.file().data();
    std::size_t changed = 0;
    std::size_t start = 0, end = 0;
    bool open = false;
    const auto close = [&] {
        while (a[start] == b[start])
            ++start;
        while (a[end - 1] == b[end - 1])
            --end;
        THistoryStep::TBytes run;
        run.offset = static_cast<std::uint32_t>(start);
        run.delta.resize(end - start);
        for (std::size_t i = start; i < end; ++i)
            run.delta[i - start] = a[i] ^ b[i];
        for (const TArea& area : kAreas)
            if (start < area.offset + area.size && area.offset < end) {
                if (area.section < 0)
                    step.notes = true;
                else
                    step.sections[area.section] = 1;
            }
        changed += end - start;
        step.bytes.push_back(std::move(run));
        open = false;
    };
    for (std::size_t at = 0; at < kShowFileSize; at += kBlock) {
        const std::size_t length = std::min(kBlock, kShowFileSize - at);
        if (std::memcmp(a + at, b + at, length) != 0) {
            if (!open) {
                open = true;
                start = at;
            }
            end = at + length;
        } else if (open) {
            close();
        }
    }
    if (open)
        close();
    return changed;
}

// A change's first line, cut to what one line of the History window shows.
std::string Shortened(const std::string& text)
{
    constexpr std::size_t kLongest = 60;
    if (text.size() <= kLongest)
        return text;
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never inside a character
    return text.substr(0, cut) + "...";
}

std::string KindsSummary(const THistoryStep& step)
{
    std::string words;
    for (int i = 0; i < kSectionCount; ++i)
        if (step.sections[i])
            words += (words.empty() ? "" : ", ") + std::string(kSectionWords[i]);
    if (step.notes)
        words += (words.empty() ? "" : ", ") + std::string("notes");
    return words + " changed";
}

} // namespace

std::size_t THistoryStep::memory() const
{
    std::size_t total = sizeof(THistoryStep) + by.capacity() + summary.capacity();
    for (const TBytes& run : bytes)
        total += sizeof(TBytes) + run.delta.capacity();
    return total;
}

std::string ChangeSummary(const TShow& before, const std::string& notesBefore, const TShow& after,
                          const std::string& notesAfter, const TPresenceFlags& sections, bool notes)
{
    TDiffSide a{&before, &notesBefore};
    TDiffSide b{&after, &notesAfter};
    const TShowDiff diff = DiffShows(a, b, sections);
    std::size_t entries = diff.entryCount();
    const bool notesDiffer = notes && notesBefore != notesAfter;
    if (entries == 0)
        return notesDiffer ? "notes changed" : "no visible change";
    const TDiffEntry& first = diff.groups.front().entries.front();
    std::string line = first.object;
    if (first.lines.empty())
        line += " " + std::string(DiffChangeName(first.change));
    else
        line += " \u2014 " + Shortened(first.lines.front());
    if (first.lines.size() > 1)
        line += " and " + std::to_string(first.lines.size() - 1) + " more";
    if (entries > 1)
        line += "; " + std::to_string(entries - 1) + " more " + (entries == 2 ? "item" : "items") + " changed";
    if (notesDiffer)
        line += "; notes changed";
    return line;
}

TShowHistory::TShowHistory(std::size_t budget) : m_budget(budget) {}

TShowHistory::~TShowHistory() = default;

void TShowHistory::start(TEditorState& state)
{
    startNew();
    m_newShowPending = false;
    *m_compiled = state.image(); // bytes no compile writes stay as the show was read
    CompileSections(state.show(), *m_compiled, kAllSections);
    CompileNotes(state.globals.notes, *m_compiled);
    *m_model = state.show();
    m_notes = state.globals.notes;
    m_flags = FlagsOf(state);
}

void TShowHistory::startNew()
{
    ++m_moves;
    m_steps.clear();
    m_position = 0;
    m_saved = 0;
    m_dropped = 0;
    m_memory = 0;
    m_notes.clear();
    m_flags = {};
    m_newShowPending = true;
}

void TShowHistory::takeFirstCopy()
{
    if (!m_newShowPending)
        return;
    // What start() would have made of a new state: its show, reset (as every show is
    // reset to the same), compiled over an all-zero image.
    if (m_compiled.made())
        *m_compiled = TShowImage();
    m_model->ResetShow();
    CompileSections(*m_model, *m_compiled, kAllSections);
    CompileNotes(m_notes, *m_compiled);
    m_newShowPending = false;
}

bool TShowHistory::record(TEditorState& state, std::string_view by, std::int64_t now)
{
    takeFirstCopy();
    // From the editor's image, so that bytes no compile writes (an Import or a diskette
    // read brings them) are part of the step too.
    std::copy_n(state.image().file().begin(), kShowFileSize, m_scratch->file().begin());
    try {
        CompileSections(state.show(), *m_scratch, kAllSections);
    } catch (...) {
        // What cannot be compiled cannot be a step either: a new history starts from the
        // show as it stands once it compiles again.
        m_steps.clear();
        m_position = 0;
        m_saved.reset();
        m_memory = 0;
        ++m_moves;
        throw;
    }
    CompileNotes(state.globals.notes, *m_scratch);

    THistoryStep step;
    const std::size_t changed = DiffImages(*m_compiled, *m_scratch, step);
    if (step.bytes.empty()) {
        m_flags = FlagsOf(state);
        return false;
    }
    step.by = std::string(by);
    step.takenAt = now;
    step.before = m_flags;
    step.after = FlagsOf(state);
    // The show after the step as its bytes hold it: what a window keeps may differ from
    // that without a byte changing (a name longer than its field, blanks at its end), and
    // the summary is of what changed in the show, against the same form of it before.
    const TShow* after = &state.show();
    std::string notesAfter = state.globals.notes;
    CopyKinds(*m_spare, state.show(), step.sections);
    try {
        UnpackSections(*m_spare, *m_scratch, step.sections);
        after = &*m_spare;
        if (step.notes)
            notesAfter = UnpackNotes(*m_scratch);
    } catch (const ELumoraError&) {
        // It was just compiled; should it not read back, the show as it stands is compared.
    }
    step.summary = changed > kLargestDiffedChange
                       ? KindsSummary(step)
                       : ChangeSummary(*m_model, m_notes, *after, notesAfter, step.sections, step.notes);

    // A change after an undo: the undone steps go.
    while (m_steps.size() > m_position) {
        m_memory -= m_steps.back().memory();
        m_steps.pop_back();
    }
    if (m_saved && *m_saved > m_position)
        m_saved.reset();
    m_memory += step.memory();
    m_steps.push_back(std::move(step));
    ++m_position;
    ++m_moves;
    std::swap(m_compiled, m_scratch);
    CopyKinds(*m_model, *after, m_steps.back().sections);
    m_notes = notesAfter;
    m_flags = FlagsOf(state);
    keepWithinBudget();
    followSavedPoint(state);
    return true;
}

void TShowHistory::keepWithinBudget()
{
    while (m_memory > m_budget && m_steps.size() > 1) {
        m_memory -= m_steps.front().memory();
        m_steps.pop_front();
        --m_position;
        if (m_saved)
            m_saved = *m_saved == 0 ? std::optional<std::size_t>() : std::optional<std::size_t>(*m_saved - 1);
        ++m_dropped;
    }
}

void TShowHistory::followSavedPoint(TEditorState& state)
{
    state.globals.showChanged = atSaved() ? 0 : 1;
}

void TShowHistory::apply(TEditorState& state, const THistoryStep& step, bool forward)
{
    Xor(*m_compiled, step, state.image());
    // The kinds are unpacked into a copy and taken over only once every one of them came
    // through (the copy starts as the show, whatever an unpack leaves alone).
    CopyKinds(*m_spare, state.show(), step.sections);
    try {
        UnpackSections(*m_spare, *m_compiled, step.sections);
    } catch (const ELumoraError& e) {
        Xor(*m_compiled, step, state.image()); // back as it was: the show has not been touched
        throw ELumoraError(std::string(kMsgStepNotTaken), e.what());
    }
    CopyKinds(state.show(), *m_spare, step.sections);
    CopyKinds(*m_model, *m_spare, step.sections);
    if (step.notes)
        state.globals.notes = UnpackNotes(*m_compiled);
    SetFlags(state, forward ? step.after : step.before);
    m_notes = state.globals.notes;
    m_flags = FlagsOf(state);
    ++m_moves;
}

void TShowHistory::undo(TEditorState& state)
{
    if (m_position == 0)
        return;
    apply(state, m_steps[m_position - 1], false);
    --m_position;
    followSavedPoint(state);
}

void TShowHistory::redo(TEditorState& state)
{
    if (m_position >= m_steps.size())
        return;
    apply(state, m_steps[m_position], true);
    ++m_position;
    followSavedPoint(state);
}

void TShowHistory::jumpTo(TEditorState& state, std::size_t position)
{
    position = std::min(position, m_steps.size());
    while (m_position > position)
        undo(state);
    while (m_position < position)
        redo(state);
}

} // namespace lumora
