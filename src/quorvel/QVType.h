#pragma once

// The QV type editor: one QV type at a time, its name and its 39 attributes on the grid;
// widths, masterings and sources change through pop-up menus and double-clicks; File >
// Import and Save exchange a type with a type file (.qvt). The rules live in
// TQVTypeSheet; this window shows its texts and hands it what the user does.

#include "quorvel/QVTypeSheet.h"
#include "quorvel/QVWindow.h"
#include "widgets/SheetWindow.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace lumora {

class IShellDialogs;
class IShowsFolder;
class TGrid;

class TfmQVType final : public TSheetWindow<TQVTypeSheet, TQvWindow> {
    Q_OBJECT

public:
    // dialogs and folder: the file dialogs and the shows folder they start in (either may
    // be nullptr: Import and Save then do nothing).
    TfmQVType(TEditorState& state, IShellDialogs* dialogs, const IShowsFolder* folder, QWidget* parent = nullptr);

    // ---- Wiring from the main window: File > Print opens the type report for a type
    void setPrint(std::function<void(int type)> print) { m_print = std::move(print); }

    // ---- Commands
    void importType();
    // Import from a file chosen elsewhere (a type file the editor was started on), into the
    // current type as Import does. True when imported.
    bool importTypeFile(const QString& path);
    void saveType();
    void print();
    void move(int delta);

    // The pop-up menus of the Width, Mastering and Source columns.
    QMenu* columnMenu(TQvTypeColumn column) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void buildMenus();
    void loadWindow();
    void popUpMenu();
    QString folder() const;

    TSheetCells<TQVTypeSheet, TQvTypeColumn> m_cells;
    IShellDialogs* m_dialogs;
    const IShowsFolder* m_folder;
    std::function<void(int)> m_print;

    QLabel* m_numLabel2 = nullptr;
    QLabel* m_numLabel = nullptr;
    QLineEdit* m_edtTypeName = nullptr;
    QToolButton* m_leftButton = nullptr;
    QToolButton* m_rightButton = nullptr;
    QMenu* m_mnuWidth = nullptr;
    QMenu* m_mnuMastering = nullptr;
    QMenu* m_mnuSource = nullptr;
};

} // namespace lumora
