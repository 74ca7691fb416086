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
    if (queryClose())
        done(code);
}

void TQvWindow::addUndoItems(std::function<bool(bool redo)> step, TStepName undoName, TStepName redoName)
{
    const auto stepper = [step](bool redo) {
        return [step, redo] {
            if (!step(redo))
                QApplication::beep();
        };
    };
    QAction* undo =
        AddMenuItem(fileMenu(), this, "mnuUndo", tr("&Undo"), stepper(false), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = AddMenuItem(fileMenu(), this, "mnuRedo", tr("&Redo"), stepper(true),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(fileMenu(), &QMenu::aboutToShow, this, [=] {
        const auto name = [](const QString& verb, const std::string* step) {
            return step ? verb + QLatin1Char(' ') + QString::fromStdString(*step) : verb;
        };
        undo->setText(name(tr("&Undo"), undoName()));
        redo->setText(name(tr("&Redo"), redoName()));
    });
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
        connect(a, &QAction::triggered, this, [this, a, code, own] {
            a->setChecked(code == own);
            if (code != own)
                navigate(code);
        });
    }
    return menu;
}

} // namespace lumora
