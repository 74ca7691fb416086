#pragma once

// Moving the show between model and image, section by section in the fixed order.

#include "show/Show.h"
#include "show/ShowImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lumora {

// Model -> image for every section whose flag is set. Raises the section's error.
void CompileSections(const TShow& show, TShowImage& image, const TPresenceFlags& presence);
// Image -> model for every section whose flag is set; each starts with its kind's reset.
void UnpackSections(TShow& show, TShowImage& image, const TPresenceFlags& presence);

// One section each (the diskette code reads and unpacks section by section).
void CompileSection(const TShow& show, TShowImage& image, TSection section);
void UnpackSection(TShow& show, TShowImage& image, TSection section);

// ---- Area by area: a reader that holds one area of the show file at a time (a show read
// only to be looked at) unpacks each as it comes. Every kind's unpack sees only its own
// areas, so unpacking all of them in the file's order gives the model UnpackSections gives
// with every flag set: the profile curves still come before their names, the Quorvel
// setup block before the position block.

enum class TShowArea : int { Patch, Profile, Macro, Effects, Submaster, Cue, ProfileNames, QvSetup, QvPosition };

struct TShowAreaPlace {
    TShowArea area;
    std::size_t offset; // in the show file (and the image)
    std::size_t size;
};

// The areas in the order the show file holds them (the notes block follows the last).
inline constexpr TShowAreaPlace kShowFileAreas[] = {
    {TShowArea::Patch, kPatchOffset, kPatchSectionSize},
    {TShowArea::Profile, kProfileOffset, kProfileSectionSize},
    {TShowArea::Macro, kMacroOffset, kMacroSectionSize},
    {TShowArea::Effects, kEffectsOffset, kEffectsSectionSize},
    {TShowArea::Submaster, kSubmasterOffset, kSubmasterSectionSize},
    {TShowArea::Cue, kCueOffset, kCueSectionSize},
    {TShowArea::ProfileNames, kProfileNamesOffset, kProfileNamesSize},
    {TShowArea::QvSetup, kQvSetupOffset, kQvSetupSize},
    {TShowArea::QvPosition, kQvPositionOffset, kQvPositionSize},
};
static_assert(
    [] {
        std::size_t at = 0;
        for (const TShowAreaPlace& place : kShowFileAreas) {
            if (place.offset != at)
                return false;
            at += place.size;
        }
        return at == kNotesOffset;
    }(),
    "the areas follow one another from the file's start to the notes block");

// One area's bytes (exactly the area's size) into its part of the model. The Quorvel setup
// block starts the Quorvel section: it resets the Quorvel data first. Raises the section's
// error.
void UnpackArea(TShow& show, TShowArea area, std::span<const std::uint8_t> bytes);

// After the Quorvel compile: position block -> B1 and the first 26,528 bytes of B2.
void RefreshDisketteBuffers(TShowImage& image);

// Notes text <-> notes block (zero-filled; a text of 1024 characters has no terminator).
void CompileNotes(const std::string& notes, TShowImage& image);
std::string UnpackNotes(TShowImage& image);
std::string UnpackNotes(std::span<const std::uint8_t, kNotesSize> block);

} // namespace lumora
