// The show diskette: reading, and a full show both ways on an image file.

#include "ShowDiskFixture.h"

#include <gtest/gtest.h>

namespace lumora::test {
namespace {

// ---- Reading

TEST(ShowDisk, ADirectoryMarkerCountsFrom124To159)
{
    // Values just outside the range (123 and 160), its ends, one value inside it, and the byte
    // extremes 0 and 255.
    const struct {
        std::uint8_t marker;
        bool present;
    } cases[] = {{123, false}, {124, true}, {126, true}, {159, true}, {160, false}, {0, false}, {255, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.marker));
        EXPECT_EQ(MarkerMeansPresent(c.marker), c.present);
        Fixture f;
        f.writeFullShowDisk();
        // Only the Cue marker changes in a directory written with every section; the byte's index
        // is the section's enum value.
        f.directory()[static_cast<int>(TSection::Cue)] = c.marker;
        f.select({TSection::Cue});
        // An out-of-range marker makes Cue absent, so the read asks about it; answering No makes
        // the read fail with one message and no cues loaded.
        if (!c.present)
            f.ui.answerNo();
        EXPECT_EQ(f.read(), c.present);
        EXPECT_EQ(f.ui.messages().size(), c.present ? 0u : 1u);
        EXPECT_EQ(f.state.show().cueList.count, c.present ? kMaxCues : 0);
    }
}

TEST(ShowDisk, ASelectedSectionTheDisketteLacksIsAskedAbout)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Fixture f;
        f.writeFullShowDisk();
        // All kSectionCount markers are cleared, then Cue alone is marked present.
        std::fill(f.directory(), f.directory() + kSectionCount, 0);
        f.directory()[static_cast<int>(TSection::Cue)] = 124; // a diskette with cues only
        // A copy of the patches, to show later that a skipped section keeps its data.
        const TPatches before = f.state.show().patches;
        f.select({TSection::Patch, TSection::Cue});
        yes ? f.ui.answerYes() : f.ui.answerNo();

        EXPECT_EQ(f.read(), yes);
        ASSERT_FALSE(f.ui.shown().empty());
        ASSERT_EQ(f.ui.shown().front().kind, "yesno");
        EXPECT_EQ(f.ui.shown().front().icon, IUserInterface::Icon::Warning);
        EXPECT_EQ(f.ui.messages(), std::vector<std::string>{MissingQuestion("Patch")});
        // With either answer Patch's flag is cleared and its sectors are never read.
        EXPECT_EQ(f.flag(TSection::Patch), 0);
        EXPECT_EQ(f.flag(TSection::Cue), 1);
        EXPECT_FALSE(f.touched(kPatchRange.firstSector, kPatchRange.sectors));
        EXPECT_TRUE(f.state.show().patches == before);
        // The Cue sectors are read only after a Yes; a No ends the read before any section loads.
        EXPECT_EQ(f.touched(kCueRange.firstSector, kCueRange.sectors), yes);
        EXPECT_EQ(f.state.show().cueList.count, yes ? kMaxCues : 0);
        EXPECT_EQ(f.ui.statusTexts(),
                  yes ? std::vector<std::string>{"Loading Cue Data..."} : std::vector<std::string>{});
    }
}

