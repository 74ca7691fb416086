#pragma once

// A user interface for benchmarks: shows nothing and answers every question the same (No
// unless told), so a measured step never waits on a box.

#include "show/UserInterface.h"

namespace lumora::bench {

class TQuietUi final : public IUserInterface {
public:
    explicit TQuietUi(Answer answer = Answer::No) : m_answer(answer) {}
    void error(std::string_view) override {}
    void warning(std::string_view) override {}
    void information(std::string_view) override {}
    bool askYesNo(std::string_view, Icon) override { return m_answer == Answer::Yes; }
    Answer askYesNoCancel(std::string_view, Icon) override { return m_answer; }
    void showStatus(std::string_view) override {}
    void hideStatus() override {}
    void setBusy(bool) override {}

private:
    Answer m_answer;
};

} // namespace lumora::bench
