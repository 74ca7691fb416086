#pragma once

// A folder of show files for lumora-cli to replace, with the backups folder inside it:
// XDG_DATA_HOME points into the folder while a test runs, and is as it was after.

#include "show/EditorState.h"
#include "show/ShowFile.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lumora::cli {

class TCliShowsTest : public ::testing::Test {
protected:
    TCliShowsTest()
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_oldDataHome = old;
        ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    }
    ~TCliShowsTest() override
    {
        if (m_oldDataHome)
            ::setenv("XDG_DATA_HOME", m_oldDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // A show file of a new show whose notes tell it apart.
    static void SaveShow(const std::string& path, const std::string& notes)
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        state.globals.notes = notes;
        SaveShowFile(state, path);
    }

    test::TTempDir dir;
    std::string backups = dir.file("data/Lumora Offline Editor/backups");

private:
    std::optional<std::string> m_oldDataHome;
};

} // namespace lumora::cli
