/*
 * Gives the Quorvel windows their shared "QV Setup" menu. Its items move to a sibling window by
 * closing this one with that window's navigation code. navigate is the one path out: it closes
 * only when queryClose allows.
 */
#include "quorvel/QVWindow.h"

#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace lumora {

TQvWindow::TQvWindow(QWidget* parent, const char* objectName, const char* caption, int helpTopic, bool maximizable)
    : TEditWindow(parent, objectName, caption, helpTopic, maximizable)
{
}

void TQvWindow::navigate(int code)
{
    // If queryClose refuses (the user cancels a save question), the window stays open and no
    // navigation happens.
    if (queryClose())
        done(code);
}

QMenu* TQvWindow::makeQvSetupMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("QV Setup"));
    menu->setObjectName(QStringLiteral("mnuQvSetup"));
    return menu;
}

QMenu* TQvWindow::addQvSetupMenu(int own, QMenu* menu)
{
    if (!menu)
        menu = makeQvSetupMenu();
    struct TItem {
        const char* name;
        const char* text;
        int code;
    };
    static constexpr TItem kItems[] = {{"mnuQvType", "Type", kNavQvType},
                                       {"mnuQvDevice", "Device", kNavQvDevice},
                                       {"mnuQvAction", "Action", kNavQvAction},
                                       {"mnuQvPosition", "Position", kNavQvPosition}};
    for (const TItem& item : kItems) {
        QAction* a = menu->addAction(tr(item.text));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setCheckable(true);
        a->setChecked(item.code == own);
        const int code = item.code;
        // Triggering a checkable action flips its check, so the lambda sets it back: this window's
        // own item stays checked and does nothing, and the other items stay unchecked while their
        // window opens.
        connect(a, &QAction::triggered, this, [this, a, code, own] {
            a->setChecked(code == own);
            if (code != own)
                navigate(code);
        });
    }
    return menu;
}

} // namespace lumora
