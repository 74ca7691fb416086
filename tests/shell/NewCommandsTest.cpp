// The commands the program adds to the console's, as a person meets them: their place in
// the File menu, a mnemonic for each (and no letter twice in any menu of any window), a
// paragraph on the help page in the menu's order, and their dialogs worked from the
// keyboard alone (Tab through every control, Enter for OK, Escape for Cancel), every
// control with a name a person would say. With LUMORA_SCREENSHOTS set to a folder, the
// File and Print menus and the dialogs are saved there.

#include "shell/ShellFixture.h"

#include "check/ShowCheckWindow.h"
#include "cues/CueEdit2.h"
#include "disk/RemovableDrives.h"
#include "print/Preview.h"
#include "shell/DisketteDrive.h"
#include "shell/HelpWindow.h"
#include "shell/PlatformQt.h"
#include "shell/Startup.h"
#include "shell/WindowRegistry.h"
#include "show/ShowFile.h"
#include "support/RecordingUi.h"
#include "support/WindowTests.h"
#include "widgets/EditWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;

namespace {

void ShootAs(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Every menu of a window: its menu bar's menus and their submenus.
QList<QMenu*> MenusOf(QWidget* window)
{
    QList<QMenu*> menus;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window)
            for (QAction* a : bar->actions())
                if (a->menu())
                    menus << a->menu();
    for (qsizetype i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions())
            if (a->menu())
                menus << a->menu();
    return menus;
}

// The controls a person acts on, without the parts of Qt's composite widgets.
QList<QWidget*> Controls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QHeaderView*>(w))
            continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || qobject_cast<QAbstractItemView*>(up);
        if (!part && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                      qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextBrowser*>(w)))
            controls << w;
    }
    return controls;
}

// The controls whose name a screen reader would not have, or would say as an object name.
QStringList Unnamed(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* w : Controls(window)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty() || name == w->objectName())
            unnamed << w->objectName();
    }
    return unnamed;
}

// The object names Tab visits from the window's focus widget until it comes back (a
// widget that takes several Tabs, a page's links say, counts once).
QStringList TabOrder(QWidget* window)
{
    QStringList order;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return order;
    order << first->objectName();
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != window || (now == first && order.size() > 1))
            break;
        if (now->objectName() != order.last())
            order << now->objectName();
    }
    return order;
}

// The main window's menu items that are the console's own, as the console spells them.
const QStringList kConsoleOwn{"&New",
                              "&Open",
                              "&Import...",
                              "&Save",
                              "S&ave As...",
                              "&Read Show Disk",
                              "&Write Show Disk",
                              "E&xit",
                              "&Cue Editor",
                              "C&ue List",
                              "&Track",
                              "&Submaster Editor",
                              "Su&bmaster List",
                              "P&atch",
                              "&Profile",
                              "&Effect",
                              "&Macro",
                              "QV Type ",
                              "QV Device ",
                              "QV Action",
                              "QV Position",
                              "S&how Notes",
                              "&Cues",
                              "&Subs",
                              "&Patches",
                              "P&rofiles",
                              "&Effects",
                              "&Macros",
                              "&All",
                              "Quorvel",
                              "Type",
                              "Action",
                              "Device",
                              "Position",
                              "Cues",
                              "Cue Levels",
                              "List",
                              "Track",
                              "Effects",
                              "Macros",
                              "Patches",
                              "Profiles",
                              "SubMaster",
                              "Subs",
                              "Printer Setup...",
                              "&Contents",
                              "&About"};

// A menu item's text as the help page names it.
QString Named(QString text)
{
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

void Activate(QWidget* w)
{
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w);
}

} // namespace

