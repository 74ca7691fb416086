/*
 * Each call from the code under test adds one entry, with its kind, text and icon, to m_shown. The
 * three getters filter that record by kind. Questions take the next scripted answer from the front
 * of m_answers. setBusy only keeps a nesting count, which busy() reads.
 */
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

namespace lumora::test {

std::vector<std::string> TRecordingUi::messages() const
{
    std::vector<std::string> texts;
    // Only error, warning, information and question texts remain.
    for (const auto& s : m_shown)
        if (s.kind != "status" && s.kind != "hide" && s.kind != "notice")
            texts.push_back(s.text);
    return texts;
}

std::vector<std::string> TRecordingUi::notices() const
{
    std::vector<std::string> texts;
    for (const auto& s : m_shown)
        if (s.kind == "notice")
            texts.push_back(s.text);
    return texts;
}

std::vector<std::string> TRecordingUi::statusTexts() const
{
    std::vector<std::string> texts;
    for (const auto& s : m_shown)
        if (s.kind == "status")
            texts.push_back(s.text);
    return texts;
}

void TRecordingUi::error(std::string_view text)
{
    m_shown.push_back({"error", std::string(text), Icon::Error});
}
void TRecordingUi::warning(std::string_view text)
{
    m_shown.push_back({"warning", std::string(text), Icon::Warning});
}
void TRecordingUi::information(std::string_view text)
{
    m_shown.push_back({"information", std::string(text), Icon::Information});
}

TRecordingUi::Answer TRecordingUi::next(std::string_view text)
{
    if (m_answers.empty()) {
        // A non-fatal failure, so the test goes on; askYesNo then takes Cancel as no.
        ADD_FAILURE() << "unexpected question: " << text;
        return Answer::Cancel;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

bool TRecordingUi::askYesNo(std::string_view text, Icon icon)
{
    // Recorded before the answer is taken, so an unscripted question still shows in shown().
    m_shown.push_back({"yesno", std::string(text), icon});
    return next(text) == Answer::Yes;
}

TRecordingUi::Answer TRecordingUi::askYesNoCancel(std::string_view text, Icon icon)
{
    m_shown.push_back({"yesnocancel", std::string(text), icon});
    return next(text);
}

void TRecordingUi::showStatus(std::string_view text)
{
    m_shown.push_back({"status", std::string(text)});
}
void TRecordingUi::hideStatus()
{
    // An empty text; no text list includes it.
    m_shown.push_back({"hide", {}});
}
void TRecordingUi::setBusy(bool busy)
{
    // Unmatched false calls can take the count below zero; busy() is then false.
    m_busyDepth += busy ? 1 : -1;
}

} // namespace lumora::test
