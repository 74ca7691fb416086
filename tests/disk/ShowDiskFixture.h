/*
 * Helpers shared by the show diskette tests. FillShow fills every section of a TShow from a
 * fixed-seed generator, so two calls give equal shows and a show that went through a compile and
 * an unpack can be compared field by field. Range, Of and ReadFile turn medium sectors, spans and
 * files into byte vectors for comparison. Fixture ties an editor state with a recording UI to a
 * TDirDisk over a fake backend. Its writeFullShowDisk copies in a medium written from a filled
 * show, select sets the presence flags that a read or write uses, and touched reports which
 * sectors the backend was asked for.
 */
#pragma once

// Shared by the show diskette tests: a show with something in every field, reading the
// medium and files as bytes, and the editor's state with a fake diskette in drive A.

#include "disk/ShowDisk.h"
#include "show/Sections.h"
#include "support/FakeDiskBackend.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace lumora::test {

using Bytes = std::vector<std::uint8_t>;

// The size of a blank image file and of the image the round-trip test reads back.
inline constexpr std::size_t kImageBytes = 1'474'560;

// ---- Building shows and diskettes

// A show with something in every field of every section, in values that each section
// keeps as they are through a compile and an unpack.
inline void FillShow(TShow& show)
{
    // A fixed seed gives the same sequence on every call; AReadThatSucceedsTakesEverySectionRead
    // relies on this when it rebuilds its expected show with a fresh FillShow.
    unsigned seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32, so the step is well defined; the shift and the
        // cast keep bits 16 to 23 as the byte.
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };

    for (int p = 1; p <= kPatchPages; ++p)
        for (int d = 1; d <= kDimmers; ++d) {
            TPatchEntry& e = show.patch(p).dimmer(d);
            // The first field is (d * 7 + p) % 512 + 1, which stays within 1 to 512; for page 1
            // and dimmer 1 it is 9. The second field runs 0 to 100, and every third dimmer has its
            // last flag set.
            e = TPatchEntry{static_cast<std::uint16_t>((d * 7 + p) % 512 + 1), static_cast<std::uint8_t>(d % 101),
                            static_cast<std::uint8_t>(d % kProfiles), false, d % 3 == 0};
            if (d % 97 == 0) // a parked dimmer comes back with no channel and non-dim set
                e = TPatchEntry{kParkedChannel, 100, 0, true, true};
        }

    for (int n = 1; n <= kProfiles; ++n) {
        show.profile(n).name = "Custom " + std::to_string(n);
        for (auto& level : show.profile(n).curve)
            level = next();
    }

    for (int m = 1; m <= kMacros; ++m) {
        TMacro& macro = show.macro(m);
        // KeyCount counts only nonzero keys, so it matches Keys: for macro 1, key 4 gives (1 + 4)
        // % 5 == 0 and stays 0. A 0 drawn from next() is not counted either.
        macro.KeyCount = 0;
        for (int k = 0; k < kMacroKeys; ++k) {
            macro.Keys[k] = (m + k) % 5 == 0 ? 0 : next();
            macro.KeyCount = static_cast<std::uint8_t>(macro.KeyCount + (macro.Keys[k] != 0));
        }
    }

    for (int n = 1; n <= kEffects; ++n) {
        TEffect& effect = show.effect(n);
        effect.EffectType = static_cast<std::uint8_t>(n % 5);
        effect.Name = "Chase number " + std::to_string(100 + n); // 16 characters: stored unpadded
        effect.StepCount = static_cast<std::uint8_t>(n * 2);
        effect.EffectTime = static_cast<std::uint16_t>(n * 11);
        // Each entry takes three values from next(); the first is raised by 1, so it runs 1 to 256
        // and is never 0.
        for (auto& entry : effect.Entries)
            entry = TEffectEntry{static_cast<std::uint16_t>(next() + 1), next(),
                                 static_cast<std::uint8_t>(next() % 100 + 1)};
    }

    for (int page = 1; page <= kSubPages; ++page)
        for (int number = 1; number <= kSubsPerPage; ++number) {
            // Every sixth sub on each page keeps the values it already had.
            if (number % 6 == 0)
                continue; // an unused sub
            TSub& sub = show.sub(page, number);
            sub.SubType = static_cast<std::uint8_t>(number % 3 + 1);
            sub.Name = "Sub page " + std::to_string(10 + page) + " no" + std::to_string(10 + number); // 16 characters
            sub.TimeUp = static_cast<std::uint16_t>(page * 10);
            sub.TimeHold = static_cast<std::uint16_t>(number);
            sub.TimeDown = static_cast<std::uint16_t>(page + number);
            for (auto& level : sub.Levels)
                level = next();
        }

    TCueList& cues = show.cueList;
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord& cue = cues.cue(k);
        cue.number = static_cast<std::uint16_t>(k * 5);
        cue.type = static_cast<std::uint8_t>(k % 5);
        cue.name = "Cue " + std::to_string(k);
        cue.timeUp = static_cast<std::uint16_t>(k);
        cue.timeDown = static_cast<std::uint16_t>(k + 1);
        cue.delayUp = static_cast<std::uint16_t>(k % 7);
        cue.delayDown = static_cast<std::uint16_t>(k % 9);
        // Every tenth cue links to the next cue's number: cue 10 has number 50 and links to 55,
        // cue 11's number.
        cue.link = static_cast<std::uint16_t>(k % 10 == 0 ? k * 5 + 5 : 0);
        cue.macro = static_cast<std::uint16_t>(k % 2500);
        for (auto& level : cue.levels)
            level = next();
        for (auto& bits : cue.hardMask)
            bits = next();
    }
    // All kMaxCues records count as in use, so every one is written and compared.
    cues.count = kMaxCues;
    cues.current = 1;
    cues.cueOnlyMode = false;

    TQuorvel& qv = show.quorvel;
    for (int t = 1; t <= kQvTypes; ++t) {
        TQVType& type = qv.type(t);
        type.name = "Mover " + std::to_string(t);
        for (int a = 0; a < kQvAttributes; ++a) {
            type.attrNames[a] = "Attr" + std::to_string(a);
            type.source[a] = static_cast<std::uint8_t>(a % kQvSources);
            type.width[a] = static_cast<std::uint8_t>(a % 2);
            type.mastering[a] = static_cast<std::uint8_t>(a % 3);
        }
    }
    for (int d = 1; d <= kQvDevices; ++d) {
        TQVDevice& device = qv.device(d);
        device.name = "Head " + std::to_string(d);
        // The modulus lets the type run from 0 to kQvTypes, so some devices get type 0.
        device.type = static_cast<std::uint16_t>(d % (kQvTypes + 1));
        device.address = static_cast<std::uint16_t>(d * 20);
        // The spare words stay as the image held them (zeros here): the compile leaves them to the console.
    }
    for (int n = 1; n <= kQvActions; ++n) {
        TQVAction& action = qv.action(n);
        for (int s = 0; s < kQvSteps; ++s) {
            action.times[s] = static_cast<std::uint16_t>(n + s);
            action.delays[s] = static_cast<std::uint16_t>(n * s);
            action.positions[s] = static_cast<std::uint16_t>((n + s) % 101);
        }
        action.singleStep = static_cast<std::uint16_t>(n % 2);
        // Every tenth action loops continuously; the rest loop n times.
        action.loops = n % 10 == 0 ? kQvLoopsContinuous : static_cast<std::uint16_t>(n);
    }
    for (auto& position : qv.positions) {
        for (auto& b : position.valueMap)
            b = next();
        for (auto& b : position.widthMap)
            b = next() & 1;
        for (auto& w : position.timeMap)
            w = static_cast<std::uint16_t>(next() | 0x0101); // never zero, in both bytes
        for (auto& b : position.slotDevices)
            b = next() % (kQvDevices + 1);
        for (auto& b : position.slotMasters)
            b = next();
    }
}

