// The QV device editor through its widgets: the address mask, the type menu, a device
// without a type, the in-use warning.

#include "QvWindowsSupport.h"

#include "quorvel/QVDevice.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace lumora::test {

namespace {
using DeviceCol = TQvDeviceColumn;
} // namespace

// Each test slot gets a fresh window: init builds it and fills the show, and cleanup drops it. q()
// is the Quorvel data the window edits, and m_ui takes the answer for the next question and
// records the messages shown.
class TestQVDevice final : public QObject, TQvWindowFixture<TfmQVDevice> {
    Q_OBJECT

private:
    // The answer is set before the click because the keep question, if any, is asked while BitBtn1
    // is handled.
    void close(IUserInterface::Answer answer)
    {
        m_ui->answer(answer);
        clickButton("BitBtn1");
    }

private slots:
    void init()
    {
        newWindow();
        q().type(3).name = "Spot";
        // Devices 1 and 2 are type 3 at addresses 101 and 201; grid row 0 is device 1, so its
        // address cell reads 101 until edited.
        q().device(1) = {"Left", 3, 101, {}};
        q().device(2) = {"Right", 3, 201, {}};
        // Slot 20 of position 57 holds device 2, which makes device 2 in use for the warning given
        // when its address is kept changed.
        q().position(57).slotDevices[19] = 2;
    }
    void cleanup()
    {
        dropWindow();
    }

    void ctrlZTakesBackATypedAddressAndAChosenType()
    {
        showWindow();
        TypeIntoCell(grid(), 0, C(DeviceCol::Address), QStringLiteral("300"));
        // Ctrl+Z takes back the whole typed address in one step, and Ctrl+Shift+Z puts it back.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(grid(), 0, C(DeviceCol::Address)), QStringLiteral("101"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CellText(grid(), 0, C(DeviceCol::Address)), QStringLiteral("300"));
        ChooseFromPopUp(grid(), 4, C(DeviceCol::Type), "mnuType3");
        QCOMPARE(CellText(grid(), 4, C(DeviceCol::TypeName)), QStringLiteral("Spot"));
        // The Undo item's text is read after the File menu's aboutToShow signal, as when the menu
        // is opened; it names the newest step, the type choice.
        emit m_window->findChild<QMenu*>(QStringLiteral("mnuFile"))->aboutToShow();
        auto* undo = m_window->findChild<QAction*>(QStringLiteral("mnuUndo"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Type"));
        // Undo runs newest first: the type choice goes while the address stays 300, and a second
        // trigger restores 101.
        undo->trigger();
        QCOMPARE(CellText(grid(), 4, C(DeviceCol::Type)), QString());
        QCOMPARE(CellText(grid(), 0, C(DeviceCol::Address)), QStringLiteral("300"));
        undo->trigger();
        QCOMPARE(CellText(grid(), 0, C(DeviceCol::Address)), QStringLiteral("101"));
        clickButton("BitBtn1"); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    void gridShowsTheDevices()
    {
        showWindow();
        QAbstractItemModelTester tester(&grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grid()->rows(), 40);
        QCOMPARE(CellText(grid(), 0, C(DeviceCol::TypeName)), QStringLiteral("Spot"));
        // Row 2 is device 3, which init never set, so its address cell is empty.
        QCOMPARE(CellText(grid(), 2, C(DeviceCol::Address)), QString());
        // A new show: the menu shows bare numbers even for named types.
        ChooseFromPopUp(grid(), 4, C(DeviceCol::Type), "mnuType3");
        // actions()[2] is the entry for type 3; while the show is not marked as loaded from a
        // file, the entries are bare numbers.
        QCOMPARE(m_window->typeMenu()->actions()[2]->text(), QStringLiteral("3"));
        QCOMPARE(CellText(grid(), 4, C(DeviceCol::Type)), QStringLiteral("3"));
        QCOMPARE(CellText(grid(), 4, C(DeviceCol::TypeName)), QStringLiteral("Spot"));
        // No discards the type choice, so the second showing starts from the same data.
        close(IUserInterface::Answer::No);
        // With loadedFromFile set, the reopened window labels each menu entry with its type's
        // name.
        m_state->globals.loadedFromFile = 1;
        showWindow();
        QCOMPARE(m_window->typeMenu()->actions()[2]->text(), QStringLiteral("3 - Spot"));
        Screenshot(m_window.get(), "qvdevice");
        clickButton("BitBtn1");
        QVERIFY(!m_window->isVisible()); // nothing changed: no question
    }

    void addressMaskAndRules()
    {
        showWindow();
        QCOMPARE(TypeIntoCell(grid(), 0, C(DeviceCol::Address), QStringLiteral("1019")), QStringLiteral("1019"));
        // The mask drops the keystroke that would make 1024, leaving 102.
        QCOMPARE(TypeIntoCell(grid(), 1, C(DeviceCol::Address), QStringLiteral("1024")), QStringLiteral("102"));
        QCOMPARE(TypeIntoCell(grid(), 2, C(DeviceCol::Address), QStringLiteral("0")), QStringLiteral("0"));
        // A typed 0 is accepted by the editor, but the cell reads 1 once the entry is taken.
        QCOMPARE(CellText(grid(), 2, C(DeviceCol::Address)), QStringLiteral("1"));
        QCOMPARE(TypeIntoCell(grid(), 3, C(DeviceCol::Type), QStringLiteral("9")), QString()); // refused by the mask
        close(IUserInterface::Answer::Yes);
        QCOMPARE(q().device(1).address, std::uint16_t(1019));
        QCOMPARE(q().device(2).address, std::uint16_t(102));
        QCOMPARE(q().device(3).address, std::uint16_t(1));
        QCOMPARE(q().device(4).address, std::uint16_t(0));                 // never touched
        QCOMPARE(m_ui->messages().back(), std::string(kMsgQvDeviceInUse)); // device 2 is in position 57
    }

    void deviceWithNoType()
    {
        showWindow();
        // Clearing the type cell gives the device no type: the stored type is 0 and the type name
        // cell empties.
        TypeIntoCell(grid(), 0, C(DeviceCol::Type), QString());
        QCOMPARE(CellText(grid(), 0, C(DeviceCol::TypeName)), QString());
        close(IUserInterface::Answer::Yes);
        QCOMPARE(q().device(1).type, std::uint16_t(0));
        QCOMPARE(q().device(1).address, std::uint16_t(101));
        QCOMPARE(m_ui->messages().size(), std::size_t(1)); // device 1 is in no position
    }
};

std::unique_ptr<QObject> MakeQVDeviceTest()
{
    return std::make_unique<TestQVDevice>();
}

} // namespace lumora::test

#include "QVDeviceWindowTest.moc"