TEST(ShowDisk, EachMissingSectionGetsItsQuestionUntilOneIsAnsweredNo)
{
    Fixture f;
    f.writeFullShowDisk();
    std::fill(f.directory(), f.directory() + kSectionCount, 0);
    f.directory()[static_cast<int>(TSection::Cue)] = 124;
    f.select({TSection::Patch, TSection::Profile, TSection::Effects, TSection::Cue, TSection::Quorvel});
    // Answers are used in order: Yes skips Patch, then No on Profile ends the read, so Effects and
    // Quorvel are never asked about.
    f.ui.answerYes();
    f.ui.answerNo();
    EXPECT_FALSE(f.read());
    EXPECT_EQ(f.ui.messages(), (std::vector<std::string>{MissingQuestion("Patch"), MissingQuestion("Profile")}));
    // Patch and Profile lose their flags and the unselected sections stay 0, while Effects, Cue
    // and Quorvel keep theirs because the read ended before reaching them.
    EXPECT_EQ(f.state.globals.presence, (TPresenceFlags{0, 0, 0, 1, 0, 1, 1}));
    // Together these two ranges cover every sector from the start of the patch range on, except
    // the directory.
    EXPECT_FALSE(f.touched(kPatchRange.firstSector, kDirectorySector - kPatchRange.firstSector));
    EXPECT_FALSE(f.touched(kDirectorySector + 1, kDisketteSectors - kDirectorySector - 1));

    // The names in the question, all of them.
    Fixture g;
    // A blank fake medium has every marker at 0, so all seven selected sections are absent and
    // each needs its own Yes.
    g.state.setAllPresent();
    for (int i = 0; i < kSectionCount; ++i)
        g.ui.answerYes();
    // Every section was skipped, so the read succeeds with all flags cleared and no loading status
    // shown.
    EXPECT_TRUE(g.read()); // nothing left to read
    EXPECT_EQ(g.ui.messages(),
              (std::vector<std::string>{MissingQuestion("Patch"), MissingQuestion("Profile"), MissingQuestion("Macro"),
                                        MissingQuestion("Effect"), MissingQuestion("Submaster"), MissingQuestion("Cue"),
                                        MissingQuestion("Quorvel")}));
    EXPECT_EQ(g.state.globals.presence, (TPresenceFlags{}));
    EXPECT_TRUE(g.ui.statusTexts().empty());
}

TEST(ShowDisk, AnUnreadableDirectoryCountsEverySectionAsAbsent)
{
    Fixture f;
    f.writeFullShowDisk();
    // The directory read fails for good, yet the read goes on with every marker taken as absent,
    // so the selected Macro is asked about and, after a Yes, skipped.
    f.backend->readFaults[kDirectorySector] = TFakeDiskBackend::kPermanent;
    f.select({TSection::Macro});
    f.ui.answerYes();
    EXPECT_TRUE(f.read());
    EXPECT_EQ(f.ui.messages(), std::vector<std::string>{MissingQuestion("Macro")});
    EXPECT_FALSE(f.touched(kMacroRange.firstSector, kMacroRange.sectors));
}

TEST(ShowDisk, ProfilesReadFromADisketteGetTheirDefaultNames)
{
    Fixture f;
    f.writeFullShowDisk();
    // The names are changed first, to show that a read sets default names rather than keeping the
    // old ones.
    for (int n = 1; n <= kProfiles; ++n)
        f.state.show().profile(n).name = "Old name";
    f.select({TSection::Profile});
    ASSERT_TRUE(f.read());
    for (int n = 1; n <= kProfiles; ++n)
        EXPECT_EQ(f.state.show().profile(n).name.view(), DefaultProfileName(n)) << n;
    // Profile 7's default name is empty.
    EXPECT_TRUE(f.state.show().profile(7).name.empty());
    // Profile 1's curve is the 256 bytes starting at sector 90 of the medium.
    EXPECT_EQ(Range(f.sector(0), 90, 256),
              Bytes(f.state.show().profile(1).curve.begin(), f.state.show().profile(1).curve.end()));
    // The image's profile-names block is also reset to the default block.
    std::array<std::uint8_t, kProfileNamesSize> defaults{};
    WriteDefaultProfileNamesBlock(defaults);
    EXPECT_EQ(Of(f.state.image().profileNames()), Bytes(defaults.begin(), defaults.end()));
}

// Everything a read may change, to compare before and after a read that fails.
struct TSnapshot {
    std::unique_ptr<TShow> show;
    Bytes file, b1, b2;
    TShowGlobals globals;