inline Bytes Range(const std::uint8_t* medium, unsigned firstSector, std::size_t bytes)
{
    // The sector number is widened to size_t before the multiply, so a large sector number cannot
    // wrap in unsigned arithmetic; the medium must hold the whole range.
    const auto* from = medium + std::size_t{firstSector} * kSectorSize;
    return {from, from + bytes};
}
template <class Span> Bytes Of(Span span, std::size_t from = 0, std::size_t count = SIZE_MAX)
{
    // The count is clamped to what is left after from, so the default SIZE_MAX means to the end;
    // from must be at most span.size().
    count = std::min(count, span.size() - from);
    return {span.begin() + static_cast<std::ptrdiff_t>(from), span.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary; a file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void MakeBlankImage(const std::string& path, std::size_t size = kImageBytes)
{
    // The stream truncates any file already at path before the zeros are written.
    const Bytes zeros(size, 0);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(zeros.data()), static_cast<std::streamsize>(size));
}

inline std::vector<std::string> Repeat(const std::string& text, int times)
{
    return std::vector<std::string>(times, text);
}
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline std::string MissingQuestion(const std::string& name)
{
    // The exact question text, including the space before the newline, because tests compare it
    // with the recorded messages.
    return "This Show Disk does not contain " + name + " data. \nDo you want to continue to load the rest of the data?";
}

// The editor's state, a fake diskette in drive A, and the main window's component.
struct Fixture {
    // Members are built in declaration order, so ui exists before state takes it and backend
    // exists before disk takes it.
    TRecordingUi ui;
    TEditorState state{ui};
    std::shared_ptr<TFakeDiskBackend> backend = std::make_shared<TFakeDiskBackend>();
    TDirDisk disk{backend};

    // Every fixture's disk has NeedWriteWarn off, so its WriteShowDisk calls run without the write
    // warning.
    Fixture() { disk.NeedWriteWarn = false; }

    void select(std::initializer_list<TSection> sections)
    {
        // All flags are cleared first, so only the listed sections are selected; an empty list
        // selects none.
        state.globals.presence.fill(0);
        for (const TSection s : sections)
            state.globals.presence[static_cast<int>(s)] = 1;
    }
    std::uint8_t flag(TSection s) const { return state.globals.presence[static_cast<int>(s)]; }
    std::uint8_t* sector(unsigned s) { return backend->sector(s); }
    std::uint8_t* directory() { return sector(kDirectorySector); }
    // A diskette that holds the given sections, written by this program from a full show.
    void writeFullShowDisk()
    {
        // A separate fixture writes the disk, and only its medium bytes are copied over. This
        // fixture's show, flags and record of attempts stay untouched, so touched later sees only
        // this fixture's own reads.
        Fixture writer;
        FillShow(writer.state.show());
        writer.state.setAllPresent();
        ASSERT_TRUE(WriteShowDisk(writer.state, writer.disk, 'A'));
        backend->medium = writer.backend->medium;
    }
    bool read() { return ReadShowDisk(state, disk, 'A'); }
    bool write() { return WriteShowDisk(state, disk, 'A'); }
    // Whether any sector of the range was read or written (or tried).
    bool touched(unsigned first, unsigned count) const
    {
        // Checks the sectors first to first + count - 1 against every sector the backend recorded.
        for (unsigned s = first; s < first + count; ++s)
            if (backend->attempts.count(s))
                return true;
        return false;
    }
};

} // namespace lumora::test
