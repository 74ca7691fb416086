#include "shell/ShellFixture.h"

#include "disk/DskOpt.h"
#include "show/ShowFile.h"
#include "support/RecordingUi.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace lumora::test {

// ---- Message boxes

QStringList TScriptedPresenter::texts() const
{
    QStringList out;
    for (const TBox& box : boxes)
        out << box.text;
    return out;
}

IMessagePresenter::Reply TScriptedPresenter::present(IUserInterface::Icon icon, const QString& text, Buttons buttons)
{
    // Without a watched main window only the icon, text and buttons are recorded; otherwise the
    // box also records the busy cursor, status panel and importing flag as they were when it
    // appeared.
    TBox box{icon, text, buttons, false, false, -1, {}, {}};
    if (m_main) {
        box.busyCursor = m_main->ui().busy();
        box.statusPanel = m_main->statusPanel()->isVisible();
        box.importing = m_main->state().globals.importing;
        box.optionsCaption = m_main->showOptions().windowTitle();
        box.statusText = m_main->statusPanel()->text();
    }
    boxes.push_back(box);
    // Ok-only boxes need no scripted reply; each question takes the next queued reply in order.
    if (buttons == Buttons::Ok)
        return Reply::Ok;
    // With no reply queued the test fails, and the box answers No (or Cancel) so the code under
    // test goes on as if declined.
    if (m_replies.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return buttons == Buttons::YesNo ? Reply::No : Reply::Cancel;
    }
    const Reply reply = m_replies.front();
    m_replies.pop_front();
    return reply;
}

// ---- Common dialogs

std::optional<QString> TFakeDialogs::openShowFile(QWidget*, const QString& title, const QString& folder)
{
    openTitles << title;
    folders << folder;
    return Next(openAnswers, "unexpected Open dialog");
}

std::optional<QString> TFakeDialogs::saveShowFile(QWidget*, const QString& folder)
{
    ++saveCalls;
    folders << folder;
    return Next(saveAnswers, "unexpected Save dialog");
}

std::optional<QString> TFakeDialogs::Next(std::deque<std::optional<QString>>& answers, const char* unexpected)
{
    // A queued nullopt stands for the user cancelling the dialog; an empty queue fails the test
    // only when a message is given.
    if (answers.empty()) {
        if (unexpected)
            QTest::qFail(unexpected, __FILE__, __LINE__);
        return std::nullopt;
    }
    const bool chosen = answers.front().has_value();
    const QString path = answers.front().value_or(QString());
    answers.pop_front();
    return chosen ? std::optional<QString>(path) : std::nullopt;
}

// ---- Diskette

bool TMemoryDiskette::open(char, bool, bool)
{
    ++opens;
    return present;
}

bool TMemoryDiskette::readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length)
{
    // The hook runs before the presence check, so anything it changes, such as pulling the disk,
    // applies to this same request.
    if (onRequest)
        onRequest();
    if (!present || offset + length > medium.size())
        return false;
    std::memcpy(buffer, medium.data() + offset, length);
    return true;
}

bool TMemoryDiskette::writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length)
{
    if (onRequest)
        onRequest();
    if (!present || offset + length > medium.size())
        return false;
    // Writes go one sector at a time, and sectors listed in lostWrites keep their old bytes while
    // the call still reports success. For example, two sectors written at offset 0 with lostWrites
    // {1} change only sector 0. The last chunk is cut to the bytes that remain.
    for (std::size_t at = 0; at < length; at += kSectorSize)
        if (!lostWrites.count(static_cast<unsigned>((offset + at) / kSectorSize)))
            std::memcpy(medium.data() + offset + at, buffer + at, std::min<std::size_t>(kSectorSize, length - at));
    return true;
}

// ---- Stand-in screens

std::vector<TScreen> TScreenLog::screens() const
{
    std::vector<TScreen> out;
    for (const TScreenVisit& v : visits)
        out.push_back(v.screen);
    return out;
}

TFakeScreen::TFakeScreen(TScreen which, TScreenLog& log, TfmMain& main, QWidget* parent)
    : QDialog(parent), m_which(which), m_log(log), m_main(main)
{
    // The screen's number goes into the object name so a test can find a given screen.
    setObjectName(QStringLiteral("fakeScreen%1").arg(static_cast<int>(which)));
}

void TFakeScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QLabel* panel = m_main.statusPanel();
    // The status panel is read at show time, while the screen is up.
    m_log.visits.push_back({m_which, panel->isVisible(), panel->text()});
    // A screen with no queued result closes with 1; each screen type has its own queue.
    int result = 1;
    auto& queue = m_log.results[m_which];
    if (!queue.empty()) {
        result = queue.front();
        queue.pop_front();
    }
    // Closing is deferred so that showEvent returns and the dialog's event loop is running before
    // done() ends it.
    QTimer::singleShot(0, this, [this, result] { done(result); });
}

TWindowRegistry FakeScreens(TScreenLog& log, std::initializer_list<TScreen> screens)
{
    TWindowRegistry windows;
    for (TScreen s : screens)
        windows.addScreen(s, [&log, s](TShellContext& context, QWidget* parent) -> QDialog* {
            return new TFakeScreen(s, log, context.main, parent);
        });
    return windows;
}

// ---- The harness

