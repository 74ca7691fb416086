#include "shell/QtUserInterface.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <algorithm>
#include <limits>

namespace lumora {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCorePath(const QString& path)
{
    return path.toUtf8().toStdString();
}

TQtUserInterface::~TQtUserInterface()
{
    // A cursor left set by an aborted command must not outlive the interface.
    while (m_busyDepth > 0)
        setBusy(false);
}

IMessagePresenter::Reply TQtUserInterface::present(Icon icon, std::string_view text, IMessagePresenter::Buttons buttons)
{
    // A question asked in the middle of a transfer gets the normal pointer for its box.
    const bool busyNow = m_busyDepth > 0;
    if (busyNow)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const auto reply = m_presenter.present(icon, ToQString(text), buttons);
    if (busyNow)
        QApplication::restoreOverrideCursor();
    return reply;
}

void TQtUserInterface::error(std::string_view text)
{
    present(Icon::Error, text, IMessagePresenter::Buttons::Ok);
}

void TQtUserInterface::warning(std::string_view text)
{
    present(Icon::Warning, text, IMessagePresenter::Buttons::Ok);
}

void TQtUserInterface::information(std::string_view text)
{
    present(Icon::Information, text, IMessagePresenter::Buttons::Ok);
}

bool TQtUserInterface::askYesNo(std::string_view text, Icon icon)
{
    return present(icon, text, IMessagePresenter::Buttons::YesNo) == IMessagePresenter::Reply::Yes;
}

IUserInterface::Answer TQtUserInterface::askYesNoCancel(std::string_view text, Icon icon)
{
    switch (present(icon, text, IMessagePresenter::Buttons::YesNoCancel)) {
    case IMessagePresenter::Reply::Yes: return Answer::Yes;
    case IMessagePresenter::Reply::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

IUserInterface::Answer TQtUserInterface::askYesNoLater(std::string_view text, Icon icon)
{
    switch (present(icon, text, IMessagePresenter::Buttons::YesNoLater)) {
    case IMessagePresenter::Reply::Yes: return Answer::Yes;
    case IMessagePresenter::Reply::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void TQtUserInterface::showStatus(std::string_view text)
{
    if (!m_statusPanel)
        return;
    m_statusPanel->setText(ToQString(text));
    m_statusPanel->show();
    m_statusPanel->raise();
    m_statusPanel->repaint();
    // Long transfers keep the screen alive only here; user input waits until they end,
    // so no command can start inside another.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQtUserInterface::hideStatus()
{
    if (m_statusPanel)
        m_statusPanel->hide();
}

namespace {

// A notice in the status bar, which a click puts away once it has been read.
class TNoticeLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        hide();
    }
};

} // namespace

void TQtUserInterface::setStatusBar(QStatusBar* bar)
{
    delete m_noticeLabel;
    if (!bar)
        return;
    // A normal widget of the bar, not a temporary message: a hint hides it while it shows
    // and the bar shows it again afterwards, where a hint would replace a message for good.
    m_noticeLabel = new TNoticeLabel(bar);
    m_noticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    m_noticeLabel->setToolTip(QObject::tr("Click to put this notice away"));
    m_noticeLabel->setContentsMargins(3, 0, 0, 0); // where the bar draws its hints' text
    bar->addWidget(m_noticeLabel, 1);
    m_noticeLabel->hide();
}

void TQtUserInterface::notice(std::string_view text)
{
    if (!m_noticeLabel)
        return;
    // The hint of the button that gave the command would be drawn over it.
    if (auto* bar = qobject_cast<QStatusBar*>(m_noticeLabel->parentWidget()))
        bar->clearMessage();
    m_noticeLabel->setText(ToQString(text));
    m_noticeLabel->show(); // until the next notice replaces it or a click puts it away
}

void TQtUserInterface::progress(std::uint64_t done, std::uint64_t total)
{
    if (!m_progressBar)
        return;
    // The bar counts in int: a transfer of sectors stays far below its limit, anything
    // larger is scaled down.
    int shift = 0;
    while ((total >> shift) > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        ++shift;
    m_progressBar->setMaximum(static_cast<int>(total >> shift));
    m_progressBar->setValue(static_cast<int>(std::min(done, total) >> shift));
    if (!m_progressBar->isVisible())
        m_progressBar->show();
    // The transfer runs on this thread: between its steps the window is painted again, while
    // user input waits until it ends, so no command can start inside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQtUserInterface::endProgress()
{
    if (!m_progressBar)
        return;
    m_progressBar->hide();
    m_progressBar->reset();
}

void TQtUserInterface::setBusy(bool busy)
{
    if (busy) {
        if (m_busyDepth++ == 0)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (m_busyDepth > 0) {
        if (--m_busyDepth == 0)
            QApplication::restoreOverrideCursor();
    }
}

} // namespace lumora
