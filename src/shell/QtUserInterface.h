#pragma once

// The core's user interface on the desktop: questions and notices through the message
// presenter, the status panel of the main window, and the hourglass cursor.

#include "shell/Platform.h"
#include "show/UserInterface.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

namespace lumora {

class TQtUserInterface final : public IUserInterface {
public:
    explicit TQtUserInterface(IMessagePresenter& presenter) : m_presenter(presenter) {}
    ~TQtUserInterface() override;

    // The panel that showStatus fills; without one status texts go nowhere.
    void setStatusPanel(QLabel* panel) { m_statusPanel = panel; }
    // The bar that progress fills (hidden between transfers); without one progress goes nowhere.
    void setProgressBar(QProgressBar* bar) { m_progressBar = bar; }
    // The bar that notice writes to; without one notices go nowhere. A notice stays there
    // until the next one or a click on it: a hint shown while the pointer rests on a
    // button or a menu item covers it only for as long as it shows.
    void setStatusBar(QStatusBar* bar);
    // The label that shows the last notice (hidden when there is none); nullptr without a bar.
    QLabel* noticeLabel() const { return m_noticeLabel; }

    // ---- Boxes with an OK button
    void error(std::string_view text) override;
    void warning(std::string_view text) override;
    void information(std::string_view text) override;

    // ---- Questions
    bool askYesNo(std::string_view text, Icon icon) override;
    Answer askYesNoCancel(std::string_view text, Icon icon) override;
    // Yes, No or Later (given as Cancel; closing the box counts as Later).
    Answer askYesNoLater(std::string_view text, Icon icon);

    // ---- Status panel and cursor
    void showStatus(std::string_view text) override;
    void hideStatus() override;
    void setBusy(bool busy) override;
    bool busy() const { return m_busyDepth > 0; }
    void notice(std::string_view text) override;

    // ---- Progress of long transfers: the bar counts, and the window is repainted between steps
    void progress(std::uint64_t done, std::uint64_t total) override;
    void endProgress() override;

private:
    IMessagePresenter::Reply present(Icon icon, std::string_view text, IMessagePresenter::Buttons buttons);

    IMessagePresenter& m_presenter;
    QPointer<QLabel> m_statusPanel;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QLabel> m_noticeLabel;
    int m_busyDepth = 0;
};

// Texts cross between the core (UTF-8 std::string) and Qt here.
QString ToQString(std::string_view text);

// File names cross the same way: the core takes them as UTF-8 on every system. (QFile's
// encodeName gives the system's code page on Windows, which cannot hold every name; on
// Linux both are UTF-8.)
std::string ToCorePath(const QString& path);
inline QString FromCorePath(std::string_view path)
{
    return ToQString(path);
}

} // namespace lumora
