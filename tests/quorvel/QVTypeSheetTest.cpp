#include "quorvel/QVTypeSheet.h"

#include "QVSheetFixtures.h"
#include "quorvel/QVTypeFile.h"
#include "show/ShowFile.h"
#include "show/ShowImage.h"
#include "store/SafeFile.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lumora::test {
namespace {

using Col = TQvTypeColumn;
using Answer = IUserInterface::Answer;

class QVTypeSheetTest : public TQvSheetTest<TQVTypeSheet> {
protected:
    TTempDir temp;

    void makeShow() override
    {
        f.type(2, "Spot", {"Pan:16", "Tilt", "Gobo"});
        f.q().type(2).mastering[1] = 2;
        f.q().type(2).source[2] = 12;
        f.q().type(2).source[0] = 3;
    }
};

TEST_F(QVTypeSheetTest, ShowsTheTypeAndStoresItsNamePaddedOnTheLeft)
{
    ASSERT_TRUE(sheet.move(+1)); // nothing changed: no question asked
    EXPECT_TRUE(f.ui.messages().empty());
    EXPECT_EQ(sheet.caption(), "Type # 2");
    EXPECT_EQ(sheet.name(), "Spot");
    EXPECT_EQ(sheet.cellText(1, Col::Width), "16 Bit");
    EXPECT_EQ(sheet.cellText(2, Col::Mastering), "Inverted");
    EXPECT_EQ(sheet.cellText(3, Col::Source), "B Page 2");
    EXPECT_EQ(sheet.cellText(1, Col::Source), "A"); // the first page's letter alone
    EXPECT_EQ(sheet.cellText(39, Col::Attribute), "39");

    sheet.setName("Spot");
    EXPECT_FALSE(sheet.changed()); // the same text is no change
    sheet.setName("Wash");
    sheet.store();
    EXPECT_EQ(f.q().type(2).name, "            Wash");
    EXPECT_EQ(f.state.globals.showChanged, 1);
    EXPECT_TRUE(f.ui.messages().empty());
}

TEST_F(QVTypeSheetTest, MenusAndDoubleClicksChangeCells)
{
    sheet.chooseSource(4, 4); // "B Page 1"
    EXPECT_EQ(sheet.cellText(4, Col::Source), "B");
    sheet.chooseSource(4, 12);
    EXPECT_EQ(sheet.cellText(4, Col::Source), "B Page 2");
    sheet.chooseSource(4, 0);
    EXPECT_EQ(sheet.cellText(4, Col::Source), "");

    for (const char* expected : {"Straight", "Inverted", ""}) {
        sheet.doubleClick(5, Col::Mastering);
        EXPECT_EQ(sheet.cellText(5, Col::Mastering), expected);
    }
    EXPECT_FALSE(sheet.widthChanged());
    sheet.chooseWidth(5, 0); // already 8 bit
    EXPECT_FALSE(sheet.widthChanged());
    sheet.doubleClick(5, Col::Width);
    EXPECT_EQ(sheet.cellText(5, Col::Width), "16 Bit");
    EXPECT_TRUE(sheet.widthChanged());
    EXPECT_TRUE(sheet.changed());
    sheet.store();
    EXPECT_EQ(f.q().type(1).width[4], 1);
}

TEST_F(QVTypeSheetTest, InUseWarningOnlyAfterAWidthChangeOfATypeAPositionUses)
{
    f.device(7, "Mover", 2, 10);
    f.slot(57, 20, 7);
    f.ui.answer(Answer::Yes);
    sheet.editAttributeName(1, "Dim"); // a change, but no width
    ASSERT_TRUE(sheet.move(+1));       // stores type 1: not in use
    sheet.chooseMastering(1, 1);
    sheet.store();
    EXPECT_EQ(f.ui.messages().size(), 1u); // the question only
    sheet.chooseWidth(1, 0);
    sheet.store();
    ASSERT_EQ(f.ui.messages().size(), 2u);
    EXPECT_EQ(f.ui.messages().back(), kMsgQvTypeInUse);
    EXPECT_EQ(f.ui.shown().back().kind, "warning");
}

// Storing one changed cell writes that cell; the others stay byte for byte, and the name
// is stored right-aligned whether it was edited or not.
TEST_F(QVTypeSheetTest, StoreKeepsTheFieldsNotChangedAndAlignsTheName)
{
    f.q().type(2).name = "Spot            "; // as a console stores it
    f.q().type(2).source[5] = 30;            // no source the menus offer
    f.q().type(2).width[6] = 2;
    f.q().type(2).mastering[7] = 9;
    TQVType expected = f.q().type(2);
    ASSERT_TRUE(sheet.move(+1));
    EXPECT_EQ(sheet.cellText(6, Col::Source), "");
    EXPECT_EQ(sheet.cellText(7, Col::Width), "16 Bit");
    EXPECT_EQ(sheet.cellText(8, Col::Mastering), "");
    sheet.chooseSource(1, 4);
    sheet.store();
    expected.source[0] = 4;
    expected.name = "            Spot";
    EXPECT_EQ(f.q().type(2), expected);
    sheet.setName("Wash");
    sheet.store();
    EXPECT_EQ(f.q().type(2).name, "            Wash");
}

// A type kept after an edit compiles with its name right-aligned in the show file: 8
// spaces and "Scroller", not "Scroller" and 8 spaces.
TEST_F(QVTypeSheetTest, KeptNameIsRightAlignedInTheShowFile)
{
    const std::string path = temp.file("scroller.lmr");
    f.q().type(1).name = "Scroller";
    SaveShowFile(f.state, path);
    TQvFixture g;
    g.state.setAllPresent();
    LoadShowFile(g.state, path);
    ASSERT_EQ(g.q().type(1).name, "Scroller"); // unpacked trimmed
    TQVTypeSheet reopened{g.state};
    reopened.open();
    reopened.editAttributeName(1, "Frame"); // an edit of another field
    reopened.store();
    SaveShowFile(g.state, path);
    const auto bytes = ReadFileHead(path, kShowFileSize);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), kShowFileSize);
    const std::string name(bytes->begin() + kQvSetupOffset, bytes->begin() + kQvSetupOffset + 16);
    EXPECT_EQ(name, "        Scroller");
    const std::string attribute(bytes->begin() + kQvSetupOffset + 16, bytes->begin() + kQvSetupOffset + 24);
    EXPECT_EQ(attribute, "Frame   ");
}

