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

FileActivityCentre::FileActivityCentre(QString statePath) : m_path(std::move(statePath))
{
    m_rewrite.setSingleShot(true);
    m_rewrite.setInterval(0);
    QObject::connect(&m_rewrite, &QTimer::timeout, [this] { rewrite(); });
}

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
    const auto changed = [this] { m_rewrite.start(); };
    QObject::connect(window, &QWindow::xChanged, &m_rewrite, changed);
    QObject::connect(window, &QWindow::yChanged, &m_rewrite, changed);
    QObject::connect(window, &QWindow::widthChanged, &m_rewrite, changed);
    QObject::connect(window, &QWindow::heightChanged, &m_rewrite, changed);
    QObject::connect(window, &QWindow::visibilityChanged, &m_rewrite, changed);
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
    return writeAtomically(m_path, QJsonDocument(file.toJson()).toJson(QJsonDocument::Compact));
}

void FileActivityCentre::endAll()
{
    const QMutexLocker lock(&m_mutex);
    m_running.reset();
    QFile::remove(m_path);
}

} // namespace velmorra
