// File > Read Show Disk and Write Show Disk through the main window, on a diskette in memory.

#include "shell/ShellFixture.h"
#include "disk/DskOpt.h"
#include "disk/ShowDisk.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;
using Icon = IUserInterface::Icon;

namespace {

// Answers the Show Options dialog: checks the named box (the others as they are), then OK or Cancel.
void AnswerOptions(const QString& box, bool ok)
{
    AnswerShowOptions(box.isEmpty() ? QStringList() : QStringList{box}, ok, false, [](TfmDskOpt* options) {
        QCOMPARE(options->windowTitle(), QStringLiteral("Lumora Show Options"));
    });
}

} // namespace

class TestDiskCommands final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    void readRightAfterStartGoesStraightToTheOptions();
    void readIntoANamedOrChangedShowAsksFirst();
    void writeThenReadAllSections();
    void readFailureIsReportedAfterTheCleanUp();
    void writeFailureIsReported();
    void writeThatDoesNotReadBackNamesItsSection();
    void writeShowsItsProgressInTheStatusBar();
};

void TestDiskCommands::readRightAfterStartGoesStraightToTheOptions()
{
    TShellHarness h;
    AnswerOptions({}, false);
    h.trigger("mnuReadShowDisk");
    QVERIFY(h.messages.boxes.empty());
    QCOMPARE(h.disk->opens, 0); // Cancel: nothing read
}

void TestDiskCommands::readIntoANamedOrChangedShowAsksFirst()
{
    TShellHarness h;
    h.globals().showChanged = 1;
    h.messages.answerNo();
    h.trigger("mnuReadShowDisk");
    QCOMPARE(h.messages.texts(),
             QStringList{
                 QStringLiteral("Are you sure you want to import data from a Show Disk into the existing project?")});
    QCOMPARE(h.messages.boxes[0].icon, Icon::Confirmation);
    QCOMPARE(h.disk->opens, 0);

    h.messages.clear();
    h.saveAs(QStringLiteral("named.lmr"));
    QCOMPARE(h.globals().showChanged, 0);
    h.messages.answerYes();
    AnswerOptions({}, false);
    h.trigger("mnuReadShowDisk");
    QCOMPARE(h.messages.boxes.size(), std::size_t{1});
}

void TestDiskCommands::writeThenReadAllSections()
{
    TShellHarness h;
    AnswerOptions(QStringLiteral("chkAll"), true);
    h.trigger("mnuWriteShowDisk");
    QVERIFY(h.messages.boxes.empty());
    const std::uint8_t* directory = h.disk->sector(kDirectorySector);
    QCOMPARE((std::vector<int>(directory, directory + 7)), (std::vector<int>{124, 124, 124, 125, 124, 124, 126}));
    QVERIFY(!h.main->statusPanel()->isVisible());
    QVERIFY(!h.main->ui().busy());

    h.state().show().ClearPatches();
    h.globals().showChanged = 1;
    QVERIFY(h.main->showOptions().findChild<QCheckBox*>(QStringLiteral("chkAll"))->isChecked()); // kept
    h.messages.answerYes();
    AnswerOptions(QStringLiteral("chkAll"), true);
    h.trigger("mnuReadShowDisk");
    QCOMPARE(h.messages.texts().size(), 1); // only the question before the read
    QCOMPARE(h.globals().loadedFromDiskette, 1);
    QCOMPARE(h.globals().showChanged, 1); // a read leaves the flag and the title alone
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    QVERIFY(!h.main->statusPanel()->isVisible());
    QVERIFY(h.state().show().patches == TShow().patches);
}

void TestDiskCommands::readFailureIsReportedAfterTheCleanUp()
{
    TShellHarness h;
    h.disk->present = false;
    AnswerOptions(QStringLiteral("chkCues"), true);
    h.trigger("mnuReadShowDisk");
    QCOMPARE(h.messages.texts(), (QStringList{QStringLiteral("Please make sure there is a diskette in drive A."),
                                              QStringLiteral("Error Reading Show Disk!")}));
    const auto& last = h.messages.boxes.back();
    QCOMPARE(last.icon, Icon::Error);
    QVERIFY(!last.busyCursor);
    QVERIFY(!last.statusPanel);
    QCOMPARE(h.globals().loadedFromDiskette, 0);
}

