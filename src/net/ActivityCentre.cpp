#include "net/ActivityCentre.h"

#include "activity/LiveActivityFile.h"
#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace velmorra {

FileActivityCentre::FileActivityCentre(QString statePath) : m_path(std::move(statePath)) {}

QString FileActivityCentre::defaultPath()
{
    return LiveActivityState::defaultPath();
}

bool FileActivityCentre::request(const LiveActivityState &state)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // Written whole or not at all, so the widget never reads half a state.
    const LiveActivityFile file{state, m_window ? m_window() : std::nullopt};
    return writeAtomically(m_path, QJsonDocument(file.toJson()).toJson(QJsonDocument::Compact));
}

void FileActivityCentre::endAll()
{
    QFile::remove(m_path);
}

} // namespace velmorra
