/*
 * Reads and writes the show file. LoadShowFile and LoadShowBytes copy the flagged sections' areas
 * and the notes into a copy of the state's image, unpack them into a copy of the show, and take
 * both copies over only once every section has come through. ReadShowFile streams the file area by
 * area into a fresh show and leaves every state alone. SaveShowFile compiles every section and the
 * notes into the state's image and writes the whole file at once. Errors from unpacking or
 * compiling are raised again under the reading or compiling message, with the inner text as the
 * reason.
 */
#include "show/ShowFile.h"

#include "show/LumoraError.h"
#include "show/Sections.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

namespace lumora {

namespace {

struct TArea {
    std::size_t offset;
    std::size_t size;
};

// The image areas each section carries in the file.
std::span<const TArea> AreasOf(TSection section)
{
    // The arrays are static, so the spans returned stay valid; profile and Quorvel carry two areas
    // each, as in CompileSection and UnpackSection.
    static constexpr TArea patch[] = {{kPatchOffset, kPatchSectionSize}};
    static constexpr TArea profile[] = {{kProfileOffset, kProfileSectionSize},
                                        {kProfileNamesOffset, kProfileNamesSize}};
    static constexpr TArea macro[] = {{kMacroOffset, kMacroSectionSize}};
    static constexpr TArea effects[] = {{kEffectsOffset, kEffectsSectionSize}};
    static constexpr TArea submaster[] = {{kSubmasterOffset, kSubmasterSectionSize}};
    static constexpr TArea cue[] = {{kCueOffset, kCueSectionSize}};
    static constexpr TArea quorvel[] = {{kQvSetupOffset, kQvSetupSize}, {kQvPositionOffset, kQvPositionSize}};
    switch (section) {
    case TSection::Patch: return patch;
    case TSection::Profile: return profile;
    case TSection::Macro: return macro;
    case TSection::Effects: return effects;
    case TSection::Submaster: return submaster;
    case TSection::Cue: return cue;
    case TSection::Quorvel: return quorvel;
    }
    // A section value outside the switch gets an empty span and copies nothing.
    return {};
}

} // namespace

bool CheckShowFile(TEditorState& state, const std::string& name)
{
    // Uses the default for sayWhy.
    return CheckShowFile(state.ui(), name);
}

bool CheckShowFile(IUserInterface& ui, const std::string& name, bool sayWhy)
{
    const auto size = FileSize(name);
    // A file whose size cannot be found passes; only a known wrong size is refused.
    if (!size)
        return true;
    if (*size == kShowFileSize)
        return true;
    // With sayWhy a second line is added, such as "1474560 bytes, a diskette image; a show file
    // has" followed by kShowFileSize.
    ui.error(sayWhy ? std::string(kMsgIncompatibleFile) + "\n" + ShowFileSizeWhy(*size) : kMsgIncompatibleFile);
    return false;
}

std::string ShowFileSizeWhy(std::uintmax_t size)
{
    constexpr std::uintmax_t kDisketteImage = 1474560; // what Read Show Disk reads
    return std::to_string(size) + (size == kDisketteImage ? " bytes, a diskette image" : " bytes") +
           "; a show file has " + std::to_string(kShowFileSize);
}

void LoadShowFile(TEditorState& state, const std::string& name)
{
    std::string why;
    const auto bytes = ReadFileHead(name, kShowFileSize, &why);
    if (!bytes)
        throw ELumoraError(kMsgErrorReadingFile, why);
    LoadShowBytes(state, *bytes);
}

void LoadShowBytes(TEditorState& state, std::span<const std::uint8_t> bytes)
{
    // Only a short buffer is refused; bytes past kShowFileSize are never read, since every copy
    // stays inside the file's areas.
    if (bytes.size() < kShowFileSize)
        throw ELumoraError(kMsgErrorReadingFile, "the file holds only " + std::to_string(bytes.size()) + " bytes");

    // Unpack into copies and take them over only when every section came through, so a
    // damaged file never leaves a half-loaded show that a later Save would write out.
    auto image = std::make_unique<TShowImage>(state.image());
    auto show = std::make_unique<TShow>(state.show());
    auto file = image->file();
    // Unflagged sections keep the image's current bytes, and UnpackSections skips them too, so
    // their part of the model stays as it was.
    for (int i = 0; i < kSectionCount; ++i) {
        if (state.globals.presence[i] == 0)
            continue;
        for (const TArea& area : AreasOf(static_cast<TSection>(i)))
            std::copy_n(bytes.begin() + area.offset, area.size, file.begin() + area.offset);
    }
    std::string notes = state.globals.notes;
    // During an Import the current notes text and notes block are kept.
    if (state.globals.importing == 0) {
        std::copy_n(bytes.begin() + kNotesOffset, kNotesSize, file.begin() + kNotesOffset);
        notes = UnpackNotes(*image);
    }

    try {
        UnpackSections(*show, *image, state.globals.presence);
    } catch (const ELumoraError& e) {
        throw ELumoraError(kMsgErrorReadingData, e.what());
    }

    // Reached only when every unpack succeeded; until here the state is unchanged.
    state.show() = std::move(*show);
    state.image() = std::move(*image);
    state.globals.notes = std::move(notes);
}

TReadShow ReadShowFile(const std::string& name)
{
    std::string why;
    TInputFile file;
    if (!file.open(name, &why))
        throw ELumoraError(kMsgErrorReadingFile, why);
    const auto tooShort = [](std::uint64_t holds) {
        return ELumoraError(kMsgErrorReadingFile, "the file holds only " + std::to_string(holds) + " bytes");
    };
    // A short file fails before anything is unpacked, as it does when it is read whole.
    if (file.size() < kShowFileSize)
        throw tooShort(file.size());

    TReadShow read{std::make_unique<TShow>(), {}};
    read.show->ResetShow(); // as a new state holds it
    // Room for the largest area; the reads fill it, so it needs no clearing first.
    std::size_t largest = kNotesSize;
    for (const TShowAreaPlace& place : kShowFileAreas)
        largest = std::max(largest, place.size);
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(largest);
    std::uint64_t done = 0;
    // Each read overwrites the buffer, so every area must be unpacked before next is called again.
    const auto next = [&](std::size_t size) {
        const std::span<std::uint8_t> bytes(buffer.get(), size);
        const auto got = file.read(bytes, &why);
        if (!got)
            throw ELumoraError(kMsgErrorReadingFile, why);
        // done adds up the bytes read so far, so a cut-short file reports how much it held.
        done += *got;
        if (*got < size) // the file was cut short while it was read
            throw tooShort(done);
        return std::span<const std::uint8_t>(bytes);
    };
    // The static_assert ties the table's order to the file's, so reading the areas one after
    // another lands each at its offset.
    for (const TShowAreaPlace& place : kShowFileAreas) {
        const auto bytes = next(place.size);
        try {
            UnpackArea(*read.show, place.area, bytes);
        } catch (const ELumoraError& e) {
            throw ELumoraError(kMsgErrorReadingData, e.what());
        }
    }
    read.notes = UnpackNotes(next(kNotesSize).first<kNotesSize>());
    return read;
}

void SaveShowFile(TEditorState& state, const std::string& name, const TFileFaults* faults)
{
    // The flags in globals stay all set after a save, so a later LoadShowBytes loads every section
    // unless they are changed.
    state.setAllPresent();
    try {
        // A compile that fails part-way leaves the sections before it already written into the
        // state's image, but nothing is written to the file.
        CompileSections(state.show(), state.image(), state.globals.presence);
    } catch (const ELumoraError& e) {
        throw ELumoraError(kMsgErrorCompiling, e.what());
    }
    CompileNotes(state.globals.notes, state.image());

    std::string why;
    // The whole image is written in one call, notes included, whatever the importing flag is.
    if (!WriteFileAtomically(name, state.image().file(), &why, faults))
        throw ELumoraError(kMsgErrorWritingFile, why);
}

} // namespace lumora
