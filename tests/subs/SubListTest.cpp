// The submaster list through its widgets: the table, the page buttons, Delete Sub, the
// menus and their questions.

#include "SubWindowsSupport.h"

#include "shell/WindowRegistry.h"
#include "subs/SubList.h"

#include <QHeaderView>

namespace lumora::test {

namespace {

using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;
using Col = TSubListColumn;

} // namespace

// QtTest runs every private slot as a test case, calling init before it and cleanup after it, so
// each case gets its own window.
class TestSubList final : public QObject, TWindowFixture<TfmSubList> {
    Q_OBJECT

private:
    // Tests set subs here before showWindow, so the opened page shows them.
    TSub& sub(int page, int number) { return m_state->show().sub(page, number); }
    TGrid* grid() const { return child<TGrid>("tsGrid1"); }
    // Grid rows are 0-based, so sub n sits in row n - 1.
    QString cell(int sub, Col column) const { return CellText(grid(), sub - 1, C(column)); }
    QPushButton* pageButton(int k) const
    {
        return child<QPushButton>(QStringLiteral("SubPanel%1").arg(k));
    }
    // The chosen page button is told apart only by this colour text in its style sheet.
    bool marked(int k) const { return pageButton(k)->styleSheet().contains(QStringLiteral("80, 112, 160")); }
    void typeCell(int sub, Col column, const QString& text) const { TypeIntoCell(grid(), sub - 1, C(column), text); }

private slots:
    void init()
    {
        newWindow();
    }
    void cleanup()
    {
        dropWindow();
    }

    void opensOnPageOneWithItsButtonMarked()
    {
        sub(1, 3).SubType = kSubInhibit;
        sub(1, 3).Name = "Haze";
        sub(1, 3).TimeHold = 25;
        showWindow();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Submaster List"));
        QStringList headings;
        for (int c = 0; c < kSubListColumnCount; ++c)
            headings << grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Sub", "Name", "Type", "Time Up", "Time Hold", "Time Down"}));
        // The grid has one row for each sub of the page.
        QCOMPARE(grid()->model()->rowCount(), 24);
        QVERIFY(marked(1));
        QVERIFY(!marked(2));
        QCOMPARE(cell(3, Col::Sub), QStringLiteral("3"));
        QCOMPARE(cell(3, Col::Name), QStringLiteral("Haze"));
        QCOMPARE(cell(3, Col::Type), QStringLiteral("Inhibit"));
        QCOMPARE(cell(3, Col::TimeHold), QStringLiteral("2.5"));
        QCOMPARE(cell(4, Col::Type), QString());

        clickButton("SubPanel5");
        QVERIFY(marked(5));
        QVERIFY(!marked(1));
        // Page 5 holds no sub 3, so that name cell is empty.
        QCOMPARE(cell(3, Col::Name), QString());
        clickButton("btnClose");
        m_window->show(); // every opening starts again at page 1
        QVERIFY(marked(1));
        // Reopening shows page 1 read again from the show, with sub 3 named once more.
        QCOMPARE(cell(3, Col::Name), QStringLiteral("Haze"));
    }

    // A time cell takes minutes and seconds; a text that is not a time gives the page's
    // message as the cell is left and comes back into it.
    void timesAreCheckedAsTheCellIsLeft()
    {
        sub(1, 3).SubType = kSubNormal;
        showWindow();
        // 1:30 is 90 seconds, stored later as 900 tenths, and leaving the cell gives no message.
        typeCell(3, Col::TimeUp, QStringLiteral("1:30"));
        QVERIFY(m_ui->messages().empty());
        // 75 in the seconds place is refused as the cell is left, and the editor reopens on the
        // same cell with the refused text in it.
        typeCell(3, Col::TimeDown, QStringLiteral("1:75"));
        QCOMPARE(m_ui->messages(), Strings{SubListTimesMessage(3)});
        QTRY_VERIFY(grid()->isEditing());
        QCOMPARE(grid()->currentIndex(), grid()->gridModel().index(2, C(Col::TimeDown)));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("1:75"));
        // The stored 1250 below shows that the new text replaced 1:75: 2:05 is 125 seconds.
        QTest::keyClicks(editor, QStringLiteral("2:05"));
        QTest::keyClick(editor, Qt::Key_Tab);
        // Yes answers the save question that Close asks, so the page is stored as the window
        // closes.
        m_ui->answer(Answer::Yes);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(sub(1, 3).TimeUp, std::uint16_t{900});
        QCOMPARE(sub(1, 3).TimeDown, std::uint16_t{1250});
    }

    void hugeStoredTimeShowsZeroAndIsKept()
    {
        sub(1, 1).SubType = kSubNormal;
        sub(1, 1).TimeUp = 12000;
        showWindow();
        QCOMPARE(cell(1, Col::TimeUp), QStringLiteral("0"));
        // Only the name is edited, so the 12000 tenths the cell could not show is written back
        // unchanged.
        typeCell(1, Col::Name, QStringLiteral("Kept"));
        m_ui->answer(Answer::Yes);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        // The save question is the only message; the hidden huge time raises none.
        QCOMPARE(m_ui->messages(), Strings{kMsgSubListSave});
        QCOMPARE(sub(1, 1).Name.str(), std::string("Kept"));
        QCOMPARE(sub(1, 1).TimeUp, std::uint16_t{12000});
    }