    // The show and the three image buffers are copied when the snapshot is taken, so later changes
    // to the state do not reach it.
    explicit TSnapshot(TEditorState& state)
        : show(std::make_unique<TShow>(state.show())), file(Of(state.image().file())), b1(Of(state.image().b1())),
          b2(Of(state.image().b2())), globals(state.globals)
    {
    }
    void expectSame(TEditorState& state) const
    {
        EXPECT_TRUE(state.show() == *show);
        // Besides the whole-show check, Quorvel and the cue list are compared again on their own,
        // so a failure points at the part that differs.
        EXPECT_TRUE(state.show().quorvel == show->quorvel);
        EXPECT_TRUE(state.show().cueList == show->cueList);
        EXPECT_TRUE(Of(state.image().file()) == file) << "show image changed";
        EXPECT_TRUE(Of(state.image().b1()) == b1) << "diskette buffer B1 changed";
        EXPECT_TRUE(Of(state.image().b2()) == b2) << "diskette buffer B2 changed";
        EXPECT_EQ(state.globals.presence, globals.presence);
        EXPECT_EQ(state.globals.showChanged, globals.showChanged);
        EXPECT_EQ(state.globals.fileName, globals.fileName);
        EXPECT_EQ(state.globals.notes, globals.notes);
        EXPECT_EQ(state.globals.loadedFromFile, globals.loadedFromFile);
        EXPECT_EQ(state.globals.loadedFromDiskette, globals.loadedFromDiskette);
        EXPECT_EQ(state.globals.newShow, globals.newShow);
    }
};

// A show of its own, opened from a file and changed since, that no diskette holds: some
// cues, Quorvel positions that are not 0, and an image that is not the diskette's.
void MakeOpenedShow(TEditorState& state)
{
    TShow& show = state.show();
    show.patch(1).dimmer(1).Channel = 9;
    show.macro(3).Keys[0] = 42;
    show.macro(3).KeyCount = 1;
    show.effect(2).StepCount = 3;
    show.sub(1, 1).SubType = 1;
    show.sub(1, 1).Name = "Kept";
    ASSERT_TRUE(show.cueList.InsertCue(15, kCueTrack));
    ASSERT_TRUE(show.cueList.InsertCue(25, kCuePreset));
    show.quorvel.type(1).name = "Kept type";
    for (auto& position : show.quorvel.positions)
        position.valueMap[0] = 77;
    // Each buffer gets its own filler byte, so any byte that a failing read wrote shows up in the
    // snapshot compare; the 0xA5 filler is checked again for the skipped Macro section.
    std::fill(state.image().file().begin(), state.image().file().end(), 0xA5);
    std::fill(state.image().b1().begin(), state.image().b1().end(), 0xB1);
    std::fill(state.image().b2().begin(), state.image().b2().end(), 0xB2);
    state.globals.fileName = "/shows/kept.lmr";
    state.globals.showChanged = 1;
    state.globals.loadedFromFile = 1;
    state.globals.loadedFromDiskette = 0;
    state.globals.newShow = 0;
    state.globals.notes = "Kept notes";
}

