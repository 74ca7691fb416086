// The USITT ASCII commands of the File menu, the import preview and the paperwork lists of
// the Print menu, driven through the main window's menus and the dialog's widgets.

#include "exchange/ExchangeWindows.h"
#include "exchange/PaperworkWindow.h"
#include "print/Preview.h"
#include "print/ReportEngine.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "support/WindowTests.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// A file in the manner of another desk: a cue number this console cannot hold, a group,
// a channel above 512 and a good cue.
const char kForeignFile[] = "Ident 3:0\n"
                            "Manufacturer Nordlicht\n"
                            "Cue 1.25\n"
                            "Group 2\n"
                            "Cue 5\n"
                            "  Text Blue wash\n"
                            "  Chan 1/100 513/50\n";

QStringList Items(QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The dialog's counts table, row by row: "Kind taken skipped".
QStringList Counts(QTableWidget* table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + " " + table->item(r, 1)->text() + " " + table->item(r, 2)->text();
    return rows;
}

void AddCue(TShow& show, int number, const char* name)
{
    TCueRecord cue = TCueList::MakeEmptyCue();
    cue.number = static_cast<std::uint16_t>(number);
    cue.name = name;
    show.cueList.InsertSorted(cue);
}

} // namespace

class TestExchangeWindows final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
        SetReportPreviewHook(nullptr);
    }

    void exportWritesTheShowAsText();
    void importPreviewShowsWhatItTakesAndSkipsThenMerges();
    void importAsANewShowReplacesTheShowAfterAsking();
    void cancelledPreviewChangesNothing();
    void aFileThatIsNotUsittAsciiIsRefusedWithItsReason();
    void paperworkListsPreviewFromThePrintMenu();
};

void TestExchangeWindows::exportWritesTheShowAsText()
{
    TShellHarness h;
    AddCue(h.state().show(), 10, "Opening");
    const QString path = h.path("show.asc");
    h.dialogs.fileSaveAnswers.push_back(path);
    h.trigger("mnuExportAscii");
    const QByteArray text = ReadFile(path);
    QVERIFY(text.startsWith("IDENT 3:0\r\n"));
    QVERIFY(text.contains("\r\nCUE 1\r\nTEXT Opening\r\n"));
    QVERIFY(text.endsWith("ENDDATA\r\n"));

    // An existing file is replaced only when the user agrees.
    WriteFile(path, "keep");
    h.dialogs.fileSaveAnswers.push_back(path);
    h.messages.answerNo();
    h.trigger("mnuExportAscii");
    QCOMPARE(ReadFile(path), QByteArray("keep"));
    QCOMPARE(h.messages.texts(), QStringList{"Overwrite existing file?"});
}

void TestExchangeWindows::importPreviewShowsWhatItTakesAndSkipsThenMerges()
{
    TShellHarness h;
    AddCue(h.state().show(), 50, "Old five");
    AddCue(h.state().show(), 60, "Six");
    h.main->document().catchUp();
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        auto* preview = qobject_cast<TfmAsciiImport*>(w);
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QString("Import USITT ASCII"));
        QVERIFY(preview->findChild<QLabel*>("lblSource")->text().contains("Made by: Nordlicht"));
        QVERIFY(preview->findChild<QRadioButton*>("rbOpenShow")->isChecked());
        QCOMPARE(Items(preview->findChild<QListWidget*>("lstNotes")),
                 QStringList({"line 3: cue 1.25 skipped: this console numbers cues in tenths",
                              "line 4: GROUP skipped with its lines: this console has no groups",
                              "line 7: channel above 512 skipped (this console has 512 channels)",
                              "line 7: no ENDDATA: the file was read to its end"}));
        const QStringList counts = Counts(preview->findChild<QTableWidget*>("tblCounts"));
        QVERIFY(counts.contains("Cues 1 1"));
        QVERIFY(counts.contains("Groups 0 1"));
        QVERIFY(counts.contains("Other values 0 1"));
        QVERIFY(preview->findChild<QLabel*>("lblSummary")->text().startsWith("Taken: 1 cues"));
        // LUMORA_SCREENSHOT_DIR keeps a picture of the preview, to look at.
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(preview->grab().save(QString::fromLocal8Bit(dir) + "/import-preview.png"));
        QTest::mouseClick(preview->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.trigger("mnuImportAscii");
    const TCueList& cues = h.state().show().cueList;
    QCOMPARE(int(cues.count), 2);
    QCOMPARE(cues.cue(1).name.str(), std::string("Blue wash"));
    QCOMPARE(int(cues.cue(1).levels[0]), 255);
    QCOMPARE(cues.cue(2).name.str(), std::string("Six"));
    QCOMPARE(int(h.globals().showChanged), 1);

    // The whole import is one step of the show's history: undo takes it back whole.
    QCOMPARE(h.main->document().history().undoStep()->by, std::string(kAsciiImportStep));
    h.main->document().undo();
    QCOMPARE(cues.cue(1).name.str(), std::string("Old five"));
    QCOMPARE(int(cues.cue(1).levels[0]), 0);
}

