#pragma once

// Merging from another show: chosen cues, subs, effects, macros, patch dimmers, profiles,
// Quorvel data and notes of a source show go into this show, with a choice of what wins
// where both hold an item. The merge is planned on a copy (the preview: every change it
// will make, as the show diff lists them) and then applied to the show in one step.

#include "check/ShowDiff.h"
#include "check/ShowSource.h"
#include "show/EditorState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

// ---- Texts

inline constexpr const char kMsgMergeTooManyCues[] = "The merge would make more than 1000 cues.";
inline constexpr const char kMsgMergeRenumberNoRoom[] = "The merged cues do not fit after that cue.";
inline constexpr const char kMsgMergeBadRange[] = "Invalid range.";
inline constexpr const char kMsgMergeNothingChosen[] = "Choose something to merge.";
inline constexpr const char kMergeChangesNothing[] = "The merge changes nothing.";
inline constexpr const char kMergeStepName[] = "Merge From Show"; // the step in the show's history
inline constexpr const char kMergeWholePage[] = "the whole page as in the source";

// ---- What the user chooses

enum class TMergePolicy {
    Replace,  // the source's item replaces this show's
    Keep,     // this show's item stays; only empty places are filled
    Renumber, // cues only: the source's cues go in after a given cue, keeping order and spacing
};

// An inclusive range of 1-based numbers (cue numbers in tenths).
struct TMergeRange {
    int from = 0;
    int to = 0;
    bool contains(int n) const { return from <= n && n <= to; }
    friend bool operator==(const TMergeRange&, const TMergeRange&) = default;
};

struct TMergeChoice {
    // What to take: a kind without a range takes nothing.
    std::optional<TMergeRange> cues;     // cue numbers in tenths, 1..9999
    std::optional<TMergeRange> subPages; // 1..12
    TMergeRange subNumbers{1, 24};       // the subs taken on each of those pages
    std::optional<TMergeRange> effects;  // 1..50
    std::optional<TMergeRange> macros;   // 1..2500
    bool patchPage1 = false;
    bool patchPage2 = false;
    TMergeRange dimmers{1, 1024}; // the dimmers taken on each of those pages
    // With Replace: the dimmers of the range become exactly the source's, unpatched ones
    // included ("the whole page as in the source"); otherwise a dimmer the source leaves
    // unpatched leaves this show's entry as it is.
    bool patchWholePage = false;
    std::optional<TMergeRange> profiles;    // 1..25
    std::optional<TMergeRange> qvTypes;     // 1..8
    std::optional<TMergeRange> qvDevices;   // 1..40
    std::optional<TMergeRange> qvActions;   // 1..100
    std::optional<TMergeRange> qvPositions; // 1..100
    bool notes = false;                     // appended to this show's notes

    // What wins. With Renumber, the kinds other than cues fill only empty places (Keep):
    // nothing of this show is replaced.
    TMergePolicy policy = TMergePolicy::Replace;
    std::uint16_t renumberAfter = 0; // tenths; 0 puts the first merged cue at cue 1

    bool takesAnything() const;
    // The sections the choice reads from a source (a diskette is asked for these only).
    TPresenceFlags sections() const;
};

// The kinds of range a choice holds, for what is wrong with one.
enum class TMergeRangeKind {
    Cues,
    SubPages,
    Subs,
    Effects,
    Macros,
    Dimmers,
    Profiles,
    QvTypes,
    QvDevices,
    QvActions,
    QvPositions
};
// Every number of a kind: cues 0.1 to 999.9 (in tenths), effects 1 to 50, ...
TMergeRange WholeMergeRange(TMergeRangeKind kind);
// What is wrong with a range of the kind, as a person says it ("effects are 1 to 50",
// "the first cue must not be above the last"); empty when nothing is.
std::string MergeRangeProblem(TMergeRangeKind kind, const TMergeRange& range);
// The range as a person writes it: "5-3", "12.5" (cue numbers with their tenth).
std::string MergeRangeText(TMergeRangeKind kind, const TMergeRange& range);

// Raises ELumoraError (kMsgMergeBadRange, with the kind, the range and what is wrong with it
// in the detail: "cues 5-3: the first cue must not be above the last") for a range outside
// its kind's numbers or running backwards, or kMsgMergeNothingChosen.
void CheckMergeChoice(const TMergeChoice& choice);

// ---- The plan and its preview

// A cue of the source and the number it has in the show after a renumbering merge.
struct TMergeRenumbered {
    std::uint16_t source = 0; // tenths
    std::uint16_t result = 0;
};

struct TMergePlan {
    std::unique_ptr<TShow> show; // this show as the merge leaves it
    std::string notes;
    TShowDiff changes; // this show now against `show`: every change the merge makes
    // What the user should know: links and macros of merged cues that point at what the
    // show after the merge does not hold (cleared) or at what it holds of this show's own
    // (kept), each item this show kept where the source held another, dimmers the source
    // leaves unpatched, a range that holds nothing of the source, notes cut at 1,024
    // characters, kinds a diskette source does not hold.
    std::vector<std::string> remarks;
    // "Kept as this show holds them: 2 cues, 1 sub": the items of the source not taken
    // because this show holds its own there (Keep, and Renumber for the kinds but cues).
    std::string keptLine;
    int keptCount = 0;
    // With Renumber: each merged cue, source number to result number, in order.
    std::vector<TMergeRenumbered> renumbered;

    bool changesNothing() const { return changes.same(); }
};

// Plans the merge on copies: neither the show nor the source changes. Raises ELumoraError
// for a choice CheckMergeChoice refuses, for more than 1000 cues, or for renumbered cues
// that would not fit after the chosen cue.
TMergePlan PlanMerge(const TShow& show, const std::string& notes, const TShowSource& source,
                     const TMergeChoice& choice);

// Counts per kind, one line each: "Cues: 3 added, 2 changed".
std::vector<std::string> MergeSummaryLines(const TShowDiff& changes);
// The summary lines, then the plan's keptLine when anything was kept.
std::vector<std::string> MergeSummaryLines(const TMergePlan& plan);
// "cue 10 → cue 4", one line for each renumbered cue.
std::vector<std::string> MergeRenumberedLines(const TMergePlan& plan);
// The preview as text: the summary (with the kept line), the renumbered cues, the
// remarks, then the diff's own text; or kMergeChangesNothing and the rest.
std::string FormatMergePreview(const TMergePlan& plan);

// ---- Applying it

// The one change of the show: the planned show and notes replace the state's, and the
// show counts as changed by kMergeStepName (one step of its history) when anything
// changed. Returns false (and changes nothing) for a plan that changes nothing.
bool ApplyMerge(TEditorState& state, TMergePlan&& plan);

} // namespace lumora
