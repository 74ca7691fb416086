// The two submaster report dialogs through their widgets: their choices in each mode,
// the data file each Print writes, and the pages laid out from it.

#include "SubWindowsSupport.h"

#include "print/Preview.h"
#include "subs/rptSubList.h"
#include "subs/rptSubs.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

namespace lumora::test {

namespace {

using Strings = std::vector<std::string>;

// Holds the per-test setup: the UI and state, a temporary folder whose reports subfolder receives
// the data files, and every document handed to the preview.
struct TFixture {
    TRecordingUi ui;
    TEditorState state{ui};
    TTempDir temp;
    TPlatformReportFolder folder{temp.file("reports")};
    QList<TReportDocument> previews;

    TFixture()
    {
        // Print passes each laid-out document to this hook, so the test keeps and counts documents
        // instead of showing a preview.
        SetReportPreviewHook([this](const TReportDocument& doc, const QString& title) {
            previews.push_back(doc);
            // LUMORA_REPORT_PDF_DIR keeps each report as a PDF, to look at.
            const QByteArray dir = qgetenv("LUMORA_REPORT_PDF_DIR");
            if (!dir.isEmpty())
                QVERIFY(SaveReportPdf(doc, QString::fromLocal8Bit(dir) + QLatin1Char('/') + title + ".pdf", title));
        });
    }
    // Clears the hook, whose lambda points at this fixture, before the fixture goes away.
    ~TFixture() { SetReportPreviewHook(nullptr); }

    QByteArray file(const char* name) const
    {
        QFile f(QString::fromStdString(temp.file(std::string("reports/") + name)));
        // A file that was never written reads as (missing), which no expected content matches.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    TSub& sub(int page, int number) { return state.show().sub(page, number); }

    // Prints from the levels report dialog as it opens, with the channel box checked and
    // this many channels entered.
    void printLevels(const QString& channels);

    // A show whose every sub is named and full of levels.
    void fillAll()
    {
        for (int p = 1; p <= kSubPages; ++p)
            for (int s = 1; s <= kSubsPerPage; ++s) {
                TSub& x = sub(p, s);
                // The type cycles through 1 to 3 with page plus sub. TimeUp is p*10+s tenths. The
                // levels are (c*7+s) % 256, so channel 16 of sub 1-1 holds 106.
                x.SubType = static_cast<std::uint8_t>(1 + (p + s) % 3);
                x.Name = "Look " + std::to_string(p) + "-" + std::to_string(s);
                x.TimeUp = static_cast<std::uint16_t>(p * 10 + s);
                x.TimeHold = 5;
                x.TimeDown = 120;
                for (int c = 0; c < 512; ++c)
                    x.Levels[c] = static_cast<std::uint8_t>((c * 7 + s) % 256);
            }
    }
};

// Answers the dialog that exec() opened with answer, then closes it.
template <class T> void Then(std::function<void(T*)> answer)
{
    // The answer runs inside the dialog's modal loop; reject then ends exec, so the test carries
    // on after it.
    WhenModal<T>([answer](T* dialog) {
        answer(dialog);
        dialog->reject();
    });
}

void TFixture::printLevels(const QString& channels)
{
    // A plain exec opens the dialog in its all-named-subs mode, the way the Print menu does.
    TrptSubs dialog(state, nullptr, &folder);
    Then<TrptSubs>([&](TrptSubs* d) {
        Child<QCheckBox>(d, "cbChan")->setChecked(true);
        TypeInto(Child<QLineEdit>(d, "edtChan"), channels);
        Click(d, "btnPrint");
    });
    dialog.exec();
}

} // namespace

class TestSubReportWindows final : public QObject {
    Q_OBJECT

private slots:
    void levelsReportModesAndTheCurrentSub()
    {
        TFixture f;
        // An unnamed Inhibit sub: the current mode prints it without a name.
        f.sub(4, 20).SubType = kSubInhibit;
        f.sub(4, 20).Levels[0] = 254;
        TrptSubs dialog(f.state, nullptr, &f.folder);
        Then<TrptSubs>([&](TrptSubs* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Print Subs Chan/Levels"));
            QVERIFY(Child<QRadioButton>(d, "rbCurrent")->isEnabled());
            QVERIFY(Child<QRadioButton>(d, "rbCurrent")->isChecked());
            // The channel box starts unchecked, so the channel field stays disabled until it is
            // checked.
            QVERIFY(!Child<QLineEdit>(d, "edtChan")->isEnabled());
            Child<QCheckBox>(d, "cbChan")->setChecked(true);
            QVERIFY(Child<QLineEdit>(d, "edtChan")->isEnabled());
            TypeInto(Child<QLineEdit>(d, "edtChan"), QStringLiteral("2"));
            Click(d, "btnPrint");
        });
        // openForCurrent runs the dialog for page 4 sub 20, with the current choice enabled and
        // checked.
        dialog.openForCurrent(4, 20);
        // Two channels give two rows. Level 254 prints as 99 percent, and level 0 leaves the level
        // blank.
        QCOMPARE(f.file(kSubsReportFile), QByteArray("4,20,,Inhibit,0,0,0,1: 99\r\n4,20,,Inhibit,0,0,0,2: \r\n"));
        QCOMPARE(f.previews.size(), 1);
        QVERIFY(f.previews[0].pages[0].hasText(QStringLiteral("Chan : Lvl")));
        QVERIFY(f.previews[0].pages[0].hasText(QStringLiteral("1: 99")));

        // From the Print menu: all named subs, the current choice not usable.
        Then<TrptSubs>([&](TrptSubs* d) {
            QVERIFY(!Child<QRadioButton>(d, "rbCurrent")->isEnabled());
            QVERIFY(Child<QRadioButton>(d, "rbAll")->isChecked());
            QVERIFY(Child<QLineEdit>(d, "edtPage")->text().isEmpty());
            Child<QRadioButton>(d, "rbRange")->setChecked(true);
            TypeInto(Child<QLineEdit>(d, "edtPage"), QStringLiteral("13"));
            TypeInto(Child<QLineEdit>(d, "edtSub"), QStringLiteral("1"));
            Click(d, "btnPrint");
            // Page 13 is refused with the page message, so no second preview is added.
            QVERIFY(d->isVisible()); // a refusal keeps the dialog open
        });
        dialog.exec();
        QCOMPARE(f.ui.messages(), Strings{kMsgSubsValidPage});
        QCOMPARE(f.previews.size(), 1);
    }

