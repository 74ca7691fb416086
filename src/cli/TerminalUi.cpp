#include "cli/TerminalUi.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lumora::cli {

std::string OneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        // The boxes' texts often end a sentence with a space before the break.
        if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

std::vector<std::string> TTerminalUi::takeErrors()
{
    return std::exchange(m_errors, {});
}

void TTerminalUi::error(std::string_view text)
{
    m_errors.push_back(OneLine(text));
}

void TTerminalUi::warning(std::string_view text)
{
    report(OneLine(text));
}

void TTerminalUi::information(std::string_view text)
{
    report(OneLine(text));
}

void TTerminalUi::notice(std::string_view text)
{
    report(OneLine(text));
}

bool TTerminalUi::askYesNo(std::string_view text, Icon)
{
    report(OneLine(text) + (m_strict ? " No" : " Yes"));
    return !m_strict;
}

IUserInterface::Answer TTerminalUi::askYesNoCancel(std::string_view text, Icon)
{
    report(OneLine(text) + (m_strict ? " No" : " Yes"));
    return m_strict ? Answer::No : Answer::Yes;
}

void TTerminalUi::progress(std::uint64_t done, std::uint64_t total)
{
    if (!m_progressLine || total == 0)
        return;
    const std::uint64_t percent = std::min(done, total) * 100 / total;
    std::string line = std::string(kProgramName) + ": " + (m_lastStatus.empty() ? "Transferring" : m_lastStatus) +
                       " " + std::to_string(percent) + "% (" + std::to_string(done) + " of " + std::to_string(total) +
                       " sectors)";
    // Redrawn only when it reads differently, from the start of the line, the rest erased.
    if (line == m_progressShown)
        return;
    m_err << '\r' << line << "\x1b[K";
    m_err.flush();
    m_progressShown = std::move(line);
}

void TTerminalUi::endProgress()
{
    if (m_progressShown.empty())
        return;
    m_err << "\r\x1b[K"; // the line goes: what follows starts on a clean line
    m_err.flush();
    m_progressShown.clear();
}

void TTerminalUi::report(std::string_view text)
{
    endProgress(); // a message in the middle of a transfer gets a line of its own
    m_err << kProgramName << ": " << text << '\n';
    m_err.flush();
}

} // namespace lumora::cli