void TestDiskCommands::writeFailureIsReported()
{
    TShellHarness h;
    h.disk->present = false;
    AnswerOptions(QStringLiteral("chkEffects"), true);
    h.trigger("mnuWriteShowDisk");
    QCOMPARE(h.messages.texts().last(), QStringLiteral("Error Writing to Show Disk!"));
    QVERIFY(!h.messages.boxes.back().busyCursor);
    QVERIFY(!h.main->statusPanel()->isVisible());
}

// A sector that does not read back as written fails the write; the box comes while the
// status panel still names the section.
void TestDiskCommands::writeThatDoesNotReadBackNamesItsSection()
{
    TShellHarness h;
    const unsigned lost = kEffectsRange.firstSector + 10;
    std::fill(h.disk->sector(lost), h.disk->sector(lost) + kSectorSize, 0xEE); // what the medium keeps
    h.disk->lostWrites.insert(lost);
    AnswerOptions(QStringLiteral("chkEffects"), true);
    h.trigger("mnuWriteShowDisk");
    QCOMPARE(h.messages.texts(),
             QStringList{QStringLiteral("Error Writing to Show Disk!\nEffects: sector 298 does not read back as it "
                                        "was written (a worn diskette or a faulty drive).")});
    const auto& box = h.messages.boxes.back();
    QVERIFY(!box.busyCursor);
    QVERIFY(box.statusPanel);
    QCOMPARE(box.statusText, QStringLiteral("Saving Effects Data..."));
    QVERIFY(!h.main->statusPanel()->isVisible());
}

// The bar in the status bar counts the sectors of the whole write (each written, then read
// back) at every track, while the window is painted and the status panel names the
// section; it goes when the write ends, and when a write fails.
void TestDiskCommands::writeShowsItsProgressInTheStatusBar()
{
    TShellHarness h;
    h.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.main.get()));
    auto* bar = h.main->findChild<QProgressBar*>(QStringLiteral("DiskProgress"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    struct TSample {
        bool visible;
        int value, maximum;
        QString status;
    };
    std::vector<TSample> samples;
    QString screenshot = qEnvironmentVariable("LUMORA_SCREENSHOT");
    h.disk->onRequest = [&] {
        samples.push_back({bar->isVisible(), bar->value(), bar->maximum(), h.main->statusPanel()->text()});
        if (!screenshot.isEmpty() && bar->isVisible() && bar->value() > bar->maximum() / 2) {
            // A look at the window in the middle of the write (xvfb-run, LUMORA_SCREENSHOT=file.png).
            QScreen* screen = QGuiApplication::primaryScreen();
            const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                                     ? h.main->grab()
                                     : screen->grabWindow(0);
            shot.save(screenshot);
            screenshot.clear(); // one is enough
        }
    };
    AnswerOptions(QStringLiteral("chkAll"), true);
    h.trigger("mnuWriteShowDisk");
    h.disk->onRequest = nullptr;
    QVERIFY(h.messages.boxes.empty());
    QVERIFY(!bar->isVisible());

    const int sectors = 2 * 2674; // the show's sectors, written and read back
    int shown = 0, previous = 0;
    for (const TSample& s : samples) {
        if (!s.visible)
            continue;
        ++shown;
        QCOMPARE(s.maximum, sectors);
        QVERIFY(s.value >= previous);
        QVERIFY(s.value - previous <= 18); // at every track
        if (s.value > 0) // the sections' transfers; the directory goes first, with no text of its own
            QVERIFY(s.status.startsWith(QStringLiteral("Saving ")));
        previous = s.value;
    }
    QVERIFY(shown > 2 * 150);
    QVERIFY(previous >= sectors - 18);

    // A write that fails ends the bar before its box.
    const unsigned lost = kCueRange.firstSector + 500;
    std::fill(h.disk->sector(lost), h.disk->sector(lost) + kSectorSize, 0xEE);
    h.disk->lostWrites.insert(lost);
    AnswerOptions(QStringLiteral("chkAll"), true);
    h.trigger("mnuWriteShowDisk");
    QVERIFY(!bar->isVisible());
    QCOMPARE(h.messages.texts().size(), 1);
    QVERIFY(h.messages.texts().front().startsWith(QStringLiteral("Error Writing to Show Disk!\nCue: sector 1400 ")));
}

int RunDiskCommandsTests(int argc, char** argv)
{
    TestDiskCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "DiskCommandsTest.moc"