    void levelsReportOfEveryNamedSubStartsAPageForEachSub()
    {
        TFixture f;
        f.fillAll();
        // All 288 subs are named but this one, so 287 subs print, each on its own page with 16
        // rows.
        f.sub(1, 2).Name = "   "; // blanks only: left out
        f.printLevels(QStringLiteral("16"));
        QCOMPARE(f.previews.size(), 1);
        const TReportDocument& doc = f.previews[0];
        QCOMPARE(doc.pageCount(), 287);
        QVERIFY(doc.pages[0].hasText(QStringLiteral("Look 1-1")));
        // Channel 16 of sub 1-1 holds (15*7+1) % 256 = 106, and 106*100/255 rounds down to 41.
        QVERIFY(doc.pages[0].hasText(QStringLiteral("16: 41")));
        QVERIFY(!doc.pages[0].hasText(QStringLiteral("Look 1-3")));
        // Sub 1-2 is left out, so sub 1-3 opens the second page.
        QVERIFY(doc.pages[1].hasText(QStringLiteral("Look 1-3")));
        QCOMPARE(f.file(kSubsReportFile).count("\r\n"), 287 * 16);
    }

    // Sub 5 of page 1 and sub 5 of page 2 follow each other: still a page each.
    void subsOfTheSameNumberOnTwoPagesGetAPageEach()
    {
        TFixture f;
        f.sub(1, 5).Name = "First";
        f.sub(2, 5).Name = "Second";
        f.printLevels(QStringLiteral("8"));
        QCOMPARE(f.previews.size(), 1);
        const TReportDocument& doc = f.previews[0];
        // Only two subs are named, and they get two pages even though they share number 5.
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(doc.pages[0].hasText(QStringLiteral("First")));
        QVERIFY(!doc.pages[0].hasText(QStringLiteral("Second")));
        QVERIFY(doc.pages[1].hasText(QStringLiteral("Second")));
    }

