#include "document/StepChanges.h"

#include "check/ShowDiff.h"
#include "show/LumoraError.h"
#include "show/Sections.h"

#include <algorithm>
#include <memory>

namespace lumora {

namespace {

void Xor(TShowImage& image, const THistoryStep& step)
{
    auto file = image.file();
    for (const THistoryStep::TBytes& run : step.bytes)
        for (std::size_t i = 0; i < run.delta.size(); ++i)
            file[run.offset + i] ^= run.delta[i];
}

} // namespace

std::string StepChangeList(const TShowHistory& history, std::size_t index)
{
    const auto& steps = history.steps();
    if (index >= steps.size())
        return {};
    const THistoryStep& step = steps[index];

    // From the show as it stands to the show just after the step: the steps between are
    // taken back (or brought back); each is its own inverse.
    auto after = std::make_unique<TShowImage>(history.compiled());
    const std::size_t position = history.position();
    for (std::size_t i = std::min(position, index + 1); i < std::max(position, index + 1); ++i)
        Xor(*after, steps[i]);
    auto before = std::make_unique<TShowImage>(*after);
    Xor(*before, step);

    auto showBefore = std::make_unique<TShow>();
    auto showAfter = std::make_unique<TShow>();
    showBefore->ResetShow();
    showAfter->ResetShow();
    std::string notesBefore, notesAfter;
    try {
        UnpackSections(*showBefore, *before, step.sections);
        UnpackSections(*showAfter, *after, step.sections);
        if (step.notes) {
            notesBefore = UnpackNotes(*before);
            notesAfter = UnpackNotes(*after);
        }
    } catch (const ELumoraError& e) {
        return std::string(kMsgStepNotTaken) + " (" + e.what() + ")";
    }
    // Only the step's sections were unpacked: the others are the same empty show on both
    // sides.
    return FormatDiffText(DiffShows({showBefore.get(), &notesBefore}, {showAfter.get(), &notesAfter}));
}

} // namespace lumora