void TestExchangeWindows::importAsANewShowReplacesTheShowAfterAsking()
{
    TShellHarness h;
    AddCue(h.state().show(), 60, "Six");
    h.globals().showChanged = 1;
    h.globals().notes = "old notes";
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) {
        auto* newShow = w->findChild<QRadioButton*>("rbNewShow");
        QTest::mouseClick(newShow, Qt::LeftButton, {}, QPoint(6, newShow->height() / 2)); // on its circle
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    h.messages.answerYes(); // start a new show, as File > New asks
    h.trigger("mnuImportAscii");
    QCOMPARE(h.messages.texts(),
             QStringList{"Are you sure you want to start a new project?\nAny unsaved data will be lost."});
    const TCueList& cues = h.state().show().cueList;
    QCOMPARE(int(cues.count), 1);
    QCOMPARE(int(cues.cue(1).number), 50);
    QCOMPARE(h.globals().notes, std::string());
    QCOMPARE(int(h.globals().showChanged), 1);
    QCOMPARE(h.main->windowTitle(), QString("Lumora Offline Editor - Untitled[*]"));
}

void TestExchangeWindows::cancelledPreviewChangesNothing()
{
    TShellHarness h;
    AddCue(h.state().show(), 60, "Six");
    const QString path = h.path("foreign.asc");
    WriteFile(path, kForeignFile);
    h.dialogs.fileOpenAnswers.push_back(path);
    OnNextModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnCancel"), Qt::LeftButton); });
    h.trigger("mnuImportAscii");
    QCOMPARE(int(h.state().show().cueList.count), 1);
    QCOMPARE(int(h.globals().showChanged), 0);
}

void TestExchangeWindows::aFileThatIsNotUsittAsciiIsRefusedWithItsReason()
{
    TShellHarness h;
    const QString path = h.path("picture.asc");
    WriteFile(path, QByteArray("\x89PNG\r\n\x1A\n\0\0", 10));
    h.dialogs.fileOpenAnswers.push_back(path);
    h.trigger("mnuImportAscii");
    QCOMPARE(h.messages.texts(), QStringList{"This is not a USITT ASCII file: it holds binary data (line 2)."});
    QCOMPARE(int(h.globals().showChanged), 0);
}