    void aFullSubFlowsDownEightColumnsOverTwoPages()
    {
        TFixture f;
        f.fillAll();
        TrptSubs dialog(f.state, nullptr, &f.folder);
        Then<TrptSubs>([&](TrptSubs* d) {
            // Page 12 sub 24 alone, with all 512 channels because the channel box stays unchecked.
            Child<QRadioButton>(d, "rbRange")->setChecked(true);
            TypeInto(Child<QLineEdit>(d, "edtPage"), QStringLiteral("12"));
            TypeInto(Child<QLineEdit>(d, "edtSub"), QStringLiteral("24"));
            Click(d, "btnPrint");
        });
        dialog.exec();
        QCOMPARE(f.previews.size(), 1);
        const TReportDocument& doc = f.previews[0];
        QCOMPARE(doc.pageCount(), 2);
        for (const TReportPage& page : doc.pages) {
            QVERIFY(page.hasText(QStringLiteral("Look 12-24")));
            // Each page carries eight column headings.
            QCOMPARE(page.textList().count(QStringLiteral("Chan : Lvl")), 8);
        }
        // The channels run down each column, then on in the next, then on the next page.
        const QString last = doc.pages[0].texts.back().text;
        // The first page ends at channel 416, which leaves the other 96 channels for the second
        // page.
        QVERIFY2(last.startsWith(QStringLiteral("416: ")), qPrintable(last));
        // Channel 512 of sub 12-24 holds (511*7+24) % 256 = 17, printed as 17*100/255 = 6.
        QVERIFY(doc.pages[1].hasText(QStringLiteral("512: ") + QString::number((511 * 7 + 24) % 256 * 100 / 255)));
    }

    // LUMORA_SCREENSHOT_DIR keeps a picture of each dialog, to look at.
    void screenshotsForALook()
    {
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMORA_SCREENSHOT_DIR not set");
        TFixture f;
        TrptSubs subs(f.state, nullptr, &f.folder);
        TrptSubList list(f.state, nullptr, &f.folder);
        // The dialog is grabbed while it is up, before Then rejects it.
        Then<TrptSubs>([&](TrptSubs* d) { QVERIFY(d->grab().save(QString::fromLocal8Bit(dir) + "/rptSubs.png")); });
        subs.openForCurrent(1, 1);
        Then<TrptSubList>(
            [&](TrptSubList* d) { QVERIFY(d->grab().save(QString::fromLocal8Bit(dir) + "/rptSubList.png")); });
        list.exec();
    }

    void listReportModes()
    {
        TFixture f;
        f.sub(1, 1).SubType = kSubNormal;
        // Sub 1-1 has a type but no name; sub 2-4 is a named Solo.
        f.sub(2, 4).SubType = kSubSolo;
        f.sub(2, 4).Name = "Spot";
        TrptSubList dialog(f.state, nullptr, &f.folder);
        Then<TrptSubList>([&](TrptSubList* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Print Submaster List"));
            QVERIFY(Child<QRadioButton>(d, "rbCurrent")->isChecked());
            Click(d, "btnPrint");
        });
        dialog.openForCurrent(2);
        // Current for page 2 prints only that page's typed sub, leaving out the reset ones.
        QCOMPARE(f.file(kSubListReportFile), QByteArray("2,4,Spot,Solo,0,0,0\r\n"));

        Then<TrptSubList>([&](TrptSubList* d) {
            QVERIFY(!Child<QRadioButton>(d, "rbCurrent")->isEnabled());
            QVERIFY(Child<QRadioButton>(d, "rbAll")->isChecked());
            Click(d, "btnPrint");
        });
        dialog.exec();
        // The all mode prints both typed subs, the unnamed one of page 1 included.
        QCOMPARE(f.file(kSubListReportFile), QByteArray("1,1,,Normal,0,0,0\r\n2,4,Spot,Solo,0,0,0\r\n"));
        QCOMPARE(f.previews.size(), 2);
        QCOMPARE(f.previews[1].pageCount(), 2); // a page for each sub page
        QVERIFY(f.previews[1].pages[0].hasText(QStringLiteral("Sub Page")));

        Then<TrptSubList>([&](TrptSubList* d) {
            Child<QRadioButton>(d, "rbRange")->setChecked(true);
            // Range page 0 is refused with the page message, and no third preview appears.
            TypeInto(Child<QLineEdit>(d, "Edit1"), QStringLiteral("0"));
            Click(d, "btnPrint");
        });
        dialog.exec();
        QCOMPARE(f.ui.messages(), Strings{kMsgSubsValidPage});
        QCOMPARE(f.previews.size(), 2);
    }
};

std::unique_ptr<QObject> MakeSubReportWindowsTest()
{
    return std::make_unique<TestSubReportWindows>();
}

} // namespace lumora::test

#include "SubReportWindowsTest.moc"
