#pragma once

// An editing window over one sheet of rules drawn in one grid: the scaffold plus the
// sheet (made from the editor state), the grid the window makes, and the close that keeps
// the cell being edited before the sheet asks about its changes. TBase is the scaffold
// or a family of windows built on it.

#include "widgets/EditWindow.h"
#include "widgets/Grid.h"
#include "widgets/GridColumns.h"

#include <functional>
#include <utility>

namespace lumora {

class TEditorState;

template <class TSheet, class TBase = TEditWindow> class TSheetWindow : public TBase {
public:
    const TSheet& sheet() const { return m_sheet; }
    TGrid& grid() const { return *m_grid; }

protected:
    TSheetWindow(TEditorState& state, QWidget* parent, const char* objectName, const char* caption, int helpTopic,
                 bool maximizable)
        : TBase(parent, objectName, caption, helpTopic, maximizable), m_state(state), m_sheet(state)
    {
    }
    // The grid outlives the window's cells: it must not ask them while it goes.
    ~TSheetWindow() override
    {
        if (m_grid)
            m_grid->setSource(nullptr);
    }

    // ---- Copy and paste with spreadsheets
    // File > Copy Cells (Ctrl+C): the cells of the grid's Copy (CopyCells, the sheet's
    // columns TColumn); without copy, the window's own. Paste Cells (Ctrl+V): a block at
    // the cell cursor (PasteCells), redrawn after. A beep when there is nothing to do.
    template <class TColumn> void addCellsItems()
    {
        addCellsItems<TColumn>([this] {
            if (m_grid->commitEdit() && !CopyCells<TColumn>(*m_grid, m_sheet))
                this->beep();
        });
    }
    template <class TColumn> void addCellsItems(std::function<void()> copy)
    {
        this->addFileItem("mnuCopyCells", QObject::tr("C&opy Cells"), std::move(copy),
                          QKeySequence(Qt::CTRL | Qt::Key_C));
        this->addFileItem(
            "mnuPasteCells", QObject::tr("&Paste Cells"),
            [this] {
                if (!m_grid->commitEdit())
                    return;
                if (!PasteCells<TColumn>(*m_grid, m_sheet)) {
                    this->beep();
                    return;
                }
                m_grid->refreshAll(); // a paste can change any cell below it
                this->updateUndoItems();
            },
            QKeySequence(Qt::CTRL | Qt::Key_V));
    }

    bool queryClose() override
    {
        // A refused cell entry is put right first: the window stays.
        return m_grid->commitEdit() && m_sheet.queryClose();
    }

    TEditorState& m_state;
    TSheet m_sheet;
    TGrid* m_grid = nullptr;
};

} // namespace lumora
