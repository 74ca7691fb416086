/*
 * Shows help pages stored in Qt resources as :/help/<topic>.html, falling back to a generated page
 * when a topic has none. THelpPages creates a single help window on first use and reuses it.
 * Before each topic is shown, it makes the window application-modal when another modal widget is
 * active, and non-modal otherwise.
 */
#include "shell/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace lumora {

QString HelpPagePath(int topic)
{
    // Example: topic 120 gives ":/help/120.html". An empty string means the resources hold no such
    // page.
    const QString path = QStringLiteral(":/help/%1.html").arg(topic);
    return QFile::exists(path) ? path : QString();
}

TfmHelp::TfmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmHelp"));
    setWindowTitle(tr("Lumora Offline Editor Help"));
    resize(560, 480);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("browser"));
    // Links are followed inside the browser, not handed to the desktop.
    m_browser->setOpenExternalLinks(false);
    m_browser->setAccessibleName(tr("Help page"));
    auto* contents = new QPushButton(tr("&Contents"), this);
    contents->setObjectName(QStringLiteral("btnContents"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);

    // The Contents button shows the kHelpContents topic.
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(kHelpContents); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window as a dialog's Cancel would.
    auto* escape = new QAction(this);
    escape->setObjectName(QStringLiteral("actClose"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
}

void TfmHelp::showTopic(int topic)
{
    m_topic = topic;
    const QString path = HelpPagePath(topic);
    if (path.isEmpty()) {
        // The fallback page names the topic and links to the contents page, so the user can still
        // navigate from it.
        m_browser->setHtml(tr("<h2>Help topic %1</h2><p>There is no help page for this topic.</p>"
                              "<p><a href=\"qrc:/help/100.html\">Contents</a></p>")
                               .arg(topic));
        return;
    }
    // Prefixing "qrc" turns ":/help/120.html" into the URL "qrc:/help/120.html", which lets
    // relative links in the page resolve inside the resources.
    m_browser->setSource(QUrl(QStringLiteral("qrc") + path));
}

THelpPages::~THelpPages()
{
    // The window is created without a parent, so it is deleted here rather than by Qt.
    delete m_window;
}

void THelpPages::showTopic(int topic)
{
    if (!m_window) {
        m_window = new TfmHelp;
        m_window->setAttribute(Qt::WA_QuitOnClose, false); // closing the main window ends the program
    }
    // Help asked for from inside a modal editing window must not be blocked by it: it
    // then opens modal itself, above that window; from the main window it stays beside it.
    QWidget* modal = QApplication::activeModalWidget();
    // When the help window is itself the active modal widget, it becomes non-modal again.
    const Qt::WindowModality wanted = modal && modal != m_window ? Qt::ApplicationModal : Qt::NonModal;
    if (m_window->windowModality() != wanted) {
        // Qt ignores a modality change on a window that is visible, so the window is hidden first
        // and shown again below.
        m_window->hide();
        m_window->setWindowModality(wanted);
    }
    m_window->showTopic(topic);
    m_window->show();
    // raise and activateWindow bring an already-open help window to the front and give it focus.
    m_window->raise();
    m_window->activateWindow();
}

} // namespace lumora
