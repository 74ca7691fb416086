#pragma once

// Walking an editing session's history in tests: any session with undo(), redo() and
// undoName(). The helpers that assert are called inside ASSERT_NO_FATAL_FAILURE, so a
// step that cannot be taken ends the test there.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace lumora::test {

// Undoes the steps, newest first, each under its name; then there is nothing to undo.
template <class Session> void UndoSteps(Session& session, const std::vector<std::string>& steps)
{
    for (const std::string& step : steps) {
        ASSERT_TRUE(session.undoName());
        EXPECT_EQ(*session.undoName(), step);
        ASSERT_TRUE(session.undo());
    }
    EXPECT_FALSE(session.undo());
}

// Redoes that many steps; then there is nothing to redo.
template <class Session> void RedoSteps(Session& session, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.redo());
}

// Undoes every step there is, adding the name of each to undone.
template <class Session> void UndoAll(Session& session, std::vector<std::string>& undone)
{
    while (const std::string* step = session.undoName()) {
        undone.push_back(*step);
        ASSERT_TRUE(session.undo());
    }
}

// Redoes every step there is.
template <class Session> void RedoAll(Session& session)
{
    while (session.redo()) {
    }
}

// Undoes every step there is: how many there were.
template <class Session> int UndoCount(Session& session)
{
    int steps = 0;
    while (session.undo())
        ++steps;
    return steps;
}

} // namespace lumora::test
