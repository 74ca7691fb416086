#pragma once

// An editing window over one sheet of rules drawn in one grid: the scaffold plus the
// sheet (made from the editor state), the grid the window makes, and the close that keeps
// the cell being edited before the sheet asks about its changes. TBase is the scaffold
// or a family of windows built on it.

#include "widgets/EditWindow.h"
#include "widgets/Grid.h"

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