// A read that cannot finish loses nothing: whichever section fails, the show, its image
// and its flags stay exactly as they were, and nothing of the diskette gets in.
TEST(ShowDisk, AReadThatFailsAnywhereLeavesTheShowAsItWas)
{
    // A section read can fail through a sector that cannot be read, through data that the
    // unpacking rejects, or through an image file that ends partway through.
    enum class Fault { BadSector, UnpackError, ImageEnds };
    const struct {
        const char* what;
        Fault fault;
        unsigned sector; // the bad sector, or where the image ends
        const char* lastStatus;
        const char* problem;      // what the main window adds to its box (its start)
        bool macroAbsent = false; // the directory lacks Macro: asked, answered Yes, flag cleared
    } cases[] = {
        {"Patch", Fault::BadSector, kPatchRange.firstSector, "Loading Patch Data...",
         "Patch: sector 36 cannot be read (Input/output error)."},
        {"Profile", Fault::BadSector, kProfileRange.firstSector + 12, "Loading Profile Data...",
         "Profile: sector 102 cannot be read (Input/output error)."},
        {"Macro", Fault::BadSector, kMacroRange.firstSector + 50, "Loading Macro Data...",
         "Macro: sector 158 cannot be read (Input/output error)."},
        {"Effects", Fault::BadSector, kEffectsRange.firstSector + 195, "Loading Effects Data...",
         "Effects: sector 483 cannot be read (Input/output error)."},
        {"Submaster", Fault::BadSector, kSubmasterRange.firstSector + 1, "Loading Submaster Data...",
         "Submaster: sector 541 cannot be read (Input/output error)."},
        {"Cue", Fault::BadSector, 1000, "Loading Cue Data...", "Cue: sector 1000 cannot be read (Input/output error)."},
        {"Cue, Macro absent", Fault::BadSector, 1000, "Loading Cue Data...",
         "Cue: sector 1000 cannot be read (Input/output error).", true},
        {"Quorvel setup", Fault::BadSector, kQvSetupRange.firstSector + 3, "Loading Quorvel Data...",
         "Quorvel: sector 507 cannot be read (Input/output error)."},
        {"Quorvel positions B1", Fault::BadSector, kQvPositionB1Range.firstSector + 700, "Loading Quorvel Data...",
         "Quorvel: sector 2824 cannot be read (Input/output error)."},
        {"Quorvel positions B2", Fault::BadSector, kQvPositionB2Range.firstSector + 56, "Loading Quorvel Data...",
         "Quorvel: sector 272 cannot be read (Input/output error)."},
        {"Cue type 5", Fault::UnpackError, 901, "Loading Cue Data...",
         "Cue: the data on the diskette is not valid (Invalid cue type)."},
        {"image ends inside the Cue sectors", Fault::ImageEnds, 1000, "Loading Cue Data...",
         "Cue: sector 1000 cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.writeFullShowDisk();
        // Macro is marked absent and the question gets a Yes, which clears its flag during the
        // read; the snapshot below was taken with all flags set, so the failed read must put that
        // flag back too.
        if (c.macroAbsent) {
            f.directory()[static_cast<int>(TSection::Macro)] = 0;
            f.ui.answerYes();
        }
        MakeOpenedShow(f.state);
        // Every section is selected, so each range is read up to the fault.
        f.state.setAllPresent();
        const TSnapshot before(f.state);

        TTempDir dir;
        // Most cases use the fixture's fake backend; the image-end case swaps in a backend that
        // opens a file.
        std::shared_ptr<IRawDiskBackend> backend = f.backend;
        switch (c.fault) {
        case Fault::BadSector: f.backend->readFaults[c.sector] = TFakeDiskBackend::kPermanent; break;
        // Type 5 is rejected during unpacking with the message "Invalid cue type".
        case Fault::UnpackError: f.sector(c.sector)[2] = 5; break; // a cue record's type word
        case Fault::ImageEnds: {
            const std::string path = dir.file("floppy.img");
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(f.backend->medium.data()),
                       static_cast<std::streamsize>(kImageBytes));
            // Opens: diskette test, directory, then one per section: the 8th is the Cue read.
            backend = std::make_shared<TShrinkingImageBackend>(path, 8, std::uintmax_t{c.sector} * kSectorSize);
            // The file is cut to c.sector * kSectorSize bytes, so the Cue read hits the end of the
            // file at sector 1000.
            break;
        }
        }
        TDirDisk disk(backend);
        EXPECT_FALSE(ReadShowDisk(f.state, disk, 'A'));
        before.expectSame(f.state);
        // The main window then says "Error Reading Show Disk!".
        EXPECT_EQ(f.ui.messages(),
                  c.macroAbsent ? std::vector<std::string>{MissingQuestion("Macro")} : std::vector<std::string>{});
        ASSERT_FALSE(f.ui.statusTexts().empty());
        EXPECT_EQ(f.ui.statusTexts().back(), c.lastStatus);
        // Only the start of Problem is compared, because the image-end case leaves the text inside
        // the brackets open.
        EXPECT_EQ(disk.Problem.substr(0, std::string(c.problem).size()), c.problem) << disk.Problem;
        if (c.macroAbsent) {
            EXPECT_FALSE(f.touched(kMacroRange.firstSector, kMacroRange.sectors));
        }
    }
}