class TestNewCommands final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    // The console's commands where the console has them; what the program adds after
    // them in one group; the recent shows above Exit.
    void fileMenuKeepsTheConsoleOrder()
    {
        TShellHarness h;
        QStringList items;
        auto* file = h.main->findChild<QMenu*>(QStringLiteral("mnuFile"));
        for (QAction* a : file->actions())
            if (a->isVisible())
                items << (a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(items, (QStringList{"&New", "&Open", "&Import...", "&Save", "S&ave As...", "|", "&Read Show Disk",
                                     "&Write Show Disk", "Disk&ette Drive...", "|", "Import &USITT ASCII...",
                                     "Ex&port USITT ASCII...", "Import Cue &List...", "Expor&t Cue List...",
                                     "&Merge From Show...", "&Compare With...",
                                     "Open &Backup...", "|", "E&xit"}));
        h.main->show();
        file->popup(h.main->mapToGlobal(QPoint(0, 20)));
        QTest::qWait(50);
        ShootAs(file, "filemenu");
        file->hide();
        auto* print = h.main->findChild<QMenu*>(QStringLiteral("mnuPrint"));
        print->popup(h.main->mapToGlobal(QPoint(100, 20)));
        QTest::qWait(50);
        ShootAs(print, "printmenu");
        print->hide();
    }

    // In the main window every item the program adds has a mnemonic (the console's own
    // texts stay as they are); in every window no menu underlines one letter twice.
    void everyMenuUnderlinesEachLetterOnce()
    {
        TShellHarness h(EditorWindows());
        h.main->createWindows();
        QList<QWidget*> windows{h.main.get()};
        for (QDialog* d : h.main->findChildren<QDialog*>())
            if (!MenusOf(d).isEmpty())
                windows << d;
        QVERIFY(windows.size() > 13);
        QStringList faults;
        for (QWidget* w : windows)
            for (QMenu* menu : MenusOf(w)) {
                QMap<QChar, QString> used;
                for (QAction* a : menu->actions()) {
                    if (a->isSeparator() || a->text().isEmpty())
                        continue;
                    const QChar m = MnemonicOf(a->text());
                    const bool added = w == h.main.get() ? !kConsoleOwn.contains(a->text())
                                                         : a->objectName() == QLatin1String("mnuUndo") ||
                                                               a->objectName() == QLatin1String("mnuRedo");
                    if (m.isNull() && added)
                        faults << w->objectName() + QStringLiteral(": no mnemonic: ") + a->text();
                    else if (!m.isNull() && used.contains(m))
                        faults << w->objectName() + QStringLiteral(": ") + used[m] + QStringLiteral(" and ") +
                                      a->text();
                    if (!m.isNull())
                        used[m] = a->text();
                }
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Where the window's own items take U or R, Undo and Redo underline another letter.
        QWidget* patch = h.main->screen(TScreen::Patch);
        QCOMPARE(patch->findChild<QAction*>(QStringLiteral("mnuUndo"))->text(), QStringLiteral("U&ndo"));
        QWidget* cueList = h.main->screen(TScreen::CueList);
        QCOMPARE(cueList->findChild<QAction*>(QStringLiteral("mnuRedo"))->text(), QStringLiteral("R&edo"));
    }

    // The help page has a paragraph for every command the program adds to the console's
    // menus, and names the File menu's commands in the menu's order.
    void helpPageNamesEveryAddedCommand()
    {
        QFile page(HelpPagePath(kHelpContents));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page.readAll()));
        const QString text = document.toPlainText();
        TShellHarness h(EditorWindows());
        QStringList missing;
        for (QMenu* menu : MenusOf(h.main.get()))
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible() && !a->menu() && !kConsoleOwn.contains(a->text()) &&
                    !text.contains(Named(a->text())))
                    missing << Named(a->text());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));

        qsizetype at = text.indexOf(QStringLiteral("File\n"));
        QVERIFY(at > 0);
        for (QAction* a : h.main->findChild<QMenu*>(QStringLiteral("mnuFile"))->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const qsizetype next = text.indexOf(Named(a->text()), at);
            QVERIFY2(next > at, qPrintable(Named(a->text())));
            at = next;
        }
    }

    // Check Show: Tab goes round the findings and the buttons, Enter on a finding opens
    // its editing window (and leaves the list open), Escape closes.
    void checkShowFromTheKeyboard()
    {
        TShellHarness h(EditorWindows());
        h.state().show().cueList.InsertCue(10, kCueTrack);
        h.state().show().cueList.cue(1).link = 130;
        QStringList order, unnamed;
        QString opened;
        bool stillOpen = false;
        OnNextModal([&](QWidget* w) {
            Activate(w);
            ShootAs(w, "checkshow");
            unnamed = Unnamed(w);
            order = TabOrder(w);
            auto* table = w->findChild<QTableView*>(QStringLiteral("grdFindings"));
            table->setFocus();
            QTest::keyClick(table, Qt::Key_Home);
            OnNextModal(TfmCueEdit2::staticMetaObject.className(), [&](QWidget* editor) {
                opened = QString::fromLatin1(editor->metaObject()->className());
                qobject_cast<QDialog*>(editor)->reject();
            });
            QTest::keyClick(table, Qt::Key_Return);
            stillOpen = w->isVisible();
            QTest::keyClick(table, Qt::Key_Escape);
        });
        h.trigger("mnuCheckShow");
        QCOMPARE(unnamed, QStringList());
        QCOMPARE(order, (QStringList{"grdFindings", "btnCheckAgain", "btnClose"}));
        QCOMPARE(opened, QString::fromLatin1(TfmCueEdit2::staticMetaObject.className()));
        QVERIFY(stillOpen);
    }

    // Compare With: Tab between the differences and Close; Enter and Escape close.
    void compareFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void compareFromTheKeyboard()
    {
        QFETCH(int, key);
        TShellHarness h;
        TRecordingUi quiet;
        TEditorState other(quiet);
        other.show().cueList.InsertCue(10, kCueTrack);
        const QString path = h.path(QStringLiteral("other.lmr"));
        SaveShowFile(other, QFile::encodeName(path).toStdString());
        h.dialogs.openAnswers.push_back(path);
        QStringList order, unnamed;
        bool closed = false;
        OnNextModal([&](QWidget* w) {
            Activate(w);
            ShootAs(w, "compare");
            unnamed = Unnamed(w);
            order = TabOrder(w);
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            closed = !w->isVisible();
            if (!closed)
                qobject_cast<QDialog*>(w)->reject();
        });
        h.trigger("mnuCompareWith");
        QCOMPARE(unnamed, QStringList());
        QCOMPARE(order, (QStringList{"tvDifferences", "btnClose"}));
        QVERIFY(closed);
    }

    // Diskette Drive: Tab through the choices and their controls; Alt+I chooses the image,
    // Enter is OK, Escape is Cancel.
    void disketteDriveFromTheKeyboard()
    {
        QTemporaryDir folder;
        const QString image = folder.filePath(QStringLiteral("tour.img"));
        QVERIFY(CreateBlankDisketteImage(QFile::encodeName(image).toStdString(), nullptr));
        TRecordingUi ui;
        TfmDisketteDrive dialog(ui, QFile::encodeName(folder.path()).toStdString(), QString());
        dialog.show();
        Activate(&dialog);
        ShootAs(&dialog, "diskettedrive");
        QCOMPARE(Unnamed(&dialog), QStringList());
        QCOMPARE(TabOrder(&dialog), (QStringList{"optDrive", "grdDrives", "btnRefresh", "edtImage", "btnBrowse",
                                                 "btnNewImage", "btnOK", "btnCancel"}));
        QTest::keyClick(&dialog, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("optImage"))->isChecked());
        QTest::keyClick(&dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtImage"));
        QTest::keyClicks(QApplication::focusWidget(), image);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPath(), image);

        dialog.show();
        Activate(&dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(ui.messages().empty());
    }

    // The help window: a named page, Tab between it and the buttons, Escape closes.
    void helpFromTheKeyboard()
    {
        TfmHelp help;
        help.showTopic(kHelpContents);
        help.show();
        Activate(&help);
        ShootAs(&help, "help");
        QCOMPARE(Unnamed(&help), QStringList());
        QCOMPARE(TabOrder(&help), (QStringList{"browser", "btnContents", "btnClose"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }

    // Printer Setup chooses and says OK (nothing prints yet); Escape cancels.
    void printerSetupSaysOk()
    {
#ifdef _WIN32
        QSKIP("Printer Setup is Windows's own print dialog there, which a test cannot answer");
#endif
        TQtShellDialogs dialogs;
        QString title;
        QStringList buttons;
        bool pageRange = true;
        OnNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            QVERIFY(dialog);
            Activate(w);
            ShootAs(w, "printersetup");
            title = w->windowTitle();
            for (QAbstractButton* b : w->findChild<QDialogButtonBox*>()->buttons())
                buttons << b->text();
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(!ReportPrinterSetup(nullptr));
        QCOMPARE(title, QString::fromLatin1(kPrinterSetupCaption));
        QVERIFY2(buttons.contains(QStringLiteral("OK")) &&
                     !buttons.join(QLatin1Char(' ')).contains(QStringLiteral("Print")),
                 qPrintable(buttons.join(QStringLiteral(", "))));
        QVERIFY(!pageRange);
    }
};

LUMORA_EDITOR_TEST_MAIN(TestNewCommands)

#include "NewCommandsTest.moc"