    void soloOnAnEmptyRowBlocksThePageUntilItsTimesAreIn()
    {
        sub(1, 2).Levels[0] = 0;
        showWindow();
        // Grid row 1 is sub 2, and item 2 of the type list is Solo.
        ChooseFromList(grid(), 1, C(Col::Type), 2); // Solo
        QCOMPARE(cell(2, Col::Type), QStringLiteral("Solo"));
        // Sub 2 has a type but no times, so the page change is refused with the times message and
        // page 1 stays marked.
        clickButton("SubPanel2");
        QCOMPARE(m_ui->messages(), Strings{SubListTimesMessage(2)});
        QVERIFY(marked(1));

        typeCell(2, Col::TimeUp, QStringLiteral("2.5"));
        typeCell(2, Col::TimeHold, QStringLiteral("0"));
        typeCell(2, Col::TimeDown, QStringLiteral("10"));
        m_ui->clear();
        m_ui->answer(Answer::Yes);
        clickButton("SubPanel2");
        // Once its times are valid, the page change asks only the save question, and Yes stores
        // before page 2 opens.
        QCOMPARE(m_ui->messages(), Strings{kMsgSubListSave});
        QVERIFY(marked(2));
        QCOMPARE(sub(1, 2).SubType, kSubSolo);
        QCOMPARE(sub(1, 2).Name.str(), std::string());
        // 2.5 and 10 seconds are stored as 25 and 100 tenths.
        QCOMPARE(sub(1, 2).TimeUp, std::uint16_t{25});
        QCOMPARE(sub(1, 2).TimeDown, std::uint16_t{100});
        QCOMPARE(m_state->globals.showChanged, std::uint8_t{1});
    }

    void deleteSubThenYesResetsTheLevelsToo()
    {
        sub(1, 5).SubType = kSubNormal;
        sub(1, 5).Name = "Gone";
        sub(1, 5).Levels.fill(255);
        showWindow();
        // Grid row 5 is sub 6, which is empty, so Delete only shows a message.
        ClickCell(grid(), 5, C(Col::Sub)); // row of sub 6, empty
        clickButton("DeleteButton");
        QCOMPARE(m_ui->messages(), Strings{kMsgSubListEmptyDelete});
        m_ui->clear();

        // Grid row 4 is sub 5, and the queued Yes answers the delete question.
        ClickCell(grid(), 4, C(Col::Sub));
        m_ui->answer(Answer::Yes);
        clickButton("DeleteButton");
        QCOMPARE(cell(5, Col::Name), QString());
        QCOMPARE(sub(1, 5).SubType, kSubNormal); // not yet: the page is stored on leaving
        m_ui->answer(Answer::Yes);
        clickButton("SubPanel3");
        // Both answers were used: first the delete question, then the save question on leaving for
        // page 3.
        QCOMPARE(m_ui->messages(), (Strings{kMsgSubListDeleteQuestion, kMsgSubListSave}));
        // Storing resets the whole sub, the 255 levels included.
        QVERIFY(sub(1, 5) == TSub{});
    }

    void ctrlZTakesBackATypedNameAndClosingAsksNothing()
    {
        sub(1, 1).SubType = kSubNormal;
        sub(1, 1).Name = "Front";
        showWindow();
        typeCell(1, Col::Name, QStringLiteral("Back"));
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Back"));
        grid()->setFocus();
        // Ctrl+Z undoes the typed name and Ctrl+Shift+Z redoes it.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Front"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Back"));
        QMenu* file = child<QMenu>("mnuFile");
        // Emitting aboutToShow by hand stands for opening the menu, so the Undo item's text is
        // read as the menu would show it.
        QMetaObject::invokeMethod(file, "aboutToShow");
        QAction* undo = child<QAction>("mnuUndo");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Typing"));
        undo->trigger();
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Front"));
        // With every edit undone the sheet is unmodified, so closing asks nothing and needs no
        // queued answer.
        m_window->close(); // every edit undone: no save question
        QVERIFY(!m_window->isVisible());
        QCOMPARE(sub(1, 1).Name.str(), std::string("Front"));
    }

    void editorMenuHandsOverAfterTheCloseQuery()
    {
        sub(1, 1).SubType = kSubNormal;
        showWindow();
        typeCell(1, Col::Name, QStringLiteral("x"));
        // Cancel at the close query keeps the window open, so the editor menu goes no further.
        m_ui->answer(Answer::Cancel);
        child<QAction>("mnuEditor")->trigger();
        QVERIFY(m_window->isVisible());
        // No drops the edit, closes the window and leaves kNavSubEditor as its result for the
        // caller to act on.
        m_ui->answer(Answer::No);
        child<QAction>("mnuEditor")->trigger();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), kNavSubEditor);
        QCOMPARE(sub(1, 1).Name.str(), std::string());
    }

    // LUMORA_SCREENSHOT_DIR keeps a picture of the window, to look at.
    void screenshotForALook()
    {
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMORA_SCREENSHOT_DIR not set");
        // Odd subs of page 3 get names, times and a type that cycles through 1 to 3, so the
        // picture has varied rows.
        for (int s = 1; s <= 24; s += 2) {
            sub(3, s).SubType = static_cast<std::uint8_t>(1 + s % 3);
            sub(3, s).Name = "Look " + std::to_string(s);
            sub(3, s).TimeUp = static_cast<std::uint16_t>(s * 5);
            sub(3, s).TimeDown = 30;
        }
        showWindow();
        clickButton("SubPanel3");
        QVERIFY(m_window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/SubList.png")));
    }

    void printAndHelpReachTheMainWindow()
    {
        countPrints();
        showWindow();
        clickButton("SubPanel12");
        trigger("mnuPrint");
        // Page 12 is the one shown, so Print reports page 12.
        QCOMPARE(m_printed, 12);
        QCOMPARE(helpMenuTopic(), 160);
    }
};

std::unique_ptr<QObject> MakeSubListTest()
{
    return std::make_unique<TestSubList>();
}

} // namespace lumora::test

#include "SubListTest.moc"
