// The QV position editor and the position picker through their widgets: slots and their
// devices, a 16-bit attribute at the end of the map, the picker's choice, the warnings.

#include "QvWindowsSupport.h"

#include "quorvel/qvPosition.h"
#include "quorvel/qvposSelect.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace lumora::test {

namespace {
using SC = TQvSlotColumn;
using AC = TQvAttrColumn;
} // namespace

// Each test slot gets a fresh window from init, dropped in cleanup; the helpers reach the slot and
// attribute grids and read a label's text by its object name.
class TestQVPosition final : public QObject, TQvWindowFixture<TfmQVPosition> {
    Q_OBJECT

private:
    // The underscore is needed because Qt defines slots as a keyword macro.
    TGrid* slots_() const { return &m_window->slotGrid(); }
    TGrid* attrs() const { return &m_window->attributeGrid(); }
    QString label(const char* name) const { return m_window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // Clicking btnClose asks the keep question only when something was taken, so tests with edits
    // set the answer before calling this.
    void close() { clickButton("btnClose"); }

private slots:
    void init()
    {
        newWindow();
        // Type 2 has Pan and Tilt, both with width 1, 16 bit, so each value takes two bytes.
        TQVType& mover = q().type(2);
        mover.name = "Mover";
        mover.attrNames[0] = "Pan";
        mover.width[0] = 1;
        mover.attrNames[1] = "Tilt";
        mover.width[1] = 1;
        // Devices 5 (address 10) and 6 (address 1022) are type 2; device 7 has type 0, so its slot
        // row offers nothing to edit.
        q().device(5) = {"Left", 2, 10, {}};
        q().device(6) = {"End", 2, 1022, {}}; // Tilt's high byte would fall at 1024
        q().device(7) = {"Lost", 0, 30, {}};
        // Position 1's slots 1 to 3 hold devices 5, 6 and 7, and position 5's slot 1 holds device
        // 6 for the picker test.
        q().position(1).slotDevices = {5, 6, 7};
        q().position(5).slotDevices[0] = 6;
        // Every position's times start at kQvNoTime so any written time stands out.
        for (TQVPosition& p : q().positions)
            p.timeMap.fill(kQvNoTime);
    }
    void cleanup()
    {
        dropWindow();
    }

    void ctrlZTakesBackASlotChangeAndItsDevice()
    {
        showWindow();
        // Typing 6 into slot 1 is one step named Slot; Ctrl+Z brings back device 5 and, with it,
        // the label for device 5's type.
        TypeIntoCell(slots_(), 0, C(SC::Device), QStringLiteral("6"));
        QCOMPARE(CellText(slots_(), 0, C(SC::DeviceName)), QStringLiteral("End"));
        QCOMPARE(fileMenuItem("mnuUndo"), QStringLiteral("&Undo Slot"));
        QTest::keyClick(slots_(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(slots_(), 0, C(SC::DeviceName)), QStringLiteral("Left"));
        QCOMPARE(label("lblQVType"), QStringLiteral("QV Type #2 - Mover"));
        QTest::keyClick(slots_(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CellText(slots_(), 0, C(SC::DeviceName)), QStringLiteral("End"));
        // The menu's Undo takes back the redone step, just as Ctrl+Z does.
        m_window->findChild<QAction*>(QStringLiteral("mnuUndo"))->trigger();
        QCOMPARE(CellText(slots_(), 0, C(SC::Device)), QStringLiteral("5"));
        close(); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    void slotsAndAttributes()
    {
        showWindow();
        // The tester checks the attribute model's consistency for as long as it lives, reporting
        // failures through QtTest.
        QAbstractItemModelTester tester(&attrs()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(label("NumLabel"), QStringLiteral("Position #1"));
        QCOMPARE(label("lblQVType"), QStringLiteral("QV Type #2 - Mover"));
        QCOMPARE(CellText(slots_(), 0, C(SC::DeviceName)), QStringLiteral("Left"));
        // 1000 in device 5's Pan is 0x03E8, kept low byte first at valueMap[9] and [10]; Tilt's
        // time of 2.5 s is kept in tenths, 25, at timeMap[10].
        TypeIntoCell(attrs(), 0, C(AC::Value), QStringLiteral("1000"));
        TypeIntoCell(attrs(), 1, C(AC::Time), QStringLiteral("2.5"));
        QVERIFY(TypeIntoCell(attrs(), 2, C(AC::Value), QStringLiteral("1")).isNull()); // no third attribute
        Screenshot(m_window.get(), "qvposition");
        // Clicking another slot row with attribute edits pending asks to keep them; the Yes set
        // here stores them, and the checks below read them from the show.
        m_ui->answerYes();
        ClickCell(slots_(), 2, C(SC::Master)); // device 7 has no type: nothing to edit
        QCOMPARE(label("lblQVType"), QString());
        QVERIFY(TypeIntoCell(attrs(), 0, C(AC::Time), QStringLiteral("1")).isNull());
        QCOMPARE(q().position(1).valueMap[9], std::uint8_t(0xE8));
        QCOMPARE(q().position(1).valueMap[10], std::uint8_t(0x03));
        QCOMPARE(q().position(1).timeMap[10], std::uint16_t(25));
        close();
    }

    void sixteenBitAttributeAtTheEndOfTheMap()
    {
        showWindow();
        // Slot row 1 selects device 6, whose Tilt row is shown with an empty value cell that takes
        // no typing, while its time can still be typed.
        ClickCell(slots_(), 1, C(SC::Master));
        QCOMPARE(CellText(attrs(), 1, C(AC::Name)), QStringLiteral("Tilt"));
        QCOMPARE(CellText(attrs(), 1, C(AC::Value)), QString());
        QVERIFY(TypeIntoCell(attrs(), 1, C(AC::Value), QStringLiteral("7")).isNull());
        TypeIntoCell(attrs(), 1, C(AC::Time), QStringLiteral("1"));
        // valueMap[1023] is set by hand after the edits; keeping must leave it, since Tilt's value
        // is never written, while Tilt's time of 1 s lands as 10.
        q().position(1).valueMap[1023] = 0x5A;
        m_ui->answerYes();
        close();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(q().position(1).valueMap[1023], std::uint8_t(0x5A));
        QCOMPARE(q().position(1).timeMap[1022], std::uint16_t(10));
    }

    void warningsKeepTheOldEntry()
    {
        showWindow();
        // 65536 does not fit in 16 bits and is refused with a warning, as are device 41 and master
        // 256 below; each leaves the old cell text.
        TypeIntoCell(attrs(), 0, C(AC::Value), QStringLiteral("65536"));
        // (A time the mask lets through is a time: "12." reads as 12, as in every window.)
        TypeIntoCell(slots_(), 0, C(SC::Device), QStringLiteral("41"));
        TypeIntoCell(slots_(), 0, C(SC::Master), QStringLiteral("256"));
        QCOMPARE(m_ui->messages(),
                 (std::vector<std::string>{kMsgQvValueNumber, kMsgQvDeviceNumber, kMsgQvMasterNumber}));
        QCOMPARE(CellText(slots_(), 0, C(SC::Device)), QStringLiteral("5"));
        QCOMPARE(CellText(attrs(), 0, C(AC::Value)), QStringLiteral("0"));
        close(); // nothing was taken: no question
        QVERIFY(!m_window->isVisible());
    }

    void pickersChoiceReachesTheSlots()
    {
        showWindow();
        // A number out of range is refused and the picker stays; 5 is taken.
        WhenModal<TfrmSelectQVpos>([this](TfrmSelectQVpos* picker) {
            // The picker's line edit is reached by object name; after the refused 0 it is cleared
            // before 5 is typed.
            auto* edit = picker->findChild<QLineEdit*>(QStringLiteral("edtPos"));
            QTest::keyClicks(edit, QStringLiteral("0"));
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(picker->isVisible());
            QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgQvPickPosition});
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("5"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Once the picker closes, the window shows position 5, whose slot 1 is device 6, and the
        // sheet selects that device.
        m_window->findChild<QAction*>(QStringLiteral("mnuGoTo"))->trigger();
        QCOMPARE(label("NumLabel"), QStringLiteral("Position #5"));
        QCOMPARE(CellText(slots_(), 0, C(SC::Device)), QStringLiteral("6"));
        QCOMPARE(CellText(slots_(), 0, C(SC::DeviceName)), QStringLiteral("End"));
        QCOMPARE(m_window->sheet().currentDevice(), 6);
        // Changing the slot's device shows the new device's attributes.
        m_window->activateWindow(); // the offscreen platform leaves the hidden picker active
        // QTRY_COMPARE retries until the window is active, since activation may arrive after the
        // call returns.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_window.get()));
        QCOMPARE(TypeIntoCell(slots_(), 0, C(SC::Device), QStringLiteral("5")), QStringLiteral("5"));
        // Still only the picker's warning: no attribute edits were pending, so the device change
        // asked nothing.
        QCOMPARE(m_ui->messages().size(), std::size_t(1));
        QCOMPARE(CellText(slots_(), 0, C(SC::DeviceName)), QStringLiteral("Left"));
        QCOMPARE(m_window->sheet().currentDevice(), 5);
        // Yes keeps the slot change, writing device 5 into position 5's first slot.
        m_ui->answerYes();
        close();
        QCOMPARE(q().position(5).slotDevices[0], std::uint8_t(5));
    }
};

std::unique_ptr<QObject> MakeQVPositionTest()
{
    return std::make_unique<TestQVPosition>();
}

} // namespace lumora::test

#include "QVPositionWindowTest.moc"