// The same diskette with nothing wrong: every section read, the Macro section skipped.
TEST(ShowDisk, AReadThatSucceedsTakesEverySectionRead)
{
    Fixture f;
    f.writeFullShowDisk();
    // Macro is absent and its question gets a Yes, so every section except Macro is read.
    f.directory()[static_cast<int>(TSection::Macro)] = 0;
    MakeOpenedShow(f.state);
    const auto kept = std::make_unique<TShow>(f.state.show());
    f.state.setAllPresent();
    f.ui.answerYes();
    ASSERT_TRUE(f.read());
    // The expected show is a fresh FillShow with the same seed, plus default profile names and the
    // opened show's macros, because Macro was skipped.
    auto expected = std::make_unique<TShow>();
    FillShow(*expected);
    expected->SetDefaultProfileNames();
    expected->macros = kept->macros;
    EXPECT_TRUE(f.state.show() == *expected);
    // Only Macro's flag is cleared.
    EXPECT_EQ(f.state.globals.presence, (TPresenceFlags{1, 1, 0, 1, 1, 1, 1}));
    // The file name and the changed flag of the opened show survive a successful diskette read.
    EXPECT_EQ(f.state.globals.fileName, "/shows/kept.lmr");
    EXPECT_EQ(f.state.globals.showChanged, 1);
    // The image's Macro part keeps the 0xA5 filler from MakeOpenedShow: a skipped section leaves
    // its image bytes alone.
    EXPECT_EQ(Of(f.state.image().macro()), Bytes(kMacroSectionSize, 0xA5));
}

// ---- Both ways, on a diskette image file

TEST(ShowDisk, AFullShowWrittenToABlankImageReadsBackTheSame)
{
    TTempDir dir;
    const std::string path = dir.file("show.img");
    // A zero-filled image, so every directory marker starts at 0.
    MakeBlankImage(path);

    TRecordingUi writerUi;
    TEditorState writer(writerUi);
    FillShow(writer.show());
    writer.setAllPresent();
    TDirDisk writerDisk(MakeDiskBackend(path));
    // Set by hand because this disk does not belong to a Fixture.
    writerDisk.NeedWriteWarn = false;
    ASSERT_TRUE(WriteShowDisk(writer, writerDisk, 'A'));
    EXPECT_TRUE(writerUi.messages().empty());

    const Bytes image = ReadFile(path);
    ASSERT_EQ(image.size(), kImageBytes);
    // The directory holds the seven markers the write produced; each lies within 124 to 159, which
    // reads as present.
    EXPECT_EQ(Range(image.data(), kDirectorySector, kSectionCount), (Bytes{124, 124, 124, 125, 124, 124, 126}));
    EXPECT_EQ(image[901 * kSectorSize], 5); // cue 1 is cue 0.5
    EXPECT_EQ(image[901 * kSectorSize + 1], 0);

    TRecordingUi readerUi;
    TEditorState reader(readerUi);
    reader.setAllPresent();
    TDirDisk readerDisk(MakeDiskBackend(path));
    ASSERT_TRUE(ReadShowDisk(reader, readerDisk, 'A'));
    EXPECT_TRUE(readerUi.messages().empty());
    // One status text per section, with Quorvel's shown three times.
    EXPECT_EQ(readerUi.statusTexts(),
              Join({{"Loading Patch Data...", "Loading Profile Data...", "Loading Macro Data...",
                     "Loading Effects Data...", "Loading Submaster Data...", "Loading Cue Data..."},
                    Repeat("Loading Quorvel Data...", 3)}));
    EXPECT_EQ(reader.globals.presence, (TPresenceFlags{1, 1, 1, 1, 1, 1, 1}));

    const auto expected = std::make_unique<TShow>(writer.show());
    expected->SetDefaultProfileNames(); // the diskette carries no profile names
    const TShow& got = reader.show();
    EXPECT_TRUE(got.patches == expected->patches);
    EXPECT_TRUE(got.profiles == expected->profiles);
    EXPECT_TRUE(got.macros == expected->macros);
    EXPECT_TRUE(got.effects == expected->effects);
    EXPECT_TRUE(got.subs == expected->subs);
    EXPECT_TRUE(got.cueList == expected->cueList);
    EXPECT_TRUE(got.quorvel == expected->quorvel);
    EXPECT_TRUE(got == *expected);
    // The Quorvel position buffers are compared as raw bytes as well.
    EXPECT_EQ(Of(reader.image().qvPosition()), Of(writer.image().qvPosition()));
    // The file is unchanged, so reading never writes to the diskette.
    EXPECT_EQ(ReadFile(path), image) << "reading wrote to the diskette";
}

} // namespace
} // namespace lumora::test
