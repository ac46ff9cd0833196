#include "net/ActivityCentre.h"

#include "activity/LiveActivityFile.h"
#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QWindow>

namespace velmorra {

FileActivityCentre::FileActivityCentre(Clock &clock, QString statePath) : m_clock(clock), m_path(std::move(statePath)) {}

QString FileActivityCentre::defaultPath()
{
    return LiveActivityState::defaultPath();
}

void FileActivityCentre::followWindow(QWindow *window)
{
    // Held weakly: the window may go before the centre.
    setWindowSource([window = QPointer<QWindow>(window)]() -> std::optional<LiveActivityWindow> {
        if (!window)
            return std::nullopt;
        const bool minimised = !window->isVisible() || window->visibility() == QWindow::Minimized;
        return LiveActivityWindow{window->winId(), window->frameGeometry(), minimised};
    });
    const auto changed = [this] { windowChanged(); };
    QObject::connect(window, &QWindow::xChanged, &m_windowLink, changed);
    QObject::connect(window, &QWindow::yChanged, &m_windowLink, changed);
    QObject::connect(window, &QWindow::widthChanged, &m_windowLink, changed);
    QObject::connect(window, &QWindow::heightChanged, &m_windowLink, changed);
    QObject::connect(window, &QWindow::visibilityChanged, &m_windowLink, changed);
}

void FileActivityCentre::windowChanged()
{
    // A drag moves the window at every step, and each write goes to the disk
    // whole: a rewrite already due takes this change too, as it reads the
    // window when it runs. After a quiet time the rewrite waits for the next
    // turn of the event loop only, where the other signals of the same
    // change (a move changes x and y) have come.
    if (m_rewrite.isActive())
        return;
    const qint64 wait = m_lastWrite ? *m_lastWrite + windowWriteEveryMs - m_clock.elapsed() : 0;
    m_rewrite = m_clock.after(wait, [this] { rewrite(); }, &m_windowLink);
}

bool FileActivityCentre::request(const LiveActivityState &state)
{
    const QMutexLocker lock(&m_mutex);
    if (!write(state))
        return false;
    m_running = state;
    return true;
}

void FileActivityCentre::rewrite()
{
    const QMutexLocker lock(&m_mutex);
    if (m_running)
        write(*m_running);
}

bool FileActivityCentre::write(const LiveActivityState &state)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // Written whole or not at all, so the widget never reads half a state.
    const LiveActivityFile file{state, m_window ? m_window() : std::nullopt};
    m_lastWrite = m_clock.elapsed();
    return writeAtomically(m_path, QJsonDocument(file.toJson()).toJson(QJsonDocument::Compact));
}

void FileActivityCentre::endAll()
{
    const QMutexLocker lock(&m_mutex);
    m_running.reset();
    QFile::remove(m_path);
}

} // namespace velmorra
