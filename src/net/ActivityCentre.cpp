#include "net/ActivityCentre.h"

#include "core/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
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
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(state.toJson()).toJson(QJsonDocument::Compact));
    return file.commit();
}

void FileActivityCentre::endAll()
{
    QFile::remove(m_path);
}

} // namespace velmorra
