// The "Print Patches" and "Print Profiles" dialogs through their widgets: their starting
// choices, their refusals, the patch data file and the pages handed to the preview.

#include "PatchWindowsSupport.h"

#include "patch/printPatch.h"
#include "patch/printProfiles.h"
#include "print/Preview.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <sstream>

namespace lumora::test {

// Drives the two report dialogs with a fresh UI, editor state and temporary report folder in each
// slot. The preview hook records the documents instead of showing them.
class TestPatchReportWindows final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TRecordingUi> m_ui;
    std::unique_ptr<TEditorState> m_state;
    std::unique_ptr<TTempDir> m_dir;
    std::unique_ptr<TPlatformReportFolder> m_folder;
    // Documents handed to the preview, in order; cleared in init.
    QList<TReportDocument> m_previewed;

    template <class T> static T* child(QWidget* w, const char* name)
    {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        // qFatal stops the run on a missing widget name instead of leaving a null pointer to crash
        // later.
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    std::string dataFile(const char* name) const
    {
        // Read in binary so the "\r\n" line ends are compared as written. If the file is missing,
        // the stream fails and an empty string comes back, as patchRefusals expects.
        std::ifstream in(m_folder->folder() + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opens the dialog as the Print menu does, lets act work it, and closes it.
    template <class T> void openFromMenu(T& dialog, std::function<void(T*)> act)
    {
        // Armed before exec; the reject after act ends the modal loop so exec returns.
        WhenModal<T>([act](T* d) {
            act(d);
            d->reject();
        });
        dialog.exec();
    }

private slots:
    void init()
    {
        m_ui = std::make_unique<TRecordingUi>();
        m_state = std::make_unique<TEditorState>(*m_ui);
        m_dir = std::make_unique<TTempDir>();
        m_folder = std::make_unique<TPlatformReportFolder>(m_dir->file("reports"));
        m_previewed.clear();
        // Every preview goes to m_previewed instead of a window; cleanup removes the hook.
        SetReportPreviewHook([this](const TReportDocument& d, const QString&) { m_previewed.push_back(d); });
    }
    void cleanup()
    {
        SetReportPreviewHook(nullptr);
        // Every answer queued on the recording UI must have been used.
        QVERIFY(m_ui->allAnswered());
    }

    void patchPageTwoThroughTen()
    {
        m_state->show().patch(2).dimmer(4) = {0xFFFF, 60, 3, true, true};
        m_state->show().patch(2).dimmer(5).Nondim = true;
        TprintPatchesfrm dialog(*m_state, nullptr, m_folder.get());
        openFromMenu<TprintPatchesfrm>(dialog, [](TprintPatchesfrm* d) {
            QVERIFY(child<QCheckBox>(d, "cbPg1")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "cbPg2")->isChecked());
            QVERIFY(!child<QLineEdit>(d, "edtRange")->isEnabled());
            // Page 1 is unchecked and Page 2 checked. Checking the range box enables the range
            // field, and 10 limits the report to dimmers 1–10.
            QTest::mouseClick(child<QCheckBox>(d, "cbPg1"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(d, "cbPg2"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(d, "cbRange"), Qt::LeftButton);
            QVERIFY(child<QLineEdit>(d, "edtRange")->isEnabled());
            TypeInto(child<QLineEdit>(d, "edtRange"), QStringLiteral("10"));
            QTest::mouseClick(child<QPushButton>(d, "btnPrint"), Qt::LeftButton);
        });
        // Each line is page, dimmer, channel, level, "ND" for non-dim, stored profile and "P" for
        // parked. Dimmer 4's channel 0xFFFF is written as 0.
        QCOMPARE(dataFile("rptpatch.tmp"), std::string("2,1,1,100,,0,\r\n2,2,2,100,,0,\r\n2,3,3,100,,0,\r\n"
                                                       "2,4,0,60,,3,P\r\n2,5,5,100,ND,0,\r\n2,6,6,100,,0,\r\n"
                                                       "2,7,7,100,,0,\r\n2,8,8,100,,0,\r\n2,9,9,100,,0,\r\n"
                                                       "2,10,10,100,,0,\r\n"));
        QCOMPARE(m_previewed.size(), 1);
        const TReportPage& page = m_previewed[0].pages[0];
        QVERIFY(page.hasText(QStringLiteral("Patches")));
        QVERIFY(page.hasText(QStringLiteral("Non-Dim")));
        QVERIFY(page.hasText(QStringLiteral("P")));
        QVERIFY(page.hasText(QStringLiteral("ND")));
    }

    void patchRefusals()
    {
        TprintPatchesfrm dialog(*m_state, nullptr, m_folder.get());
        openFromMenu<TprintPatchesfrm>(dialog, [this](TprintPatchesfrm* d) {
            QTest::mouseClick(child<QCheckBox>(d, "cbPg1"), Qt::LeftButton);
            // With both pages unchecked, printing is refused.
            QTest::mouseClick(child<QPushButton>(d, "btnPrint"), Qt::LeftButton);
            QCOMPARE(m_ui->messages().back(), std::string("Please check \"Page 1\", \"Page 2\", or both."));
            QTest::mouseClick(child<QCheckBox>(d, "cbPg1"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(d, "cbRange"), Qt::LeftButton);
            TypeInto(child<QLineEdit>(d, "edtRange"), QStringLiteral("1025"));
            QTest::mouseClick(child<QPushButton>(d, "btnPrint"), Qt::LeftButton);
            // 1025 is past the last dimmer, so it is refused.
            QCOMPARE(m_ui->messages().back(), std::string("Please enter a valid dimmer # between 1 and 1024."));
        });
        QVERIFY(m_previewed.isEmpty());
        // Nothing was written, so the file does not exist and reads as empty.
        QVERIFY(dataFile("rptpatch.tmp").empty());
    }

    void profilesFromTheMenuAndFromTheEditor()
    {
        m_state->show().profile(3).name = "Same";
        m_state->show().profile(4).name = "Same";
        TrptProfiles dialog(*m_state);
        openFromMenu<TrptProfiles>(dialog, [this](TrptProfiles* d) {
            QVERIFY(child<QRadioButton>(d, "rbAll")->isChecked());
            // Opened from the menu there is no current profile, so Current is disabled.
            QVERIFY(!child<QRadioButton>(d, "rbCurrent")->isEnabled());
            QTest::mouseClick(child<QRadioButton>(d, "rbRange"), Qt::LeftButton);
            TypeInto(child<QLineEdit>(d, "edtFrom"), QStringLiteral("0"));
            TypeInto(child<QLineEdit>(d, "edtTo"), QStringLiteral("4"));
            QTest::mouseClick(child<QPushButton>(d, "btnPrint"), Qt::LeftButton);
            // From 0 is below the first profile, so the range is refused.
            QCOMPARE(m_ui->messages().back(), std::string("The From/To range number(s) are too small."));
            TypeInto(child<QLineEdit>(d, "edtFrom"), QStringLiteral("3"));
            QTest::mouseClick(child<QPushButton>(d, "btnPrint"), Qt::LeftButton);
        });
        QCOMPARE(m_previewed.size(), 1);
        // Profiles 3 and 4 each get a page, though they share a name.
        QCOMPARE(m_previewed[0].pageCount(), 2); // a page each, though they share a name
        for (const TReportPage& page : m_previewed[0].pages) {
            QVERIFY(page.hasText(QStringLiteral("Same")));
            QVERIFY(page.hasText(QStringLiteral("DMX Out")));
            QVERIFY(page.hasText(QStringLiteral("255")));
        }

        WhenModal<TrptProfiles>([](TrptProfiles* d) {
            QVERIFY(child<QRadioButton>(d, "rbCurrent")->isEnabled());
            QVERIFY(child<QRadioButton>(d, "rbCurrent")->isChecked());
            QTest::mouseClick(child<QPushButton>(d, "btnPrint"), Qt::LeftButton);
            d->reject();
        });
        // Opened for profile 9, Current is enabled and chosen, and the report has one page.
        dialog.openForCurrent(9);
        QCOMPARE(m_previewed.size(), 2);
        QCOMPARE(m_previewed[1].pageCount(), 1);
        QVERIFY(m_previewed[1].pages[0].hasText(QStringLiteral("Profile 9")));
        openFromMenu<TrptProfiles>(dialog, [](TrptProfiles* d) {
            QVERIFY(child<QRadioButton>(d, "rbAll")->isChecked());
            QVERIFY(!child<QRadioButton>(d, "rbCurrent")->isEnabled());
            // Opening from the menu again goes back to All, with Current disabled and From empty.
            QVERIFY(child<QLineEdit>(d, "edtFrom")->text().isEmpty());
        });
    }
};

std::unique_ptr<QObject> MakePatchReportWindowsTest()
{
    return std::make_unique<TestPatchReportWindows>();
}

} // namespace lumora::test

#include "PatchReportWindowsTest.moc"
