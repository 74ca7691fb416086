// The QV type editor through its widgets: the pop-up menus and double-clicks, the in-use
// warning, the type file's import and save, the name field.

#include "QvWindowsSupport.h"

#include "quorvel/QVType.h"
#include "quorvel/QVTypeFile.h"

#include "show/Bytes.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace lumora::test {

namespace {
using Col = TQvTypeColumn;
} // namespace

// Every slot runs on a fresh window: init builds it over a show where type 2 is named "Spot" and
// has a user, and cleanup drops it, so no edit or queued answer carries from one test into the
// next.
class TestQVType final : public QObject, TQvWindowFixture<TfmQVType> {
    Q_OBJECT

private:
    // The window is given this object in init, and it answers every open and save dialog with the
    // next path queued in answers. It also records the title and filter each dialog was asked
    // with, which shortAndLongFilesAreRefusedWithNothingChanged checks.
    TScriptedFileDialogs m_files;
    // Holds the .qvt files the tests write and save; path() builds names inside it.
    QTemporaryDir m_temp;

    QLineEdit* nameField() const { return m_window->findChild<QLineEdit*>(QStringLiteral("edtTypeName")); }
    void click(const char* name)
    {
        // Looking the button up as QAbstractButton finds both the tool buttons (LeftButton,
        // RightButton) and the push buttons (btnClose). If none is found, QVERIFY2 fails the test
        // and returns, naming the missing object.
        auto* b = m_window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString path(const char* name) const { return m_temp.filePath(QString::fromLatin1(name)); }
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        // The file is closed when f leaves scope, so the bytes are on disk before the window's
        // import reads them.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void init()
    {
        // Cleared before newWindow takes its address, so paths queued by one test are never used
        // by the next.
        m_files = {};
        newWindow(&m_files, nullptr);
        TQVType& spot = q().type(2);
        spot.name = "Spot";
        spot.attrNames[0] = "Pan";
        spot.attrNames[1] = "Tilt";
        // Device 3 ("Mover") and position 57's slot 4, which points at device 3, give type 2 a
        // user; widthMenuOfATypeInUseWarnsAfterTheStore expects the in-use warning when type 2 is
        // kept.
        q().device(3) = {"Mover", 2, 10, {}};
        q().position(57).slotDevices[4] = 3;
    }
    void cleanup()
    {
        dropWindow();
    }

    void gridModelIsSound()
    {
        showWindow();
        // The tester checks the grid model's consistency for as long as it is alive and reports
        // any breach as a QtTest failure.
        QAbstractItemModelTester tester(&grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grid()->rows(), 39);
    }

    void widthMenuOfATypeInUseWarnsAfterTheStore()
    {
        showWindow();
        // The window opens on type 1, the first, so stepping left is disabled; RightButton then
        // moves to type 2.
        QVERIFY(!m_window->findChild<QToolButton*>(QStringLiteral("LeftButton"))->isEnabled());
        click("RightButton");
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("NumLabel2"))->text(), QStringLiteral("Type # 2"));
        QCOMPARE(nameField()->text(), QStringLiteral("Spot"));
        // Worked case: mnu16Bit shows "16 Bit" in row 0, and after close is answered Yes the show
        // holds width[0] == 1.
        ChooseFromPopUp(grid(), 0, C(Col::Width), "mnu16Bit");
        QCOMPARE(CellText(grid(), 0, C(Col::Width)), QStringLiteral("16 Bit"));
        ChooseFromPopUp(grid(), 3, C(Col::Source), "mnuSource4"); // "B Page 1"
        QCOMPARE(CellText(grid(), 3, C(Col::Source)), QStringLiteral("B"));
        QVERIFY(TypeIntoCell(grid(), 2, C(Col::Width), QStringLiteral("x")).isNull()); // keys do nothing there
        Screenshot(m_window.get(), "qvtype");
        // The Yes is queued before the click because the keep question is asked during the close.
        // The in-use warning is the last message, shown after the store.
        m_ui->answerYes();
        click("btnClose");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(m_ui->messages().back(), std::string(kMsgQvTypeInUse));
        QCOMPARE(q().type(2).width[0], std::uint8_t(1));
        QCOMPARE(q().type(2).source[3], std::uint8_t(4));
        // The 4-character name "Spot" is kept padded on the left with 12 spaces to the 16
        // characters of the field.
        QCOMPARE(q().type(2).name.str(), std::string("            Spot")); // stored right-aligned, as every keep
    }

    void ctrlZTakesBackATypedAttributeName()
    {
        showWindow();
        TypeIntoCell(grid(), 2, C(Col::Name), QStringLiteral("Iris"));
        QCOMPARE(CellText(grid(), 2, C(Col::Name)), QStringLiteral("Iris"));
        QCOMPARE(fileMenuItem("mnuUndo"), QStringLiteral("&Undo Typing"));
        // Ctrl+Z undoes, Ctrl+Shift+Z redoes, and the Undo menu item undoes again. With no edit
        // left standing, close does not ask whether to keep changes.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(grid(), 2, C(Col::Name)), QString());
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CellText(grid(), 2, C(Col::Name)), QStringLiteral("Iris"));
        trigger("mnuUndo");
        QCOMPARE(CellText(grid(), 2, C(Col::Name)), QString());
        click("btnClose"); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    void doubleClicksStepMasteringRound()
    {
        showWindow();
        // Three double-clicks on the same Mastering cell go round: Straight, then Inverted, then
        // empty again.
        for (const char* expected : {"Straight", "Inverted", ""}) {
            DoubleClickCell(grid(), 4, C(Col::Mastering));
            QCOMPARE(CellText(grid(), 4, C(Col::Mastering)), QString::fromLatin1(expected));
        }
        DoubleClickCell(grid(), 4, C(Col::Width));
        QCOMPARE(CellText(grid(), 4, C(Col::Width)), QStringLiteral("16 Bit"));
        // No drops the window's edits, so type 1's width[4] stays 0 even though the grid showed
        // "16 Bit".
        m_ui->answer(IUserInterface::Answer::No);
        click("btnClose");
        QCOMPARE(q().type(1).width[4], std::uint8_t(0));
    }

    void pastedNameCountsAsAChange()
    {
        showWindow();
        nameField()->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("Wash"));
        // paste() and the Ctrl+V shortcut each add "Wash", giving "WashWash". Cancel on close
        // keeps the window open; the later Yes stores the name, and TrimText strips its padding
        // for the comparison.
        nameField()->paste();
        QTest::keyClick(nameField(), Qt::Key_V, Qt::ControlModifier); // the paste shortcut too
        m_ui->answer(IUserInterface::Answer::Cancel);
        click("btnClose");
        QVERIFY(m_window->isVisible());
        m_ui->answerYes();
        click("btnClose");
        QCOMPARE(TrimText(q().type(1).name.view()), std::string_view("WashWash"));
    }

    void shortAndLongFilesAreRefusedWithNothingChanged()
    {
        showWindow();
        const auto record = EncodeQvTypeRecord(q().type(2));
        const QByteArray good(reinterpret_cast<const char*>(record.data()), int(record.size()));
        // One byte short of the record (485 bytes as a saved file) and one byte over; both must be
        // refused with the same message.
        writeFile(path("short.qvt"), good.left(484));
        writeFile(path("long.qvt"), good + "x");
        for (const char* file : {"short.qvt", "long.qvt"}) {
            // Cleared each round so each import's messages are compared alone.
            m_ui->clear();
            m_files.answers.push_back(path(file));
            trigger("mnuImport");
            QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgErrorImportingQvt});
            QCOMPARE(nameField()->text(), QString());
        }
        QCOMPARE(m_files.titles.front(), QStringLiteral("Overwrite Type # 1?"));
        QCOMPARE(m_files.filters.front(), QStringLiteral("QV Type Files (*.qvt)"));
        click("btnClose"); // nothing changed: no question
        QVERIFY(!m_window->isVisible());
    }

    void importThenNoLeavesTheTypeAsItWas()
    {
        showWindow();
        click("RightButton");
        m_files.answers.push_back(path("spot.qvt"));
        // Type 2 is saved while the window shows it, then the window steps back to type 1 and
        // imports that file into it.
        trigger("mnuSave"); // type 2 as the show has it
        QCOMPARE(QFile(path("spot.qvt")).size(), qint64(485));
        click("LeftButton");
        m_files.answers.push_back(path("spot.qvt"));
        trigger("mnuImport");
        QCOMPARE(nameField()->text(), QStringLiteral("Spot"));
        QCOMPARE(CellText(grid(), 1, C(Col::Name)), QStringLiteral("Tilt"));
        // Until close, the import lives only in the window; No then leaves type 1 equal to a
        // default TQVType and the show unchanged.
        QVERIFY(q().type(1).name.empty()); // the show is not changed by the import
        m_ui->answer(IUserInterface::Answer::No);
        click("btnClose");
        QVERIFY(q().type(1) == TQVType{});
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(0));

        // Saving over the file asks first.
        showWindow();
        m_files.answers.push_back(path("spot.qvt"));
        m_ui->answerNo();
        // Answering No to the overwrite question leaves the file as type 2 wrote it, so its second
        // attribute name is still "Tilt".
        trigger("mnuSave");
        QCOMPARE(m_ui->messages().back(), std::string(kMsgOverwriteExistingFile));
        QCOMPARE(ReadQvTypeFile(path("spot.qvt").toStdString())->attrNames[1], TShortString<8>("Tilt"));
    }
};

// Factory passed to RunTestClasses in the shared main.
std::unique_ptr<QObject> MakeQVTypeTest()
{
    return std::make_unique<TestQVType>();
}

} // namespace lumora::test

#include "QVTypeWindowTest.moc"
