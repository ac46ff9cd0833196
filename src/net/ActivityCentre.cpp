#include "net/ActivityCentre.h"

#include "core/AtomicWrite.h"
#include "core/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace velmorra {

QJsonObject LiveActivityState::toJson() const
{
    return {{QStringLiteral("label"), label}};
}

LiveActivityState LiveActivityState::fromJson(const QJsonObject &json)
{
    return {JsonReader(json).string(QStringLiteral("label"))};
}

FileActivityCentre::FileActivityCentre(QString statePath) : m_path(std::move(statePath)) {}

QString FileActivityCentre::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/velmorra/live-activity.json");
}

bool FileActivityCentre::request(const LiveActivityState &state)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // Written whole or not at all, so the widget never reads half a state.
    return writeAtomically(m_path, QJsonDocument(state.toJson()).toJson(QJsonDocument::Compact));
}

void FileActivityCentre::endAll()
{
    QFile::remove(m_path);
}

} // namespace velmorra