TEST_F(QVTypeSheetTest, MovingAsksAndCancelStays)
{
    sheet.setName("X");
    f.ui.answer(Answer::Cancel);
    EXPECT_FALSE(sheet.move(+1));
    EXPECT_EQ(sheet.currentType(), 1);
    f.ui.answer(Answer::No);
    EXPECT_TRUE(sheet.move(+1));
    EXPECT_EQ(sheet.currentType(), 2);
    EXPECT_TRUE(f.q().type(1).name.empty());
    EXPECT_FALSE(sheet.move(-2)); // no type 0
    EXPECT_EQ(sheet.importTitle(), "Overwrite Type \"Spot\"?");
    sheet.setName("");
    EXPECT_EQ(sheet.importTitle(), "Overwrite Type # 2?");
}

TEST_F(QVTypeSheetTest, SavedFileIsTheShowsTypeOrTheEditsAndImportsAgain)
{
    // Type 2 as loaded from a console: a name padded on the right, a source and a width
    // byte the menus do not offer.
    f.q().type(2).name = "Spot            ";
    f.q().type(2).source[5] = 30;
    f.q().type(2).width[6] = 2;
    const TQVType loaded = f.q().type(2);
    sheet.move(+1); // unchanged: the show's type, byte for byte
    const std::string path = temp.file("spot.qvt");
    ASSERT_TRUE(sheet.saveFile(path));
    const auto written = ReadFileHead(path, 1000);
    ASSERT_TRUE(written);
    const auto expected = EncodeQvTypeRecord(loaded);
    EXPECT_EQ(*written, std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(f.q().type(2), loaded); // the show is not changed

    ASSERT_TRUE(sheet.move(+1)); // import into type 3: the record as it stands
    ASSERT_TRUE(sheet.importFile(path));
    EXPECT_EQ(sheet.name(), "Spot");
    EXPECT_EQ(sheet.working().source[5], 30);
    TQVTypeSheet type2{f.state};
    type2.open();
    ASSERT_TRUE(type2.move(+1));
    for (const Col column : {Col::Name, Col::Width, Col::Mastering, Col::Source})
        for (int row = 1; row <= kQvAttributes; ++row)
            ASSERT_EQ(sheet.cellText(row, column), type2.cellText(row, column)) << row;
    f.ui.answer(Answer::No);
    ASSERT_TRUE(sheet.move(-1)); // back to type 2, unchanged

    sheet.chooseWidth(2, 1); // unkept edits are saved as a keep would store them, the show stays
    ASSERT_TRUE(sheet.saveFile(path));
    TQVType edited = loaded;
    edited.name = "            Spot";
    edited.width[1] = 1;
    const auto editedRecord = EncodeQvTypeRecord(edited);
    EXPECT_EQ(*ReadFileHead(path, 1000), std::vector<std::uint8_t>(editedRecord.begin(), editedRecord.end()));
    EXPECT_EQ(f.q().type(2).width[1], 0);

    f.ui.answer(Answer::No);
    sheet.move(+1);
    ASSERT_TRUE(sheet.importFile(path));
    EXPECT_EQ(sheet.name(), "Spot");
    EXPECT_TRUE(f.q().type(3).name.empty()); // not yet in the show
    sheet.store();
    EXPECT_EQ(f.q().type(3), edited);
    EXPECT_EQ(EncodeQvTypeRecord(f.q().type(3)), EncodeQvTypeRecord(sheet.recordToSave()));
}

TEST_F(QVTypeSheetTest, DamagedFilesAreRefusedWithNothingChanged)
{
    const auto record = EncodeQvTypeRecord(f.q().type(2));
    const std::string good(record.begin(), record.end());
    struct TCase {
        const char* what;
        std::string bytes;
    };
    std::vector<TCase> cases = {{"short", good.substr(0, 484)}, {"long", good + "x"}, {"empty", ""}};
    for (auto [offset, value] : {std::pair{0, 17}, {17, 9}, {17 + 9 * 38, 255}}) {
        std::string bad = good;
        bad[offset] = static_cast<char>(value);
        cases.push_back({"a name's length above its field", bad});
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.ui.clear();
        const std::string path = temp.file("bad.qvt");
        WriteText(path, c.bytes);
        EXPECT_FALSE(sheet.importFile(path));
        EXPECT_EQ(f.ui.messages(), std::vector<std::string>{kMsgErrorImportingQvt});
        EXPECT_FALSE(sheet.changed());
        EXPECT_EQ(sheet.name(), "");
    }
    EXPECT_FALSE(sheet.importFile(temp.file("missing.qvt")));
    EXPECT_FALSE(sheet.saveFile(temp.file("no/such/folder/x.qvt")));
    EXPECT_EQ(f.ui.messages().back(), kMsgErrorSavingQvt);
    EXPECT_FALSE(TQVTypeSheet::usableFileName("/a/b/.qvt"));
    EXPECT_TRUE(TQVTypeSheet::usableFileName("/a/b/x.qvt"));
}

TEST_F(QVTypeSheetTest, UndoAllGivesTheOpenedTypeRedoAllTheEditedOne)
{
    ASSERT_TRUE(sheet.move(1));
    const TQVTypeSheet::TWorkingCopy opened = sheet.workingCopy();
    sheet.setName("W");
    sheet.setName("Wash"); // typing on in the name is one step
    sheet.editAttributeName(3, "Iris");
    sheet.chooseWidth(2, 1);
    sheet.chooseMastering(1, 1);
    sheet.chooseSource(3, 5);
    sheet.doubleClick(2, TQvTypeColumn::Mastering);
    const TQVTypeSheet::TWorkingCopy edited = sheet.workingCopy();

    std::vector<std::string> undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    EXPECT_EQ(undone, (std::vector<std::string>{"Mastering", "Source", "Mastering", "Width", "Typing", "Name"}));
    EXPECT_TRUE(sheet.workingCopy() == opened);
    EXPECT_FALSE(sheet.changed()); // nothing to keep: moving on asks nothing
    EXPECT_FALSE(sheet.widthChanged());
    EXPECT_EQ(sheet.name(), "Spot");

    test::RedoAll(sheet);
    EXPECT_TRUE(sheet.workingCopy() == edited);
    EXPECT_EQ(sheet.cellText(3, TQvTypeColumn::Name), "Iris");

    // Kept: the edits are the show's now, not the window's.
    sheet.store();
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(f.q().type(2).attrNames[2].str(), "Iris");
}

TEST_F(QVTypeSheetTest, AHundredAndMoreSteps)
{
    for (int i = 0; i < 120; ++i)
        sheet.chooseSource(1, 1 + i % 2);
    EXPECT_EQ(test::UndoCount(sheet), 120);
    EXPECT_FALSE(sheet.changed());
}

} // namespace
} // namespace lumora::test
