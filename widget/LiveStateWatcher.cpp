/*
 * Turns file system notifications into changed(), emitted only when the newly read state differs
 * from the one held. Both watcher signals and the constructor lead to refresh(), which renews the
 * watches before it reads.
 */
#include "LiveStateWatcher.h"

#include <QDir>
#include <QFileInfo>

namespace velmorra {

LiveStateWatcher::LiveStateWatcher(QString path, QObject *parent) : QObject(parent), m_path(std::move(path))
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LiveStateWatcher::refresh);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LiveStateWatcher::refresh);
    refresh();
}

void LiveStateWatcher::watch()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    QDir().mkpath(folder);
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    // A file replaced by a rename is a new file: watch it again.
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
}

void LiveStateWatcher::refresh()
{
    // Watching comes before reading, so that a write landing between the two still raises a
    // notification.
    watch();
    auto file = LiveActivityFile::read(m_path);
    if (file == m_file)
        return;
    m_file = std::move(file);
    emit changed();
}

} // namespace velmorra