TShellHarness::TShellHarness(TWindowRegistry windows, QSettings* settings)
{
    showsFolder = std::make_unique<TFixedShowsFolder>(temp.filePath(QStringLiteral("Documents/My Shows")));
    services.messages = &messages;
    services.dialogs = &dialogs;
    services.showsFolder = showsFolder.get();
    services.help = &help;
    services.disk = disk;
    services.settings = settings;
    // Every service is set before the editor starts, and the presenter then watches the new main
    // window so boxes can record its state.
    main = StartEditor(services, std::move(windows), &trace);
    messages.watch(main.get());
}

TShellHarness::~TShellHarness()
{
    // The presenter stops watching before the window is destroyed, so no box reads a deleted
    // window.
    messages.watch(nullptr);
    main.reset();
}

QAction* TShellHarness::action(const char* objectName) const
{
    auto* a = main->findChild<QAction*>(QString::fromLatin1(objectName));
    // A missing action fails the test and returns null; trigger and click skip a null result.
    if (!a)
        QTest::qFail(qPrintable(QStringLiteral("no action ") + QString::fromLatin1(objectName)), __FILE__, __LINE__);
    return a;
}

QPushButton* TShellHarness::button(const char* objectName) const
{
    auto* b = main->findChild<QPushButton*>(QString::fromLatin1(objectName));
    if (!b)
        QTest::qFail(qPrintable(QStringLiteral("no button ") + QString::fromLatin1(objectName)), __FILE__, __LINE__);
    return b;
}

void TShellHarness::trigger(const char* actionName) const
{
    if (QAction* a = action(actionName))
        a->trigger();
}

void TShellHarness::click(const char* buttonName) const
{
    if (QPushButton* b = button(buttonName))
        QTest::mouseClick(b, Qt::LeftButton);
}

void TShellHarness::run(const QString& command) const
{
    const QByteArray name = command.toLatin1();
    // Names starting with "btn" are taken as buttons; any other name is taken as an action.
    if (command.startsWith(QLatin1String("btn")))
        click(name.constData());
    else
        trigger(name.constData());
}

QString TShellHarness::saveAs(const QString& name)
{
    const QString file = path(name);
    // The answer is queued before Save As runs, so the fake Save dialog returns this path.
    dialogs.saveAnswers.push_back(file);
    trigger("mnuSaveAs");
    return file;
}

// ---- Modal windows

namespace {
QList<QPointer<QTimer>>& ModalTimers()
{
    // QPointer turns null once a timer is deleted, which lets the list hold timers that have
    // already finished.
    static QList<QPointer<QTimer>> timers;
    return timers;
}
} // namespace

int PendingModalHandlers()
{
    auto& timers = ModalTimers();
    // Only timers still waiting count, so a test whose modal never appeared shows up as pending in
    // cleanup.
    timers.removeIf([](const QPointer<QTimer>& t) { return t.isNull() || !t->isActive(); });
    return static_cast<int>(timers.size());
}

void CancelModalHandlers()
{
    for (const QPointer<QTimer>& t : ModalTimers())
        if (t)
            t->deleteLater();
    ModalTimers().clear();
}

void OnNextModal(std::function<void(QWidget*)> act)
{
    OnNextModal(nullptr, std::move(act));
}

void OnNextModal(const char* className, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    ModalTimers().push_back(timer);
    auto ticks = std::make_shared<int>(0);
    // Each tick happens inside whatever event loop is running, including a modal's own exec loop;
    // 1000 ticks of 5 ms give up after about five seconds.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, className, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && (!className || modal->inherits(className))) {
            // The timer stops before act runs, so a modal opened from inside act cannot fire this
            // handler again; a nested OnNextModal registered within act handles that one.
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (++*ticks > 1000) {
            timer->stop();
            timer->deleteLater();
            if (className)
                qWarning("no %s came up", className);
            else
                qWarning("no modal window came up");
        }
    });
    timer->start();
}

void AnswerShowOptions(const QStringList& boxes, bool ok, bool clear, std::function<void(TfmDskOpt*)> look)
{
    // Captured by value because the handler runs later, after this function has returned.
    OnNextModal([=](QWidget* w) {
        auto* options = qobject_cast<TfmDskOpt*>(w);
        QVERIFY(options);
        if (look)
            look(options);
        if (clear)
            options->setOptions({});
        // Boxes already checked are left alone, so the list can only turn boxes on; clear is what
        // turns the others off first.
        for (const QString& name : boxes)
            if (!options->findChild<QCheckBox*>(name)->isChecked())
                QTest::mouseClick(options->findChild<QCheckBox*>(name), Qt::LeftButton);
        QTest::mouseClick(options->findChild<QPushButton*>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")),
                          Qt::LeftButton);
    });
}

void Shoot(QWidget* w, const char* name)
{
    // Screenshots are saved only when the environment variable names a folder.
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// ---- Show files

QByteArray ShowFileBytes(const std::function<void(QByteArray&)>& edit)
{
    // A default show is saved into a temporary folder and read back; the folder is removed on
    // return, leaving only the bytes, which edit may change.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fresh.lmr"));
    TRecordingUi ui;
    TEditorState state(ui);
    SaveShowFile(state, QFile::encodeName(path).toStdString());
    QByteArray bytes = ReadFile(path);
    if (edit)
        edit(bytes);
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty array rather than a test failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace lumora::test
