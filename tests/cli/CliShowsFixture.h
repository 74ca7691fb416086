#pragma once

// A folder of show files for lumora-cli to replace, with the backups folder inside it:
// the data home (XDG_DATA_HOME, LOCALAPPDATA on Windows) points into the folder while a
// test runs, and is as it was after.

#include "show/EditorState.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "support/Environment.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lumora::cli {

class TCliShowsTest : public ::testing::Test {
protected:
    // A show file of a new show whose notes tell it apart.
    static void SaveShow(const std::string& path, const std::string& notes)
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        state.globals.notes = notes;
        SaveShowFile(state, path);
    }

    test::TTempDir dir;

private:
    test::TScopedEnv m_dataHome{test::kDataHomeVariable, dir.file("data")};

protected:
    std::string backups = DefaultBackupsFolder(); // inside dir, while the test runs
};

} // namespace lumora::cli
