/*
 * Moves the show between model and image, one section at a time. CompileSection writes a section's
 * model data into its image blocks and UnpackSection reads them back; the plural forms run over
 * each section whose presence flag is set, in TSection order. Every unpack goes through
 * UnpackArea, which checks the byte count against the area table before handing a fixed-size span
 * to the kind's unpacker, so whole-image loads and area-by-area readers share one path. The notes
 * block has its own pair: it is zero-filled on compile and read up to its first zero byte.
 */
#include "show/Sections.h"

#include "cues/CueSection.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace lumora {

void RefreshDisketteBuffers(TShowImage& image)
{
    // B1 takes the position block's start and B2 the bytes right after them; the rest of B2 is not
    // touched.
    const auto block = image.qvPosition();
    std::copy_n(block.begin(), kDiskBufferB1Size, image.b1().begin());
    std::copy_n(block.begin() + kDiskBufferB1Size, kB2PositionBytes, image.b2().begin());
}

void CompileSection(const TShow& show, TShowImage& image, TSection section)
{
    switch (section) {
    case TSection::Patch: CompilePatches(show.patches, image.patch()); break;
    case TSection::Profile:
        // The profile section fills two blocks: the curves and the names.
        CompileProfiles(show.profiles, image.profile());
        CompileProfileNames(show.profiles, image.profileNames());
        break;
    case TSection::Macro: CompileMacros(show.macros, image.macro()); break;
    case TSection::Effects: CompileEffects(show.effects, image.effects()); break;
    case TSection::Submaster: CompileSubs(show.subs, image.submaster()); break;
    case TSection::Cue: CompileCues(show.cueList, image.cue()); break;
    case TSection::Quorvel:
        CompileQuorvelSetup(show.quorvel, image.qvSetup());
        // The positions are compiled before the refresh, because the refresh copies from the
        // position block just written.
        CompileQuorvelPositions(show.quorvel, image.qvPosition());
        RefreshDisketteBuffers(image);
        break;
    }
}

namespace {

template <std::size_t N> std::span<const std::uint8_t, N> Sized(std::span<const std::uint8_t> bytes)
{
    // The caller must hold at least N bytes; UnpackArea checks the exact size before any Sized
    // call.
    return std::span<const std::uint8_t, N>(bytes.data(), N);
}

std::span<const std::uint8_t> Bytes(TShowImage& image, const TShowAreaPlace& place)
{
    // The span points into the image's own file bytes, at the place the area table gives.
    return std::span<const std::uint8_t>(image.file().data() + place.offset, place.size);
}

const TShowAreaPlace& PlaceOf(TShowArea area)
{
    // A linear search over the area table; an area missing from it is raised as a logic_error, not
    // as a show error.
    for (const TShowAreaPlace& place : kShowFileAreas)
        if (place.area == area)
            return place;
    throw std::logic_error("no such area of the show file");
}

} // namespace

void UnpackArea(TShow& show, TShowArea area, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != PlaceOf(area).size)
        throw std::logic_error("an area of the show file unpacked from bytes of another size");
    switch (area) {
    case TShowArea::Patch: UnpackPatches(show.patches, Sized<kPatchSectionSize>(bytes)); break;
    case TShowArea::Profile: UnpackProfiles(show.profiles, Sized<kProfileSectionSize>(bytes)); break;
    case TShowArea::ProfileNames: UnpackProfileNames(show.profiles, Sized<kProfileNamesSize>(bytes)); break;
    case TShowArea::Macro: UnpackMacros(show.macros, Sized<kMacroSectionSize>(bytes)); break;
    case TShowArea::Effects: UnpackEffects(show.effects, Sized<kEffectsSectionSize>(bytes)); break;
    case TShowArea::Submaster: UnpackSubs(show.subs, Sized<kSubmasterSectionSize>(bytes)); break;
    case TShowArea::Cue: UnpackCues(show.cueList, Sized<kCueSectionSize>(bytes)); break;
    case TShowArea::QvSetup:
        // The Quorvel data is reset before the setup block is read, so QvPosition must be unpacked
        // after QvSetup or the reset would wipe the positions.
        show.ResetQuorvel();
        UnpackQuorvelSetup(show.quorvel, Sized<kQvSetupSize>(bytes));
        break;
    case TShowArea::QvPosition: UnpackQuorvelPositions(show.quorvel, Sized<kQvPositionSize>(bytes)); break;
    }
}

void UnpackSection(TShow& show, TShowImage& image, TSection section)
{
    const auto unpack = [&](TShowArea area) { UnpackArea(show, area, Bytes(image, PlaceOf(area))); };
    switch (section) {
    case TSection::Patch: unpack(TShowArea::Patch); break;
    case TSection::Profile:
        // The curves come before their names, the same order the area-by-area reader uses.
        unpack(TShowArea::Profile);
        unpack(TShowArea::ProfileNames);
        break;
    case TSection::Macro: unpack(TShowArea::Macro); break;
    case TSection::Effects: unpack(TShowArea::Effects); break;
    case TSection::Submaster: unpack(TShowArea::Submaster); break;
    case TSection::Cue: unpack(TShowArea::Cue); break;
    case TSection::Quorvel:
        unpack(TShowArea::QvSetup);
        unpack(TShowArea::QvPosition);
        break;
    }
}

void CompileSections(const TShow& show, TShowImage& image, const TPresenceFlags& presence)
{
    // Flag i stands for the section whose TSection value is i.
    for (int i = 0; i < kSectionCount; ++i)
        if (presence[i] != 0)
            CompileSection(show, image, static_cast<TSection>(i));
}

void UnpackSections(TShow& show, TShowImage& image, const TPresenceFlags& presence)
{
    for (int i = 0; i < kSectionCount; ++i)
        if (presence[i] != 0)
            UnpackSection(show, image, static_cast<TSection>(i));
}

void CompileNotes(const std::string& notes, TShowImage& image)
{
    auto block = image.notes();
    // Zeroing first leaves nothing of a longer earlier text; the copy is capped at kNotesSize, so
    // a longer text is cut.
    std::fill(block.begin(), block.end(), 0);
    std::memcpy(block.data(), notes.data(), std::min(notes.size(), kNotesSize));
}

std::string UnpackNotes(TShowImage& image)
{
    return UnpackNotes(std::span<const std::uint8_t, kNotesSize>(image.notes()));
}

std::string UnpackNotes(std::span<const std::uint8_t, kNotesSize> block)
{
    // A block with no zero byte gives all kNotesSize bytes, and a zero inside the text ends it
    // there.
    const auto end = std::find(block.begin(), block.end(), 0);
    return std::string(block.begin(), end);
}

} // namespace lumora
