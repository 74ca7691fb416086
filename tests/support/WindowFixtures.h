#pragma once

// What the test class of one editing window holds besides its test slots: a recording user
// interface, the editor state over it (and the program's cue dialogs, for a window that
// takes them), a fresh window for each test, and the ways to reach the window's widgets.
//
//   class TestPatchEditor final : public QObject, TWindowFixture<TfmPatch> { ...
//       void init() { newWindow(); }
//       void cleanup() { dropWindow(); }

#include "cues/CueDialogs.h"
#include "show/EditorState.h"
#include "support/RecordingUi.h"
#include "support/WindowTests.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <type_traits>
#include <utility>

namespace lumora::test {

// The grid column of a window's column enumerator.
template <class TColumn> constexpr int C(TColumn column)
{
    static_assert(std::is_enum_v<TColumn>);
    return static_cast<int>(column);
}

// The widget or action of this object name inside window; a test cannot go on without it.
template <class T> T* Child(const QObject* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}
template <class T> T* Child(const QObject* window, const char* name)
{
    return Child<T>(window, QString::fromLatin1(name));
}

// Clicks the push button of this object name inside window.
inline void Click(const QObject* window, const char* button)
{
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// The recording interface reports a question nobody scripted an answer for as a
// GoogleTest failure outside any test; this counts them.
inline int UnexpectedQuestions()
{
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
}

template <class TWindow> class TWindowFixture {
protected:
    // From init(): a new recording interface, editor state and window.
    template <class... TMore> void newWindow(TMore&&... more)
    {
        newState();
        makeWindow(std::forward<TMore>(more)...);
    }
    // The same in two steps, for a test class that prepares the state the window is
    // made over: a new interface and state...
    void newState()
    {
        m_window.reset();
        m_dialogs.reset();
        m_ui = std::make_unique<TRecordingUi>();
        m_state = std::make_unique<TEditorState>(*m_ui);
        m_beeps = 0;
        m_unexpectedBefore = UnexpectedQuestions();
    }
    // ...then the window over them (and over new cue dialogs, when it takes them), with
    // any further constructor arguments. The window's beeps are counted in m_beeps.
    template <class... TMore> void makeWindow(TMore&&... more)
    {
        if constexpr (std::is_constructible_v<TWindow, TEditorState&, TCueDialogs&, TMore...>) {
            m_dialogs = std::make_unique<TCueDialogs>(*m_ui);
            m_window = std::make_unique<TWindow>(*m_state, *m_dialogs, std::forward<TMore>(more)...);
        } else {
            m_window = std::make_unique<TWindow>(*m_state, std::forward<TMore>(more)...);
        }
        if constexpr (requires(TWindow& window) { window.setBeep([] {}); })
            m_window->setBeep([this] { ++m_beeps; });
    }
    // What the window's Print asks to print is kept in m_printed (0: nothing yet).
    void countPrints()
    {
        m_printed = 0;
        m_window->setPrint([this](int item) { m_printed = item; });
    }
    // The help topic that the window's Help menu item asks for.
    int helpMenuTopic()
    {
        m_helpTopic = 0;
        m_window->setHelp([this](int topic) { m_helpTopic = topic; });
        trigger("mnuHelp");
        return m_helpTopic;
    }
    // From cleanup(): drops the window and what it was built on; fails the test when a
    // scripted answer was not asked for or a question came that nobody scripted.
    void dropWindow()
    {
        const bool answered = m_ui->allAnswered();
        m_window.reset();
        m_dialogs.reset();
        m_state.reset();
        m_ui.reset();
        QVERIFY2(answered, "a scripted answer was not asked for");
        QVERIFY2(UnexpectedQuestions() == m_unexpectedBefore, "an unexpected question");
    }

    // The window closed without a message or question (as when every edit was undone).
    void expectClosedWithoutQuestion() const
    {
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_ui->messages().empty());
    }

    // Shows the window and waits until it is active, so that keys reach it; or, with
    // active false, only until it is exposed (a window under a bare X server is shown,
    // never activated).
    void showWindow(bool active = true) const
    {
        m_window->show();
        if (active)
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        else
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The caption of a File menu item (Undo, Redo) as the menu shows it once it opens.
    QString fileMenuItem(const char* action) const
    {
        emit child<QMenu>("mnuFile")->aboutToShow();
        return child<QAction>(action)->text();
    }
    // The window's grid, for a window built around one.
    TGrid* grid() const
        requires requires(TWindow& window) { window.grid(); }
    {
        return &m_window->grid();
    }
    template <class T> T* child(const char* name) const { return Child<T>(m_window.get(), name); }
    template <class T> T* child(const QString& name) const { return Child<T>(m_window.get(), name); }
    void clickButton(const char* name) const { Click(m_window.get(), name); }
    void trigger(const char* action) const { child<QAction>(action)->trigger(); }

    std::unique_ptr<TRecordingUi> m_ui;
    std::unique_ptr<TEditorState> m_state;
    std::unique_ptr<TCueDialogs> m_dialogs;
    std::unique_ptr<TWindow> m_window;
    int m_beeps = 0;
    int m_printed = 0;
    int m_helpTopic = 0;
    int m_unexpectedBefore = 0;
};

} // namespace lumora::test