void TestExchangeWindows::paperworkListsPreviewFromThePrintMenu()
{
    TShellHarness h;
    AddCue(h.state().show(), 15, "Door slam");
    QStringList titles;
    QList<int> pages;
    QStringList firstPages;
    int rowsPerPage = 0; // on the paper of the locale (no printer setup here)
    SetReportPreviewHook([&](const TReportDocument& doc, const QString& title) {
        titles << title;
        pages << doc.pageCount();
        rowsPerPage = static_cast<int>((doc.paperSizeMm().height() - 2 * 12.7 - 25) / 4.4 + 1e-6);
        firstPages << doc.pages.front().textList().join(QLatin1Char('|'));
        const QByteArray dir = qgetenv("LUMORA_REPORT_PDF_DIR");
        if (!dir.isEmpty())
            QVERIFY(SaveReportPdf(doc, QString::fromLocal8Bit(dir) + QLatin1Char('/') + title + ".pdf", title));
    });
    // The hookup: both pages untouched, so page 1 is chosen; the keyboard alone takes page 2.
    QString chosen;
    QStringList names;
    // Closes a dialog left open by a check that failed and left its handler early.
    struct TRejectOnExit {
        QWidget* w;
        ~TRejectOnExit()
        {
            if (w->isVisible())
                qobject_cast<QDialog*>(w)->reject();
        }
    };
    OnNextModal([&](QWidget* w) {
        const TRejectOnExit close{w};
        chosen = w->findChild<QRadioButton*>(QStringLiteral("rbPage1"))->isChecked() ? QStringLiteral("1") : QString();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            names << b->accessibleName();
        Shoot(w, "paperwork-pages");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
        // A mnemonic clicks its button as a short animation.
        QTRY_VERIFY_WITH_TIMEOUT(w->findChild<QRadioButton*>(QStringLiteral("rbPage2"))->isChecked(), 10000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuPaperworkHookup");
    QCOMPARE(chosen, QStringLiteral("1"));
    names.sort();
    QCOMPARE(names, (QStringList{"Both pages", "Cancel", "OK", "Page 1", "Page 2"}));
    // Escape cancels: no preview.
    OnNextModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    h.trigger("mnuPaperworkDimmers");
    OnNextModal([&](QWidget* w) {
        const TRejectOnExit close{w};
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(w->findChild<QRadioButton*>(QStringLiteral("rbBoth"))->isChecked(), 10000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    h.trigger("mnuPaperworkDimmers");
    h.trigger("mnuPaperworkCueSheet"); // no choice to make: no dialog
    QCOMPARE(titles, QStringList({"Channel Hookup", "Dimmer Schedule", "Cue Sheet"}));
    // 512 dimmers of page 2 (52 a page on Letter, 55 on A4); 1,024 of both pages; one cue.
    const auto pagesFor = [&](int rows) { return (rows + rowsPerPage - 1) / rowsPerPage; };
    QCOMPARE(pages, QList<int>({pagesFor(512), pagesFor(1024), 1}));
    QVERIFY2(firstPages[0].contains(QStringLiteral("Untitled, Patch page 2")), qPrintable(firstPages[0]));
    QVERIFY2(firstPages[0].contains(QStringLiteral("Page 1 of %1").arg(pages[0])), qPrintable(firstPages[0]));
    QVERIFY2(firstPages[1].contains(QStringLiteral("Patch pages 1 and 2")), qPrintable(firstPages[1]));
    QVERIFY2(firstPages[2].contains(QStringLiteral("Page 1 of 1")), qPrintable(firstPages[2]));
    // Save as PDF starts in the shows folder (the show has no file yet) with its name.
    QCOMPARE(QFileInfo(LastPreviewPdfStart()).fileName(), QStringLiteral("Untitled - Cue Sheet.pdf"));
    QCOMPARE(QFileInfo(LastPreviewPdfStart()).absolutePath(), QFileInfo(h.main->showsFolder()).absoluteFilePath());
    QVERIFY(TReportPreview::PdfSavedText(QStringLiteral("/x/y.pdf")).contains(QStringLiteral("/x/y.pdf")));

    // An empty show has nothing to list: said so, no preview.
    h.state().show().ResetCues();
    h.trigger("mnuPaperworkCueSheet");
    QCOMPARE(titles.size(), 3);
    QCOMPARE(h.messages.texts(), QStringList{kMsgNoCues});
    SetReportPreviewHook(nullptr);
}

LUMORA_EDITOR_TEST_MAIN(TestExchangeWindows)

#include "ExchangeWindowsTest.moc"
